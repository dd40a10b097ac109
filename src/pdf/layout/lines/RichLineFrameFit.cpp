/*
 * Works out how much height lines need inside a frame, which can differ from the height they
 * advance by. ResolveImportedLineFrameFitHeight supplies the value that a placement refresh stores
 * in a line's FitHeight. The other two functions read that stored value, so the refresh has to
 * come first.
 */
#include "pdf/layout/lines/RichLineFrameFit.h"

#include <algorithm>
#include <optional>

#include "pdf/layout/lines/TabStops.h"
#include "pdf/layout/paragraphs/InlineElementFit.h"
#include "pdf/layout/text/FontMetricsForOptions.h"

namespace marlune::pdf {

double ResolveImportedLineFrameFitHeight(const RichLine& line, PdfStandardFont font,
                                         const PdfLineSpacing* lineSpacing, PdfCreateOptions* options,
                                         double size, RichSegmentRunMetrics* shared) {
  double depth = 0;
  bool counted = false;
  std::optional<RichSegmentRunMetrics> own;
  // The local cache is built only when the caller shares none.
  RichSegmentRunMetrics& runMetrics = shared ? *shared : own.emplace(options, lineSpacing, font, size);
  for (const RichSeg& seg : line.Segments) {
    const RichSegFields& f = seg.Fields();
    if (seg.Text().empty() && (seg.LeadingSpace() || f.LeadingIsTab) && !f.InlineElement &&
        !HasPaintedRichTabLeader(seg, options))
      continue;
    if (f.InlineElement && !UsesInlineRunTextMetrics(f.InlineElement.get())) {
      // A picture reaches as far below the baseline as its offset lowers it.
      depth = std::max(depth, -f.InlineElement->BaselineOffset().ToPoints());
      counted = true;
      continue;
    }
    // Text that does not contribute descent leaves counted false, so a line of nothing else falls
    // back to the font's descent below.
    if (!f.ContributesLineBoxDescent) continue;
    depth = std::max(depth, runMetrics.Of(seg).Descent);
    counted = true;
  }
  if (!counted) depth = GetDescenderForOptions(font, options, size);
  // Depth starts at 0, so a raised picture never shortens the line. A baseline offset of 12 with a
  // picture lowered by 3 gives 15.
  return std::max(0.0, line.BaselineOffset + depth);
}

double GetRichLineFrameFitHeight(const RichLine& line, double offset, double lineHeight) {
  if (!line.FitHeight) return lineHeight;
  // The space a line spacing multiple adds below the text may hang past the
  // frame bottom, as in Word: the last line of a frame needs its text only.
  return *line.FitHeight + std::max(0.0, offset);
}

double MeasureRichLinesFrameFitHeight(const std::vector<RichLine>& lines, const std::vector<double>* heights,
                                      const std::vector<double>* offsets, double defaultHeight) {
  auto heightOf = [&](std::size_t i) {
    return heights && i < heights->size() ? (*heights)[i] : defaultHeight;
  };
  double total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) total += heightOf(i);
  // Returning here keeps size() - 1 from wrapping around on an empty list.
  if (lines.empty()) return total;
  const std::size_t last = lines.size() - 1;
  const double lastHeight = heightOf(last);
  const double offset = offsets && last < offsets->size() ? (*offsets)[last] : 0;
  // Three lines of 14 whose last has a FitHeight of 11 and an offset of 1 give 42 - 14 + 12 = 40.
  return total - lastHeight + GetRichLineFrameFitHeight(lines[last], offset, lastHeight);
}

}  // namespace marlune::pdf
