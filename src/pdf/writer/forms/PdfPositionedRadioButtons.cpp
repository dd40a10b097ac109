/*
 * Joins radio buttons that share a name into one plan per name. GatherPageFormFields flattens the
 * pages into a list of pointers, and ResolvePositionedRadioButtonValues walks that list once,
 * adding each radio field's states and taking the first selection it meets. The pointers lead into
 * the caller's pages, so those must stay alive and unchanged while the list is used.
 */
#include "pdf/writer/forms/PdfPositionedRadioButtons.h"

#include "core/text/WhiteSpace.h"

namespace marlune::pdf::PdfWriter {
namespace {

// A field without widgets of its own is one positioned button, whose state
// is its checked value name; a group field offers its options.
void AddButtons(PositionedRadioButtonSerializationPlan& plan, const FormFieldAnnotation& field) {
  if (field.RadioWidgets.empty()) {
    plan.Options.push_back(field.CheckedValueName);
    // Both lists grow by one entry together, so an index means the same button in Options and
    // ExportValues.
    plan.ExportValues.push_back(core::text::IsBlank(field.ExportValue) ? field.CheckedValueName
                                                                       : field.ExportValue);
    return;
  }
  for (std::size_t i = 0; i < field.Options.size(); ++i) {
    plan.Options.push_back(field.Options[i]);
    plan.ExportValues.push_back(i < field.ExportValues.size() ? field.ExportValues[i] : field.Options[i]);
  }
}

// The state a field selects, or none.
std::u16string SelectedState(const FormFieldAnnotation& field) {
  if (field.RadioWidgets.empty()) return field.IsChecked ? field.CheckedValueName : std::u16string();
  return field.Value == u"Off" ? std::u16string() : field.Value;
}

}  // namespace

std::vector<const FormFieldAnnotation*> GatherPageFormFields(const std::vector<Page>& pages) {
  std::vector<const FormFieldAnnotation*> fields;
  for (const Page& page : pages)
    for (const FormFieldAnnotation& field : page.FormFields) fields.push_back(&field);
  return fields;
}

std::map<std::u16string, PositionedRadioButtonSerializationPlan> ResolvePositionedRadioButtonValues(
    const std::vector<const FormFieldAnnotation*>& fields) {
  std::map<std::u16string, PositionedRadioButtonSerializationPlan> groups;
  for (const FormFieldAnnotation* field : fields) {
    if (field->Kind != FormFieldKind::RadioGroup) continue;
    const auto [found, added] = groups.try_emplace(field->Name);
    PositionedRadioButtonSerializationPlan& plan = found->second;
    // Just the first field of a name can set the style; if it has none, the default stays even
    // when later buttons carry one.
    if (added && field->Style) plan.Style = field->Style;
    AddButtons(plan, *field);
    const std::u16string selected = SelectedState(*field);
    // With buttons A unchecked, B checked and C checked, the value goes from Off to B and C no
    // longer changes it.
    if (plan.Value == u"Off" && !selected.empty()) plan.Value = selected;
  }
  return groups;
}

}  // namespace marlune::pdf::PdfWriter
