/*
 * Maps Word's underline, strike and vertical alignment values to the PDF model's styles. For
 * underline and strike an empty optional means that the property is not given, while None means
 * that it is turned off, so a caller can tell inherited formatting from an explicit override.
 */
#include "convert/fonts/NativeFontDecorations.h"

#include <array>

#include "convert/NativeOnOff.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {

namespace ox = core::ooxml;

std::optional<pdf::PdfUnderlineStyle> MapNativeUnderlineStyle(pugi::xml_node underline) {
  using pdf::PdfUnderlineStyle;
  if (!underline) return std::nullopt;
  // An underline element without w:val counts as single.
  const std::string_view value = ox::Attribute(underline, ox::names::w::val).value_or("single");
  if (value == "none") return PdfUnderlineStyle::None;
  if (value == "words") return PdfUnderlineStyle::Words;
  // The line count wins over the shape here: "wavyDouble" becomes two lines, not a wave.
  if (value == "double" || value == "wavyDouble") return PdfUnderlineStyle::Double;
  if (value == "dotted" || value == "dottedHeavy") return PdfUnderlineStyle::Dotted;
  if (value == "wave" || value == "wavyHeavy") return PdfUnderlineStyle::Wavy;
  static constexpr std::array<std::string_view, 8> kDashed = {
      "dash",    "dashedHeavy",  "dashLong",   "dashLongHeavy",
      "dotDash", "dashDotHeavy", "dotDotDash", "dashDotDotHeavy"};
  for (const std::string_view dashed : kDashed) {
    if (value == dashed) return PdfUnderlineStyle::Dashed;
  }
  // Values not matched above, such as "thick", still underline, with a single line.
  return PdfUnderlineStyle::Single;
}

std::optional<pdf::PdfStrikeStyle> MapNativeStrikeStyle(pugi::xml_node runProperties) {
  const std::optional<bool> strike = ReadNativeOnOff(ox::FirstChild(runProperties, ox::QName{"w:strike"}));
  const std::optional<bool> doubleStrike =
      ReadNativeOnOff(ox::FirstChild(runProperties, ox::QName{"w:dstrike"}));
  // One element is enough for an answer: w:strike turned off without a w:dstrike gives None, not
  // an empty optional. When both are on, double wins.
  if (!strike && !doubleStrike) return std::nullopt;
  if (doubleStrike.value_or(false)) return pdf::PdfStrikeStyle::Double;
  if (strike.value_or(false)) return pdf::PdfStrikeStyle::Single;
  return pdf::PdfStrikeStyle::None;
}

pdf::PdfTextBaseline MapNativeTextBaseline(bool hasValue, std::string_view verticalAlignment) {
  if (!hasValue) return pdf::PdfTextBaseline::Normal;
  if (verticalAlignment == "superscript") return pdf::PdfTextBaseline::Superscript;
  if (verticalAlignment == "subscript") return pdf::PdfTextBaseline::Subscript;
  // "baseline" and unknown values end here.
  return pdf::PdfTextBaseline::Normal;
}

}  // namespace marlune::convert
