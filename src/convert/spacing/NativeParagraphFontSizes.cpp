#include "convert/spacing/NativeParagraphFontSizes.h"

#include <algorithm>

#include "convert/NativeUnits.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeParagraphLineSpacing.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/styles/NativeRunTextStyle.h"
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
  if (!halfPoints || *halfPoints <= 0) return std::nullopt;
  return static_cast<double>(*halfPoints) * 0.5;
}

}  // namespace

bool IsNativeParagraphMetricBearingRun(const word::WordParagraph& run, const word::WordParagraph& paragraph,
                                       NativeRunStyleCache* styles) {
  if (NativeRunCarriesPicture(run) || IsNativeHiddenTextRun(run, &paragraph)) return false;
  return !core::text::IsBlank(styles ? styles->Text(run) : run.Text());
}

NativeParagraphFontMetrics ResolveNativeParagraphFontMetrics(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs,
                                                             const NativeDocumentDefaults& defaults,
                                                             const NativeFontMap* fontMap,
                                                             NativeRunStyleCache& styles) {
  const NativeParagraphStyleDefaults& styleDefaults = GetNativeParagraphStyleDefaults(paragraph);
  NativeParagraphFontMetrics metrics;
  metrics.EffectiveFontSize = ResolveNativeParagraphFontSize(paragraph, defaults, styleDefaults);
  std::vector<word::WordParagraph> bearing;
  double layout = 0;
  for (const word::WordParagraph& run : runs) {
    if (!IsNativeParagraphMetricBearingRun(run, paragraph, &styles)) continue;
    bearing.push_back(run);
    const std::optional<double> size = styles.Get(run).FontSize;
    metrics.EffectiveFontSize = std::max(metrics.EffectiveFontSize, size.value_or(0));
    const double layoutSize = size.value_or(defaults.FontSize);
    if (layoutSize > 0) layout = std::max(layout, layoutSize);
  }
  if (runs.empty() && !core::text::IsBlank(paragraph.Text())) {
    const std::optional<double> own =
        ResolveNativeTextRunStyle(paragraph, nullptr, defaults, fontMap).FontSize;
    metrics.EffectiveFontSize = std::max(metrics.EffectiveFontSize, own.value_or(0));
  }
  if (layout <= 0) {
    if (auto mark = MarkFontSize(paragraph)) {
      layout = *mark;
    } else {
      layout = styleDefaults.FontSize.value_or(defaults.FontSize);
    }
  }
  metrics.LayoutFontSize = layout;
  metrics.SingleLineHeight =
      ResolveNativeParagraphSingleLineHeight(paragraph, bearing, fontMap, defaults, styleDefaults);
  return metrics;
}

}  // namespace marlune::convert
