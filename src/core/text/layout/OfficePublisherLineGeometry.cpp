/*
 * Works out new heights and baselines for a rich text block that is already laid out, using font
 * metrics from a callback. For each line, ApplyPublisherLineGeometry calls
 * ResolvePublisherLineGeometry, which merges the metrics of the segments in a LineMetricsUnion and
 * derives the height from the paragraph's line spacing. Segments and offsets are carried over from
 * the source lines, so the line breaks stay as they were. The block's line height and total height
 * are then rebuilt from the new lines.
 */
#include <algorithm>
#include <cmath>

#include "core/text/layout/OfficeDrawingTextLayout.h"

namespace marlune::core::text {

namespace {

// Shares of the font size that stand in for a font without metrics; they add up to 1, so its
// content is as high as its effective size.
constexpr double kAscent = 0.84;
constexpr double kDescent = 0.16;
constexpr double kScriptScale = 0.65;
constexpr double kDefaultLineSpacing = 1.2;
// Baselines of lines with an absolute height snap to this grid.
constexpr double kBaselineGrid = 0.12;

using Layout = OfficeDrawingTextLayout;

// The maxima of the line metrics of a line's fonts, script shifts applied.
class LineMetricsUnion {
 public:
  void Include(std::u16string_view text, std::u16string_view family, OfficeTextBaseline baseline,
               std::int32_t style, double size, const Layout::Metrics::PublisherFontFunction& publisherFont) {
    // The metrics use the reduced size but the shift uses the full one. A superscript at size 20
    // is measured at 13 and shifted by -6, so its fallback ascent of 10.92 becomes 16.92 and its
    // descent of 2.08 becomes -3.92.
    const double eff = baseline == OfficeTextBaseline::Normal ? size : size * kScriptScale;
    std::optional<OfficePublisherFontMetrics::LineMetrics> metrics = publisherFont(text, eff, family, style);
    // Set only by real metrics; the fallback values take part in the maxima but do not count as
    // metrics.
    if (metrics) hasMetrics_ = true;
    const OfficePublisherFontMetrics::LineMetrics value =
        metrics.value_or(OfficePublisherFontMetrics::LineMetrics{kAscent * eff, kDescent * eff, kAscent * eff,
                                                                 kAscent * eff, kDescent * eff});
    const double shift = baseline == OfficeTextBaseline::Superscript ? -0.3 * size
                         : baseline == OfficeTextBaseline::Subscript ? 0.15 * size
                                                                     : 0;
    // The first values are stored as they are, because a shifted one can be negative and a maximum
    // against 0 would lose it.
    if (!any_) {
      maximum_ = {value.Ascent - shift, value.Descent + shift, value.BaselineOffset - shift,
                  value.GridAscent - shift, value.GridDescent + shift};
      any_ = true;
      return;
    }
    maximum_.Ascent = std::max(maximum_.Ascent, value.Ascent - shift);
    maximum_.Descent = std::max(maximum_.Descent, value.Descent + shift);
    maximum_.BaselineOffset = std::max(maximum_.BaselineOffset, value.BaselineOffset - shift);
    maximum_.GridAscent = std::max(maximum_.GridAscent, value.GridAscent - shift);
    maximum_.GridDescent = std::max(maximum_.GridDescent, value.GridDescent + shift);
  }

  bool HasMetrics() const noexcept { return hasMetrics_; }
  const OfficePublisherFontMetrics::LineMetrics& Value() const noexcept { return maximum_; }

 private:
  OfficePublisherFontMetrics::LineMetrics maximum_;
  bool any_ = false;
  bool hasMetrics_ = false;
};

}  // namespace

OfficeRichTextBlockLayout Layout::ApplyPublisherLineGeometry(
    const OfficeRichTextBlockLayout& layout, const std::vector<OfficeRichTextRun>& runs,
    const std::optional<ParagraphLabelLayout>& label, double scale,
    const Metrics::PublisherFontFunction& publisherFont, const OfficeRichTextParagraph& paragraph) {
  OfficeRichTextBlockLayout result = layout;
  result.Lines.clear();
  result.Lines.reserve(layout.Lines.size());
  // The tallest line sets the block's line height, which is at least 1.
  double lineHeight = 1;
  double total = 0;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const OfficeRichTextLine& line = layout.Lines[i];
    // Also true for a line without segments. The label is not looked at, so an empty first line
    // with a label still takes in the metrics of the runs.
    const bool emptyLine =
        std::all_of(line.Segments().begin(), line.Segments().end(),
                    [](const OfficeRichTextSegment& segment) { return segment.Text().empty(); });
    OfficeRichTextLine probe = line;
    // The label's fonts may raise the first line, so its segments join a copy used only for
    // measuring.
    if (i == 0 && label) {
      std::vector<OfficeRichTextSegment> segments = line.Segments();
      segments.insert(segments.end(), label->Line.Segments().begin(), label->Line.Segments().end());
      probe =
          line.WithPlacement(std::make_shared<const std::vector<OfficeRichTextSegment>>(std::move(segments)),
                             line.Height(), line.Offset());
    }
    const OfficeRichTextLine geometry =
        ResolvePublisherLineGeometry(probe, runs, scale, emptyLine, publisherFont, paragraph);
    // Back to the source line's own segments, which keeps the label out of the result.
    OfficeRichTextLine placed =
        geometry.WithPlacement(line.SharedSegments(), geometry.Height(), line.Offset());
    placed.RenderTokens = line.RenderTokens;
    placed.TabPlacements = line.TabPlacements;
    placed.FittedExtent = line.FittedExtent;
    lineHeight = std::max(lineHeight, placed.Height());
    total += placed.Height();
    result.Lines.push_back(std::move(placed));
  }
  if (!result.Lines.empty()) {
    const OfficeRichTextLine& last = result.Lines.back();
    total -= last.Height() - last.ContentHeight.value_or(last.Height());
  }
  result.LineHeight = lineHeight;
  result.Height = total;
  return result;
}

OfficeRichTextLine Layout::ResolvePublisherLineGeometry(const OfficeRichTextLine& line,
                                                        const std::vector<OfficeRichTextRun>& runs,
                                                        double scale, bool emptyLine,
                                                        const Metrics::PublisherFontFunction& publisherFont,
                                                        const OfficeRichTextParagraph& paragraph) {
  LineMetricsUnion metrics;
  for (const OfficeRichTextSegment& segment : line.Segments()) {
    if (segment.Text().empty()) continue;
    metrics.Include(segment.Text(), segment.FontFamily(), segment.Baseline(), segment.FontStyle(),
                    segment.FontSize(), publisherFont);
  }
  // An empty line has no text to measure, so the fonts of the runs decide its height.
  if (emptyLine) {
    for (const OfficeRichTextRun& run : runs) {
      metrics.Include(u"", run.FontFamily(), run.Baseline(), run.FontStyle(), run.FontSize(), publisherFont);
    }
  }
  // With no real metrics at all, the line keeps the geometry it came with.
  if (!metrics.HasMetrics()) return line;
  const OfficePublisherFontMetrics::LineMetrics& value = metrics.Value();
  const double content = value.Ascent + value.Descent;
  double height = 0;
  double contentHeight = 0;
  double baselineOffset = value.BaselineOffset;
  if (!paragraph.LineHeight()) {
    // The factor stretches the line, while contentHeight stays unstretched for the block total.
    height = paragraph.LineHeightFactor().value_or(kDefaultLineSpacing) * content;
    contentHeight = content;
  } else {
    height = *paragraph.LineHeight() * scale;
    contentHeight = height;
    const double grid = value.GridAscent + value.GridDescent;
    if (grid > 0) {
      // A line at least as high as the grid puts its extra space above the text; a lower one
      // divides its height in the grid's proportions. With grid ascent 16 and descent 4, height 24
      // gives a baseline of 20 and height 10 gives 8. At scale 1 these snap to 20.04 and 8.04.
      const double baseline = height >= grid ? height - value.GridDescent : height * value.GridAscent / grid;
      const double unit = kBaselineGrid * scale;
      baselineOffset = std::round(baseline / unit) * unit;
    }
  }
  OfficeRichTextLine result = line.WithPlacement(line.SharedSegments(), height, line.Offset());
  result.ContentHeight = contentHeight;
  result.BaselineOffset = baselineOffset;
  return result;
}

}  // namespace marlune::core::text
