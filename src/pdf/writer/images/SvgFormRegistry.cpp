/*
 * Keeps what has been worked out for SVG scenes so that repeated layout passes can reuse it. A
 * caller asks Find first and, for an unseen scene, passes the captured content to Register, which
 * shares one form among scenes whose content key is equal. A scene without a form can be drawn
 * from GetOrAddRaster, which caches by scene and rounded size. Once a bound is reached, calls
 * still return an answer, but new entries are no longer stored.
 */
#include "pdf/writer/images/SvgFormRegistry.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/images/ImageBytes.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Shortest round-trip text, independent of the locale.
void AppendRoundTrip(std::string& out, double value) {
  // The shortest text of a double needs at most 24 characters, so to_chars cannot run out of room
  // here; it writes no terminator, hence the append up to result.ptr.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendColor(std::string& out, const core::OfficeColor& color) {
  out.append(std::to_string(color.R())).push_back(',');
  out.append(std::to_string(color.G())).push_back(',');
  out.append(std::to_string(color.B())).push_back(',');
  out.append(std::to_string(color.A()));
}

// The bytes an image counts for against the raster budget: its own data plus the image stream's
// and the soft mask's, with absent parts counting as zero.
std::int64_t RasterSize(const PreparedImage& image) {
  std::int64_t size = image.Data ? static_cast<std::int64_t>(image.Data->size()) : 0;
  if (image.ImageStream) {
    size += static_cast<std::int64_t>(core::images::Span(image.ImageStream->Data).size());
    if (image.ImageStream->SoftMask)
      size += static_cast<std::int64_t>(core::images::Span(image.ImageStream->SoftMask->Data).size());
  }
  return size;
}

}  // namespace

// An empty optional means the scene is unknown and still has to be captured; an optional holding a
// null pointer means it was registered without a form, so capturing it again is pointless.
std::optional<SvgFormPtr> SvgFormRegistry::Find(const SvgScenePtr& scene) const {
  const auto found = byScene_.find(scene);
  if (found == byScene_.end()) return std::nullopt;
  return found->second;
}

SvgFormPtr SvgFormRegistry::Register(const SvgScenePtr& scene, std::vector<PageShading> shadings,
                                     std::vector<PageGraphicsState> states,
                                     std::optional<std::string> content, double width, double height) {
  SvgFormPtr answer;
  if (content) {
    // The key must be built before the states, shadings and content are moved into the form below.
    std::string key = BuildContentKey(*content, states, shadings, width, height);
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
      answer = found->second;
    } else if (byKey_.size() < kMaximumForms &&
               contentCharacters_ + static_cast<std::int64_t>(content->size()) <= kMaximumContentCharacters) {
      auto form = std::make_shared<SvgFormXObject>();
      // The number follows from the map's size, and stays unique because forms are never removed:
      // the first is Sv1, the next Sv2.
      form->ResourceName = "Sv" + std::to_string(byKey_.size() + 1);
      form->Width = width;
      form->Height = height;
      // The size has to be added before the next line moves the string away.
      contentCharacters_ += static_cast<std::int64_t>(content->size());
      form->Content = std::move(*content);
      form->GraphicsStates = std::move(states);
      form->Shadings = std::move(shadings);
      answer = form;
      byKey_.emplace(std::move(key), answer);
    }
  }
  // A null answer is stored too, whether the content was missing or a bound refused it. emplace
  // leaves an earlier answer for the same scene in place.
  if (byScene_.size() < kMaximumScenes) byScene_.emplace(scene, answer);
  return answer;
}

PreparedImage SvgFormRegistry::GetOrAddRaster(const std::function<PreparedImage()>& factory, double width,
                                              double height, const SvgScenePtr& scene) {
  // Sizes that round to the same hundredth share a raster: 12.341 and 12.344 both become 1234,
  // while 12.346 becomes 1235.
  const auto key = std::make_tuple(std::llround(width * 100), std::llround(height * 100), scene);
  if (const auto found = rasters_.find(key); found != rasters_.end()) return found->second;
  // The factory runs before any member changes, so an exception from it leaves the cache as it
  // was. An image that does not fit the bounds is still returned, but the factory runs again on
  // the next request.
  PreparedImage image = factory();
  const std::int64_t size = RasterSize(image);
  if (rasters_.size() < kMaximumRasters && rasterBytes_ + size <= kMaximumRasterBytes) {
    rasterBytes_ += size;
    rasters_.emplace(key, image);
  }
  return image;
}

// Writes everything that tells two forms apart as text: size, states, shadings, then the content
// itself. A size of 24 by 16 starts the key with "24 16" and a line feed. States and shadings are
// taken in the order given, so the same set in another order makes a different key. A new field
// that changes how a form is drawn must be added here, or differing pictures would share one form.
std::string SvgFormRegistry::BuildContentKey(const std::string& content,
                                             const std::vector<PageGraphicsState>& states,
                                             const std::vector<PageShading>& shadings, double width,
                                             double height) {
  std::string key;
  key.reserve(content.size() + 64);
  AppendRoundTrip(key, width);
  key.push_back(' ');
  AppendRoundTrip(key, height);
  key.push_back('\n');
  for (const PageGraphicsState& state : states) {
    key.append(state.Name).push_back(' ');
    AppendRoundTrip(key, state.FillOpacity);
    key.push_back(' ');
    AppendRoundTrip(key, state.StrokeOpacity);
    key.push_back(' ');
    key.append(std::to_string(static_cast<int>(state.BlendMode))).push_back('\n');
  }
  for (const PageShading& shading : shadings) {
    key.append(shading.Name).append(shading.Radial ? " R " : " A ");
    key.append(std::to_string(static_cast<int>(shading.Interpolation))).push_back(' ');
    key.append(std::to_string(static_cast<int>(shading.SpreadMode)));
    key.append(shading.Straight ? " s" : " j").append(shading.OpacityData ? " o " : " c ");
    // A lone dash marks a missing outside colour and cannot be mistaken for a colour, which is
    // written as four numbers such as 255,0,0,128.
    if (shading.OutsideColor)
      AppendColor(key, *shading.OutsideColor);
    else
      key.push_back('-');
    for (const double value : {shading.X0, shading.Y0, shading.R0, shading.X1, shading.Y1, shading.R1,
                               shading.MinX, shading.MinY, shading.MaxX, shading.MaxY}) {
      key.push_back(' ');
      AppendRoundTrip(key, value);
    }
    for (const auto& stop : shading.Stops) {
      key.push_back(' ');
      AppendRoundTrip(key, stop.Offset());
      key.push_back(':');
      AppendColor(key, stop.Color());
    }
    key.push_back('\n');
  }
  key.append(content);
  return key;
}

// Unlike std::isspace, this ignores the locale, counts NUL and leaves out the vertical tab.
bool IsPdfWhiteSpace(char c) noexcept {
  return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool IsSelfContainedSvgFormContent(std::string_view content) {
  // Searched as a substring, since a placeholder may sit anywhere within a token.
  if (content.find("%VTLX_") != std::string_view::npos) return false;
  static constexpr std::array<std::string_view, 10> kRefused = {"BT", "Do", "BI",  "MP",  "Tf",
                                                                "BX", "DP", "BDC", "BMC", "EMC"};
  std::size_t i = 0;
  while (i < content.size()) {
    while (i < content.size() && IsPdfWhiteSpace(content[i])) ++i;
    const std::size_t start = i;
    while (i < content.size() && !IsPdfWhiteSpace(content[i])) ++i;
    // Only trailing white space was left, so there is no further token.
    if (i == start) break;
    const std::string_view token = content.substr(start, i - start);
    if (token.front() == '(' || token.front() == '<') return false;
    // Operators are compared as whole tokens: "/Im1 Do" is refused for its "Do", while a resource
    // named "/Do" is not, because the slash belongs to the token. Empty content passes.
    for (const std::string_view refused : kRefused) {
      if (token == refused) return false;
    }
  }
  return true;
}

}  // namespace marlune::pdf::PdfWriter
