#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdf/model/canvas/PdfCanvasItem.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

namespace marlune::pdf {

enum class PdfCanvasFormFieldKind : std::int32_t { Text = 0, CheckBox = 1, Choice = 2 };

// A form field at explicit coordinates, and the description an inline field
// carries. Made by its factories only; lengths are points. Texts start empty
// and lists empty; the style is a private copy (or a new default style), and
// the appearance style a copy of the one given, else of the style.
class PdfCanvasFormFieldItem final : public PdfCanvasItem {
 public:
  static constexpr PdfCanvasItemKind kKind = PdfCanvasItemKind::FormField;
  static std::shared_ptr<PdfCanvasFormFieldItem> Text(
      const std::u16string& name, const std::u16string& value, const std::u16string& displayValue, double x,
      double y, double width, double height, double fontSize,
      const std::shared_ptr<const PdfFormFieldStyle>& style,
      const std::shared_ptr<const PdfFormFieldStyle>& appearanceStyle);
  // The value is the checked value name when checked, else "Off".
  static std::shared_ptr<PdfCanvasFormFieldItem> CheckBox(
      const std::u16string& name, bool checked, const std::u16string& checkedValueName,
      const std::u16string& exportValue, double x, double y, double width, double height,
      const std::shared_ptr<const PdfFormFieldStyle>& style);
  // The value is the first selected value, or empty.
  static std::shared_ptr<PdfCanvasFormFieldItem> Choice(
      const std::u16string& name, std::vector<std::u16string> options,
      std::vector<std::u16string> selectedValues, double x, double y, double width, double height,
      double fontSize, bool isComboBox, bool isMultiSelect,
      const std::shared_ptr<const PdfFormFieldStyle>& style);
  // Options shown by their display texts and exported by their values.
  static std::shared_ptr<PdfCanvasFormFieldItem> Choice(
      const std::u16string& name, std::vector<std::u16string> displayOptions,
      std::vector<std::u16string> exportValues, std::vector<std::u16string> selectedValues, double x,
      double y, double width, double height, double fontSize, bool isComboBox, bool isMultiSelect,
      const std::shared_ptr<const PdfFormFieldStyle>& style);

  PdfCanvasFormFieldKind Kind() const noexcept { return kind_; }
  const std::u16string& Name() const noexcept { return name_; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  double FontSize() const noexcept { return fontSize_; }
  const std::u16string& Value() const noexcept { return value_; }
  // The text a text field's appearance shows.
  const std::u16string& DisplayValue() const noexcept { return displayValue_; }
  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }
  const PdfFormFieldStylePtr& AppearanceStyle() const noexcept { return appearanceStyle_; }
  const std::vector<std::u16string>& Options() const noexcept { return options_; }
  const std::vector<std::u16string>& SelectedValues() const noexcept { return selectedValues_; }
  const std::vector<std::u16string>& DisplayOptions() const noexcept { return displayOptions_; }
  const std::vector<std::u16string>& ExportValues() const noexcept { return exportValues_; }
  const std::u16string& CheckedValueName() const noexcept { return checkedValueName_; }
  const std::u16string& ExportValue() const noexcept { return exportValue_; }
  bool Checked() const noexcept { return checked_; }
  bool IsComboBox() const noexcept { return isComboBox_; }
  bool IsMultiSelect() const noexcept { return isMultiSelect_; }

 private:
  PdfCanvasFormFieldItem(PdfCanvasFormFieldKind kind, const std::u16string& name, double x, double y,
                         double width, double height, const std::shared_ptr<const PdfFormFieldStyle>& style);

  PdfCanvasFormFieldKind kind_;
  std::u16string name_;
  double width_;
  double height_;
  double fontSize_ = 0;
  std::u16string value_;
  std::u16string displayValue_;
  PdfFormFieldStylePtr style_;
  PdfFormFieldStylePtr appearanceStyle_;
  std::vector<std::u16string> options_;
  std::vector<std::u16string> selectedValues_;
  std::vector<std::u16string> displayOptions_;
  std::vector<std::u16string> exportValues_;
  std::u16string checkedValueName_;
  std::u16string exportValue_;
  bool checked_ = false;
  bool isComboBox_ = false;
  bool isMultiSelect_ = false;
};

using PdfCanvasFormFieldItemPtr = std::shared_ptr<const PdfCanvasFormFieldItem>;

}  // namespace marlune::pdf
