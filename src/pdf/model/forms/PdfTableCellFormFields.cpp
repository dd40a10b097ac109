/*
 * Checks and builds the fields that a table cell can hold. The check box has a public constructor,
 * while text and choice fields come from two factories that share a private constructor for the
 * name, lengths and style and then fill in the values. Each object takes its own copy of the
 * style, and both Clone methods copy it again, so a clone and its source never share one.
 */
#include "pdf/model/forms/PdfTableCellFormFields.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

// Returns its argument so that the check can stand in an initializer list, before the member is
// copied.
const std::u16string& NotBlank(const std::u16string& text, const char* name) {
  if (core::text::IsBlank(text)) PdfArgument::ThrowBlank(name);
  return text;
}

}  // namespace

// Members are initialized in the order the class declares them, so a blank name is reported before
// a blank checked value name, and that before a bad size.
PdfTableCellCheckBox::PdfTableCellCheckBox(const std::u16string& name, bool checked, core::OfficeLength size,
                                           const std::u16string& checkedValueName,
                                           const std::shared_ptr<const PdfFormFieldStyle>& style)
    : name_(NotBlank(name, "name")),
      checkedValueName_(NotBlank(checkedValueName, "checkedValueName")),
      checked_(checked),
      size_(PdfArgument::PositiveLength(size, "size")) {
  // The comparison is exact: "Off" is refused, "off" is not.
  if (checkedValueName == u"Off")
    throw core::ArgumentError("Table cell check box selected value name cannot be Off.", "checkedValueName");
  style_ = CopyFormFieldStyle(style);
}

std::shared_ptr<PdfTableCellCheckBox> PdfTableCellCheckBox::Clone() const {
  // Going through the constructor repeats its checks and copies the style.
  return std::make_shared<PdfTableCellCheckBox>(name_, checked_, size_, checkedValueName_, style_);
}

PdfTableCellFormField::PdfTableCellFormField(PdfTableCellFormFieldKind kind, const std::u16string& name,
                                             core::OfficeLength width, core::OfficeLength height,
                                             core::OfficeLength fontSize,
                                             const std::shared_ptr<const PdfFormFieldStyle>& style)
    : name_(NotBlank(name, "name")),
      kind_(kind),
      width_(PdfArgument::PositiveLength(width, "width")),
      height_(PdfArgument::PositiveLength(height, "height")),
      fontSize_(PdfArgument::PositiveLength(fontSize, "fontSize")) {
  style_ = CopyFormFieldStyle(style);
}

std::shared_ptr<PdfTableCellFormField> PdfTableCellFormField::TextField(
    const std::u16string& name, const std::u16string& value, core::OfficeLength width,
    core::OfficeLength height, core::OfficeLength fontSize,
    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  // The constructor is private and std::make_shared could not call it, hence the plain new.
  std::shared_ptr<PdfTableCellFormField> field(
      new PdfTableCellFormField(PdfTableCellFormFieldKind::Text, name, width, height, fontSize, style));
  field->value_ = value;
  // An empty value gives a list holding one empty string, not an empty list.
  field->selectedValues_ = {value};
  return field;
}

std::shared_ptr<PdfTableCellFormField> PdfTableCellFormField::ChoiceField(
    const std::u16string& name, const std::vector<std::u16string>& options, const std::u16string& value,
    core::OfficeLength width, core::OfficeLength height, core::OfficeLength fontSize, bool isComboBox,
    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  std::shared_ptr<PdfTableCellFormField> field(
      new PdfTableCellFormField(PdfTableCellFormFieldKind::Choice, name, width, height, fontSize, style));
  // Serves twice: it finds repeated options in the loop and later tells whether the value is one
  // of them.
  std::unordered_set<std::u16string> seen;
  for (const std::u16string& option : options) {
    NotBlank(option, "options");
    if (!seen.insert(option).second)
      throw core::ArgumentError("PDF table cell choice field options must be unique.", "options");
  }
  // Must come before options.front() below, which needs at least one option.
  if (options.empty())
    throw core::ArgumentError("PDF table cell choice field requires at least one option.", "options");
  field->options_ = options;
  field->isComboBox_ = isComboBox;
  // With options A and B, a blank value becomes A, B is kept, and C is refused by the next check.
  field->value_ = core::text::IsBlank(value) ? options.front() : value;
  if (!seen.contains(field->value_))
    throw core::ArgumentError("PDF table cell choice field value must match the provided options.", "value");
  field->selectedValues_ = {field->value_};
  return field;
}

std::shared_ptr<PdfTableCellFormField> PdfTableCellFormField::Clone() const {
  // The copy constructor copies only the style pointer, so the next line has to give the copy a
  // style of its own.
  auto copy = std::make_shared<PdfTableCellFormField>(*this);
  copy->style_ = style_->Clone();
  return copy;
}

}  // namespace marlune::pdf
