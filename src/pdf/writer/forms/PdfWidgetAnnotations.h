#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pdf/model/forms/PdfFormFieldStyle.h"
#include "pdf/writer/forms/PdfFormFieldOption.h"

// The field and widget dictionaries of the interactive form, beside the link
// annotations. A field that stands alone is one dictionary that is field and
// widget at once; a field shown in pieces of running text is a parent field
// whose widgets are its kids. A null style writes the default style's
// colours and no optional entries. Builders only format and validate.
namespace marlune::pdf::PdfAnnotationDictionaryBuilder {

// A widget's rectangle in page space (checked as link rectangles are) and
// the degrees its appearance turns counterclockwise (0, 90 or 270).
struct WidgetRect {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::int32_t Rotation = 0;
};

// What a choice field selects: values by export value, their option indices
// (empty when not given; list boxes only, one per value, in order) and the
// first row shown (list boxes only).
struct ChoiceSelection {
  std::vector<std::u16string> Values;
  std::vector<std::int32_t> SelectedIndices;
  std::optional<std::int32_t> TopIndex;
  bool IsMultiSelect = false;
  bool IsComboBox = false;
};

std::string BuildTextFieldWidgetAnnotation(const std::u16string& name, const std::u16string& value,
                                           bool isChild, std::int32_t parentObjectId,
                                           std::optional<std::int32_t> structParent,
                                           const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                           double fontSize, const WidgetRect& rect);

// The state is the checked value name when checked, else "Off"; an export
// value other than the checked value name is written as /Opt.
std::string BuildCheckBoxWidgetAnnotation(const std::u16string& name, bool isChecked,
                                          const std::u16string& exportValue,
                                          std::optional<std::int32_t> structParent,
                                          const PdfFormFieldStyle* style, std::int32_t onAppearanceId,
                                          std::int32_t offAppearanceId,
                                          const std::u16string& checkedValueName, const WidgetRect& rect);

// Plain options must be unique and export themselves; option pairs are
// written as given.
std::string BuildChoiceFieldWidgetAnnotation(const std::u16string& name,
                                             const std::vector<std::u16string>& options, bool isChild,
                                             std::int32_t parentObjectId, const ChoiceSelection& selection,
                                             std::optional<std::int32_t> structParent,
                                             const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                             double fontSize, const WidgetRect& rect);
std::string BuildChoiceFieldWidgetAnnotation(const std::u16string& name,
                                             const std::vector<PdfFormFieldOption>& options, bool isChild,
                                             std::int32_t parentObjectId, const ChoiceSelection& selection,
                                             std::optional<std::int32_t> structParent,
                                             const PdfFormFieldStyle* style, std::int32_t normalAppearanceId,
                                             double fontSize, const WidgetRect& rect);

// Parent fields of widgets placed in running text.
std::string BuildTextFieldDictionary(const std::u16string& name, const std::u16string& value,
                                     const PdfFormFieldStyle* style,
                                     const std::vector<std::int32_t>& widgetObjectIds, double fontSize);
std::string BuildChoiceFieldDictionary(const std::u16string& name, const std::vector<std::u16string>& options,
                                       const ChoiceSelection& selection, const PdfFormFieldStyle* style,
                                       const std::vector<std::int32_t>& widgetObjectIds, double fontSize);
std::string BuildSharedChoiceFieldDictionary(const std::u16string& name,
                                             const std::vector<PdfFormFieldOption>& options,
                                             const ChoiceSelection& selection, const PdfFormFieldStyle* style,
                                             const std::vector<std::int32_t>& widgetObjectIds,
                                             double fontSize);

// A kid of a parent field; it inherits the parent's default appearance.
std::string BuildChildFormWidgetAnnotation(std::int32_t parentObjectId, std::int32_t normalAppearanceId,
                                           std::optional<std::int32_t> structParent,
                                           const PdfFormFieldStyle* style, const WidgetRect& rect);

}  // namespace marlune::pdf::PdfAnnotationDictionaryBuilder
