#pragma once

#include <cstdint>
#include <string>

namespace marlune::pdf {

// How the viewer shows the page an open action jumps to.
enum class PdfOpenActionDestinationMode : std::int32_t {
  XYZ = 0,
  Fit = 1,
  FitH = 2,
  FitV = 3,
  FitR = 4,
  FitB = 5,
  FitBH = 6,
  FitBV = 7,
};

namespace PdfCatalogDictionaryBuilder {

// The destination array an open action names, for example
// "[3 0 R /XYZ 0 792.5 0]"; coordinates are written "0.###" and only those
// the mode uses appear. A page number below 1, a coordinate that is not
// finite, an empty or upside-down FitR rectangle and an unknown mode are
// ArgumentOutOfRangeErrors.
std::string BuildGeneratedOpenActionDestination(std::int32_t pageObjectId, PdfOpenActionDestinationMode mode,
                                                double top, double left, double bottom, double right);

}  // namespace PdfCatalogDictionaryBuilder
}  // namespace marlune::pdf
