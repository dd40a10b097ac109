#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/images/PreparedImage.h"
#include "pdf/writer/pages/PageGraphicsStates.h"
#include "pdf/writer/pages/PageShadings.h"

namespace marlune::pdf::PdfWriter {

// The content of an SVG picture captured once, drawn by every placement of
// the same content: "/Sv" + n, sized as the scene (points), with the
// graphics states and shadings its content names (local to the form).
struct SvgFormXObject {
  std::string ResourceName;
  double Width = 0;
  double Height = 0;
  std::string Content;
  std::vector<PageGraphicsState> GraphicsStates;
  std::vector<PageShading> Shadings;
};
using SvgFormPtr = std::shared_ptr<const SvgFormXObject>;
using SvgScenePtr = std::shared_ptr<const core::drawing::OfficeDrawing>;

// The forms and raster fallbacks of SVG pictures for a whole layout: passes
// repeat, so a picture is captured and rasterised at most once per
// distinct content. Scenes are held, so an entry is never confused with a
// later scene at a reused address. Entries are never removed; the bounds
// stop growth.
class SvgFormRegistry {
 public:
  static constexpr std::size_t kMaximumScenes = 4'096;
  static constexpr std::size_t kMaximumForms = 1'024;
  static constexpr std::int64_t kMaximumContentCharacters = 33'554'432;
  static constexpr std::size_t kMaximumRasters = 64;
  static constexpr std::int64_t kMaximumRasterBytes = 67'108'864;

  // The answer recorded for the scene: a form, none (recorded as no form),
  // or nothing when the scene was not seen.
  std::optional<SvgFormPtr> Find(const SvgScenePtr& scene) const;
  // Records the scene's answer: an existing form with the same content key,
  // a new one within the bounds, or none.
  SvgFormPtr Register(const SvgScenePtr& scene, std::vector<PageShading> shadings,
                      std::vector<PageGraphicsState> states, std::optional<std::string> content, double width,
                      double height);
  // The raster of the scene at a placed size (hundredths of a point),
  // made once by the factory and kept within the bounds.
  PreparedImage GetOrAddRaster(const std::function<PreparedImage()>& factory, double width, double height,
                               const SvgScenePtr& scene);

  static std::string BuildContentKey(const std::string& content, const std::vector<PageGraphicsState>& states,
                                     const std::vector<PageShading>& shadings, double width, double height);
  std::size_t FormCount() const noexcept { return byKey_.size(); }
  std::size_t RasterCount() const noexcept { return rasters_.size(); }

 private:
  std::map<SvgScenePtr, SvgFormPtr, std::owner_less<>> byScene_;
  std::unordered_map<std::string, SvgFormPtr> byKey_;
  std::map<std::tuple<std::int64_t, std::int64_t, SvgScenePtr>, PreparedImage> rasters_;
  std::int64_t contentCharacters_ = 0;
  std::int64_t rasterBytes_ = 0;
};

// NUL, tab, line feed, form feed, carriage return and space.
bool IsPdfWhiteSpace(char c) noexcept;
// Whether captured content can stand alone as a form: no placeholder
// ("%VTLX_"), and no text, XObjects, inline images, marked content,
// compatibility sections or string and dictionary operands.
bool IsSelfContainedSvgFormContent(std::string_view content);

}  // namespace marlune::pdf::PdfWriter
