#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/images/ImageBytes.h"

namespace marlune::pdf {

// Reads SVG pictures into scenes through the SVG importer, once per
// content: the scenes are kept process-wide by the Base64 text of the
// bytes' SHA-256 digest (at most 64 scenes and 16 MiB of source, emptied
// whole when either would be passed; sources above 4 MiB are not kept).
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
  // What the importer left out of the last SVG this thread failed to read.
  static const std::string& LastRefusal();

 private:
  static PdfSvgImageReader& Shared();

  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const core::drawing::OfficeDrawing>> scenes_;
  std::int64_t totalBytes_ = 0;
};

}  // namespace marlune::pdf
