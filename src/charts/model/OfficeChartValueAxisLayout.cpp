/*
 * Builds a checked value-axis layout: the constructor rejects settings no axis could use and
 * tidies the number format, and WithTitle derives a titled copy from an already checked layout.
 */
#include "charts/model/OfficeChartValueAxisLayout.h"

#include <cmath>

#include "charts/model/ChartTextSettings.h"
#include "core/Errors.h"
#include "core/text/WhiteSpace.h"

namespace marlune::charts {

namespace {

void RequireFinite(const char* name, const std::optional<double>& value) {
  if (value && !std::isfinite(*value))
    throw core::ArgumentOutOfRangeError(name, "Axis settings must be finite.");
}

void RequireUnit(const char* name, const std::optional<double>& unit) {
  // Finiteness goes first, so NaN and infinity get their own message and the test below sees only
  // real numbers.
  RequireFinite(name, unit);
  if (unit && !(*unit > 0)) throw core::ArgumentOutOfRangeError(name, "Axis tick units must be positive.");
}

void RequireTickMark(const char* name, const std::optional<OfficeChartAxisTickMark>& mark) {
  if (mark && !IsDefined(*mark))
    throw core::ArgumentOutOfRangeError(name, "The tick mark is not a defined value.");
}

}  // namespace

OfficeChartValueAxisLayout::OfficeChartValueAxisLayout(Settings settings) : settings_(std::move(settings)) {
  RequireFinite("minimum", settings_.Minimum);
  RequireFinite("maximum", settings_.Maximum);
  // Compared only when both ends are set, and after both are known to be finite. Equal ends fail
  // too: minimum 5 with maximum 5 throws.
  if (settings_.Minimum && settings_.Maximum && !(*settings_.Minimum < *settings_.Maximum)) {
    throw core::ArgumentError("The axis maximum must exceed its minimum.", "maximum");
  }
  RequireUnit("majorUnit", settings_.MajorUnit);
  RequireUnit("minorUnit", settings_.MinorUnit);
  RequireTickMark("majorTickMark", settings_.MajorTickMark);
  RequireTickMark("minorTickMark", settings_.MinorTickMark);
  if (settings_.NumberFormat) {
    const std::u16string_view trimmed = core::text::Trim(*settings_.NumberFormat);
    if (trimmed.size() > kMaximumNumberFormatLength) {
      throw core::ArgumentOutOfRangeError("numberFormat",
                                          "The axis number format exceeds the supported length.");
    }
    // The trimmed view points into the string being replaced, so a new string is built from it
    // before the assignment. A blank format becomes none.
    settings_.NumberFormat = trimmed.empty() ? std::nullopt : std::optional<std::u16string>(trimmed);
  }
}

OfficeChartValueAxisLayout OfficeChartValueAxisLayout::WithTitle(
    const std::optional<std::u16string>& title) const {
  OfficeChartValueAxisLayout copy = *this;
  copy.title_ = NormalizeTextSetting(title);
  copy.hasTitle_ = true;
  return copy;
}

}  // namespace marlune::charts
