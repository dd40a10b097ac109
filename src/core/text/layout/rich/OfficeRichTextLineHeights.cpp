/*
 * Works out line heights and block measurements for rich text. A line's segments give extents
 * around the baseline, the extents and line spacing give its height, and ApplyRichTextLineHeights
 * stores that in lines that have none yet. The block's total height and tallest line are then read
 * from the stored heights, with a caller's default standing in for a height of 0.
 */
#include <algorithm>
#include <cmath>

#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::text {

namespace {

// Fractions of the effective font size; they sum to 1, so one unshifted segment is exactly its
// effective size high.
constexpr double kAscent = 0.84;
constexpr double kDescent = 0.16;
constexpr double kSuperscriptRise = 0.3;
constexpr double kSubscriptDrop = 0.15;

}  // namespace

double OfficeTextLayoutEngine::ResolveMaxRichTextFontSize(
    const std::vector<OfficeRichTextRun>& runs) noexcept {
  // Starting at 1 gives an empty run list a usable size.
  double largest = 1;
  for (const OfficeRichTextRun& run : runs) largest = std::max(largest, NormalizePositive(run.FontSize(), 1));
  return largest;
}

double OfficeTextLayoutEngine::ResolveMaxEffectiveRichTextFontSize(
    const std::vector<OfficeRichTextRun>& runs) noexcept {
  double largest = 1;
  for (const OfficeRichTextRun& run : runs)
    largest = std::max(largest, NormalizePositive(run.EffectiveFontSize(), 1));
  return largest;
}

// Extents are relative to the baseline with y down, so top is normally negative. Script shifts
// scale with the full font size, glyph boxes with the effective one: a size 20 subscript with
// effective size 12 shifts by 3 and spans -7.08 to 4.92.
void OfficeTextLayoutEngine::ResolveRichTextVerticalExtents(
    const std::vector<OfficeRichTextSegment>& segments, double& top, double& bottom) noexcept {
  top = 0;
  bottom = 0;
  bool first = true;
  for (const OfficeRichTextSegment& segment : segments) {
    const double effective = segment.EffectiveFontSize();
    double shift = 0;
    if (segment.Baseline() == OfficeTextBaseline::Superscript) shift = -kSuperscriptRise * segment.FontSize();
    if (segment.Baseline() == OfficeTextBaseline::Subscript) shift = kSubscriptDrop * segment.FontSize();
    const double segmentTop = shift - kAscent * effective;
    const double segmentBottom = shift + kDescent * effective;
    // The first segment replaces the initial 0, which would otherwise count as an extent and
    // stretch a line holding only superscripts down to the baseline.
    top = first ? segmentTop : std::min(top, segmentTop);
    bottom = first ? segmentBottom : std::max(bottom, segmentBottom);
    first = false;
  }
}

double OfficeTextLayoutEngine::ResolveRichTextLineHeight(const OfficeRichTextLine& line, double maxFontSize,
                                                         double lineSpacing) noexcept {
  // A height already set is returned without spacing, so applying heights twice does not scale
  // them twice.
  if (line.Height() > 0) return line.Height();
  double top = 0;
  double bottom = 0;
  ResolveRichTextVerticalExtents(line.Segments(), top, bottom);
  double height = bottom - top;
  // Also catches a line without segments and a NaN height.
  if (!(height > 0)) height = std::max(1.0, maxFontSize);
  // Rounds up to whole units: extents -16.8 to 4.92 at spacing 1.2 give 26.064, hence 27.
  return std::max(1.0, std::ceil(height * lineSpacing));
}

void OfficeTextLayoutEngine::ApplyRichTextLineHeights(std::vector<OfficeRichTextLine>& lines,
                                                      double maxFontSize, double lineSpacing) {
  for (OfficeRichTextLine& line : lines) {
    // Passing the line's own shared list keeps its render tokens.
    line = line.WithPlacement(line.SharedSegments(),
                              ResolveRichTextLineHeight(line, maxFontSize, lineSpacing), line.Offset());
  }
}

double OfficeTextLayoutEngine::ResolveMaximumRichTextLineHeight(const std::vector<OfficeRichTextLine>& lines,
                                                                double defaultLineHeight) noexcept {
  double largest = std::max(1.0, defaultLineHeight);
  for (const OfficeRichTextLine& line : lines) largest = std::max(largest, line.Height());
  return largest;
}

double OfficeTextLayoutEngine::MeasureMaxRichTextLineWidth(
    const std::vector<OfficeRichTextLine>& lines) noexcept {
  // Starting at 0 keeps the result from going negative when offsets are.
  double widest = 0;
  for (const OfficeRichTextLine& line : lines) widest = std::max(widest, line.Offset() + line.Width());
  return widest;
}

double OfficeTextLayoutEngine::MeasureRichTextBlockHeight(const std::vector<OfficeRichTextLine>& lines,
                                                          double fallbackLineHeight) noexcept {
  double height = 0;
  for (const OfficeRichTextLine& line : lines)
    height += line.Height() > 0 ? line.Height() : fallbackLineHeight;
  return height;
}

}  // namespace marlune::core::text
