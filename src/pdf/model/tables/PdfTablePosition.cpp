/*
 * Checks the placement values of a floating table and keeps them as one immutable set. The values
 * are stored first and then checked in turn, so the first bad one throws and no position object
 * comes into being.
 */
#include "pdf/model/tables/PdfTablePosition.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// The number is compared because a cast can give an enum a value with no name: a vertical
// alignment of 5 exceeds the last member, 4, and throws.
template <typename Enum>
void CheckRange(Enum value, std::int32_t last, const char* parameter) {
  const auto number = static_cast<std::int32_t>(value);
  if (number < 0 || number > last) {
    throw core::ArgumentOutOfRangeError(parameter, PdfArgument::kOutOfRangeMessage);
  }
}

// Zero is a valid distance.
void CheckDistance(core::OfficeLength value, const char* parameter) {
  if (value.Emu() < 0) throw core::ArgumentOutOfRangeError(parameter, PdfArgument::kOutOfRangeMessage);
}

}  // namespace

PdfTablePosition::PdfTablePosition(const Parameters& parameters) : values_(parameters) {
  CheckRange(parameters.HorizontalAnchor, 2, "horizontalAnchor");
  CheckRange(parameters.VerticalAnchor, 2, "verticalAnchor");
  CheckRange(parameters.HorizontalAlignment, 2, "horizontalAlignment");
  CheckRange(parameters.VerticalAlignment, 4, "verticalAlignment");
  // Lengths are whole EMU and always finite, so the offsets need no check.
  CheckDistance(parameters.DistanceLeft, "distanceLeft");
  CheckDistance(parameters.DistanceRight, "distanceRight");
  CheckDistance(parameters.DistanceTop, "distanceTop");
  CheckDistance(parameters.DistanceBottom, "distanceBottom");
}

}  // namespace marlune::pdf
