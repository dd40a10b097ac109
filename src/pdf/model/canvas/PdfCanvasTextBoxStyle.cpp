/*
 * Guards the setters of the text box style. Each one checks its value before assigning it, so a
 * refused value throws and leaves the earlier setting in place. The length setters share three
 * helpers that return the accepted value unchanged and build the error text from a short
 * description and the property name. The optional settings also accept an empty value, which
 * clears them. Each setter looks at its own value only, so they can be called in any order.
 */
#include "pdf/model/canvas/PdfCanvasTextBoxStyle.h"

#include <cmath>
#include <string>

#include "core/Errors.h"

namespace marlune::pdf {
namespace {

// Zero is allowed, so a border, radius or padding can be set to nothing; the sign is judged on the
// length's Emu() value.
core::OfficeLength NonNegativeLength(core::OfficeLength value, const std::string& what,
                                     const char* parameter) {
  if (value.Emu() < 0)
    throw core::ArgumentError("Canvas text box " + what + " must be a non-negative finite value.", parameter);
  return value;
}

std::optional<core::OfficeLength> NonNegativeLength(std::optional<core::OfficeLength> value,
                                                    const std::string& what, const char* parameter) {
  // Dereferencing picks the overload for a plain length, so this is not a recursive call. Its
  // result is dropped, as only the exception matters.
  if (value) NonNegativeLength(*value, what, parameter);
  return value;
}

std::optional<core::OfficeLength> PositiveLength(std::optional<core::OfficeLength> value,
                                                 const std::string& what, const char* parameter) {
  // Unlike the non-negative check, this refuses zero: a font size with Emu() of 0 throws, 1
  // passes, and an empty optional skips the test.
  if (value && value->Emu() <= 0)
    throw core::ArgumentError("Canvas text box " + what + " must be a positive finite value.", parameter);
  return value;
}

}  // namespace

void PdfCanvasTextBoxStyle::SetAlign(PdfAlign value) {
  // The shared paragraph check decides which alignments are allowed; the two texts tell it which
  // object and property to report.
  align_ = ValidateParagraphAlign(value, "Canvas text box", "Align");
}

void PdfCanvasTextBoxStyle::SetVerticalAlign(PdfVerticalAlign value) {
  const auto number = static_cast<std::int32_t>(value);
  // An enum can hold a number outside its named values after a cast, so the number itself is
  // tested: 2 is stored, 3 or -1 throws.
  if (number < 0 || number > 2)
    throw core::ArgumentError("Canvas text box vertical alignment must be Top, Middle, or Bottom.",
                              "VerticalAlign");
  verticalAlign_ = value;
}

void PdfCanvasTextBoxStyle::SetBorderWidth(core::OfficeLength value) {
  borderWidth_ = NonNegativeLength(value, "border width", "BorderWidth");
}

void PdfCanvasTextBoxStyle::SetBackgroundOpacity(std::optional<double> value) {
  // The negated range also catches NaN, which fails both comparisons. An empty value skips the
  // test and is stored as no opacity.
  if (value && !(*value >= 0 && *value <= 1))
    throw core::ArgumentOutOfRangeError(
        "BackgroundOpacity", "Canvas text box background opacity must be a finite value between 0 and 1.");
  backgroundOpacity_ = value;
}

void PdfCanvasTextBoxStyle::SetCornerRadius(core::OfficeLength value) {
  cornerRadius_ = NonNegativeLength(value, "corner radius", "CornerRadius");
}

void PdfCanvasTextBoxStyle::SetPaddingX(core::OfficeLength value) {
  paddingX_ = NonNegativeLength(value, "horizontal padding", "PaddingX");
}

void PdfCanvasTextBoxStyle::SetPaddingY(core::OfficeLength value) {
  paddingY_ = NonNegativeLength(value, "vertical padding", "PaddingY");
}

// Separate from the horizontal padding: setting or clearing this side leaves paddingX_ as it was.
// The other three sides work the same way.
void PdfCanvasTextBoxStyle::SetPaddingLeft(std::optional<core::OfficeLength> value) {
  paddingLeft_ = NonNegativeLength(value, "left padding", "PaddingLeft");
}

void PdfCanvasTextBoxStyle::SetPaddingRight(std::optional<core::OfficeLength> value) {
  paddingRight_ = NonNegativeLength(value, "right padding", "PaddingRight");
}

void PdfCanvasTextBoxStyle::SetPaddingTop(std::optional<core::OfficeLength> value) {
  paddingTop_ = NonNegativeLength(value, "top padding", "PaddingTop");
}

void PdfCanvasTextBoxStyle::SetPaddingBottom(std::optional<core::OfficeLength> value) {
  paddingBottom_ = NonNegativeLength(value, "bottom padding", "PaddingBottom");
}

void PdfCanvasTextBoxStyle::SetFontSize(std::optional<core::OfficeLength> value) {
  fontSize_ = PositiveLength(value, "font size", "FontSize");
}

void PdfCanvasTextBoxStyle::SetLineHeight(std::optional<core::OfficeLength> value) {
  lineHeight_ = PositiveLength(value, "line height", "LineHeight");
}

void PdfCanvasTextBoxStyle::SetFont(std::optional<PdfStandardFont> value) {
  // The value is tested for presence first, because dereferencing an empty optional is undefined.
  if (value && !IsDefined(*value))
    throw core::ArgumentOutOfRangeError(
        "Font", "Canvas text box font must be one of the supported standard PDF fonts.");
  font_ = value;
}

}  // namespace marlune::pdf
