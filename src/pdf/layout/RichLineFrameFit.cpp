/*
 * Works out the height a line needs in its frame, either from its baseline offset and deepest
 * descent or from the fit height stored on the line.
 */
#include "pdf/layout/RichLineFrameFit.h"

#include <algorithm>

#include "pdf/layout/FontMetricsForOptions.h"
#include "pdf/layout/TabStops.h"

namespace marlune::pdf {

double ResolveImportedLineFrameFitHeight(const RichLine& line, PdfStandardFont font,
                                         const PdfLineSpacing* lineSpacing, PdfCreateOptions* options,
                                         double size) {
  double depth = 0;
  bool counted = false;
  for (const RichSeg& seg : line.Segments) {
    const RichSegFields& f = seg.Fields();
    // Leading whitespace with no text adds no depth unless a tab leader is painted there.
    if (seg.Text().empty() && (seg.LeadingSpace() || f.LeadingIsTab) &&
        !HasPaintedRichTabLeader(seg, options))
      continue;
    if (!f.ContributesLineBoxDescent) continue;
    const RichVerticalMetrics metrics = GetRichRunLineMetrics(
        f.Font, f.Baseline, f.NamedFont ? &*f.NamedFont : nullptr, f.FontSize, options, lineSpacing);
    depth = std::max(depth, metrics.Descent);
    counted = true;
  }
  // With no segment counted, the given font's descender stands in.
  if (!counted) depth = GetDescenderForOptions(font, options, size);
  return std::max(0.0, line.BaselineOffset + depth);
}

double GetRichLineFrameFitHeight(const RichLine& line, double offset, double lineHeight) {
  if (!line.FitHeight) return lineHeight;
  // A negative offset counts as 0. With a line height of 12 and a fit height of 14, an offset of
  // -2 gives 14 and one of 3 gives 17.
  return std::max(lineHeight, *line.FitHeight + std::max(0.0, offset));
}

}  // namespace marlune::pdf
