/*
 * Tells whether a face can draw a text and makes static instances of a variable font for optical
 * sizes. CreateOpticalSizeVariants reads the axes and builds a holder when the size axis is free;
 * ForOpticalSize hands the face to that holder, which instances and parses the font and keeps the
 * result by size. Copies of a face share one holder, so its map is guarded by a mutex.
 */
#include "core/fonts/faces/OfficeFontFace.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"
#include "core/fonts/variations/OfficeFontVariationInstance.h"

namespace marlune::core::fonts {

class OfficeOpticalSizeVariants {
 public:
  static constexpr std::size_t kMaxVariants = 16;

  OfficeOpticalSizeVariants(OfficeFontVariationAxis axis, std::map<std::string, double> coordinates)
      : axis_(std::move(axis)), coordinates_(std::move(coordinates)) {}

  std::shared_ptr<const OfficeFontFace> Get(const OfficeFontFace& face, double pointSize) {
    // Sizes beyond the axis show its nearest end: one instance for all.
    const double size = std::clamp(pointSize, axis_.Minimum, axis_.Maximum);
    // Held while the instance is made too, so threads asking for the same new size make it once,
    // and the others wait.
    std::lock_guard lock(mutex_);
    if (const auto held = variants_.find(size); held != variants_.end()) return held->second;
    std::shared_ptr<const OfficeFontFace> variant;
    std::map<std::string, double> coordinates = coordinates_;
    coordinates["opsz"] = size;
    if (const FontBytes instance = InstantiateFontVariation(*face.FontData, coordinates))
      if (OfficeTrueTypeFont::Face program = OfficeTrueTypeFont::TryLoad(instance)) {
        OfficeFontFace copy = face;
        copy.Program = OfficeFontFaceProgram(std::move(program));
        copy.FontData = instance;
        copy.IsStaticProgram = false;
        // Without this the instance would own the holder that keeps it, a reference cycle that is
        // never freed.
        copy.OpticalSizeVariants = nullptr;
        variant = std::make_shared<const OfficeFontFace>(std::move(copy));
      }
    // Faces already handed out survive the clearing, since callers share their ownership.
    if (variants_.size() >= kMaxVariants) variants_.clear();
    // A null result is stored as well, so a size that failed is not tried again until the map is
    // cleared.
    variants_.emplace(size, variant);
    return variant;
  }

 private:
  const OfficeFontVariationAxis axis_;
  // The other axes, as the face was registered.
  const std::map<std::string, double> coordinates_;
  std::mutex mutex_;
  std::map<double, std::shared_ptr<const OfficeFontFace>> variants_;
};

bool OfficeFontFace::Covers(std::u16string_view text) const {
  return UnicodeRanges.ContainsTextCore(text, true) && Program.Covers(text);
}

std::shared_ptr<const OfficeFontFace> OfficeFontFace::ForOpticalSize(double pointSize) const {
  if (!HasLoadedProgram || !Program.TrueType() || !FontData || !OpticalSizeVariants) return nullptr;
  return OpticalSizeVariants->Get(*this, pointSize);
}

std::shared_ptr<OfficeOpticalSizeVariants> OfficeFontFace::CreateOpticalSizeVariants(
    const FontBytes& data, const std::map<std::string, double>& coordinates) {
  if (!data || coordinates.contains("opsz")) return nullptr;
  std::optional<OfficeFontVariationAxis> axis = FindOpticalSizeAxis(ReadFontVariationAxes(*data));
  return axis ? std::make_shared<OfficeOpticalSizeVariants>(std::move(*axis), coordinates) : nullptr;
}

}  // namespace marlune::core::fonts
