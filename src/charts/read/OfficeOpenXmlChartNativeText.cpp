/*
 * Works out the single typeface, size, style and colour an element's text is drawn with, and
 * refuses text that mixes looks or uses features the renderer cannot draw. Values flow from the
 * chart space's c:txPr to the element's own c:txPr, then to list level, paragraph and run.
 * ApplyNativeText does each step by copying the inherited look and overwriting what the properties
 * state. RequireSame then makes sure that runs, paragraphs or elements sharing a text role agree.
 * CreateTextContext has to come first, because the element readers start from its chart defaults.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "charts/read/ChartTypefaces.h"
#include "charts/read/ChartXmlNodes.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "core/Errors.h"
#include "core/office/colors/OfficeOpenXmlThemeColorResolver.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/ParseInteger.h"
#include "core/text/RecordText.h"
#include "core/text/layout/OfficeTextDecoration.h"

namespace marlune::charts::read {

namespace ox = core::ooxml;
using NativeText = OfficeOpenXmlChartTextReader::NativeText;
using Resolver = core::OfficeOpenXmlThemeColorResolver;
using core::text::OfficeFontStyle;

namespace {

// Drops a namespace prefix, so "x:sz" reads as "sz". The view points into the attribute's own
// name.
std::string_view LocalAttributeName(const pugi::xml_attribute& attribute) {
  const std::string_view name = attribute.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A decimal whole number with nothing around it.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  // Stricter than a plain parse: "+5", " 5", "1.5" and a lone "-" give nothing. A negative number
  // passes, so callers check the range themselves.
  if (text.empty()) return std::nullopt;
  std::size_t start = text.front() == '-' ? 1 : 0;
  if (start == text.size()) return std::nullopt;
  for (std::size_t i = start; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  return core::text::ParseInt64(text);
}

// Touching a bit makes an unset style explicit: b="0" on unset text gives Regular, which SameAs
// tells apart from unset. The other bits stay, so clearing bold on bold italic text leaves italic.
void SetStyleBit(NativeText& text, std::int32_t bit, bool on) {
  const std::int32_t style = text.FontStyle.value_or(OfficeFontStyle::Regular);
  text.FontStyle = on ? (style | bit) : (style & ~bit);
}

bool IsTrue(std::string_view value) {
  return value == "1" || value == "true";
}

// The font scheme sits beside the colour scheme in the theme, so it is reached through their
// common parent. That is why only the colour scheme is passed around.
pugi::xml_node FontSchemeOf(pugi::xml_node colorScheme) {
  return ox::FirstChild(ox::ParentElement(colorScheme), ox::QName{"a:fontScheme"});
}

// Works as an allow list: an attribute not named here refuses the chart, so text is not silently
// drawn without a look it asks for.
void ApplyAttribute(const pugi::xml_attribute& attribute, NativeText& text) {
  const std::string_view name = LocalAttributeName(attribute);
  const std::string_view value = attribute.value();
  // Language and editing marks do not change how the text is drawn.
  if (name == "lang" || name == "altLang" || name == "dirty" || name == "smtClean" || name == "smtId") return;
  if (name == "sz") {
    const std::optional<std::int64_t> size = WholeNumber(value);
    if (!size || *size <= 0) Refuse("The chart text size cannot be projected.");
    // Sizes are stored in hundredths of a point: sz="1050" becomes 10.5.
    text.Size = static_cast<double>(*size) / 100.0;
  } else if (name == "b") {
    SetStyleBit(text, OfficeFontStyle::Bold, IsTrue(value));
  } else if (name == "i") {
    SetStyleBit(text, OfficeFontStyle::Italic, IsTrue(value));
  } else if (name == "u") {
    // Only a single line or none can be drawn. "none" is applied too, since it has to clear an
    // inherited underline.
    if (value != "sng" && value != "none") Refuse("The chart text underline cannot be projected.");
    SetStyleBit(text, OfficeFontStyle::Underline, value == "sng");
  } else if (name == "strike") {
    if (value != "sngStrike" && value != "noStrike") Refuse("The chart text strike cannot be projected.");
    SetStyleBit(text, OfficeFontStyle::Strikethrough, value == "sngStrike");
  } else if (name == "spc") {
    // Spacing is in hundredths of a point, so -1 is too small to see. Both values are accepted and
    // nothing is stored.
    if (value != "-1" && value != "0") Refuse("The chart text attributes cannot be projected.");
  } else if (name == "baseline") {
    if (value != "0") Refuse("The chart text attributes cannot be projected.");
  } else if (name == "kern") {
    // Kerning is checked for form but not stored, so it has no part in comparing looks.
    const std::optional<std::int64_t> kern = WholeNumber(value);
    if (!kern || *kern < 0) Refuse("The chart text attributes cannot be projected.");
  } else {
    Refuse("The chart text attributes cannot be projected.");
  }
}

// Whether a script typeface (a:ea, a:cs) draws like the element's latin one.
bool MatchesLatin(pugi::xml_node script, const std::optional<std::string>& rawLatin,
                  const std::optional<std::string>& resolvedLatin, pugi::xml_node colorScheme) {
  const std::string_view typeface = script.attribute("typeface").value();
  // Theme references are compared by name first, because ResolveNativeTypeface refuses "+mn-ea"
  // and its like.
  if (rawLatin && OfficeOpenXmlChartTextReader::IsSameThemeFontGroup(*rawLatin, typeface)) return true;
  // Without a latin typeface on the same element there is nothing to match, even if one is
  // inherited.
  if (!rawLatin || core::text::IsBlankUtf8(*rawLatin) || !resolvedLatin) return false;
  try {
    return core::text::EqualsIgnoringAsciiCase(
        OfficeOpenXmlChartTextReader::ResolveNativeTypeface(typeface, colorScheme), *resolvedLatin);
  } catch (const core::NotSupportedError&) {
    // A typeface that cannot be resolved counts as different, and the caller then refuses with its
    // own message.
    return false;
  }
}

// A paragraph's look: its list level's defaults, then its own a:pPr/a:defRPr.
NativeText ParagraphText(pugi::xml_node paragraph, const std::map<std::string, pugi::xml_node>& levels,
                         pugi::xml_node colorMap, pugi::xml_node colorScheme, const NativeText& start) {
  // A paragraph whose level is not in the list gets an empty node, and ApplyNativeText then hands
  // the starting look through unchanged. The paragraph's own defaults go last so that they win
  // over the level's.
  const auto level = levels.find(ParagraphLevelName(paragraph));
  const pugi::xml_node levelDefaults =
      level == levels.end() ? pugi::xml_node() : ox::FirstChild(level->second, ox::QName{"a:defRPr"});
  const NativeText levelText =
      OfficeOpenXmlChartTextReader::ApplyNativeText(levelDefaults, colorMap, colorScheme, start);
  const pugi::xml_node own =
      ox::FirstChild(ox::FirstChild(paragraph, ox::QName{"a:pPr"}), ox::QName{"a:defRPr"});
  return OfficeOpenXmlChartTextReader::ApplyNativeText(own, colorMap, colorScheme, levelText);
}

// Runs without text draw nothing, so the readers leave their formatting out of the comparison.
bool HasRunText(pugi::xml_node run) {
  return !ox::Text(ox::FirstChild(run, ox::QName{"a:t"})).empty();
}

// The first look is only stored; each later one must equal the one before it. Because equality
// carries over, this makes the whole sequence uniform, and previous ends up as the common look.
void RequireSame(std::optional<NativeText>& previous, const NativeText& next, const char* message) {
  if (previous && !previous->SameAs(next)) Refuse(message);
  previous = next;
}

// Steps shared by ReadNativeText and ReadUniformNativeText: the element's
// own defaults over the chart's, then its rich text.
NativeText ReadElementText(const OfficeOpenXmlChartTextReader::TextContext& context, pugi::xml_node element,
                           bool allowSeveralLines) {
  // The chart defaults go in as the inherited look, so whatever the element leaves out comes from
  // the chart.
  const NativeText elementText = OfficeOpenXmlChartTextReader::ReadTextPropertyDefaults(
      ox::FirstChild(element, ox::QName{"c:txPr"}), context.ColorMap, context.ColorScheme,
      context.ChartDefaults);
  const pugi::xml_node rich = ox::FirstChild(ox::FirstChild(element, ox::QName{"c:tx"}), ox::QName{"c:rich"});
  // Text without c:rich, such as a title taken from a cell, has no runs and uses the element's
  // defaults.
  if (!rich) return elementText;
  OfficeOpenXmlChartTextReader::QualifyTextLayout(rich, allowSeveralLines);
  const auto levels = OfficeOpenXmlChartTextReader::ReadListLevels(rich);
  std::optional<NativeText> last;
  for (pugi::xml_node paragraph = ox::FirstChild(rich, ox::QName{"a:p"}); paragraph;
       paragraph = ox::NextElement(paragraph)) {
    if (!ox::Is(paragraph, ox::QName{"a:p"})) continue;
    const NativeText paragraphText =
        ParagraphText(paragraph, levels, context.ColorMap, context.ColorScheme, elementText);
    for (pugi::xml_node run = ox::FirstElement(paragraph); run; run = ox::NextElement(run)) {
      // Fields are drawn text too, so an a:fld must look the same as the runs around it.
      if ((!ox::Is(run, ox::QName{"a:r"}) && !ox::Is(run, ox::QName{"a:fld"})) || !HasRunText(run)) continue;
      RequireSame(
          last,
          OfficeOpenXmlChartTextReader::ApplyNativeText(ox::FirstChild(run, ox::QName{"a:rPr"}),
                                                        context.ColorMap, context.ColorScheme, paragraphText),
          "Mixed chart text formatting cannot be projected.");
    }
  }
  // Without a run that has text, paragraph settings are dropped and the element's defaults stand.
  return last ? *last : elementText;
}

}  // namespace

std::string NativeText::ToString() const {
  // The set style bits by name, as flags read ("Bold, Italic"); "Regular"
  // without any.
  std::optional<std::string> fontStyle;
  // An unset style stays absent in the output, while a set style with no bits reads "Regular".
  if (FontStyle) {
    static constexpr std::pair<std::int32_t, std::string_view> kBits[] = {
        {OfficeFontStyle::Bold, "Bold"},
        {OfficeFontStyle::Italic, "Italic"},
        {OfficeFontStyle::Underline, "Underline"},
        {OfficeFontStyle::Strikethrough, "Strikethrough"}};
    fontStyle.emplace();
    for (const auto& [bit, name] : kBits) {
      if ((*FontStyle & bit) == 0) continue;
      if (!fontStyle->empty()) *fontStyle += ", ";
      *fontStyle += name;
    }
    if (fontStyle->empty()) *fontStyle = "Regular";
  }
  std::optional<std::string> color;
  if (Color) color = Color->ToString();
  return core::text::RecordText("NativeText")
      .Add("Typeface", Typeface)
      .Add("Size", Size)
      .Add("FontStyle", fontStyle)
      .Add("Color", color)
      .Finish();
}

// Font names match whatever their ASCII case, so "Calibri" equals "calibri". An unset field equals
// only another unset one. Sizes can be compared exactly because equal sz values give the same
// quotient.
bool NativeText::SameAs(const NativeText& other) const {
  const bool sameTypeface = Typeface.has_value() == other.Typeface.has_value() &&
                            (!Typeface || core::text::EqualsIgnoringAsciiCase(*Typeface, *other.Typeface));
  return sameTypeface && Size == other.Size && FontStyle == other.FontStyle && Color == other.Color;
}

bool OfficeOpenXmlChartTextReader::IsSameThemeFontGroup(std::string_view latinTypeface,
                                                        std::string_view otherTypeface) {
  // Matches within one theme group only: "+mn-lt" goes with "+mn-ea" and "+mn-cs", but not with
  // "+mj-ea". The fonts behind the names are not compared.
  if (latinTypeface == "+mn-lt") return otherTypeface == "+mn-ea" || otherTypeface == "+mn-cs";
  if (latinTypeface == "+mj-lt") return otherTypeface == "+mj-ea" || otherTypeface == "+mj-cs";
  return false;
}

std::string OfficeOpenXmlChartTextReader::ResolveNativeTypeface(std::string_view typeface,
                                                                pugi::xml_node colorScheme) {
  // The blank check has to come first, because front() needs a non-empty view.
  if (core::text::IsBlankUtf8(typeface)) Refuse("The chart text typeface cannot be projected.");
  if (typeface.front() != '+') return std::string(typeface);
  // Only the two latin theme references can be resolved. Other "+" names, and a theme without the
  // font, go on to the refusal below.
  if (typeface == "+mj-lt" || typeface == "+mn-lt") {
    if (auto resolved = ThemeLatinTypeface(FontSchemeOf(colorScheme), typeface == "+mj-lt")) return *resolved;
  }
  Refuse("The chart text typeface cannot be projected without a resolved font scheme.");
}

NativeText OfficeOpenXmlChartTextReader::ApplyNativeText(pugi::xml_node properties, pugi::xml_node colorMap,
                                                         pugi::xml_node colorScheme,
                                                         const NativeText& inherited) {
  // Missing properties change nothing, so callers can pass the result of a failed lookup straight
  // in.
  if (!properties) return inherited;
  NativeText text = inherited;
  // Read before the other children so that a:ea and a:cs can be compared with it wherever they
  // stand.
  const pugi::xml_node latin = ox::FirstChild(properties, ox::QName{"a:latin"});
  std::optional<std::string> rawLatin;
  if (const pugi::xml_attribute typeface = latin.attribute("typeface")) {
    rawLatin = typeface.value();
    text.Typeface = ResolveNativeTypeface(*rawLatin, colorScheme);
  }
  for (const pugi::xml_attribute& attribute : properties.attributes()) {
    const std::string_view name = attribute.name();
    // pugixml lists namespace declarations as attributes; ApplyAttribute would refuse them as
    // unknown.
    if (name == "xmlns" || name.starts_with("xmlns:")) continue;
    ApplyAttribute(attribute, text);
  }
  for (pugi::xml_node child = ox::FirstElement(properties); child; child = ox::NextElement(child)) {
    if (ox::Is(child, ox::QName{"a:solidFill"})) {
      // Tested before resolving, so a colour is not taken over with part of its transforms
      // ignored.
      if (Resolver::HasUnsupportedTransforms(child))
        Refuse("The chart text colour transforms cannot be projected.");
      const std::optional<core::OfficeColor> color =
          Resolver::ResolveColorElement(Resolver::FindColorElement(child), colorScheme, {}, colorMap);
      if (!color) Refuse("The chart text colour cannot be resolved.");
      text.Color = *color;
    } else if (ox::Is(child, ox::QName{"a:ea"}) || ox::Is(child, ox::QName{"a:cs"})) {
      // Only a typeface stated on this element is compared; an inherited one is left out by
      // passing nothing.
      const std::optional<std::string> resolvedLatin = rawLatin ? text.Typeface : std::nullopt;
      if (!MatchesLatin(child, rawLatin, resolvedLatin, colorScheme))
        Refuse("Different chart text script typefaces cannot be projected by one font family.");
    } else if (!ox::Is(child, ox::QName{"a:latin"})) {
      // Outlines, effects and other fills end up here, because the look has just one plain colour.
      Refuse("The chart text appearance cannot be projected.");
    }
  }
  return text;
}

// Tells whether a body attribute can be ignored without changing the drawing. Names not handled
// here are refused by QualifyTextLayout.
bool OfficeOpenXmlChartTextReader::IsNeutralTextBodyAttribute(std::string_view name, std::string_view value) {
  // Word writes rot="-60000000" on most axis texts: "no rotation set".
  if (name == "rot") return value == "0" || value == "-60000000";
  if (name == "bIns" || name == "lIns" || name == "rIns" || name == "tIns") {
    const std::optional<std::int64_t> inset = WholeNumber(value);
    // Insets are in EMU, 914,400 to the inch, so margins from zero to a tenth of an inch are
    // accepted. They are not passed on.
    return inset && *inset >= 0 && *inset <= 91'440;
  }
  if (name == "vert") return value == "horz";
  if (name == "wrap") return value == "square" || value == "none";
  if (name == "anchor") return value == "ctr";
  // These are accepted with whatever value they have.
  return name == "anchorCtr" || name == "horzOverflow" || name == "vertOverflow" ||
         name == "spcFirstLastPara";
}

// Only checks and throws; it returns nothing and changes nothing. The readers call it before they
// look at levels or runs.
void OfficeOpenXmlChartTextReader::QualifyTextLayout(pugi::xml_node body, bool allowSeveralLines) {
  if (!allowSeveralLines && ox::Is(body, ox::QName{"c:rich"})) {
    // Empty paragraphs count as well, so a title with a trailing empty a:p is multiline. A c:txPr
    // holds defaults and not lines, and is exempt.
    int paragraphs = 0;
    for (pugi::xml_node child = ox::FirstElement(body); child; child = ox::NextElement(child))
      if (ox::Is(child, ox::QName{"a:p"})) ++paragraphs;
    if (paragraphs > 1 || ox::FirstDescendant(body, ox::QName{"a:br"}))
      Refuse("Multiline native chart text cannot be projected.");
  }
  if (const pugi::xml_node bodyProperties = ox::FirstChild(body, ox::QName{"a:bodyPr"})) {
    for (const pugi::xml_attribute& attribute : bodyProperties.attributes()) {
      const std::string_view name = attribute.name();
      if (name == "xmlns" || name.starts_with("xmlns:")) continue;
      if (!IsNeutralTextBodyAttribute(LocalAttributeName(attribute), attribute.value()))
        Refuse("The native chart text body layout cannot be projected.");
    }
    // These two leave the font size alone. a:normAutofit can scale the text and is therefore
    // refused.
    for (pugi::xml_node child = ox::FirstElement(bodyProperties); child; child = ox::NextElement(child))
      if (!ox::Is(child, ox::QName{"a:noAutofit"}) && !ox::Is(child, ox::QName{"a:spAutoFit"}))
        Refuse("The native chart text body layout cannot be projected.");
  }
  // Only the list level and default run properties may appear; alignment, indents or spacing
  // refuse the chart.
  const auto qualifyParagraphProperties = [](pugi::xml_node properties) {
    for (const pugi::xml_attribute& attribute : properties.attributes())
      if (LocalAttributeName(attribute) != "lvl")
        Refuse("The native chart paragraph layout cannot be projected.");
    for (pugi::xml_node child = ox::FirstElement(properties); child; child = ox::NextElement(child))
      if (!ox::Is(child, ox::QName{"a:defRPr"}))
        Refuse("The native chart paragraph layout cannot be projected.");
  };
  ox::WalkDescendants(body, [&](pugi::xml_node node) {
    if (ox::Is(node, ox::QName{"a:pPr"})) qualifyParagraphProperties(node);
    return true;
  });
  // List levels have names such as a:lvl1pPr, which the walk for a:pPr does not match, so they
  // need a pass of their own.
  const pugi::xml_node levels = ox::FirstChild(body, ox::QName{"a:lstStyle"});
  for (pugi::xml_node level = ox::FirstElement(levels); level; level = ox::NextElement(level))
    qualifyParagraphProperties(level);
}

// Keys are local names such as "lvl1pPr"; the values are handles into the document, which has to
// outlive the map.
std::map<std::string, pugi::xml_node> OfficeOpenXmlChartTextReader::ReadListLevels(pugi::xml_node body) {
  std::map<std::string, pugi::xml_node> levels;
  const pugi::xml_node list = ox::FirstChild(body, ox::QName{"a:lstStyle"});
  // emplace keeps the first entry and drops a second of the same name, so its result is checked to
  // avoid picking one silently.
  for (pugi::xml_node level = ox::FirstElement(list); level; level = ox::NextElement(level))
    if (!levels.emplace(std::string(ox::LocalName(level)), level).second)
      Refuse("Duplicate chart text list levels cannot be projected.");
  return levels;
}

NativeText OfficeOpenXmlChartTextReader::ReadTextPropertyDefaults(pugi::xml_node textProperties,
                                                                  pugi::xml_node colorMap,
                                                                  pugi::xml_node colorScheme,
                                                                  const NativeText& inherited) {
  // Without a c:txPr the inherited look passes through unchanged.
  if (!textProperties) return inherited;
  QualifyTextLayout(textProperties, false);
  const auto levels = ReadListLevels(textProperties);
  std::optional<NativeText> last;
  for (pugi::xml_node paragraph = ox::FirstElement(textProperties); paragraph;
       paragraph = ox::NextElement(paragraph)) {
    if (!ox::Is(paragraph, ox::QName{"a:p"})) continue;
    const NativeText paragraphText = ParagraphText(paragraph, levels, colorMap, colorScheme, inherited);
    bool hadRun = false;
    for (pugi::xml_node run = ox::FirstChild(paragraph, ox::QName{"a:r"}); run; run = ox::NextElement(run)) {
      if (!ox::Is(run, ox::QName{"a:r"}) || !HasRunText(run)) continue;
      hadRun = true;
      RequireSame(
          last,
          ApplyNativeText(ox::FirstChild(run, ox::QName{"a:rPr"}), colorMap, colorScheme, paragraphText),
          "Mixed chart text defaults cannot be projected.");
    }
    // A c:txPr paragraph often has no runs, and its look then comes from a:endParaRPr over the
    // paragraph's defaults. It is held to the same comparison, so it must also agree with earlier
    // paragraphs that have runs.
    if (!hadRun)
      RequireSame(last,
                  ApplyNativeText(ox::FirstChild(paragraph, ox::QName{"a:endParaRPr"}), colorMap, colorScheme,
                                  paragraphText),
                  "Mixed chart text defaults cannot be projected.");
  }
  // With no paragraph at all, list levels have no effect and the inherited look is returned.
  return last ? *last : inherited;
}

OfficeOpenXmlChartTextReader::TextContext OfficeOpenXmlChartTextReader::CreateTextContext(
    pugi::xml_node chart, pugi::xml_node colorMap, pugi::xml_node colorScheme) {
  // Chart-wide defaults belong to the enclosing c:chartSpace. Under another parent the node stays
  // empty, and the defaults then have all fields unset.
  const pugi::xml_node chartSpace = ox::ParentElement(chart);
  const pugi::xml_node properties = ox::Is(chartSpace, ox::QName{"c:chartSpace"})
                                        ? ox::FirstChild(chartSpace, ox::QName{"c:txPr"})
                                        : pugi::xml_node();
  return {colorMap, colorScheme, ReadTextPropertyDefaults(properties, colorMap, colorScheme, {})};
}

NativeText OfficeOpenXmlChartTextReader::ReadNativeText(const TextContext& context, pugi::xml_node element,
                                                        bool allowSeveralLines) {
  // A missing element gives an unset look, not the chart defaults, so a chart without a legend
  // stores no legend font.
  if (!element) return {};
  return ReadElementText(context, element, allowSeveralLines);
}

// Compares looks after inheritance, not the XML. With a chart default of 10 pt, an axis that
// states nothing and one with sz="1000" agree. An empty list gives an unset look.
NativeText OfficeOpenXmlChartTextReader::ReadUniformNativeText(const TextContext& context,
                                                               bool allowSeveralLines,
                                                               const std::vector<pugi::xml_node>& elements) {
  std::optional<NativeText> last;
  for (pugi::xml_node element : elements)
    RequireSame(last, ReadElementText(context, element, allowSeveralLines),
                "Independent chart text formatting cannot be projected by the shared text role.");
  return last ? *last : NativeText{};
}

}  // namespace marlune::charts::read
