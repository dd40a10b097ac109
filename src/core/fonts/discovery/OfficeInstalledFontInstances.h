#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/fonts/discovery/OfficeTrueTypeFont.h"
#include "core/fonts/variations/OfficeFontVariationAxes.h"

namespace marlune::core::fonts {

// The static instances an installed variable font is drawn with, by optical
// size and weight; the one mutable part of its face, behind its own lock.
class OfficeInstalledFontInstances {
 public:
  static constexpr std::size_t kMaxInstances = 16;
  static constexpr double kBoldWeight = 700;
  // The weight from which an instance counts as bold.
  static constexpr double kBoldWeightThreshold = 600;

  // Null for a face without an optical-size or weight axis, and for a face
  // of a collection.
  static std::shared_ptr<OfficeInstalledFontInstances> ForFace(const OfficeTrueTypeFont& face);

  // The instance of the face at the size (and at the bold weight when
  // asked); the face itself when no axis applies or instancing fails.
  OfficeTrueTypeFont::Face Get(const OfficeTrueTypeFont::Face& face, bool bold, double pointSize);

 private:
  OfficeInstalledFontInstances(std::optional<OfficeFontVariationAxis> opticalSize,
                               std::optional<OfficeFontVariationAxis> weight)
      : opticalSize_(std::move(opticalSize)), weight_(std::move(weight)) {}

  const std::optional<OfficeFontVariationAxis> opticalSize_;
  const std::optional<OfficeFontVariationAxis> weight_;
  std::mutex mutex_;
  // By the optical size and the weight pinned (none for an axis left free).
  std::map<std::pair<std::optional<double>, std::optional<double>>, OfficeTrueTypeFont::Face> instances_;
};

}  // namespace marlune::core::fonts
