#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pdf/model/forms/PdfFormFieldStyle.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/forms/PdfAcroFormDictionaryBuilder.h"

// The line geometry of a text field's appearance: its alignment, where an
// aligned line starts inside the 3-point margins, how its text splits into
// lines, and the font resources its segments use.
namespace marlune::pdf::PdfWriter {

// The style's alignment, else the options' AcroForm default, else Left.
PdfFormFieldTextAlignment ResolveFormFieldTextAppearanceAlignment(const PdfFormFieldStyle& style,
                                                                  const PdfCreateOptions& options);

// 3 (the inner margin) unless the line is narrower than the text width and
// centred ((textWidth - lineWidth) / 2 + 3) or right-aligned (textWidth + 3 -
// lineWidth).
double CalculateFormFieldAppearanceAlignedTextX(PdfFormFieldTextAlignment alignment, double lineWidth,
                                                double textWidth);

// CR LF and CR become LF, then the text splits at every LF; empty lines stay.
std::vector<std::u16string> SplitFormTextFieldAppearanceLines(const std::u16string& text);

// Adds the resource unless its name is listed already (the first number
// stays).
void RegisterAppearanceFontResource(std::vector<PdfAcroFormDictionaryBuilder::FontResource>& resources,
                                    const std::string& name, std::int32_t objectId);

}  // namespace marlune::pdf::PdfWriter
