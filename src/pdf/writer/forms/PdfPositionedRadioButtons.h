#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/model/forms/PdfFormFieldStyle.h"

namespace marlune::pdf::PdfWriter {

// One radio group joined from the buttons of that name, wherever they
// stand: its value, the first button's style, each button's state and
// export value in document order, and the objects written for it.
struct PositionedRadioButtonSerializationPlan {
  std::u16string Value = u"Off";
  PdfFormFieldStylePtr Style = std::make_shared<PdfFormFieldStyle>();
  std::vector<std::u16string> Options;
  std::vector<std::u16string> ExportValues;
  std::vector<std::int32_t> WidgetObjectIds;
  std::int32_t ParentFieldId = 0;
};

// The form fields of every page, page by page, in placement order.
std::vector<const FormFieldAnnotation*> GatherPageFormFields(const std::vector<Page>& pages);

// The radio groups among the fields, by name. A group's value is the state
// the first of its selected buttons names, else "Off": a group spread over
// several pages takes its value only once all of them are seen.
std::map<std::u16string, PositionedRadioButtonSerializationPlan> ResolvePositionedRadioButtonValues(
    const std::vector<const FormFieldAnnotation*>& fields);

}  // namespace marlune::pdf::PdfWriter
