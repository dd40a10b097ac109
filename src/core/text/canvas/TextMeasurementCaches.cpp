/*
 * Supplies the hashes of both cache keys and the equality of TextMeasurementKey. Hash folds the
 * fields together with Combine, and whatever operator== treats as equal must hash equally, so both
 * rest on the effective weight and on sizes with NaN and zero unified.
 */
#include "core/text/canvas/TextMeasurementCaches.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace marlune::core::text {

namespace {

// Order counts: Combine(2, 1) is 794 ^ 1 = 795, Combine(1, 2) is 397 ^ 2 = 399. Overflow wraps, as
// the type is unsigned.
std::size_t Combine(std::size_t hash, std::size_t value) noexcept {
  return (hash * 397) ^ value;
}

std::size_t HashText(const std::u16string& text) noexcept {
  return std::hash<std::u16string_view>()(text);
}

// Equal sizes hash equally: both zeros as one, every NaN as one.
std::size_t HashSize(double size) noexcept {
  if (std::isnan(size)) return 0x7FF8;
  return std::hash<double>()(size == 0 ? 0.0 : size);
}

bool SameFace(const fonts::OfficeFontFaceDescriptor& a, const fonts::OfficeFontFaceDescriptor& b) noexcept {
  if (a.EffectiveWeight() != b.EffectiveWeight() || a.EffectiveStretch() != b.EffectiveStretch() ||
      a.Slant() != b.Slant())
    return false;
  return a.Slant() != fonts::OfficeFontSlant::Oblique || a.ObliqueAngleDegrees() == b.ObliqueAngleDegrees();
}

}  // namespace

bool operator==(const TextMeasurementKey& a, const TextMeasurementKey& b) {
  const bool sameSize = a.Size == b.Size || (std::isnan(a.Size) && std::isnan(b.Size));
  return sameSize && a.Features == b.Features && a.Text == b.Text && a.Family == b.Family &&
         a.Style == b.Style && SameFace(a.Face, b.Face) && a.UnshapedText == b.UnshapedText;
}

// Stretch and oblique angle are left out: keys that differ just there share a hash, and operator==
// tells them apart.
std::size_t TextMeasurementKey::Hash() const noexcept {
  std::size_t hash = HashText(Text);
  hash = Combine(hash, static_cast<std::size_t>(Features.GetHashCode()));
  hash = Combine(hash, HashSize(Size));
  hash = Combine(hash, HashText(Family));
  hash = Combine(hash, static_cast<std::size_t>(Style));
  hash = Combine(hash, static_cast<std::size_t>(Face.EffectiveWeight()));
  hash = Combine(hash, static_cast<std::size_t>(Face.Slant()));
  return Combine(hash, UnshapedText ? 1 : 0);
}

std::size_t ShapedTextKey::Hash() const noexcept {
  std::size_t hash = HashText(Text);
  // The address stands for the font, so two separately loaded copies make different keys.
  hash = Combine(hash, std::hash<const void*>()(Font));
  hash = Combine(hash, static_cast<std::size_t>(Features.GetHashCode()));
  return Combine(hash, static_cast<std::size_t>(Direction));
}

}  // namespace marlune::core::text
