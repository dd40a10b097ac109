#pragma once

#include <vector>

#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::pdf {

// Where a paragraph's text goes inside a frame (points).
struct ParagraphTextFrame {
  double TextLeft = 0;
  double TextWidth = 0;
  double FirstLineLeft = 0;
  double FirstLineWidth = 0;
};

// The answers every layout path asks of a paragraph style, with the
// defaults that make a paragraph look alike wherever it is laid out. A null
// style is the default paragraph. Lengths are points.
double GetParagraphLeading(const PdfParagraphStyle* style, double fontSize);
double GetParagraphSpacingBefore(const PdfParagraphStyle* style);
// Without an explicit value 0.3 × the size given; the flow passes the leading.
double GetParagraphSpacingAfter(const PdfParagraphStyle* style, double size);
double GetParagraphTabStopWidth(const PdfParagraphStyle* style);
// A right-to-left paragraph's first line keeps the text's left edge.
ParagraphTextFrame GetParagraphTextFrame(const PdfParagraphStyle* style, double availableWidth, double x);
int ResolveMinimumOrphanLines(const PdfParagraphStyle& style);
int ResolveMinimumWidowLines(const PdfParagraphStyle& style);

// Adjusts a split at a frame bottom: the first `fittingLines` lines from
// firstLineIndex fit. May give lines back to the next frame (lowering
// usedHeight by their heights); true when the
// paragraph should move on as a whole. lineHeights holds every line of the
// paragraph.
bool TryApplyWidowControl(const PdfParagraphStyle* style, int totalLines, bool mayDefer,
                          const std::vector<double>& lineHeights, double& usedHeight, int& fittingLines,
                          int firstLineIndex);

}  // namespace marlune::pdf
