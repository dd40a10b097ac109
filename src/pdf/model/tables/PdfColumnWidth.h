#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/office/OfficeLength.h"

namespace marlune::pdf {

enum class PdfColumnWidthUnit : std::int32_t { Relative = 0, Points = 1, Auto = 2, Percent = 3 };

// The declared width of one column of a row or a column flow: a relative
// weight, fixed points, an automatic width between a minimum and an
// optional maximum, or a percentage of the available width.
class PdfColumnWidth {
 public:
  // Unchecked; Validate checks the fields as their unit reads them.
  PdfColumnWidth(PdfColumnWidthUnit unit, double value, core::OfficeLength minimumWidth = {},
                 std::optional<core::OfficeLength> maximumWidth = {})
      : unit_(unit), value_(value), minimumWidth_(minimumWidth), maximumWidth_(maximumWidth) {}

  // A weight that is not positive and finite is an ArgumentOutOfRangeError
  // ("weight").
  static PdfColumnWidth Relative(double weight);
  // Points that are not positive are an ArgumentOutOfRangeError ("points").
  static PdfColumnWidth Fixed(core::OfficeLength points);

  PdfColumnWidthUnit Unit() const noexcept { return unit_; }
  // The weight, the points or the percentage.
  double Value() const noexcept { return value_; }
  core::OfficeLength MinimumWidth() const noexcept { return minimumWidth_; }
  const std::optional<core::OfficeLength>& MaximumWidth() const noexcept { return maximumWidth_; }

  // Failures are ArgumentOutOfRangeErrors for parameterName.
  void Validate(const std::string& parameterName) const;

 private:
  PdfColumnWidthUnit unit_;
  double value_;
  core::OfficeLength minimumWidth_;
  std::optional<core::OfficeLength> maximumWidth_;
};

}  // namespace marlune::pdf
