/*
 * Checks the size and offsets of a cell viewport as they are stored, so that one that exists has a
 * positive size and finite offsets.
 */
#include "pdf/model/tables/PdfTableCellViewport.h"

#include <cmath>

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

// Offsets may be zero or negative, hence no sign check; the value is returned so the initializer
// list can use it.
double Finite(double value, const char* name) {
  if (!std::isfinite(value))
    throw core::ArgumentOutOfRangeError(name,
                                        "Parameter '" + std::string(name) + "' must be a finite value.");
  return value;
}

}  // namespace

PdfTableCellViewport::PdfTableCellViewport(double width, double height, double offsetX, double offsetY)
    : width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      offsetX_(Finite(offsetX, "offsetX")),
      offsetY_(Finite(offsetY, "offsetY")) {}

}  // namespace marlune::pdf
