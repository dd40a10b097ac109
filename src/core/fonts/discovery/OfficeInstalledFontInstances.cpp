/*
 * Turns a variable font into static faces, one per pair of optical size and weight. ForFace
 * settles which axes the face has; Get pins a request to them, then looks the pair up or instances
 * the font under the lock, so threads that ask for the same pair share one result.
 */
#include "core/fonts/discovery/OfficeInstalledFontInstances.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/fonts/variations/OfficeFontVariationInstance.h"

namespace marlune::core::fonts {

namespace {

// Clamping folds requests together: on an axis from 8 to 144, sizes 200 and 300 both give 144 and
// so one instance.
double PinToAxis(const OfficeFontVariationAxis& axis, double value) {
  return std::isfinite(value) ? std::clamp(value, axis.Minimum, axis.Maximum) : axis.Default;
}

}  // namespace

std::shared_ptr<OfficeInstalledFontInstances> OfficeInstalledFontInstances::ForFace(
    const OfficeTrueTypeFont& face) {
  if (face.CollectionIndex() || face.offset_ != 0) return nullptr;
  const std::vector<OfficeFontVariationAxis> axes = ReadFontVariationAxes(*face.Data());
  std::optional<OfficeFontVariationAxis> opticalSize = FindOpticalSizeAxis(axes);
  std::optional<OfficeFontVariationAxis> weight = FindVariationAxis(axes, "wght");
  if (!opticalSize && !weight) return nullptr;
  return std::shared_ptr<OfficeInstalledFontInstances>(
      new OfficeInstalledFontInstances(std::move(opticalSize), std::move(weight)));
}

OfficeTrueTypeFont::Face OfficeInstalledFontInstances::Get(const OfficeTrueTypeFont::Face& face, bool bold,
                                                           double pointSize) {
  std::optional<double> size;
  std::optional<double> weight;
  if (opticalSize_) size = PinToAxis(*opticalSize_, pointSize);
  if (bold && weight_) weight = PinToAxis(*weight_, kBoldWeight);
  if (!size && !weight) return face;

  const std::lock_guard lock(mutex_);
  // The key holds no face, so an object must serve only the face it was made for.
  if (const auto held = instances_.find({size, weight}); held != instances_.end()) return held->second;
  std::map<std::string, double> coordinates;
  if (size) coordinates["opsz"] = *size;
  if (weight) coordinates["wght"] = *weight;
  OfficeTrueTypeFont::Face instance = face;
  if (const FontBytes bytes = InstantiateFontVariation(*face->Data(), coordinates))
    if (const OfficeTrueTypeFont::Face loaded = OfficeTrueTypeFont::TryLoad(bytes)) {
      // TryLoad returns a const face, so a second object over the same data is made to carry the
      // flag.
      auto pinned = std::shared_ptr<OfficeTrueTypeFont>(new OfficeTrueTypeFont(
          loaded->data_, loaded->offset_, loaded->collectionIndex_, loaded->outlines_));
      // An axis that ends at 500 clamps 700 to 500, which stays below 600 and is not marked bold.
      pinned->selectedBoldWeight_ = weight && *weight >= kBoldWeightThreshold;
      instance = std::move(pinned);
    }
  if (instances_.size() >= kMaxInstances) instances_.clear();
  instances_.emplace(std::make_pair(size, weight), instance);
  return instance;
}

}  // namespace marlune::core::fonts
