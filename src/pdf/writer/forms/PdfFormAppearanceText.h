#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/forms/FormFieldAnnotation.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"

// The text of form-field appearances: a text field's value (masked for
// passwords) on one line, wrapped over several or spread over comb cells,
// and the shown entry of a combo box or the rows of a list box. The text is
// broken and drawn with the fonts of running text; the fonts it uses are
// collected as the appearance's resources.
namespace marlune::pdf::PdfWriter {

// The object numbers of the fonts an appearance draws with.
struct AppearanceFontCallbacks {
  std::function<std::int32_t(PdfStandardFont)> Standard;
  std::function<std::int32_t(const core::fonts::PdfNamedFontFace&)> Named;
};

using AppearanceFontResources = std::vector<PdfAcroFormDictionaryBuilder::FontResource>;

// A complete text field appearance of the width and height (points).
std::string BuildFormFieldTextAppearanceContent(const std::u16string& value, const PdfFormFieldStyle* style,
                                                AppearanceFontResources& resources,
                                                const AppearanceFontCallbacks& fonts,
                                                const PdfCreateOptionsPtr& options, double fontSize,
                                                double height, double width);

// What a choice appearance chose besides its content.
struct ChoiceAppearance {
  std::string Content;
  AppearanceFontResources Resources;
  std::vector<PdfFormFieldOption> Options;
  std::vector<std::u16string> Values;
  std::vector<std::int32_t> SelectedIndices;
  std::optional<std::int32_t> TopIndex;
};

// A combo box shows its resolved value as a text field does, with the arrow
// when it has a border; a list box its rows from the first selected one.
ChoiceAppearance BuildChoiceFieldAppearanceContent(const FormFieldAnnotation& field,
                                                   const PdfCreateOptionsPtr& options,
                                                   const AppearanceFontCallbacks& fonts, double height,
                                                   double width);

// The segments of the text on one line that never wraps.
std::vector<RichSeg> BuildFormAppearanceSegments(const std::u16string& text, const PdfFormFieldStyle& style,
                                                 const PdfCreateOptionsPtr& options, double fontSize);

// Draws the segments on the baseline from startX, each piece in its own
// text object: superscript and subscript pieces at 0.65 of their size,
// raised or lowered, each in its own colour or the given one; the pen moves
// by the writer's width of each piece. The fonts drawn with join the
// resources. A piece the fonts cannot show ends the write before anything
// is drawn.
void AppendFormAppearanceSegments(std::string& content, const std::vector<RichSeg>& segments,
                                  AppearanceFontResources& resources, const AppearanceFontCallbacks& fonts,
                                  const PdfCreateOptionsPtr& options, const core::OfficeColor& color,
                                  double baseline, double startX);

}  // namespace marlune::pdf::PdfWriter
