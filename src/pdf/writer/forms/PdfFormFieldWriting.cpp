/*
 * Writes a page's form fields as PDF objects: for each field its appearance streams, then the
 * widget that points to them. WritePageFormFields walks the fields, asks for the plan of a shared
 * inline field and hands each one to the writer of its kind. Appearances are built at the unscaled
 * size, while the widget's border and font size carry the field's scale. A widget with a plan
 * becomes a kid of that plan's parent; one without goes into the AcroForm list itself. Unique
 * names are checked separately, over all pages.
 */
#include "pdf/writer/forms/PdfFormFieldWriting.h"

#include <unordered_map>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"
#include "pdf/writer/forms/PdfFormAppearanceText.h"
#include "pdf/writer/forms/PdfInlineFormFields.h"
#include "pdf/writer/forms/PdfWidgetAnnotations.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {

namespace {

core::OfficeLength Scaled(core::OfficeLength length, double scale) {
  return core::OfficeLength::Scale(length, scale);
}

bool TurnsAQuarter(const FormFieldAnnotation& field) {
  return field.Rotation == 90 || field.Rotation == 270;
}

// The appearance's own box: the widget's rectangle before its turn, at the
// unscaled size.
double AppearanceWidth(const FormFieldAnnotation& field) {
  // A quarter turn swaps the sides, and the division undoes the scale, which must therefore not be
  // zero. A rectangle 20 wide and 50 high, turned by 90 at scale 0.5, gives a width of 50 / 0.5 =
  // 100 and a height of 20 / 0.5 = 40.
  return (TurnsAQuarter(field) ? field.Y2 - field.Y1 : field.X2 - field.X1) / field.AppearanceScale;
}

double AppearanceHeight(const FormFieldAnnotation& field) {
  return (TurnsAQuarter(field) ? field.X2 - field.X1 : field.Y2 - field.Y1) / field.AppearanceScale;
}

std::int32_t AddCheckBoxAppearance(IPdfObjectStore& objects, const FormFieldAnnotation& field, bool checked,
                                   double width, double height) {
  std::string content =
      PdfAcroFormDictionaryBuilder::BuildCheckBoxAppearanceContent(checked, field.Style.get(), width, height);
  // The stream's length is taken while the content is still whole; the next step moves the string
  // away.
  const std::string dictionary = PdfAcroFormDictionaryBuilder::BuildCheckBoxAppearanceStreamDictionary(
      static_cast<std::int64_t>(content.size()), width, height, field.Rotation);
  return AddStreamObject(objects, dictionary, std::move(content));
}

std::int32_t AddTextAppearance(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                               std::string content, const AppearanceFontResources& resources, double width,
                               double height) {
  const std::string dictionary = PdfAcroFormDictionaryBuilder::BuildTextFieldAppearanceStreamDictionary(
      resources, static_cast<std::int64_t>(content.size()), width, height, field.Rotation);
  return AddStreamObject(objects, dictionary, std::move(content));
}

// A check box placed in the line draws the glyphs of its states where it
// can, else the drawn box.
std::int32_t AddCheckBoxStateAppearance(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                                        bool checked, double width, double height,
                                        const AppearanceFontCallbacks& fonts,
                                        const PdfCreateOptionsPtr& options) {
  AppearanceFontResources resources;
  std::string content;
  // Each state is tried on its own, so a field with a glyph for one state alone gets the drawn box
  // for the other. A glyph is text and needs font resources, hence the text field's stream
  // dictionary.
  if (TryBuildInlineCheckBoxAppearance(field, checked, width, height, options, resources, fonts, content))
    return AddTextAppearance(objects, field, std::move(content), resources, width, height);
  return AddCheckBoxAppearance(objects, field, checked, width, height);
}

PdfAnnotationDictionaryBuilder::WidgetRect RectOf(const FormFieldAnnotation& field) {
  return {field.X1, field.Y1, field.X2, field.Y2, field.Rotation};
}

std::int32_t WriteCheckBox(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                           const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options) {
  const double width = AppearanceWidth(field);
  const double height = AppearanceHeight(field);
  // Both states are written whatever the current one, so that a viewer can switch between them.
  // They come first because the widget refers to them by object number.
  const std::int32_t off = AddCheckBoxStateAppearance(objects, field, false, width, height, fonts, options);
  const std::int32_t on = AddCheckBoxStateAppearance(objects, field, true, width, height, fonts, options);
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  // The widget takes the on appearance before the off one, the reverse of the order in which they
  // were written.
  return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildCheckBoxWidgetAnnotation(
                                field.Name, field.IsChecked, field.ExportValue, std::nullopt, style.get(), on,
                                off, field.CheckedValueName, RectOf(field)));
}

// The parent of a shared inline field, else 0.
std::int32_t ParentOf(const InlineFormSerializationPlan* plan) {
  // Object number 0 heads the free list in a PDF and never names a real object, so it can stand
  // for no parent.
  return plan ? plan->ParentFieldId : 0;
}

std::int32_t WriteTextField(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                            const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options,
                            const InlineFormSerializationPlan* plan) {
  const double width = AppearanceWidth(field);
  const double height = AppearanceHeight(field);
  AppearanceFontResources resources;
  // A captured inline appearance wins over the value. AppearanceValue and AppearanceStyle replace
  // only what is drawn: the widget below still gets Value and Style. This builder takes height
  // before width, while AddTextAppearance takes width first.
  std::string content = field.InlineAppearance
                            ? BuildInlineFormAppearanceContent(field, options, resources, fonts)
                            : BuildFormFieldTextAppearanceContent(
                                  field.AppearanceValue.value_or(field.Value),
                                  (field.AppearanceStyle ? field.AppearanceStyle : field.Style).get(),
                                  resources, fonts, options, field.FontSize, height, width);
  const std::int32_t appearance =
      AddTextAppearance(objects, field, std::move(content), resources, width, height);
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  // The drawing used the unscaled font size; the widget gets the scaled one, so 12 points at scale
  // 0.5 become 6.
  return AddObject(objects,
                   PdfAnnotationDictionaryBuilder::BuildTextFieldWidgetAnnotation(
                       field.Name, field.Value, plan != nullptr, ParentOf(plan), std::nullopt, style.get(),
                       appearance, field.FontSize * field.AppearanceScale, RectOf(field)));
}

// A widget in running text shows the captured text and carries the field's
// own choice data.
ChoiceAppearance DrawInlineChoice(const FormFieldAnnotation& field, const PdfCreateOptionsPtr& options,
                                  const AppearanceFontCallbacks& fonts) {
  ChoiceAppearance drawn;
  drawn.Content = BuildInlineFormAppearanceContent(field, options, drawn.Resources, fonts);
  drawn.Options = field.ChoiceOptions;
  // Plain options have one text each, which serves as both the exported and the shown value.
  if (drawn.Options.empty()) {
    for (const std::u16string& option : field.Options) drawn.Options.push_back({option, option});
  }
  drawn.Values = field.Values;
  drawn.SelectedIndices = field.SelectedIndices;
  return drawn;
}

std::int32_t WriteChoiceField(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                              const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options,
                              InlineFormSerializationPlan* plan) {
  const double width = AppearanceWidth(field);
  const double height = AppearanceHeight(field);
  ChoiceAppearance drawn = field.InlineAppearance
                               ? DrawInlineChoice(field, options, fonts)
                               : BuildChoiceFieldAppearanceContent(field, options, fonts, height, width);
  const std::int32_t appearance =
      AddTextAppearance(objects, field, std::move(drawn.Content), drawn.Resources, width, height);
  PdfAnnotationDictionaryBuilder::ChoiceSelection selection;
  // Values and indices come from the drawn result, as the appearance builder may have resolved
  // them. They are moved out, but Options is left alone because the plan still needs it.
  selection.Values = std::move(drawn.Values);
  selection.SelectedIndices = std::move(drawn.SelectedIndices);
  selection.TopIndex = drawn.TopIndex;
  selection.IsMultiSelect = field.AllowsMultipleSelection;
  selection.IsComboBox = field.IsComboBox;
  // The selection must be complete by now: the parent's dictionary is written later from the plan,
  // not from this widget.
  if (plan) plan->CaptureChoiceData(drawn.Options, selection);
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  const double fontSize = field.FontSize * field.AppearanceScale;
  // Plain texts and pairs of export and display text go in as different list types. The field's
  // own lists decide here, not the drawn options, where plain texts may have been turned into
  // pairs.
  if (field.ChoiceOptions.empty()) {
    return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildChoiceFieldWidgetAnnotation(
                                  field.Name, field.Options, plan != nullptr, ParentOf(plan), selection,
                                  std::nullopt, style.get(), appearance, fontSize, RectOf(field)));
  }
  return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildChoiceFieldWidgetAnnotation(
                                field.Name, field.ChoiceOptions, plan != nullptr, ParentOf(plan), selection,
                                std::nullopt, style.get(), appearance, fontSize, RectOf(field)));
}

}  // namespace

std::int32_t GetFormFieldWidgetCount(const FormFieldAnnotation&) {
  return 1;
}

PdfFormFieldStylePtr ScaleFormWidgetStyle(const PdfFormFieldStylePtr& style, double scale) {
  // Scale 1 hands back the same shared style, not a copy, and lets a null style through. Any other
  // scale reads the style, which must then exist.
  if (scale == 1) return style;
  PdfFormFieldStylePtr copy = style->Clone();
  // Values are read from the original and set on the copy, so each is scaled once. A border of 2
  // points at scale 0.5 becomes 1.
  copy->SetBorderWidth(Scaled(style->BorderWidth(), scale));
  copy->SetCornerRadius(Scaled(style->CornerRadius(), scale));
  if (style->BorderDashPattern()) {
    std::vector<core::OfficeLength> pattern;
    for (const core::OfficeLength value : *style->BorderDashPattern())
      pattern.push_back(Scaled(value, scale));
    copy->SetBorderDashPattern(std::move(pattern));
  }
  return copy;
}

void ValidateGeneratedFormFieldNames(const std::vector<Page>& pages) {
  // The first widget of each name; later widgets of the same inline field
  // continue it.
  std::unordered_map<std::u16string, const FormFieldAnnotation*> names;
  for (const Page& page : pages) {
    for (const FormFieldAnnotation& field : page.FormFields) {
      // A repeated name leaves the first entry in place, so a later widget is compared with the
      // first one and not with its predecessor. The pointers stay valid because the pages do not
      // change during the check.
      const auto [found, added] = names.emplace(field.Name, &field);
      if (!added && !IsInlineFormContinuation(*found->second, field)) {
        throw core::ArgumentError(
            "PDF generated form field names must be unique: " + core::text::Utf16ToUtf8(field.Name), "pages");
      }
    }
  }
}

std::vector<std::int32_t> WritePageFormFields(IPdfObjectStore& objects, const Page& page,
                                              PdfWriteFonts& fonts, const PdfCreateOptionsPtr& options,
                                              std::vector<std::int32_t>& acroFormFields,
                                              InlineFormPlans& inlinePlans) {
  AppearanceFontCallbacks callbacks;
  // Both callbacks hold references to this call's arguments, so they must not be kept beyond it.
  callbacks.Standard = [&](PdfStandardFont face) { return fonts.EnsureFont(objects, face, options); };
  callbacks.Named = [&](const core::fonts::PdfNamedFontFace& face) {
    return fonts.EnsureNamedFont(objects, options, face);
  };
  std::vector<std::int32_t> widgets;
  widgets.reserve(page.FormFields.size());
  for (const FormFieldAnnotation& field : page.FormFields) {
    // The plan comes before the widget, which has to name its parent's number. The pointer is good
    // for this turn of the loop alone: the next new plan may move the vector it points into.
    InlineFormSerializationPlan* plan =
        GetInlineFormSerializationPlan(field, inlinePlans, acroFormFields, objects);
    std::int32_t widget = 0;
    switch (field.Kind) {
      case FormFieldKind::Text:
        widget = WriteTextField(objects, field, callbacks, options, plan);
        break;
      case FormFieldKind::CheckBox:
        widget = WriteCheckBox(objects, field, callbacks, options);
        break;
      case FormFieldKind::Choice:
        widget = WriteChoiceField(objects, field, callbacks, options, plan);
        break;
      case FormFieldKind::RadioGroup:
        throw core::NotSupportedError(std::string(kRadioGroupNotWrittenMessage));
    }
    widgets.push_back(widget);
    // A shared field's parent entered the AcroForm list when its plan was made, so its widgets are
    // only noted as kids. Listing them too would make them top-level fields as well.
    if (plan)
      plan->WidgetObjectIds.push_back(widget);
    else
      acroFormFields.push_back(widget);
  }
  return widgets;
}

std::int32_t EnsureFormHelveticaFont(IPdfObjectStore& objects, PdfWriteFonts& fonts,
                                     const PdfCreateOptionsPtr& options) {
  // The embedded font goes through the write's fonts as running text does; the plain one is added
  // as a new object on each call.
  if (options->TryGetEmbeddedStandardFont(PdfStandardFont::Helvetica))
    return fonts.EnsureFont(objects, PdfStandardFont::Helvetica, options);
  return AddObject(objects, BuildStandardType1FontObject(PdfStandardFont::Helvetica));
}

}  // namespace marlune::pdf::PdfWriter
