#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/images/ImageBytes.h"

namespace marlune::pdf {

// Reads SVG pictures into scenes through the SVG importer, once per
// content: the scenes are kept process-wide by the Base64 text of the
// bytes' SHA-256 digest (at most 64 scenes and 16 MiB of source, emptied
// whole when either would be passed; sources above 4 MiB and scenes that
// hold raster images are not kept). A scene can also be remembered for one
// byte array while that array lives.
class PdfSvgImageReader {
 public:
  static constexpr std::size_t kMaximumScenes = 64;
  static constexpr std::int64_t kMaximumSourceBytes = 4'194'304;
  static constexpr std::int64_t kMaximumTotalBytes = 16'777'216;

  // Null bytes are an ArgumentNullError, empty ones an ArgumentError
  // ("bytes"); an SVG the importer cannot read completely is a
  // NotSupportedError with the fixed import message.
  static std::shared_ptr<const core::drawing::OfficeDrawing> Read(const core::images::ImageBytes& bytes,
                                                                  const core::CancellationToken& token);
  // The same; with remember on, the scene is also remembered for the array.
  static std::shared_ptr<const core::drawing::OfficeDrawing> Read(const core::images::ImageBytes& bytes,
                                                                  bool remember,
                                                                  const core::CancellationToken& token);
  // The scene remembered for this very array while its bytes are the ones
  // remembered; none otherwise.
  static std::shared_ptr<const core::drawing::OfficeDrawing> TryGetParsed(
      const core::images::ImageBytes& bytes);
  // Remembers a copy of the bytes with the scene for this array, unless the
  // scene holds raster images.
  static void Remember(const core::images::ImageBytes& bytes,
                       std::shared_ptr<const core::drawing::OfficeDrawing> drawing);
  // Any image element, also inside groups, effect groups (content or mask)
  // and tiling patterns.
  static bool ContainsRasterImage(const core::drawing::OfficeDrawing& drawing);
  // What the importer left out of the last SVG this thread failed to read.
  static const std::string& LastRefusal();

 private:
  static PdfSvgImageReader& Shared();

  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const core::drawing::OfficeDrawing>> scenes_;
  std::int64_t totalBytes_ = 0;

  struct Remembered {
    std::vector<std::uint8_t> Copy;
    std::shared_ptr<const core::drawing::OfficeDrawing> Drawing;
  };
  // Weakly keyed by the array: an entry never keeps its array alive, and
  // the owner order tells a new array apart from a freed one at the same
  // address.
  std::map<std::weak_ptr<const std::vector<std::uint8_t>>, Remembered, std::owner_less<>> remembered_;
};

}  // namespace marlune::pdf
