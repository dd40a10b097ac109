#pragma once

#include <cstdint>
#include <functional>

#include "core/office/OfficeValueHash.h"

namespace marlune::core::fonts {

enum class OfficeFontSlant : std::int32_t { Normal = 0, Italic = 1, Oblique = 2 };

// A face, or a request for one, in CSS matching terms. The default value (all
// zero) reads everywhere as weight 400, stretch 100, normal.
class OfficeFontFaceDescriptor {
 public:
  OfficeFontFaceDescriptor() = default;
  // Out-of-range values are ArgumentOutOfRangeErrors naming the parameter;
  // the angle is checked for every slant but kept only for oblique.
  OfficeFontFaceDescriptor(std::int32_t weight, double stretchPercent, OfficeFontSlant slant,
                           double obliqueAngleDegrees);

  // Style bits: 1 bold, 2 italic.
  static OfficeFontFaceDescriptor FromStyle(std::int32_t style);
  std::int32_t ToStyle() const noexcept;

  std::int32_t Weight() const noexcept { return weight_; }
  double StretchPercent() const noexcept { return stretch_; }
  OfficeFontSlant Slant() const noexcept { return slant_; }
  double ObliqueAngleDegrees() const noexcept { return angle_; }
  std::int32_t EffectiveWeight() const noexcept { return weight_ == 0 ? 400 : weight_; }
  double EffectiveStretch() const noexcept { return stretch_ == 0 ? 100 : stretch_; }

  friend bool operator==(const OfficeFontFaceDescriptor& a, const OfficeFontFaceDescriptor& b) noexcept;
  std::int32_t GetHashCode() const noexcept;

 private:
  std::int32_t weight_ = 0;
  double stretch_ = 0;
  OfficeFontSlant slant_ = OfficeFontSlant::Normal;
  double angle_ = 0;
};

// The orderings of faces of one family against a request: -1 when the left
// candidate is the better match, 1 when the right one is, 0 for a tie.
class OfficeFontFaceMatcher {
 public:
  static int CompareStretch(double left, double right, double requested) noexcept;
  static int CompareSlant(const OfficeFontFaceDescriptor& left, const OfficeFontFaceDescriptor& right,
                          const OfficeFontFaceDescriptor& requested) noexcept;
  static int CompareWeight(std::int32_t left, std::int32_t right, std::int32_t requested) noexcept;
  // Stretch first, then slant, then weight: below 0 when left is the better
  // match for the request.
  static int Compare(const OfficeFontFaceDescriptor& left, const OfficeFontFaceDescriptor& right,
                     const OfficeFontFaceDescriptor& requested) noexcept;

  struct Rank {
    int tier;
    double distance;
  };
  static Rank StretchRank(double candidate, double requested) noexcept;
  static Rank SlantRank(const OfficeFontFaceDescriptor& candidate,
                        const OfficeFontFaceDescriptor& requested) noexcept;
  static Rank WeightRank(std::int32_t candidate, std::int32_t requested) noexcept;
};

}  // namespace marlune::core::fonts

template <>
struct std::hash<marlune::core::fonts::OfficeFontFaceDescriptor>
    : marlune::core::GetHashCodeHasher {};
