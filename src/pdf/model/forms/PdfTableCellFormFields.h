/*
 * Declares the fields that a table cell can hold: a check box, and one class for both text and
 * choice fields, told apart by its kind. Sizes are kept as OfficeLength rather than as points in a
 * double. Values are set while an object is built and have no setters afterwards; Clone gives a
 * separate object with its own style.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

namespace marlune::pdf {

// A check box placed in a table cell below the cell's text. The name and
// the checked value name not blank, "Off" refused; the size positive.
class PdfTableCellCheckBox {
 public:
  // 12 points; a caller has to pass it, since the constructor has no default arguments.
  static constexpr core::OfficeLength kDefaultSize{12 * core::OfficeLength::kEmuPerPoint};

  // A null style gives a new default style; any other is cloned, so later changes to the caller's
  // style do not reach this box.
  PdfTableCellCheckBox(const std::u16string& name, bool checked, core::OfficeLength size,
                       const std::u16string& checkedValueName,
                       const std::shared_ptr<const PdfFormFieldStyle>& style);

  // The pointer is to a style that is not const, so a change made through it does alter this check
  // box.
  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }
  const std::u16string& Name() const noexcept { return name_; }
  const std::u16string& CheckedValueName() const noexcept { return checkedValueName_; }
  bool Checked() const noexcept { return checked_; }
  core::OfficeLength Size() const noexcept { return size_; }

  std::shared_ptr<PdfTableCellCheckBox> Clone() const;

 private:
  // Not null once the constructor has finished, even when no style was passed.
  PdfFormFieldStylePtr style_;
  std::u16string name_;
  std::u16string checkedValueName_;
  bool checked_;
  core::OfficeLength size_;
};

enum class PdfTableCellFormFieldKind : std::int32_t { Text = 0, Choice = 1 };

// A text or choice field placed in a table cell below the cell's text.
class PdfTableCellFormField {
 public:
  // 120 by 18 points with 10 point text. Both factories take these lengths as plain parameters, so
  // a caller passes the constants explicitly.
  static constexpr core::OfficeLength kDefaultWidth{120 * core::OfficeLength::kEmuPerPoint};
  static constexpr core::OfficeLength kDefaultHeight{18 * core::OfficeLength::kEmuPerPoint};
  static constexpr core::OfficeLength kDefaultFontSize{10 * core::OfficeLength::kEmuPerPoint};

  // The value may be empty, but the name must not be blank and the three lengths must be positive.
  static std::shared_ptr<PdfTableCellFormField> TextField(
      const std::u16string& name, const std::u16string& value, core::OfficeLength width,
      core::OfficeLength height, core::OfficeLength fontSize,
      const std::shared_ptr<const PdfFormFieldStyle>& style);
  // Options unique and not blank, at least one; a blank value selects the
  // first option, any other must be one of them.
  static std::shared_ptr<PdfTableCellFormField> ChoiceField(
      const std::u16string& name, const std::vector<std::u16string>& options, const std::u16string& value,
      core::OfficeLength width, core::OfficeLength height, core::OfficeLength fontSize, bool isComboBox,
      const std::shared_ptr<const PdfFormFieldStyle>& style);

  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }
  const std::u16string& Name() const noexcept { return name_; }
  const std::u16string& Value() const noexcept { return value_; }
  // The value alone.
  const std::vector<std::u16string>& SelectedValues() const noexcept { return selectedValues_; }
  // Empty for a text field, since only ChoiceField fills it.
  const std::vector<std::u16string>& Options() const noexcept { return options_; }
  PdfTableCellFormFieldKind Kind() const noexcept { return kind_; }
  // Stays false for a text field.
  bool IsComboBox() const noexcept { return isComboBox_; }
  core::OfficeLength Width() const noexcept { return width_; }
  core::OfficeLength Height() const noexcept { return height_; }
  core::OfficeLength FontSize() const noexcept { return fontSize_; }

  // The style is checked again while it is cloned, so this throws if the style has since been
  // given a blank alternate or mapping name.
  std::shared_ptr<PdfTableCellFormField> Clone() const;

 private:
  // Private because it leaves the value, selected values and options empty; the factories set what
  // their kind needs before handing the field out.
  PdfTableCellFormField(PdfTableCellFormFieldKind kind, const std::u16string& name, core::OfficeLength width,
                        core::OfficeLength height, core::OfficeLength fontSize,
                        const std::shared_ptr<const PdfFormFieldStyle>& style);

  PdfFormFieldStylePtr style_;
  std::u16string name_;
  std::u16string value_;
  // Holds exactly one entry, equal to value_, once a factory has returned.
  std::vector<std::u16string> selectedValues_;
  std::vector<std::u16string> options_;
  PdfTableCellFormFieldKind kind_;
  bool isComboBox_ = false;
  core::OfficeLength width_;
  core::OfficeLength height_;
  core::OfficeLength fontSize_;
};

}  // namespace marlune::pdf
