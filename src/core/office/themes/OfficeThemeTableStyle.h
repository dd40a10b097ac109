#pragma once

#include <cstdint>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "core/office/themes/OfficeThemeTextStyle.h"

namespace marlune::core {

// How themed tables draw their borders; what its values mean is not settled,
// so it is carried as the built-in themes give it.
enum class OfficeThemeTableBorderMode : std::int32_t {};

// How themed tables look. The two flags and two settings are carried with
// the built-in themes' values until what they govern is settled.
class OfficeThemeTableStyle {
 public:
  // Widths and padding may not be negative.
  OfficeThemeTableStyle(OfficeColor headerFill, OfficeColor headerTextColor, OfficeColor stripeFill,
                        OfficeColor borderColor, OfficeLength borderWidth, OfficeLength cellPadding,
                        OfficeThemeRule headerRule, bool firstFlag, bool secondFlag,
                        OfficeThemeTableBorderMode borderMode, std::int32_t secondSetting);

  const OfficeColor& HeaderFill() const noexcept { return headerFill_; }
  const OfficeColor& HeaderTextColor() const noexcept { return headerTextColor_; }
  const OfficeColor& StripeFill() const noexcept { return stripeFill_; }
  const OfficeColor& BorderColor() const noexcept { return borderColor_; }
  OfficeLength BorderWidth() const noexcept { return borderWidth_; }
  OfficeLength CellPadding() const noexcept { return cellPadding_; }
  const OfficeThemeRule& HeaderRule() const noexcept { return headerRule_; }
  bool FirstFlag() const noexcept { return firstFlag_; }
  bool SecondFlag() const noexcept { return secondFlag_; }
  OfficeThemeTableBorderMode BorderMode() const noexcept { return borderMode_; }
  std::int32_t SecondSetting() const noexcept { return secondSetting_; }

 private:
  OfficeColor headerFill_;
  OfficeColor headerTextColor_;
  OfficeColor stripeFill_;
  OfficeColor borderColor_;
  OfficeLength borderWidth_;
  OfficeLength cellPadding_;
  OfficeThemeRule headerRule_;
  bool firstFlag_;
  bool secondFlag_;
  OfficeThemeTableBorderMode borderMode_;
  std::int32_t secondSetting_;
};

}  // namespace marlune::core
