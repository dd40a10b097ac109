#include "pdf/writer/forms/PdfFormFieldWriting.h"

#include <unordered_set>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/writer/PdfWriterObjects.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"
#include "pdf/writer/forms/PdfFormAppearanceText.h"
#include "pdf/writer/forms/PdfWidgetAnnotations.h"

namespace marlune::pdf::PdfWriter {

namespace {

core::OfficeLength Scaled(core::OfficeLength length, double scale) {
  return core::OfficeLength::Scale(length, scale);
}

std::int32_t AddCheckBoxAppearance(IPdfObjectStore& objects, const FormFieldAnnotation& field, bool checked,
                                   double width, double height) {
  std::string content =
      PdfAcroFormDictionaryBuilder::BuildCheckBoxAppearanceContent(checked, field.Style.get(), width, height);
  const std::string dictionary = PdfAcroFormDictionaryBuilder::BuildCheckBoxAppearanceStreamDictionary(
      static_cast<std::int64_t>(content.size()), width, height);
  return AddStreamObject(objects, dictionary, std::move(content));
}

std::int32_t WriteCheckBox(IPdfObjectStore& objects, const FormFieldAnnotation& field) {
  const double width = (field.X2 - field.X1) / field.AppearanceScale;
  const double height = (field.Y2 - field.Y1) / field.AppearanceScale;
  const std::int32_t off = AddCheckBoxAppearance(objects, field, false, width, height);
  const std::int32_t on = AddCheckBoxAppearance(objects, field, true, width, height);
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildCheckBoxWidgetAnnotation(
                                field.Name, field.IsChecked, field.ExportValue, std::nullopt, style.get(), on,
                                off, field.CheckedValueName, {field.X1, field.Y1, field.X2, field.Y2}));
}

PdfAnnotationDictionaryBuilder::WidgetRect RectOf(const FormFieldAnnotation& field) {
  return {field.X1, field.Y1, field.X2, field.Y2};
}

std::int32_t AddTextAppearance(IPdfObjectStore& objects, std::string content,
                               const AppearanceFontResources& resources, double width, double height) {
  const std::string dictionary = PdfAcroFormDictionaryBuilder::BuildTextFieldAppearanceStreamDictionary(
      resources, static_cast<std::int64_t>(content.size()), width, height);
  return AddStreamObject(objects, dictionary, std::move(content));
}

std::int32_t WriteTextField(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                            const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options) {
  const double width = (field.X2 - field.X1) / field.AppearanceScale;
  const double height = (field.Y2 - field.Y1) / field.AppearanceScale;
  AppearanceFontResources resources;
  std::string content = BuildFormFieldTextAppearanceContent(field.Value, field.Style.get(), resources, fonts,
                                                            options, field.FontSize, height, width);
  const std::int32_t appearance = AddTextAppearance(objects, std::move(content), resources, width, height);
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildTextFieldWidgetAnnotation(
                                field.Name, field.Value, false, 0, std::nullopt, style.get(), appearance,
                                field.FontSize * field.AppearanceScale, RectOf(field)));
}

std::int32_t WriteChoiceField(IPdfObjectStore& objects, const FormFieldAnnotation& field,
                              const AppearanceFontCallbacks& fonts, const PdfCreateOptionsPtr& options) {
  const double width = (field.X2 - field.X1) / field.AppearanceScale;
  const double height = (field.Y2 - field.Y1) / field.AppearanceScale;
  ChoiceAppearance drawn = BuildChoiceFieldAppearanceContent(field, options, fonts, height, width);
  const std::int32_t appearance =
      AddTextAppearance(objects, std::move(drawn.Content), drawn.Resources, width, height);
  PdfAnnotationDictionaryBuilder::ChoiceSelection selection;
  selection.Values = std::move(drawn.Values);
  selection.SelectedIndices = std::move(drawn.SelectedIndices);
  selection.TopIndex = drawn.TopIndex;
  selection.IsMultiSelect = field.AllowsMultipleSelection;
  selection.IsComboBox = field.IsComboBox;
  const PdfFormFieldStylePtr style = ScaleFormWidgetStyle(field.Style, field.AppearanceScale);
  const double fontSize = field.FontSize * field.AppearanceScale;
  if (field.ChoiceOptions.empty()) {
    return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildChoiceFieldWidgetAnnotation(
                                  field.Name, field.Options, false, 0, selection, std::nullopt, style.get(),
                                  appearance, fontSize, RectOf(field)));
  }
  return AddObject(objects, PdfAnnotationDictionaryBuilder::BuildChoiceFieldWidgetAnnotation(
                                field.Name, field.ChoiceOptions, false, 0, selection, std::nullopt,
                                style.get(), appearance, fontSize, RectOf(field)));
}

}  // namespace

PdfFormFieldStylePtr ScaleFormWidgetStyle(const PdfFormFieldStylePtr& style, double scale) {
  if (scale == 1) return style;
  PdfFormFieldStylePtr copy = style->Clone();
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
  std::unordered_set<std::u16string> names;
  for (const Page& page : pages) {
    for (const FormFieldAnnotation& field : page.FormFields) {
      if (!names.insert(field.Name).second) {
        throw core::ArgumentError(
            "PDF generated form field names must be unique: " + core::text::Utf16ToUtf8(field.Name), "pages");
      }
    }
  }
}

std::vector<std::int32_t> WritePageFormFields(IPdfObjectStore& objects, const Page& page,
                                              PdfWriteFonts& fonts, const PdfCreateOptionsPtr& options,
                                              std::vector<std::int32_t>& acroFormFields) {
  AppearanceFontCallbacks callbacks;
  callbacks.Standard = [&](PdfStandardFont face) { return fonts.EnsureFont(objects, face, options); };
  callbacks.Named = [&](const core::fonts::PdfNamedFontFace& face) {
    return fonts.EnsureNamedFont(objects, options, face);
  };
  std::vector<std::int32_t> widgets;
  widgets.reserve(page.FormFields.size());
  for (const FormFieldAnnotation& field : page.FormFields) {
    std::int32_t widget = 0;
    switch (field.Kind) {
      case FormFieldKind::Text:
        widget = WriteTextField(objects, field, callbacks, options);
        break;
      case FormFieldKind::CheckBox:
        widget = WriteCheckBox(objects, field);
        break;
      case FormFieldKind::Choice:
        widget = WriteChoiceField(objects, field, callbacks, options);
        break;
    }
    widgets.push_back(widget);
    acroFormFields.push_back(widget);
  }
  return widgets;
}

std::int32_t EnsureFormHelveticaFont(IPdfObjectStore& objects, PdfWriteFonts& fonts,
                                     const PdfCreateOptionsPtr& options) {
  if (options->TryGetEmbeddedStandardFont(PdfStandardFont::Helvetica))
    return fonts.EnsureFont(objects, PdfStandardFont::Helvetica, options);
  return AddObject(objects, BuildStandardType1FontObject(PdfStandardFont::Helvetica));
}

}  // namespace marlune::pdf::PdfWriter
