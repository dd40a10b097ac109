/*
 * Stores the look of themed tables, testing only the two lengths it is given directly; colours,
 * flags, border mode and second setting are kept as passed.
 */
#include "core/office/themes/OfficeThemeTableStyle.h"

#include "core/office/themes/OfficeThemeValues.h"

namespace marlune::core {

// The header rule brings a width already checked by its own constructor. The colours are not
// required to be literal, so role colours can be stored here, unlike in a palette.
OfficeThemeTableStyle::OfficeThemeTableStyle(OfficeColor headerFill, OfficeColor headerTextColor,
                                             OfficeColor stripeFill, OfficeColor borderColor,
                                             OfficeLength borderWidth, OfficeLength cellPadding,
                                             OfficeThemeRule headerRule, bool firstFlag, bool secondFlag,
                                             OfficeThemeTableBorderMode borderMode,
                                             std::int32_t secondSetting)
    : headerFill_(headerFill),
      headerTextColor_(headerTextColor),
      stripeFill_(stripeFill),
      borderColor_(borderColor),
      borderWidth_(OfficeThemeValues::NonNegative(borderWidth, "borderWidth")),
      cellPadding_(OfficeThemeValues::NonNegative(cellPadding, "cellPadding")),
      headerRule_(headerRule),
      firstFlag_(firstFlag),
      secondFlag_(secondFlag),
      borderMode_(borderMode),
      secondSetting_(secondSetting) {}

}  // namespace marlune::core
