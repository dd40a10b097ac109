/*
 * Builds the check box, choice field and text field blocks, checking their arguments as they are
 * stored. An argument that breaks a rule throws from the constructor, so no half-built block
 * exists. Most checks return the value they accept and sit directly in the initializer lists; the
 * choice field does its options and selection in the constructor body, because these depend on
 * each other and on the kind of field.
 */
#include "pdf/model/forms/FormFieldBlocks.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// Hands back the caller's own reference, so it is valid only as long as the argument; the
// constructors copy it into a member.
const std::u16string& NotBlank(const std::u16string& text, const char* name) {
  if (core::text::IsBlank(text)) PdfArgument::ThrowBlank(name);
  return text;
}

// The checked state's name: "Off" (ordinal) is the unchecked state's.
const std::u16string& RequireCheckedValueName(const std::u16string& value) {
  // The blank test comes first, so an empty name gets the blank error. The comparison is exact, so
  // "off" is accepted.
  NotBlank(value, "checkedValueName");
  if (value == u"Off")
    throw core::ArgumentError("Check box selected value name cannot be Off.", "checkedValueName");
  return value;
}

// The label names the kind of field to the shared alignment check.
PdfAlign FieldAlign(PdfAlign align, const char* label) {
  return ValidateBoxAlign(align, label, "align");
}

// Keeps the given order, which matters because the first option is the default selection.
// Comparison is exact, so "Yes" and "yes" are two options, while a second "Yes" throws.
std::vector<std::u16string> UniqueOptions(std::vector<std::u16string> options) {
  std::unordered_set<std::u16string> seen;
  for (const std::u16string& option : options) {
    NotBlank(option, "options");
    if (!seen.insert(option).second)
      throw core::ArgumentError("PDF choice field options must be unique.", "options");
  }
  if (options.empty()) throw core::ArgumentError("PDF choice field requires at least one option.", "options");
  return options;
}

std::vector<std::u16string> NormalizeSelectedValues(const std::vector<std::u16string>& values,
                                                    const std::vector<std::u16string>& options,
                                                    bool multipleAllowed, bool customAllowed) {
  // With nothing selected the first option is taken, for list boxes as well as combo boxes. This
  // needs a non-empty list, which UniqueOptions has ensured by then.
  if (values.empty()) return {options.front()};
  std::vector<std::u16string> selected;
  std::unordered_set<std::u16string> seen;
  for (const std::u16string& value : values) {
    NotBlank(value, "values");
    // Only an editable combo box may hold a value outside its options; blank and repeated values
    // are refused there too.
    if (!customAllowed && std::find(options.begin(), options.end(), value) == options.end())
      throw core::ArgumentError("PDF choice field values must match the provided options.", "values");
    if (!seen.insert(value).second)
      throw core::ArgumentError("PDF choice field selected values must be unique.", "values");
    selected.push_back(value);
  }
  // Counted after the duplicate test, so "A", "A" in a single-choice field is reported as a repeat
  // and "A", "B" as too many values.
  if (selected.size() > 1 && !multipleAllowed)
    throw core::ArgumentError("PDF scalar choice field cannot contain multiple selected values.", "values");
  return selected;
}

}  // namespace

// The name and the checked value name must both hold visible text, even when the box starts
// unchecked.
CheckBoxBlock::CheckBoxBlock(const std::u16string& name, bool checked, double size, PdfAlign align,
                             double spacingBefore, double spacingAfter,
                             const std::u16string& checkedValueName,
                             const std::shared_ptr<const PdfFormFieldStyle>& style)
    : IPdfBlock(kKind),
      name_(NotBlank(name, "name")),
      checked_(checked),
      size_(PdfArgument::Positive(size, "size")),
      align_(FieldAlign(align, "Check box")),
      spacingBefore_(PdfArgument::NonNegative(spacingBefore, "spacingBefore")),
      spacingAfter_(PdfArgument::NonNegative(spacingAfter, "spacingAfter")),
      checkedValueName_(RequireCheckedValueName(checkedValueName)),
      style_(CopyFormFieldStyle(style)) {}

ChoiceFieldBlock::ChoiceFieldBlock(const std::u16string& name, std::vector<std::u16string> options,
                                   const std::vector<std::u16string>& selectedValues, double width,
                                   double height, PdfAlign align, double fontSize, double spacingBefore,
                                   double spacingAfter, bool isComboBox, bool allowMultipleSelection,
                                   const std::shared_ptr<const PdfFormFieldStyle>& style)
    : IPdfBlock(kKind),
      name_(NotBlank(name, "name")),
      width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      align_(FieldAlign(align, "Choice field")),
      fontSize_(PdfArgument::Positive(fontSize, "fontSize")),
      spacingBefore_(PdfArgument::NonNegative(spacingBefore, "spacingBefore")),
      spacingAfter_(PdfArgument::NonNegative(spacingAfter, "spacingAfter")),
      isComboBox_(isComboBox),
      allowMultipleSelection_(allowMultipleSelection) {
  // Ruled out before the options are examined, so this error wins over any fault in the options or
  // values.
  if (isComboBox && allowMultipleSelection)
    throw core::ArgumentError("PDF multi-select choice fields must be list boxes, not combo boxes.",
                              "isComboBox");
  // Must come before the selection is normalized: the parameter is moved from here, so the values
  // are matched against the checked member.
  options_ = UniqueOptions(std::move(options));
  // A missing style means not editable, and a list box stays bound to its options even if its
  // style says editable.
  const bool customAllowed = isComboBox && !allowMultipleSelection && style && style->IsEditable;
  selectedValues_ = NormalizeSelectedValues(selectedValues, options_, allowMultipleSelection, customAllowed);
  style_ = CopyFormFieldStyle(style);
}

// The value is stored as given, without a blank test, so a text field may start empty; its name
// may not be blank.
TextFieldBlock::TextFieldBlock(const std::u16string& name, double width, double height, std::u16string value,
                               PdfAlign align, double fontSize, double spacingBefore, double spacingAfter,
                               const std::shared_ptr<const PdfFormFieldStyle>& style)
    : IPdfBlock(kKind),
      name_(NotBlank(name, "name")),
      width_(PdfArgument::Positive(width, "width")),
      height_(PdfArgument::Positive(height, "height")),
      value_(std::move(value)),
      align_(FieldAlign(align, "Text field")),
      fontSize_(PdfArgument::Positive(fontSize, "fontSize")),
      spacingBefore_(PdfArgument::NonNegative(spacingBefore, "spacingBefore")),
      spacingAfter_(PdfArgument::NonNegative(spacingAfter, "spacingAfter")),
      style_(CopyFormFieldStyle(style)) {}

}  // namespace marlune::pdf
