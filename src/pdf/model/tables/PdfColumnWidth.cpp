/*
 * Creates column widths and checks them according to their unit. Relative and Fixed refuse a bad
 * value at once, while a width made through the public constructor is checked only when Validate
 * is called.
 */
#include "pdf/model/tables/PdfColumnWidth.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

constexpr const char* kPositiveMessage = "Column width must be finite and greater than zero.";

double RequirePositive(double value, const std::string& parameterName) {
  if (!PdfArgument::IsPositiveFinite(value))
    throw core::ArgumentOutOfRangeError(parameterName, kPositiveMessage);
  return value;
}

}  // namespace

PdfColumnWidth PdfColumnWidth::Relative(double weight) {
  return PdfColumnWidth(PdfColumnWidthUnit::Relative, RequirePositive(weight, "weight"));
}

PdfColumnWidth PdfColumnWidth::Fixed(core::OfficeLength points) {
  return PdfColumnWidth(PdfColumnWidthUnit::Points, RequirePositive(points.ToPoints(), "points"));
}

void PdfColumnWidth::Validate(const std::string& parameterName) const {
  switch (unit_) {
    // An automatic width is judged by its bounds alone; value_ is not looked at. Equal minimum and
    // maximum pass.
    case PdfColumnWidthUnit::Auto:
      if (minimumWidth_.Emu() < 0) {
        throw core::ArgumentOutOfRangeError(parameterName, "Column width must be finite and non-negative.");
      }
      if (maximumWidth_ && *maximumWidth_ < minimumWidth_) {
        throw core::ArgumentOutOfRangeError(
            parameterName, "Maximum automatic width cannot be smaller than the minimum width.");
      }
      return;
    case PdfColumnWidthUnit::Percent:
      RequirePositive(value_, parameterName);
      // Exactly 100 passes; 100.5 throws.
      if (value_ > 100)
        throw core::ArgumentOutOfRangeError(parameterName, "Column width cannot exceed 100%.");
      return;
    case PdfColumnWidthUnit::Relative:
    case PdfColumnWidthUnit::Points:
      RequirePositive(value_, parameterName);
      return;
  }
  // Reached when unit_ holds a number outside the enum, which a cast can produce and the
  // constructor accepts.
  throw core::ArgumentOutOfRangeError(parameterName, "Unsupported PDF row column width unit.");
}

}  // namespace marlune::pdf
