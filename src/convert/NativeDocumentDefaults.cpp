/*
 * Reads the document-wide defaults for text and paragraphs that apply where nothing closer sets a
 * value. The main reader at the end collects them from w:docDefaults in the styles part, with the
 * tab stop and a fallback language coming from the settings. Its steps build on each other: font
 * family, then line height, then spacing given in lines. The smaller readers take a single node or
 * attribute and return none for absent or unusable input, which leaves the choice of fallback to
 * the caller.
 */
#include "convert/NativeDocumentDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "convert/NativeColor.h"
#include "convert/NativeFontDecorations.h"
#include "convert/NativeLayoutSwitches.h"
#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/NativeWordSingleLineHeight.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordLineSpacing.h"
#include "word/paragraphs/WordRunFormatting.h"

namespace marlune::convert {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

constexpr ooxml::QName kPPrDefault{"w:pPrDefault"};
constexpr ooxml::QName kLang{"w:lang"};
constexpr ooxml::QName kThemeFontLang{"w:themeFontLang"};
constexpr ooxml::QName kWidowControl{"w:widowControl"};
constexpr ooxml::QName kBeforeLines{"w:beforeLines"};
constexpr ooxml::QName kAfterLines{"w:afterLines"};
constexpr ooxml::QName kBeforeAutospacing{"w:beforeAutospacing"};
constexpr ooxml::QName kAfterAutospacing{"w:afterAutospacing"};
constexpr ooxml::QName kBold{"w:b"};
constexpr ooxml::QName kItalic{"w:i"};

// Word's own default tab stop, half an inch, leaves the PDF default in place.
constexpr std::int64_t kWordDefaultTabStopTwips = 720;
constexpr double kMissingFontSize = 10;
constexpr double kMinimumLineHeight = 0.01;

// Gives an empty node when there is no styles part or its root is not w:styles, which the callers
// treat like a document without defaults.
pugi::xml_node DocumentDefaults(word::WordDocument& document) {
  ooxml::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ooxml::RelationshipTypes::kStyles);
  if (styles == nullptr) return {};
  const pugi::xml_node root = styles->Root();
  return ooxml::Is(root, w::styles) ? ooxml::FirstChild(root, w::docDefaults) : pugi::xml_node();
}

std::optional<std::string> NonBlank(std::optional<std::string_view> text) {
  if (!text || core::text::IsBlankUtf8(*text)) return std::nullopt;
  return std::string(*text);
}

// The three attributes that can set the spacing on one side of a paragraph. Naming them per side
// lets before and after share the same code.
struct SpacingAttributes {
  ooxml::QName twips, lines, autospacing;
};
constexpr SpacingAttributes kBefore{w::before, kBeforeLines, kBeforeAutospacing};
constexpr SpacingAttributes kAfter{w::after, kAfterLines, kAfterAutospacing};

bool IsDeclared(pugi::xml_node spacing, const SpacingAttributes& names) {
  // Presence alone counts, whatever the value, so w:before="0" is a declaration too.
  return ooxml::Attribute(spacing, names.twips).has_value() ||
         ooxml::Attribute(spacing, names.lines).has_value() ||
         ooxml::Attribute(spacing, names.autospacing).has_value();
}

std::optional<double> SpacingPoints(pugi::xml_node spacing, const SpacingAttributes& names, double lineHeight,
                                    double fontSize) {
  if (!spacing) return std::nullopt;
  const auto autospacing = ooxml::Attribute(spacing, names.autospacing);
  // Automatic spacing overrides both other attributes and has no fixed size here, hence none and
  // not zero.
  if (autospacing == "1" || autospacing == "true" || autospacing == "on") return std::nullopt;
  // Spacing in lines beats spacing in twips. Once the attribute is present its result stands, so
  // an unusable number gives none and the twips are not tried.
  if (const auto lines = ooxml::Attribute(spacing, names.lines)) {
    return ConvertNativeLineHundredthsToPoints(lines, lineHeight, fontSize);
  }
  return ConvertNativeTwipsToPoints(ooxml::Attribute(spacing, names.twips));
}

NativeCharacterStyleDefaults ReadRunStyle(word::WordDocument& document, pugi::xml_node runProperties) {
  NativeCharacterStyleDefaults style;
  style.Bold = ReadNativeOnOff(ooxml::FirstChild(runProperties, kBold));
  style.Italic = ReadNativeOnOff(ooxml::FirstChild(runProperties, kItalic));
  style.UnderlineStyle = MapNativeUnderlineStyle(ooxml::FirstChild(runProperties, w::u));
  style.StrikeStyle = MapNativeStrikeStyle(runProperties);
  style.AllCaps = ReadNativeOnOff(ooxml::FirstChild(runProperties, w::caps));
  if (const auto alignment = ooxml::Attribute(ooxml::FirstChild(runProperties, w::vertAlign), w::val)) {
    style.Baseline = std::string(*alignment);
  }
  if (const pugi::xml_node color = ooxml::FirstChild(runProperties, w::color)) {
    style.ColorHex = word::WordRunFormatting::ResolveColorHex(color, document);
  }
  style.SmallCaps = ReadNativeOnOff(ooxml::FirstChild(runProperties, w::smallCaps));
  return style;
}

}  // namespace

// The first source that is present decides, even when its text yields no colour: with first "auto"
// and second "FF0000" the result is none, because an explicit automatic colour must hide the
// inherited ones. Keep the order of the tests, as it is the order of precedence.
std::optional<core::OfficeColor> ResolveNativeInheritedRunColor(
    std::optional<std::string_view> first, std::optional<std::string_view> second,
    const std::optional<core::OfficeColor>& resolved, std::optional<std::string_view> third,
    const NativeDocumentDefaults& defaults) {
  if (first) return ParseNativeColor(first);
  if (second) return ParseNativeColor(second);
  if (resolved) return resolved;
  if (third) return ParseNativeColor(third);
  if (defaults.RunStyle.ColorHex) return ParseNativeColor(*defaults.RunStyle.ColorHex);
  return std::nullopt;
}

// The language of the default run properties comes first, then the theme font language of the
// settings. A blank value counts as absent in both places, so a blank w:lang still lets the second
// one through.
std::optional<std::string> GetNativeDocumentLanguage(word::WordDocument& document) {
  const pugi::xml_node runProperties =
      ooxml::FirstChild(ooxml::FirstChild(DocumentDefaults(document), w::rPrDefault), w::rPr);
  if (auto language = NonBlank(ooxml::Attribute(ooxml::FirstChild(runProperties, kLang), w::val)))
    return language;
  const pugi::xml_node themeLanguage =
      ooxml::FirstChild(word::WordSettings::FindSettings(document), kThemeFontLang);
  return NonBlank(ooxml::Attribute(themeLanguage, w::val));
}

std::optional<double> GetNativeDefaultTabStopWidth(word::WordDocument& document) {
  const pugi::xml_node tabStop =
      ooxml::FirstChild(word::WordSettings::FindSettings(document), w::defaultTabStop);
  const auto twips = ooxml::ReadLenientInteger(tabStop, w::val);
  // Zero and negative widths are dropped together with the standard one. A width of 1440 twips
  // passes and becomes 72 points.
  if (!twips || *twips <= 0 || *twips == kWordDefaultTabStopTwips) return std::nullopt;
  return static_cast<double>(*twips) / 20.0;
}

// The attribute holds half points, so "24" gives 12. Zero, negative and non-finite numbers give
// none, which keeps an unusable size out of the later multiplications.
std::optional<double> ParseNativeDefaultFontSize(std::optional<std::string_view> halfPoints) {
  const auto value = ParseNativeDouble(halfPoints);
  if (!value || !std::isfinite(*value) || *value <= 0) return std::nullopt;
  return *value / 2;
}

// Unlike the parser it calls, this one has an answer for every input: 10 points when w:sz is
// absent or unusable.
double GetNativeDefaultFontSize(pugi::xml_node runProperties) {
  return ParseNativeDefaultFontSize(ooxml::Attribute(ooxml::FirstChild(runProperties, w::sz), w::val))
      .value_or(kMissingFontSize);
}

// The result is a factor of the font size, not a length. Only spacing of rule 0 with a positive
// multiple gives one: a single line height of 1.2 and a multiple of 1.5 make 1.8.
std::optional<double> GetNativeDefaultParagraphLineHeight(pugi::xml_node spacing,
                                                          const NativeFontMap* fontMap,
                                                          const std::optional<std::string>& family) {
  if (!spacing) return std::nullopt;
  const auto lineSpacing = word::WordLineSpacing::Read(spacing);
  if (!lineSpacing || lineSpacing->Rule() != 0) return std::nullopt;
  const auto multiple = lineSpacing->MultipleValue();
  if (!multiple || *multiple <= 0) return std::nullopt;
  // The floor keeps the factor above zero however small the multiple is; converting spacing given
  // in lines refuses a line height of zero.
  return std::max(kMinimumLineHeight, ResolveNativeWordSingleLineHeight(fontMap, {family}) * *multiple);
}

// Separate from the value in points, since a side can be declared and still have none, for example
// with automatic spacing. Callers need this to tell a declared zero from a missing setting.
bool IsNativeSpacingBeforeDeclared(pugi::xml_node spacing) {
  return IsDeclared(spacing, kBefore);
}
bool IsNativeSpacingAfterDeclared(pugi::xml_node spacing) {
  return IsDeclared(spacing, kAfter);
}

std::optional<double> GetNativeSpacingBeforePoints(pugi::xml_node spacing, double lineHeight,
                                                   double fontSize) {
  return SpacingPoints(spacing, kBefore, lineHeight, fontSize);
}

std::optional<double> GetNativeSpacingAfterPoints(pugi::xml_node spacing, double lineHeight,
                                                  double fontSize) {
  return SpacingPoints(spacing, kAfter, lineHeight, fontSize);
}

std::optional<double> ConvertNativeLineHundredthsToPoints(std::optional<std::string_view> attribute,
                                                          double lineHeight, double fontSize) {
  if (!attribute) return std::nullopt;
  const auto value = core::text::ParseInt64(*attribute);
  // The number is parsed as 64 bits and then held to the range from zero to the 32-bit maximum, so
  // larger values give none and do not wrap.
  if (!value || *value < 0 || *value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  if (!std::isfinite(lineHeight) || lineHeight <= 0 || !std::isfinite(fontSize) || fontSize <= 0) {
    return std::nullopt;
  }
  // The hundredths count lines, and a line is the font size times the line height factor: 50 at 12
  // points with a factor of 1.2 gives 0.5 * 12 * 1.2 = 7.2 points.
  return static_cast<double>(*value) / 100 * fontSize * lineHeight;
}

NativeDocumentDefaults GetNativeDocumentDefaults(word::WordDocument& document, const NativeFontMap* fontMap) {
  const pugi::xml_node defaults = DocumentDefaults(document);
  NativeDocumentDefaults result;
  // These three are filled before the early return because they do not depend on w:docDefaults
  // alone: the tab stop, for one, comes from the settings. A document without defaults keeps the
  // initial values for the rest.
  result.DefaultTabStopWidth = GetNativeDefaultTabStopWidth(document);
  result.Language = GetNativeDocumentLanguage(document);
  result.OpenTypeFeaturesEnabled = AreNativeOpenTypeFeaturesEnabled(&document);
  if (!defaults) return result;

  const pugi::xml_node runProperties = ooxml::FirstChild(ooxml::FirstChild(defaults, w::rPrDefault), w::rPr);
  const pugi::xml_node paragraphProperties =
      ooxml::FirstChild(ooxml::FirstChild(defaults, kPPrDefault), w::pPr);
  const pugi::xml_node spacing = ooxml::FirstChild(paragraphProperties, w::spacing);
  result.FontFamilies = GetNativeRunFontFamilies(document, ooxml::FirstChild(runProperties, w::rFonts));
  result.FontFamily = result.FontFamilies.Primary();
  result.FontSize = GetNativeDefaultFontSize(runProperties);
  // Needs the font family from above, and must itself come before the two spacings below, which
  // use this height and the font size to convert values given in lines.
  result.ParagraphLineHeight = GetNativeDefaultParagraphLineHeight(spacing, fontMap, result.FontFamily)
                                   .value_or(result.ParagraphLineHeight);
  result.ParagraphSpacingBeforeDeclared = IsNativeSpacingBeforeDeclared(spacing);
  result.ParagraphSpacingAfterDeclared = IsNativeSpacingAfterDeclared(spacing);
  // Undeclared, automatic and unusable spacing all end as 0 here; the declared flags set just
  // before keep the difference.
  result.ParagraphSpacingBefore =
      GetNativeSpacingBeforePoints(spacing, result.ParagraphLineHeight, result.FontSize).value_or(0);
  result.ParagraphSpacingAfter =
      GetNativeSpacingAfterPoints(spacing, result.ParagraphLineHeight, result.FontSize).value_or(0);
  // Widow control is on unless the defaults switch it off.
  result.ParagraphWidowControl =
      ReadNativeOnOff(ooxml::FirstChild(paragraphProperties, kWidowControl)).value_or(true);
  result.ComplexScript = NativeComplexScriptDefaults{}.Merge(runProperties);
  result.TextSpacing = NativeTextSpacing{}.Merge(runProperties);
  result.RunStyle = ReadRunStyle(document, runProperties);
  result.LineSpacing =
      ReadNativeLineSpacing(spacing, ooxml::FirstChild(paragraphProperties, w::textAlignment));
  result.ParagraphSpacing = NativeParagraphSpacing{}.Merge(paragraphProperties);
  return result;
}

}  // namespace marlune::convert
