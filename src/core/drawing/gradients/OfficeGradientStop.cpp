/*
 * Pairs a colour with an offset that the constructor checks, throwing on a bad one instead of
 * clamping it.
 */
#include "core/drawing/gradients/OfficeGradientStop.h"

#include <cmath>

#include "core/Errors.h"
#include "core/office/OfficeValueHash.h"

namespace marlune::core::drawing {

OfficeGradientStop::OfficeGradientStop(double offset, OfficeColor color) : offset_(offset), color_(color) {
  if (!std::isfinite(offset) || offset < 0 || offset > 1) {
    throw ArgumentOutOfRangeError("offset", "Gradient stop offsets must be finite values between 0 and 1.");
  }
}

// A field hashed here must also be compared in operator==, or equal stops could hash differently.
std::int32_t OfficeGradientStop::GetHashCode() const noexcept {
  return CombineHash(HashDouble(offset_), color_.GetHashCode());
}

bool operator==(const OfficeGradientStop& a, const OfficeGradientStop& b) noexcept {
  return SameDouble(a.offset_, b.offset_) && a.color_ == b.color_;
}

}  // namespace marlune::core::drawing
