/*
 * Works out, in points, where a list paragraph's marker and body stand. The indents are resolved
 * from direct formatting, the paragraph style and the numbering level, then written to the PDF
 * paragraph style together with its tab stops. The marker column is computed from that same style,
 * so the indents have to be applied before the column width is asked for. After a tab suffix a tab
 * search finds the body position, while a space suffix becomes a small text run of its own,
 * measured or estimated with the marker helpers. No state is kept between calls.
 */
#include "convert/lists/NativeListIndents.h"

#include <algorithm>
#include <cmath>

#include "convert/NativeUnits.h"
#include "convert/document/NativeLayoutSwitches.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/Utf.h"
#include "word/lists/WordListScopes.h"
#include "word/package/WordDocument.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// Slack for positions that come out of floating-point sums: an indent stop up to 0.01 pt short of
// the marker end still serves, and a tab stop no more than 0.01 pt past it counts as already
// reached.
constexpr double kTabTolerance = 0.01;
constexpr double kDefaultTabWidth = 36;
// Levels count from 0, so level 0 without an indent gets 720 twips (36 pt) and level 2 gets 2160
// twips (108 pt).
constexpr std::int32_t kLevelIndentTwips = 720;
constexpr std::int32_t kLevelHangingTwips = 360;
constexpr std::string_view kSuffixFont = "Arial";

double Points(const core::OfficeLength& length) {
  return length.ToPoints();
}

// A twip is a twentieth of a point, so a position of 1440 gives 72. A position that does not parse
// gives 0, which the tab search passes over for a marker ending at or right of 0.
double TabPosition(const word::WordTabStop& stop) {
  const auto twips = ParseNativeTwips(ox::Attribute(stop.Element(), ox::names::w::pos));
  return twips ? static_cast<double>(*twips) / 20.0 : 0;
}

}  // namespace

// A blank style id counts as no style, and the comparison is exact, so an id that differs from
// "ListParagraph" in case alone counts as another style.
bool ShouldApplyNativeListParagraphStyleIndent(const word::WordParagraph& paragraph) {
  const std::optional<std::string> style = paragraph.StyleId();
  return style && !core::text::IsBlankUtf8(*style) && *style != "ListParagraph";
}

// Left and hanging are resolved separately, each taking the direct value, then a counting style's,
// then the level's, so one paragraph may mix sources. A level 1 paragraph without any indents gets
// (1 + 1) * 720 = 1440 twips, Left 72, and a hanging of 360 twips, FirstLine -18, which starts its
// marker at 54.
std::optional<NativeListIndents> ResolveNativeListIndents(const word::WordParagraph& paragraph,
                                                          double negativeLevelLeft) {
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (!info) return std::nullopt;
  const std::int64_t leftTwips = info->LeftIndent.value_or((info->Level + 1) * kLevelIndentTwips);
  const std::int64_t hangingTwips = info->HangingIndent.value_or(kLevelHangingTwips);
  // A negative left indent is replaced by the caller's value, while a negative hanging indent
  // counts as no hanging at all.
  const double levelLeft = leftTwips < 0 ? negativeLevelLeft : static_cast<double>(leftTwips) / 20.0;
  const double levelHanging = hangingTwips < 0 ? 0 : static_cast<double>(hangingTwips) / 20.0;
  const bool styleCounts = ShouldApplyNativeListParagraphStyleIndent(paragraph);
  const NativeParagraphStyleDefaults& sd = GetNativeParagraphStyleDefaults(paragraph);

  NativeListIndents indents{levelLeft, 0};
  if (const auto direct = paragraph.IndentationBefore()) {
    indents.Left = Points(*direct);
  } else if (styleCounts && sd.LeftIndent) {
    indents.Left = *sd.LeftIndent;
  }
  const std::optional<core::OfficeLength> directHanging = paragraph.IndentationHanging();
  double hanging = levelHanging;
  if (directHanging) {
    // Hanging is held as a positive distance here. A style expresses it as a negative first-line
    // indent, so the branch below flips the sign: -18 becomes 18.
    hanging = Points(*directHanging);
  } else if (styleCounts && sd.FirstLineIndent && *sd.FirstLineIndent < 0) {
    hanging = -*sd.FirstLineIndent;
  }
  indents.FirstLine = -hanging;
  // A direct hanging indent outranks any first-line indent. Without one, a direct first-line
  // indent or a counting style's replaces the hanging entirely; a positive style value such as 12,
  // which the hanging branch above skips, takes effect here.
  if (!directHanging) {
    if (const auto direct = paragraph.IndentationFirstLine()) {
      indents.FirstLine = Points(*direct);
    } else if (styleCounts && sd.FirstLineIndent) {
      indents.FirstLine = *sd.FirstLineIndent;
    }
  }
  return indents;
}

void ApplyNativeInlineListIndent(const word::WordParagraph& paragraph, pdf::PdfParagraphStyle& style) {
  const std::optional<NativeListIndents> indents = ResolveNativeListIndents(paragraph, 0);
  if (!indents) return;
  style.SetLeftIndent(ConvertNativePointsToLength(indents->Left));
  style.SetFirstLineIndent(ConvertNativePointsToLength(indents->FirstLine));
  // The tab stops are resolved from the two indents just set, so they have to come after both
  // setters; earlier they would be based on the style's previous indents.
  style.TabStops() =
      ResolveNativeParagraphTabStops(paragraph, Points(style.FirstLineIndent()), Points(style.LeftIndent()));
}

void ApplyNativeMarkerlessListIndent(const word::WordParagraph& paragraph, pdf::PdfParagraphStyle& style) {
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (info && !info->HasMarker) ApplyNativeInlineListIndent(paragraph, style);
}

// Both conditions must hold: under the modern layout the compatibility setting is not even read
// and the indent keeps serving as a stop.
bool IgnoresNativeNumberingIndentStop(const word::WordParagraph& paragraph) {
  word::WordDocument& document = paragraph.Document();
  return !UsesModernNativeWordLayout(document) &&
         document.CompatibilitySettings().DoNotUseIndentAsNumberingTabStop();
}

// With an indent stop of 36 and a marker ending at 26, a tab stop at 30 puts the body at 30, one
// at 50 gives way to the indent at 36, and no tab stop also gives 36. A marker ending at 40 has
// passed the indent, so a tab stop at 50 is taken as it is, and without one the default tabs of 36
// give 72.
double ResolveNativeListTabBodyPosition(const word::WordParagraph& paragraph, double markerEnd,
                                        double indentStop, const NativeDocumentDefaults& defaults) {
  const bool useIndent =
      !IgnoresNativeNumberingIndentStop(paragraph) && markerEnd <= indentStop + kTabTolerance;
  // The renderable stops come ordered by position.
  for (const word::WordTabStop& stop : GetNativeRenderableTabStops(paragraph)) {
    const double position = TabPosition(stop);
    if (position > markerEnd + kTabTolerance) return useIndent ? std::min(position, indentStop) : position;
  }
  if (useIndent) return indentStop;
  // A missing, zero or negative default width falls back to 36 pt, which also keeps the division
  // below from dividing by zero.
  const double width = defaults.DefaultTabStopWidth && *defaults.DefaultTabStopWidth > 0
                           ? *defaults.DefaultTabStopWidth
                           : kDefaultTabWidth;
  // Adding 1 after the floor moves strictly past the marker end: a marker ending exactly at 36
  // goes on to 72 rather than staying where it is.
  return (std::floor(markerEnd / width) + 1) * width;
}

double ResolveNativeInlineListMarkerColumnWidth(const word::WordParagraph& paragraph,
                                                const NativeListMarkerMetrics* marker,
                                                const NativeDocumentDefaults& defaults,
                                                const pdf::PdfParagraphStyle& style) {
  // A hanging first line has a negative indent, so -18 gives a column of 18; a positive first-line
  // indent gives 0.
  const double fallback = std::max(0.0, -Points(style.FirstLineIndent()));
  if (marker == nullptr || marker->Info.Suffix == word::WordListLevelSuffix::Space ||
      marker->Info.Suffix == word::WordListLevelSuffix::Nothing)
    return fallback;
  const double left = Points(style.LeftIndent());
  // The first-line indent is relative to the left indent. With 36 and -18 the marker starts at 18,
  // and if it is 8 wide and no tab stop intervenes, the body lands at 36 and the column is 18
  // wide.
  const double markerStart = left + Points(style.FirstLineIndent());
  const double body =
      ResolveNativeListTabBodyPosition(paragraph, markerStart + marker->Width(defaults), left, defaults);
  return std::max(0.0, body - markerStart);
}

// The size comes from the level's marker, then the text style, then the document default. The size
// and spacing arguments are pure outputs: whatever the caller passes in is overwritten.
pdf::PdfTextRunPtr CreateNativeListSpaceSuffixTextRun(const word::WordParagraph& paragraph,
                                                      const NativeFontMap* fontMap,
                                                      const NativeDocumentDefaults& defaults,
                                                      double& fontSize, NativeTextSpacing& spacing) {
  const NativeResolvedTextStyle textStyle = ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap);
  const std::optional<word::ListInfo> info = word::WordDocumentTraversal::GetListInfo(paragraph);
  if (info && info->MarkerFontSize) {
    fontSize = *info->MarkerFontSize;
  } else {
    fontSize = textStyle.FontSize.value_or(defaults.FontSize);
  }
  spacing = info ? ResolveNativeListMarkerTextSpacing(textStyle.ListMarkerTextSpacing, *info)
                 : textStyle.ListMarkerTextSpacing;
  pdf::PdfTextRunParameters parameters;
  parameters.text = u" ";
  parameters.standardFont =
      TryResolveNativeMappedFont(kSuffixFont, fontMap).value_or(pdf::PdfStandardFont::Helvetica);
  // The family is set only when the font map has one registered for the suffix font; otherwise the
  // run relies on the standard font chosen above.
  if (fontMap != nullptr) {
    if (const auto family = fontMap->TryGetNamedFontFamily(kSuffixFont))
      parameters.fontFamily = core::text::Utf8ToUtf16(*family);
  }
  parameters.fontSize = ConvertNativePointsToLength(fontSize);
  return spacing.ApplyTo(pdf::PdfTextRun::Create(parameters)->WithLineBoxFlags(false, false), fontSize);
}

double ResolveNativeListSpaceSuffixWidth(const word::WordParagraph& paragraph, const NativeFontMap* fontMap,
                                         const NativeDocumentDefaults& defaults) {
  double size = 0;
  NativeTextSpacing spacing;
  // The run is created before any width is known because the call also fills size and spacing,
  // which the estimate below depends on.
  const pdf::PdfTextRunPtr run =
      CreateNativeListSpaceSuffixTextRun(paragraph, fontMap, defaults, size, spacing);
  double width = 0;
  if (const auto measured = MeasureNativeListMarker(run, fontMap)) {
    width = *measured;
  } else {
    // At 10 pt with plain spacing the estimate is 0.28 * 10 = 2.8 pt.
    width = EstimateNativeListMarkerWidth(u" ", size, spacing);
  }
  // Negative character spacing can push the estimate below zero. The comparison is written so that
  // a NaN width also ends up as 0.
  return width > 0 ? width : 0.0;
}

}  // namespace marlune::convert
