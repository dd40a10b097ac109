#include "pdf/writer/forms/PdfFormFieldWriting.h"

#include <unordered_set>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/writer/PdfWriterObjects.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"
#include "pdf/writer/forms/PdfFormAppearanceGraphics.h"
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
                                              std::vector<std::int32_t>& acroFormFields) {
  std::vector<std::int32_t> widgets;
  widgets.reserve(page.FormFields.size());
  for (const FormFieldAnnotation& field : page.FormFields) {
    // Text and choice fields need their text appearances; no flow places
    // them yet.
    if (field.Kind != FormFieldKind::CheckBox)
      throw core::InvalidOperationError("PDF form field kind cannot be written without its text appearance.");
    const std::int32_t widget = WriteCheckBox(objects, field);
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
