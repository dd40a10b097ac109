/*
 * Gathers the document-wide defaults from the settings and from w:docDefaults in the styles part
 * into one record. GetNativeDocumentDefaults drives the work and the other functions each answer
 * one question for it or for other callers. Its order matters: the font family is needed for the
 * line height, and line height and font size are needed to turn spacing given in lines into
 * points. Missing elements travel on as null nodes and end in a fallback value or in none.
 */
#include "convert/styles/NativeDocumentDefaults.h"

#include <cmath>
#include <cstdint>

#include "convert/NativeColor.h"
#include "convert/NativeOnOff.h"
#include "convert/NativeUnits.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/spacing/NativeWordSingleLineHeight.h"
#include "convert/styles/NativeStyleFontSize.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/IsBlankUtf8.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"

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

// Word's own default tab stop, half an inch, leaves the PDF default in place.
constexpr std::int64_t kWordDefaultTabStopTwips = 720;
// In points, for default run properties that give no size.
constexpr double kMissingFontSize = 10;

pugi::xml_node DocumentDefaults(word::WordDocument& document) {
  ooxml::Part* styles = document.MainDocumentPartRoot().FirstPartOfType(ooxml::RelationshipTypes::kStyles);
  // A document without a styles part, or with another root element in it, yields a null node,
  // which callers treat like missing defaults.
  if (styles == nullptr) return {};
  const pugi::xml_node root = styles->Root();
  return ooxml::Is(root, w::styles) ? ooxml::FirstChild(root, w::docDefaults) : pugi::xml_node();
}

// Blank text counts as absent, so the caller can go on to its next source. The result is a copy
// and does not depend on the XML text it was read from.
std::optional<std::string> NonBlank(std::optional<std::string_view> text) {
  if (!text || core::text::IsBlankUtf8(*text)) return std::nullopt;
  return std::string(*text);
}

// The three attributes that can state the space on one side of a paragraph. Naming them per side
// lets before and after share the same code.
struct SpacingAttributes {
  ooxml::QName twips, lines, autospacing;
};
constexpr SpacingAttributes kBefore{w::before, kBeforeLines, kBeforeAutospacing};
constexpr SpacingAttributes kAfter{w::after, kAfterLines, kAfterAutospacing};

// Looks only at whether an attribute is there, not at its value, so a spacing of 0 counts as
// declared.
bool IsDeclared(pugi::xml_node spacing, const SpacingAttributes& names) {
  return ooxml::Attribute(spacing, names.twips).has_value() ||
         ooxml::Attribute(spacing, names.lines).has_value() ||
         ooxml::Attribute(spacing, names.autospacing).has_value();
}

std::optional<double> SpacingPoints(pugi::xml_node spacing, const SpacingAttributes& names, double lineHeight,
                                    double fontSize) {
  if (!spacing) return std::nullopt;
  // Automatic spacing that is switched on outranks both amounts and gives no number. An absent or
  // unreadable attribute does not equal true, so reading goes on.
  if (ParseNativeOnOff(ooxml::Attribute(spacing, names.autospacing)) == true) return std::nullopt;
  // A line-based amount outranks twips by being present. If it cannot be converted the result is
  // none, and the twips are not consulted.
  if (const auto lines = ooxml::Attribute(spacing, names.lines)) {
    return ConvertNativeLineHundredthsToPoints(lines, lineHeight, fontSize);
  }
  return ConvertNativeTwipsToPoints(ooxml::Attribute(spacing, names.twips));
}

// The run settings the defaults' run style carries, taken from the default
// run properties read as a style layer. Size, fonts and the complex-script
// and spacing settings are members of the defaults of their own.
NativeCharacterStyleDefaults RunStyleOf(const NativeCharacterStyleDefaults& layer) {
  // Members that are not copied, Hidden and Highlight among them, stay unset.
  NativeCharacterStyleDefaults style;
  style.Bold = layer.Bold;
  style.Italic = layer.Italic;
  style.UnderlineStyle = layer.UnderlineStyle;
  style.StrikeStyle = layer.StrikeStyle;
  style.AllCaps = layer.AllCaps;
  style.Baseline = layer.Baseline;
  style.ColorHex = layer.ColorHex;
  style.SmallCaps = layer.SmallCaps;
  return style;
}

}  // namespace

std::optional<core::OfficeColor> ResolveNativeInheritedRunColor(
    std::optional<std::string_view> first, std::optional<std::string_view> second,
    const std::optional<core::OfficeColor>& resolved, std::optional<std::string_view> third,
    const NativeDocumentDefaults& defaults) {
  // The sources are asked in order of rank, and the first one present is final. Whatever
  // ParseNativeColor makes of its text is returned, without falling back to a later source.
  if (first) return ParseNativeColor(first);
  if (second) return ParseNativeColor(second);
  if (resolved) return resolved;
  if (third) return ParseNativeColor(third);
  if (defaults.RunStyle.ColorHex) return ParseNativeColor(*defaults.RunStyle.ColorHex);
  return std::nullopt;
}

std::optional<std::string> GetNativeDocumentLanguage(word::WordDocument& document) {
  const pugi::xml_node runProperties =
      ooxml::FirstChild(ooxml::FirstChild(DocumentDefaults(document), w::rPrDefault), w::rPr);
  // The language of the default run properties comes first; the theme font language in the
  // settings is used only when that is missing or blank.
  if (auto language = NonBlank(ooxml::Attribute(ooxml::FirstChild(runProperties, kLang), w::val)))
    return language;
  const pugi::xml_node themeLanguage =
      ooxml::FirstChild(word::WordSettings::FindSettings(document), kThemeFontLang);
  return NonBlank(ooxml::Attribute(themeLanguage, w::val));
}

std::optional<double> GetNativeDefaultTabStopWidth(word::WordDocument& document) {
  const pugi::xml_node tabStop =
      ooxml::FirstChild(word::WordSettings::FindSettings(document), w::defaultTabStop);
  const auto twips = ParseNativeTwips(ooxml::Attribute(tabStop, w::val));
  // A missing, zero or negative width gives none, and so does 720, which needs no override. A
  // value of 1,440 gives 72 points.
  if (!twips || *twips <= 0 || *twips == kWordDefaultTabStopTwips) return std::nullopt;
  return static_cast<double>(*twips) / 20.0;
}

double GetNativeDefaultFontSize(pugi::xml_node runProperties) {
  return GetNativeStyleFontSize(runProperties).value_or(kMissingFontSize);
}

std::optional<double> GetNativeDefaultParagraphLineHeight(pugi::xml_node spacing,
                                                          const NativeFontMap* fontMap,
                                                          const std::optional<std::string>& family) {
  // With a single family in the list, an unset or unknown one leads on to the font map's default
  // ratio and then to the fixed fallback.
  return ResolveNativeAutomaticLineHeight(spacing, fontMap, {family});
}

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
  const auto value = NativeParagraphSpacing::ReadLineUnits(attribute);
  if (!value) return std::nullopt;
  // Both factors must be positive and finite, or the product would be a meaningless distance.
  if (!std::isfinite(lineHeight) || lineHeight <= 0 || !std::isfinite(fontSize) || fontSize <= 0) {
    return std::nullopt;
  }
  // The attribute counts hundredths of a line: 150 at font size 11 and line height 1.2 gives 1.5 *
  // 11 * 1.2 = 19.8 points.
  return static_cast<double>(*value) / 100 * fontSize * lineHeight;
}

NativeDocumentDefaults GetNativeDocumentDefaults(word::WordDocument& document, const NativeFontMap* fontMap) {
  const pugi::xml_node defaults = DocumentDefaults(document);
  NativeDocumentDefaults result;
  // These four members are set before the early return because they can be found without
  // w:docDefaults. The rest then keep the initial values of the record.
  result.DefaultTabStopWidth = GetNativeDefaultTabStopWidth(document);
  result.Language = GetNativeDocumentLanguage(document);
  result.OpenTypeFeaturesEnabled = AreNativeOpenTypeFeaturesEnabled(&document);
  result.ModernWordLayout = UsesModernNativeWordLayout(document);
  if (!defaults) return result;

  const pugi::xml_node runProperties = ooxml::FirstChild(ooxml::FirstChild(defaults, w::rPrDefault), w::rPr);
  const pugi::xml_node paragraphProperties =
      ooxml::FirstChild(ooxml::FirstChild(defaults, kPPrDefault), w::pPr);
  const pugi::xml_node spacing = ooxml::FirstChild(paragraphProperties, w::spacing);
  // Applied to an empty record, so the layer holds nothing but what the default run properties
  // give.
  const NativeCharacterStyleDefaults runLayer = NativeCharacterStyleDefaults{}.Apply(document, runProperties);
  result.FontFamilies = runLayer.FontFamilies;
  // The line height below is looked up by this family, so it has to be set first.
  result.FontFamily = result.FontFamilies.Primary();
  result.FontSize = GetNativeDefaultFontSize(runProperties);
  // Spacing without a positive multiple, such as an exact height, gives none here and leaves the
  // record's initial line height in place.
  result.ParagraphLineHeight = GetNativeDefaultParagraphLineHeight(spacing, fontMap, result.FontFamily)
                                   .value_or(result.ParagraphLineHeight);
  // Kept apart from the amounts because those fall back to 0, which would hide the difference
  // between a declared 0 and no declaration.
  result.ParagraphSpacingBeforeDeclared = IsNativeSpacingBeforeDeclared(spacing);
  result.ParagraphSpacingAfterDeclared = IsNativeSpacingAfterDeclared(spacing);
  // Uses the line height and font size set above: one line before, at size 10 and line height
  // 1.15, is 11.5 points. Automatic spacing gives none and so becomes 0 here, while the flag above
  // still says declared.
  result.ParagraphSpacingBefore =
      GetNativeSpacingBeforePoints(spacing, result.ParagraphLineHeight, result.FontSize).value_or(0);
  result.ParagraphSpacingAfter =
      GetNativeSpacingAfterPoints(spacing, result.ParagraphLineHeight, result.FontSize).value_or(0);
  // Widow control is on unless the default paragraph properties switch it off.
  result.ParagraphWidowControl =
      ReadNativeOnOff(ooxml::FirstChild(paragraphProperties, kWidowControl)).value_or(true);
  // The starting record carries the widow setting just found, and the paragraph properties are
  // then merged over it.
  result.ParagraphPagination =
      NativeParagraphPaginationDefaults{false, false, result.ParagraphWidowControl}.Merge(
          paragraphProperties);
  result.ComplexScript = runLayer.ComplexScript;
  result.TextSpacing = runLayer.TextSpacing;
  // Size, fonts, complex-script and text spacing values were taken from the same layer above, so
  // the run style holds only the remaining settings.
  result.RunStyle = RunStyleOf(runLayer);
  result.LineSpacing =
      ReadNativeLineSpacing(spacing, ooxml::FirstChild(paragraphProperties, w::textAlignment));
  // Starts from an empty record, so it holds only what these paragraph properties give and none of
  // the fallbacks used above.
  result.ParagraphSpacing = NativeParagraphSpacing{}.Merge(paragraphProperties);
  return result;
}

}  // namespace marlune::convert
