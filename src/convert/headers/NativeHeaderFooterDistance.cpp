#include "convert/headers/NativeHeaderFooterDistance.h"

#include "core/Errors.h"

namespace marlune::convert {
namespace {

constexpr double kMaxDistanceTwips = 14'400.0 * 20;

}  // namespace

void CheckNativeHeaderFooterDistanceTwips(double twips) {
  if (!(twips >= 0 && twips <= kMaxDistanceTwips))
    throw core::OverflowError("The header or footer distance is out of range.");
}

}  // namespace marlune::convert
