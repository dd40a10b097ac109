#pragma once

#include <string>
#include <vector>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

namespace marlune::pdf {

// The interactive fields that stand in the flow as blocks of their own.
// Lengths are points; each block keeps a private copy of its style (or a new
// default style). Alignment Start is stored as Left and End as Right;
// Justify is refused.

class CheckBoxBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::CheckBox;

  // The name and the checked value name not blank, the size positive, the
  // spacings not negative; "Off" names the unchecked state and cannot be the
  // checked one.
  CheckBoxBlock(const std::u16string& name, bool checked, double size, PdfAlign align, double spacingBefore,
                double spacingAfter, const std::u16string& checkedValueName,
                const std::shared_ptr<const PdfFormFieldStyle>& style);

  const std::u16string& Name() const noexcept { return name_; }
  bool Checked() const noexcept { return checked_; }
  double Size() const noexcept { return size_; }
  PdfAlign Align() const noexcept { return align_; }
  double SpacingBefore() const noexcept { return spacingBefore_; }
  double SpacingAfter() const noexcept { return spacingAfter_; }
  const std::u16string& CheckedValueName() const noexcept { return checkedValueName_; }
  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }

 private:
  std::u16string name_;
  bool checked_;
  double size_;
  PdfAlign align_;
  double spacingBefore_;
  double spacingAfter_;
  std::u16string checkedValueName_;
  PdfFormFieldStylePtr style_;
};

class ChoiceFieldBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::ChoiceField;

  // Options unique and not blank, at least one. Without selected values the
  // first option is selected; a selected value must be an option (an
  // editable combo box accepts others) and not repeat. A combo box cannot
  // allow multiple selection, and a single-selection field has exactly one
  // value.
  ChoiceFieldBlock(const std::u16string& name, std::vector<std::u16string> options,
                   const std::vector<std::u16string>& selectedValues, double width, double height,
                   PdfAlign align, double fontSize, double spacingBefore, double spacingAfter,
                   bool isComboBox, bool allowMultipleSelection,
                   const std::shared_ptr<const PdfFormFieldStyle>& style);

  const std::u16string& Name() const noexcept { return name_; }
  const std::vector<std::u16string>& Options() const noexcept { return options_; }
  const std::vector<std::u16string>& SelectedValues() const noexcept { return selectedValues_; }
  // The first selected value.
  const std::u16string& Value() const noexcept { return selectedValues_.front(); }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  PdfAlign Align() const noexcept { return align_; }
  double FontSize() const noexcept { return fontSize_; }
  double SpacingBefore() const noexcept { return spacingBefore_; }
  double SpacingAfter() const noexcept { return spacingAfter_; }
  bool IsComboBox() const noexcept { return isComboBox_; }
  bool AllowMultipleSelection() const noexcept { return allowMultipleSelection_; }
  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }

 private:
  std::u16string name_;
  std::vector<std::u16string> options_;
  std::vector<std::u16string> selectedValues_;
  double width_;
  double height_;
  PdfAlign align_;
  double fontSize_;
  double spacingBefore_;
  double spacingAfter_;
  bool isComboBox_;
  bool allowMultipleSelection_;
  PdfFormFieldStylePtr style_;
};

class TextFieldBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::TextField;

  TextFieldBlock(const std::u16string& name, double width, double height, std::u16string value,
                 PdfAlign align, double fontSize, double spacingBefore, double spacingAfter,
                 const std::shared_ptr<const PdfFormFieldStyle>& style);

  const std::u16string& Name() const noexcept { return name_; }
  double Width() const noexcept { return width_; }
  double Height() const noexcept { return height_; }
  const std::u16string& Value() const noexcept { return value_; }
  PdfAlign Align() const noexcept { return align_; }
  double FontSize() const noexcept { return fontSize_; }
  double SpacingBefore() const noexcept { return spacingBefore_; }
  double SpacingAfter() const noexcept { return spacingAfter_; }
  const PdfFormFieldStylePtr& Style() const noexcept { return style_; }

 private:
  std::u16string name_;
  double width_;
  double height_;
  std::u16string value_;
  PdfAlign align_;
  double fontSize_;
  double spacingBefore_;
  double spacingAfter_;
  PdfFormFieldStylePtr style_;
};

}  // namespace marlune::pdf
