#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/layout/forms/FormFieldAnnotation.h"
#include "pdf/layout/forms/InlineFormAppearance.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/forms/PdfFormAppearanceText.h"
#include "pdf/writer/forms/PdfWidgetAnnotations.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

// Form fields whose text stands in running text: each widget redraws the
// pieces the line painted, and a text or choice field shown on several
// lines becomes one parent field whose widgets are its kids.
namespace marlune::pdf::PdfWriter {

// The captured pieces drawn as the line drew them, moved into the widget's
// space; the fonts they use are added to the resources.
std::string BuildInlineFormAppearanceContent(const FormFieldAnnotation& record,
                                             const PdfCreateOptionsPtr& options,
                                             AppearanceFontResources& resources,
                                             const AppearanceFontCallbacks& fonts);

// The appearance of a check box placed as a glyph in the line, for one
// state: the glyph of that state drawn where the line's glyph stands, fitted
// into the widget when it is not the state the line showed. False (nothing
// built) without a glyph for the state or when the box was not placed in
// the line; the drawn check box is used then. The width and height are the
// appearance's own box: the widget's before its turn, unscaled.
bool TryBuildInlineCheckBoxAppearance(const FormFieldAnnotation& record, bool checked, double width,
                                      double height, const PdfCreateOptionsPtr& options,
                                      AppearanceFontResources& resources,
                                      const AppearanceFontCallbacks& fonts, std::string& content);

// The content scaled and moved so that the glyph box at x on the
// appearance's baseline, widened by the ink of its fragments, fits the
// appearance; unchanged when it fits already.
std::string FitInlineCheckBoxAppearance(std::string content, const InlineFormAppearance& appearance,
                                        PdfCreateOptions& options, const PositionedTextBoxMeasurement& box,
                                        double x);

// A widget of an inline text or choice field (check boxes stand alone).
bool IsSharedInlineFormField(const FormFieldAnnotation& record) noexcept;
// The later widget shows the same inline field as the first.
bool IsInlineFormContinuation(const FormFieldAnnotation& first, const FormFieldAnnotation& later) noexcept;

// One shared field: its parent object and its widgets, and the choice data
// of the first widget written.
struct InlineFormSerializationPlan {
  const FormFieldAnnotation* FirstWidget = nullptr;
  std::int32_t ParentFieldId = 0;
  std::vector<std::int32_t> WidgetObjectIds;
  bool HasChoiceData = false;
  std::vector<PdfFormFieldOption> OptionPairs;
  PdfAnnotationDictionaryBuilder::ChoiceSelection Selection;

  // Keeps the first widget's options and selection; later widgets of the
  // field change nothing, so the parent shows what the first one showed.
  void CaptureChoiceData(const std::vector<PdfFormFieldOption>& options,
                         const PdfAnnotationDictionaryBuilder::ChoiceSelection& selection) {
    if (HasChoiceData) return;
    HasChoiceData = true;
    OptionPairs = options;
    Selection = selection;
  }
};

// The shared fields of one write in the order they were met, found by the
// identity of their field object (held, so that no other field can take
// its address).
struct InlineFormPlans {
  std::vector<InlineFormSerializationPlan> Plans;
  std::unordered_map<PdfInlineFormFieldPtr, std::size_t> Index;
};

// None for a record that is not shared. The first widget of a field
// reserves its parent and lists it among the AcroForm fields. A record
// whose kind or name differs from its source field is an
// InvalidOperationError.
InlineFormSerializationPlan* GetInlineFormSerializationPlan(const FormFieldAnnotation& record,
                                                            InlineFormPlans& plans,
                                                            std::vector<std::int32_t>& acroFormFields,
                                                            IPdfObjectStore& objects);

// The parent field of the plan's widgets.
std::string BuildInlineFormParentDictionary(const InlineFormSerializationPlan& plan);

// Writes every parent over its reserved object.
void WriteInlineFormParents(IPdfObjectStore& objects, const InlineFormPlans& plans);

}  // namespace marlune::pdf::PdfWriter
