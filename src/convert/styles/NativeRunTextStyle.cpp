/*
 * Merges the formatting layers of a run into one NativeResolvedTextStyle and carries that style
 * into a PDF paragraph's run defaults. ResolveNativeTextRunStyle gathers the layers first, picks
 * most properties through FirstOf, then settles the colours in steps that depend on each other,
 * and merges spacing from the weakest layer up. The paragraph mark's own properties are followed
 * alongside the run's, because the list marker takes its colour and spacing from them.
 * ApplyNativeTextStyle writes a resolved style to the defaults, and ResetNativeTextStyle clears
 * what it wrote.
 */
#include "convert/styles/NativeRunTextStyle.h"

#include "convert/NativeColor.h"
#include "convert/NativeOnOff.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/fonts/NativeFontDecorations.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headers/text/NativeGroupedHeaderFooterTextColor.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/RecordText.h"
#include "core/text/Utf.h"
#include "pdf/model/fonts/PdfStandardFontMemberName.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRunStyleNames.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kBold{"w:b"};
constexpr ox::QName kItalic{"w:i"};
constexpr ox::QName kLanguage{"w:lang"};

// Stands in where a text or marker colour must be definite but no layer or background yields one.
const core::OfficeColor kOpaqueBlack{0, 0, 0, 255};

// Direct formatting, the character style, the paragraph style, the table
// style (in cells), then the document defaults.
template <typename T>
std::optional<T> FirstOf(std::optional<T> direct, const std::optional<T>& character,
                         const std::optional<T>& paragraph, const std::optional<T>& table,
                         const std::optional<T>& document) {
  // A layer counts when it holds a value, even false: a direct w:b that is off beats a bold
  // paragraph style, because an optional holding false still tests true here.
  if (direct) return direct;
  if (character) return character;
  if (paragraph) return paragraph;
  if (table) return table;
  return document;
}

std::optional<bool> OnOff(pugi::xml_node properties, ox::QName kind) {
  return ReadNativeOnOff(ox::FirstChild(properties, kind));
}

std::string ResolveLanguage(pugi::xml_node properties, const NativeDocumentDefaults& defaults) {
  // A blank w:val is treated like a missing one, so the document's language applies, and an empty
  // string when that is missing too.
  if (auto own = ox::Attribute(ox::FirstChild(properties, kLanguage), w::val);
      own && !core::text::IsBlankUtf8(*own)) {
    return std::string(*own);
  }
  return defaults.Language.value_or(std::string());
}

}  // namespace

NativeResolvedTextStyle ResolveNativeTextRunStyle(const word::WordParagraph& run,
                                                  const word::WordParagraph* paragraph,
                                                  const NativeDocumentDefaults& defaults,
                                                  const NativeFontMap* fontMap) {
  // The context supplies the paragraph style, the mark properties and the contents heading level;
  // direct formatting, the character style and the fonts are read from the run itself.
  const word::WordParagraph& context = paragraph != nullptr ? *paragraph : run;
  word::WordDocument& document = run.Document();
  const pugi::xml_node properties = GetNativeRunProperties(run);
  const NativeCharacterStyleDefaults& cs = GetNativeCharacterStyleDefaults(document, properties);
  const NativeParagraphStyleDefaults& ps = GetNativeParagraphStyleDefaults(context);
  const NativeCharacterStyleDefaults& dd = defaults.RunStyle;
  const NativeTableRunStyleDefaults& ts =
      defaults.TableRunStyle != nullptr ? *defaults.TableRunStyle : NativeTableRunStyleDefaults::Empty();
  // The w:rPr inside w:pPr formats the paragraph mark. It reaches only the marker's colour and
  // spacing, never the run's bold, size or text colour.
  const pugi::xml_node markProperties = ox::FirstChild(ox::LeadingChild(context.Paragraph(), w::pPr), w::rPr);
  const NativeCharacterStyleDefaults ms =
      markProperties ? GetNativeCharacterStyleDefaults(context.Document(), markProperties)
                     : NativeCharacterStyleDefaults{};

  NativeResolvedTextStyle style;
  style.Bold = FirstOf(OnOff(properties, kBold), cs.Bold, ps.Bold, ts.Bold, dd.Bold).value_or(false);
  style.Italic =
      FirstOf(OnOff(properties, kItalic), cs.Italic, ps.Italic, ts.Italic, dd.Italic).value_or(false);
  style.UnderlineStyle = FirstOf(MapNativeUnderlineStyle(ox::FirstChild(properties, w::u)), cs.UnderlineStyle,
                                 ps.UnderlineStyle, ts.UnderlineStyle, dd.UnderlineStyle)
                             .value_or(pdf::PdfUnderlineStyle::None);
  style.StrikeStyle = FirstOf(MapNativeStrikeStyle(properties), cs.StrikeStyle, ps.StrikeStyle,
                              ts.StrikeStyle, dd.StrikeStyle)
                          .value_or(pdf::PdfStrikeStyle::None);
  style.AllCaps =
      FirstOf(OnOff(properties, w::caps), cs.AllCaps, ps.AllCaps, ts.AllCaps, dd.AllCaps).value_or(false);
  style.SmallCaps =
      FirstOf(OnOff(properties, w::smallCaps), cs.SmallCaps, ps.SmallCaps, ts.SmallCaps, dd.SmallCaps)
          .value_or(false);
  std::optional<std::string> ownBaseline;
  // A w:vertAlign without w:val leaves this empty, so the styles below still decide.
  if (auto value = ox::Attribute(ox::FirstChild(properties, w::vertAlign), w::val))
    ownBaseline = std::string(*value);
  const std::optional<std::string> baseline =
      FirstOf(ownBaseline, cs.Baseline, ps.Baseline, ts.Baseline, dd.Baseline);
  // Presence is passed separately from the text, which keeps a missing baseline distinct from an
  // empty value.
  style.Baseline = MapNativeTextBaseline(baseline.has_value(), baseline.value_or(std::string()));

  // Document defaults are left out here because the complex script step below receives them
  // itself. With 14 in the character style and 11 in the paragraph style the size is 14; a direct
  // 9 makes it 9, while a direct 0 is ignored and 14 stays.
  std::optional<double> size = cs.FontSize ? cs.FontSize : ps.FontSize ? ps.FontSize : ts.FontSize;
  if (auto own = run.NativeFontSizePoints(); own && *own > 0) size = own;
  style.FontSize = ResolveNativeComplexScriptFontSize(properties, size, cs, ps, &ts.ComplexScript, defaults);

  style.Font = ResolveNativeTextRunFont(run, fontMap, cs, ps, defaults);
  style.FontFamily = ResolveNativeTextRunFontFamily(run, fontMap, cs, ps, defaults);

  std::optional<core::OfficeColor> color;
  const bool explicitColor = TryGetNativeRunColor(properties, document, color);
  // Inheritance is skipped even when the run's w:color gave no concrete colour. With "auto" on the
  // run and red in the paragraph style, the colour stays empty here and an automatic one is chosen
  // further down.
  if (!explicitColor) {
    color = ResolveNativeInheritedRunColor(cs.ColorHex, ps.ColorHex, ts.Color, ts.ColorHex, defaults);
  }
  // The run or its character style named the colour, perhaps "auto",
  // which stops the inheritance from the paragraph style.
  const bool namedColor = explicitColor || cs.ColorHex;
  // The paragraph mark's colour is the colour of what the mark draws, the
  // list marker, never of the paragraph's text.
  std::optional<core::OfficeColor> markColor;
  bool namedMarkColor = TryGetNativeRunColor(markProperties, context.Document(), markColor);
  // The mark's character style is consulted only when the mark has no w:color of its own. A colour
  // it names counts as named even if it parses to none, which keeps the marker from taking the
  // run's colour.
  if (!namedMarkColor && ms.ColorHex) {
    markColor = ParseNativeColor(*ms.ColorHex);
    namedMarkColor = true;
  }
  const word::WordRunFormatting::RunPaintSources paint = word::WordRunFormatting::ResolveRunPaintSources(run);
  style.BackgroundColor = ParseNativeColor(word::WordRunFormatting::GetHighlightColorHex(paint.Highlight));
  // Shading is used only when the highlight yields no colour, so a highlighted run in a shaded
  // area keeps its highlight.
  if (!style.BackgroundColor) {
    style.BackgroundColor =
        ParseNativeColor(word::WordRunFormatting::ResolveShadingFillColorHex(paint.Shading, run.Document()));
  }
  // The automatic colour is looked up only if something below may need it. A red run with an
  // unnamed mark colour skips it, since text and marker are both red; the same run with an "auto"
  // mark needs it for the marker.
  const std::optional<core::OfficeColor> automatic =
      color && (markColor || !namedMarkColor) ? std::nullopt : ResolveNativeAutomaticTextColor(run);
  // A named mark colour never falls back to the run's colour: with a red run and an "auto" mark,
  // the marker gets the automatic colour, or black if there is none.
  if (namedMarkColor) {
    style.MarkerColor = markColor ? markColor : automatic ? automatic : kOpaqueBlack;
  } else {
    style.MarkerColor = color ? color : automatic;
  }
  if (color) {
    style.Color = color;
  } else if (style.BackgroundColor) {
    style.Color = ResolveNativeAutomaticTextColor(*style.BackgroundColor);
  } else {
    style.Color = automatic;
  }
  // Text and marker of a contents heading get black in place of no colour, so they don't take the
  // paragraph's default colour.
  if (GetNativeTableOfContentsHeadingLevel(context) > 0) {
    if (!style.Color) style.Color = kOpaqueBlack;
    if (!style.MarkerColor) style.MarkerColor = kOpaqueBlack;
  }
  // A colour named "auto" there is the automatic colour, not the
  // paragraph's default colour that a run without a colour of its own takes.
  if (namedColor && !style.Color) style.Color = kOpaqueBlack;
  // Facades without a run element are looked up by their paragraph instead.
  const pugi::xml_node element = run.Run() ? run.Run() : run.Paragraph();
  // This comes after all fallbacks, so the header and footer rule receives the final colours,
  // including a black filled in above.
  style.Color = ResolveNativeGroupedHeaderFooterTextColor(element, style.Color);
  style.MarkerColor = ResolveNativeGroupedHeaderFooterTextColor(element, style.MarkerColor);

  // Unlike FontSize, this always gets a value. With no resolved size and a font map default of 12
  // it is 12, while FontSize stays empty and ApplyNativeTextStyle sets no size.
  if (style.FontSize) {
    style.EffectiveFontSize = *style.FontSize;
  } else if (auto mapSize = fontMap != nullptr ? fontMap->DefaultFontSize() : std::nullopt) {
    style.EffectiveFontSize = *mapSize;
  } else {
    style.EffectiveFontSize = defaults.FontSize;
  }

  // The table style's spacing stands below the paragraph's and the run's.
  style.TextSpacing = defaults.TextSpacing.Merge(ts.TextSpacing)
                          .Merge(ps.TextSpacing)
                          .Merge(cs.TextSpacing)
                          .Merge(properties)
                          .Resolve(defaults.OpenTypeFeaturesEnabled);
  // The layers match those above except the last two, where the mark's character style and direct
  // properties replace the run's. Letter spacing set on the run therefore doesn't spread to the
  // marker.
  style.ListMarkerTextSpacing = defaults.TextSpacing.Merge(ts.TextSpacing)
                                    .Merge(ps.TextSpacing)
                                    .Merge(ms.TextSpacing)
                                    .Merge(markProperties)
                                    .Resolve(defaults.OpenTypeFeaturesEnabled);
  style.Language = ResolveLanguage(properties, defaults);
  return style;
}

// Scaling, spacing, features, decoration and baseline are written every time, but a size, font or
// colour the style lacks leaves the target's current value in place. ResetNativeTextStyle is what
// clears such a leftover.
void ApplyNativeTextStyle(pdf::PdfParagraph& paragraph, const NativeResolvedTextStyle& style) {
  pdf::PdfTextRunDefaults& target = paragraph.Defaults();
  target.SetHorizontalTextScaling(style.TextSpacing.WidthPercentage.value_or(100));
  // Points are converted to EMU, 12700 to the point: a spacing of 0.5 becomes 6350, and a missing
  // one becomes 0.
  target.SetCharacterSpacing(core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint),
                                                       style.TextSpacing.CharacterSpacing.value_or(0)));
  // The effective size is passed because FontSize may be empty.
  target.SetFeatureSettings(style.TextSpacing.ResolveFeatureSettings(style.EffectiveFontSize));
  target.SetBold(style.Bold);
  target.SetItalic(style.Italic);
  target.SetUnderlineStyle(style.UnderlineStyle);
  target.SetStrikeStyle(style.StrikeStyle);
  target.SetBaseline(style.Baseline);
  if (style.FontSize) {
    target.SetFontSize(
        core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), *style.FontSize));
  }
  // A family name and a standard font exclude each other, and the family wins when both are
  // resolved. Setting one clears the other, so that a choice left by an earlier run doesn't remain
  // beside it.
  if (style.FontFamily && !core::text::IsBlankUtf8(*style.FontFamily)) {
    target.SetFontFamily(core::text::Utf8ToUtf16(*style.FontFamily));
    target.SetStandardFont(std::nullopt);
  } else if (style.Font) {
    target.SetStandardFont(style.Font);
    target.SetFontFamily(std::nullopt);
  }
  if (style.Color) target.SetColor(style.Color);
  if (style.BackgroundColor) target.SetBackgroundColor(style.BackgroundColor);
}

// Covers each setting ApplyNativeTextStyle can change, without conditions. A setting added there
// needs its plain value here too, or it would carry over to later runs.
void ResetNativeTextStyle(pdf::PdfParagraph& paragraph) {
  pdf::PdfTextRunDefaults& target = paragraph.Defaults();
  target.SetHorizontalTextScaling(100);
  target.SetCharacterSpacing(core::OfficeLength());
  target.SetFeatureSettings(core::text::OfficeTextFeatureSettings::Default());
  target.SetBold(false);
  target.SetItalic(false);
  target.SetUnderlineStyle(pdf::PdfUnderlineStyle::None);
  target.SetStrikeStyle(pdf::PdfStrikeStyle::None);
  target.SetBaseline(pdf::PdfTextBaseline::Normal);
  // The paragraph's own default colour, which runs without a colour take.
  target.SetColor(paragraph.Color());
  target.SetFontSize(std::nullopt);
  target.SetStandardFont(std::nullopt);
  target.SetFontFamily(std::nullopt);
  target.SetBackgroundColor(std::nullopt);
}

bool TryGetNativeRunColor(pugi::xml_node runProperties, word::WordDocument& document,
                          std::optional<core::OfficeColor>& color) {
  // Clearing first means the caller's earlier colour never survives. False comes with no colour;
  // true comes with a colour, or with none when the element's value doesn't parse to one.
  color.reset();
  const pugi::xml_node element = ox::FirstChild(runProperties, w::color);
  if (!element) return false;
  const std::optional<std::string> hex = word::WordRunFormatting::ResolveColorHex(element, document);
  // The view points into hex, which outlives this call.
  color = ParseNativeColor(hex ? std::optional<std::string_view>(*hex) : std::nullopt);
  return true;
}

// The entries are listed by hand in the order of Members(), so a new member has to be added in
// both places.
std::string NativeResolvedTextStyle::ToString() const {
  std::optional<std::string> font;
  if (Font) font = pdf::PdfStandardFontMemberName(*Font);
  // A missing colour stays an empty optional instead of becoming text, so the record writer treats
  // it like the other unset members.
  const auto color = [](const std::optional<core::OfficeColor>& value) {
    return value ? std::optional(value->ToString()) : std::nullopt;
  };
  return core::text::RecordText("NativeResolvedTextStyle")
      .Add("Bold", Bold)
      .Add("UnderlineStyle", pdf::PdfUnderlineStyleName(UnderlineStyle))
      .Add("Italic", Italic)
      .Add("StrikeStyle", pdf::PdfStrikeStyleName(StrikeStyle))
      .Add("AllCaps", AllCaps)
      .Add("Baseline", pdf::PdfTextBaselineName(Baseline))
      .Add("FontSize", FontSize)
      .Add("Font", font)
      .Add("FontFamily", FontFamily)
      .Add("Color", color(Color))
      .Add("BackgroundColor", color(BackgroundColor))
      .Add("SmallCaps", SmallCaps)
      .Add("TextSpacing", TextSpacing.ToString())
      .Add("ListMarkerTextSpacing", ListMarkerTextSpacing.ToString())
      .Add("MarkerColor", color(MarkerColor))
      .Add("EffectiveFontSize", EffectiveFontSize)
      .Add("Language", Language)
      .Finish();
}

}  // namespace marlune::convert
