/*
 * Describes a face by weight, stretch and slant and decides which of two faces suits a request
 * better. Each property of a candidate becomes a rank of tier and distance, and Compare lets
 * stretch, then slant, then weight decide. Equality and hashing read the default zeros as weight
 * 400 and stretch 100, so a default descriptor and an explicit regular one are the same key.
 */
#include "core/fonts/faces/OfficeFontFaceDescriptor.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::fonts {

namespace {

// Lower is better, and distance counts only within one tier.
int CompareRanks(OfficeFontFaceMatcher::Rank a, OfficeFontFaceMatcher::Rank b) noexcept {
  if (a.tier != b.tier) return a.tier < b.tier ? -1 : 1;
  if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
  return 0;
}

}  // namespace

OfficeFontFaceDescriptor::OfficeFontFaceDescriptor(std::int32_t weight, double stretchPercent,
                                                   OfficeFontSlant slant, double obliqueAngleDegrees) {
  // Rejecting 0 keeps it free as the mark of a default-constructed descriptor.
  if (weight < 1 || weight > 1000)
    throw ArgumentOutOfRangeError("weight", "Font weight must be between 1 and 1000.");
  // NaN would pass both range comparisons, so finiteness is tested by itself.
  if (!std::isfinite(stretchPercent) || stretchPercent < 50 || stretchPercent > 200)
    throw ArgumentOutOfRangeError("stretchPercent", "Font stretch must be between 50% and 200%.");
  // An enum can hold a value outside its names; SlantRank uses this one as a table index.
  const auto slantValue = static_cast<std::int32_t>(slant);
  if (slantValue < 0 || slantValue > 2)
    throw ArgumentOutOfRangeError("slant", "Font slant must be normal, italic or oblique.");
  if (!std::isfinite(obliqueAngleDegrees) || obliqueAngleDegrees <= -90 || obliqueAngleDegrees >= 90)
    throw ArgumentOutOfRangeError("obliqueAngleDegrees",
                                  "An oblique angle must be greater than -90 and less than 90 degrees.");
  weight_ = weight;
  stretch_ = stretchPercent;
  slant_ = slant;
  // Dropping the angle for other slants makes two italic descriptors equal whatever angle they
  // were given.
  angle_ = slant == OfficeFontSlant::Oblique ? obliqueAngleDegrees : 0;
}

// The angle passed here is not kept, as the slant is never oblique.
OfficeFontFaceDescriptor OfficeFontFaceDescriptor::FromStyle(std::int32_t style) {
  return OfficeFontFaceDescriptor((style & 1) ? 700 : 400, 100,
                                  (style & 2) ? OfficeFontSlant::Italic : OfficeFontSlant::Normal, 14);
}

// Loses detail: weight 600 gives the bold bit, which FromStyle turns into 700, and oblique comes
// back as italic.
std::int32_t OfficeFontFaceDescriptor::ToStyle() const noexcept {
  return (weight_ != 0 && weight_ >= 600 ? 1 : 0) | (slant_ != OfficeFontSlant::Normal ? 2 : 0);
}

bool operator==(const OfficeFontFaceDescriptor& a, const OfficeFontFaceDescriptor& b) noexcept {
  return a.EffectiveWeight() == b.EffectiveWeight() &&
         SameDouble(a.EffectiveStretch(), b.EffectiveStretch()) && a.slant_ == b.slant_ &&
         a.angle_ == b.angle_;
}

// Must use the same effective values as operator==, or equal descriptors would hash apart. The
// arithmetic is unsigned so that overflow wraps.
std::int32_t OfficeFontFaceDescriptor::GetHashCode() const noexcept {
  std::uint32_t h = static_cast<std::uint32_t>(EffectiveWeight());
  h = h * 397u ^ static_cast<std::uint32_t>(HashDouble(EffectiveStretch()));
  h = h * 397u ^ static_cast<std::uint32_t>(slant_);
  h = h * 397u ^ static_cast<std::uint32_t>(HashDouble(slant_ == OfficeFontSlant::Oblique ? angle_ : 0));
  return static_cast<std::int32_t>(h);
}

OfficeFontFaceMatcher::Rank OfficeFontFaceMatcher::StretchRank(double candidate, double requested) noexcept {
  const bool preferred = requested <= 100 ? candidate <= requested : candidate >= requested;
  return {preferred ? 0 : 1, std::fabs(candidate - requested)};
}

OfficeFontFaceMatcher::Rank OfficeFontFaceMatcher::SlantRank(
    const OfficeFontFaceDescriptor& candidate, const OfficeFontFaceDescriptor& requested) noexcept {
  using S = OfficeFontSlant;
  // An exact slant is tier 0. Italic and oblique stand in for each other before normal does, and a
  // normal request takes oblique before italic.
  static constexpr int kTiers[3][3] = {{0, 2, 1}, {2, 0, 1}, {2, 1, 0}};  // [requested][candidate]
  const int tier = kTiers[static_cast<int>(requested.Slant())][static_cast<int>(candidate.Slant())];
  // Angles are signed, so 14 and -14 are 28 apart.
  const bool bothOblique = requested.Slant() == S::Oblique && candidate.Slant() == S::Oblique;
  return {tier,
          bothOblique ? std::fabs(candidate.ObliqueAngleDegrees() - requested.ObliqueAngleDegrees()) : 0.0};
}

// For 400, a 500 face ranks {0, 100}, a 300 face {1, 100} and a 600 face {2, 100}. Below 400
// lighter faces come first, above 500 heavier ones.
OfficeFontFaceMatcher::Rank OfficeFontFaceMatcher::WeightRank(std::int32_t w, std::int32_t r) noexcept {
  if (r < 400) return w <= r ? Rank{0, double(r - w)} : Rank{1, double(w - r)};
  if (r <= 500) {
    if (w >= r && w <= 500) return {0, double(w - r)};
    if (w < r) return {1, double(r - w)};
    return {2, double(w - 500)};
  }
  return w >= r ? Rank{0, double(w - r)} : Rank{1, double(r - w)};
}

int OfficeFontFaceMatcher::CompareStretch(double left, double right, double requested) noexcept {
  return CompareRanks(StretchRank(left, requested), StretchRank(right, requested));
}

int OfficeFontFaceMatcher::CompareSlant(const OfficeFontFaceDescriptor& left,
                                        const OfficeFontFaceDescriptor& right,
                                        const OfficeFontFaceDescriptor& requested) noexcept {
  return CompareRanks(SlantRank(left, requested), SlantRank(right, requested));
}

int OfficeFontFaceMatcher::CompareWeight(std::int32_t left, std::int32_t right,
                                         std::int32_t requested) noexcept {
  return CompareRanks(WeightRank(left, requested), WeightRank(right, requested));
}

// The first property that differs decides, so a perfect weight cannot make up for a worse stretch.
int OfficeFontFaceMatcher::Compare(const OfficeFontFaceDescriptor& left,
                                   const OfficeFontFaceDescriptor& right,
                                   const OfficeFontFaceDescriptor& requested) noexcept {
  if (const int stretch =
          CompareStretch(left.EffectiveStretch(), right.EffectiveStretch(), requested.EffectiveStretch()))
    return stretch;
  if (const int slant = CompareSlant(left, right, requested)) return slant;
  return CompareWeight(left.EffectiveWeight(), right.EffectiveWeight(), requested.EffectiveWeight());
}

}  // namespace marlune::core::fonts
