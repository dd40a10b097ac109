/*
 * Works out which font sizes govern a paragraph's lines. One pass over the runs picks those that
 * bear metrics and feeds two maxima, one for the largest size present and one for layout; the same
 * runs then determine the single-line height. Paragraphs without such runs fall back to the mark,
 * the styles and the document default. The shorter overloads build their own style cache and run
 * list and go through the same pass.
 */
#include "convert/spacing/NativeParagraphFontSizes.h"

#include <algorithm>

#include "convert/NativeUnits.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/WhiteSpace.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// The paragraph mark's w:sz (half-points) in points, when positive.
std::optional<double> MarkFontSize(const word::WordParagraph& paragraph) {
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  const auto halfPoints = ParseNativeHalfPoints(ox::Attribute(ox::FirstChild(mark, w::sz), w::val));
  // A zero or negative size counts as no size, so the caller moves on to the styles. A w:sz of 21
  // gives 10.5 points.
  if (!halfPoints || *halfPoints <= 0) return std::nullopt;
  return static_cast<double>(*halfPoints) * 0.5;
}

bool HoldsSeparatorMark(const word::WordParagraph& run) {
  // When the run has a content view, that view's run is searched instead of the underlying one.
  const pugi::xml_node shown = run.ContentViewRun() ? run.ContentViewRun() : run.Run();
  for (pugi::xml_node child : ox::ElementChildren(shown)) {
    if (ox::Is(child, ox::QName{"w:separator"}) || ox::Is(child, ox::QName{"w:continuationSeparator"}))
      return true;
  }
  return false;
}

// The size an empty paragraph's line takes when its mark names none: the
// larger of the table run style's and the style chain's, else the
// document default.
double StyleFontSize(const NativeDocumentDefaults& defaults,
                     const NativeParagraphStyleDefaults& styleDefaults) {
  // Missing sizes count as 0 so that they lose the comparison: 9 from the table and 11 from the
  // style chain give 11, and none from either gives the document default.
  const double table = defaults.TableRunStyle != nullptr ? defaults.TableRunStyle->FontSize.value_or(0) : 0.0;
  const double size = std::max(table, styleDefaults.FontSize.value_or(0));
  return size > 0 ? size : defaults.FontSize;
}

}  // namespace

bool IsNativeParagraphMetricBearingRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                       bool countSeparators, NativeRunStyleCache* styles) {
  // Pictures and hidden runs are ruled out first, so neither their text nor a separator mark in
  // them can count.
  if (NativeRunCarriesPicture(run) || IsNativeHiddenTextRun(run, &paragraph)) return false;
  if (!core::text::IsBlank(styles ? styles->Text(run) : run.Text())) return true;
  return countSeparators && HoldsSeparatorMark(run);
}

NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap,
                                                             NativeRunStyleCache& styles) {
  const NativeParagraphStyleDefaults& styleDefaults = GetNativeParagraphStyleDefaults(paragraph);
  NativeParagraphFontMetrics metrics;
  // This maximum starts at the paragraph's own size, so runs can only raise it, while the layout
  // size starts at 0 and follows the runs alone. Runs of 8 points in an 11-point paragraph give an
  // effective size of 11 and a layout size of 8.
  metrics.EffectiveFontSize = ResolveNativeParagraphFontSize(paragraph, defaults, styleDefaults);
  std::vector<word::WordParagraph> bearing;
  double layout = 0;
  // The note section in the defaults is what marks the paragraph as note content.
  const bool countSeparators = defaults.NoteContentSection != nullptr;
  for (const word::WordParagraph& run : runs) {
    if (!IsNativeParagraphMetricBearingRun(run, paragraph, countSeparators, &styles)) continue;
    bearing.push_back(run);
    const std::optional<double> size = styles.Get(run).FontSize;
    metrics.EffectiveFontSize = std::max(metrics.EffectiveFontSize, size.value_or(0));
    // A run that names no size leaves the effective size as it is but counts with the document
    // default for layout.
    const double layoutSize = size.value_or(defaults.FontSize);
    if (layoutSize > 0) layout = std::max(layout, layoutSize);
  }
  // Covers text that the run list does not show: the paragraph itself is then styled like a run.
  // Only the effective size can grow from it; the layout size still comes from the fallback below.
  if (runs.empty() && !core::text::IsBlank(paragraph.Text())) {
    const std::optional<double> own =
        ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap).FontSize;
    metrics.EffectiveFontSize = std::max(metrics.EffectiveFontSize, own.value_or(0));
  }
  // Still 0 when no run bore metrics. The mark's own size wins over the styles even when it is
  // smaller.
  if (layout <= 0) layout = MarkFontSize(paragraph).value_or(StyleFontSize(defaults, styleDefaults));
  metrics.LayoutFontSize = layout;
  // Takes only the metric-bearing runs, so a picture or a blank run has no say in the ratio.
  metrics.SingleLineHeight =
      ResolveNativeParagraphSingleLineHeight(paragraph, bearing, fontMap, defaults, styleDefaults);
  return metrics;
}

NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap) {
  // This cache lasts for one call, so a caller that already holds one for the paragraph saves work
  // by using the overload above.
  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  return ResolveNativeParagraphFontMetrics(paragraph, GetNativeRuns(paragraph, false), defaults, fontMap,
                                           styles);
}

double ResolveNativeParagraphEffectiveFontSize(const word::WordParagraph& paragraph,
                                               const NativeDocumentDefaults& defaults,
                                               const NativeFontMap* fontMap) {
  // All three metrics are computed to return one; a caller that needs both sizes should resolve
  // the metrics once and read them from there.
  return ResolveNativeParagraphFontMetrics(paragraph, defaults, fontMap).EffectiveFontSize;
}

double ResolveNativeParagraphLayoutFontSize(const word::WordParagraph& paragraph,
                                            const NativeDocumentDefaults& defaults,
                                            const NativeFontMap* fontMap) {
  return ResolveNativeParagraphFontMetrics(paragraph, defaults, fontMap).LayoutFontSize;
}

}  // namespace marlune::convert
