/*
 * Stateless helpers that settle a text line's alignment and starting x, split a value at its hard
 * breaks and collect the fonts used, each name once.
 */
#include "pdf/writer/forms/PdfFormAppearanceLines.h"

#include <algorithm>

namespace marlune::pdf::PdfWriter {

PdfFormFieldTextAlignment ResolveFormFieldTextAppearanceAlignment(const PdfFormFieldStyle& style,
                                                                  const PdfCreateOptions& options) {
  if (style.TextAlignment()) return *style.TextAlignment();
  return options.AcroFormDefaultTextAlignment().value_or(PdfFormFieldTextAlignment::Left);
}

double CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment alignment, double lineWidth,
                                                double textWidth) {
  // A line too wide for the field starts at the left margin whatever the alignment, so its
  // beginning stays visible. For a line of 40 in a width of 100, centred gives 33 and
  // right-aligned 63.
  if (textWidth <= 0 || lineWidth >= textWidth) return 3;
  if (alignment == PdfFormFieldTextAlignment::Center) return (textWidth - lineWidth) / 2 + 3;
  if (alignment == PdfFormFieldTextAlignment::Right) return textWidth + 3 - lineWidth;
  return 3;
}

std::vector<std::u16string> SplitFormTextFieldAppearanceLines(const std::u16string& text) {
  // Starting with one line means empty text gives one empty line, and a final break gives an empty
  // last line.
  std::vector<std::u16string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

void RegisterAppearanceFontResource(std::vector<PdfAcroFormDictionaryBuilder::FontResource>& resources,
                                    const std::string& name, std::int32_t objectId) {
  // Names are compared, not object numbers; the list keeps the order of first use.
  const bool listed =
      std::any_of(resources.begin(), resources.end(),
                  [&](const PdfAcroFormDictionaryBuilder::FontResource& r) { return r.Name == name; });
  if (!listed) resources.push_back({name, objectId});
}

}  // namespace marlune::pdf::PdfWriter
