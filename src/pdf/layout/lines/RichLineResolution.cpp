/*
 * Settles where a paragraph's line sits and what it carries beside its text. The three resolvers
 * look the line number up in per-line lists and fall back to paragraph values, so a null or short
 * list is ordinary input. Bar tabs take two steps: SnapshotBarTabStops resolves the bar stops into
 * a shared list, and BindRichLineBarTabs hands that list to a line without copying the stops.
 */
#include "pdf/layout/lines/RichLineResolution.h"

#include <algorithm>

namespace marlune::pdf {

PdfAlign ResolveRichLineAlignment(PdfAlign defaultAlignment,
                                  const std::vector<std::optional<PdfAlign>>* alignments,
                                  std::size_t lineIndex) {
  if (alignments && lineIndex < alignments->size() && (*alignments)[lineIndex])
    return *(*alignments)[lineIndex];
  return defaultAlignment;
}

double ResolveRichLineWidth(const std::vector<double>* widths, std::size_t lineIndex,
                            std::optional<double> firstLineWidth, double bodyWidth) {
  if (widths && lineIndex < widths->size()) return (*widths)[lineIndex];
  return lineIndex == 0 && firstLineWidth ? *firstLineWidth : bodyWidth;
}

double ResolveRichLineXOrigin(const std::vector<double>* origins, std::size_t lineIndex,
                              std::optional<double> firstLineOrigin, double bodyOrigin) {
  // Entry 12 with a body origin of 30 gives 42.
  if (origins && lineIndex < origins->size()) return (*origins)[lineIndex] + bodyOrigin;
  return lineIndex == 0 && firstLineOrigin ? *firstLineOrigin : bodyOrigin;
}

double GetRichSegmentWidth(const RichSeg& segment) noexcept {
  return segment.Advance();
}

RichTextBackgroundPadding GetRichTextBackgroundPadding(double fontSize) noexcept {
  // The floors hold below size 10 horizontally and size 9 vertically: size 8 gives 1.4 and 0.45,
  // size 20 gives 2.8 and 1.
  return {std::max(1.4, 0.14 * fontSize), std::max(0.45, 0.05 * fontSize)};
}

RichSeg CreateRichLineBreakSegment(const PdfTextRun& run, PdfStandardFont font,
                                   const core::fonts::PdfNamedFontFace* namedFace, double size) {
  RichSegFields fields;
  fields.Bold = run.Bold();
  fields.Italic = run.Italic();
  fields.Underline = run.Underline();
  fields.Strike = run.Strike();
  fields.UnderlineStyle = run.UnderlineStyle();
  fields.StrikeStyle = run.StrikeStyle();
  fields.Color = run.Color();
  fields.Extras = RichSegExtras::Of(run, false);
  fields.DecorationColor = run.DecorationColor();
  fields.Baseline = run.Baseline();
  fields.TextDirection = run.TextDirection();
  fields.FeatureSettings = run.FeatureSettings();
  fields.Font = font;
  if (namedFace) fields.NamedFont = *namedFace;
  fields.FontSize = size;
  fields.ContributesLineBoxDescent = true;
  fields.IsLineBoxStrut = false;
  return RichSeg(std::move(fields));
}

std::shared_ptr<const std::vector<PdfTabStop>> SnapshotBarTabStops(const std::vector<PdfTabStop>* stops,
                                                                   double frameWidth) {
  if (!stops) return nullptr;
  auto bars = std::make_shared<std::vector<PdfTabStop>>();
  for (const PdfTabStop& stop : *stops)
    if (stop.Alignment() == PdfTabAlignment::Bar) bars->push_back(stop.ResolveFramePosition(frameWidth));
  // Null rather than an empty list, because null is what BindRichLineBarTabs takes as nothing to
  // bind.
  if (bars->empty()) return nullptr;
  return bars;
}

void BindRichLineBarTabs(RichLine& line, const std::shared_ptr<const std::vector<PdfTabStop>>& barTabs,
                         double barHeight, double lineOriginOffset) {
  if (!barTabs) return;
  line.BarTabs = barTabs;
  line.BarTabHeight = barHeight;
  // Negated to lead from the line's origin back to the frame edge: an offset of 18 is stored as
  // -18.
  line.BarTabOffset = -lineOriginOffset;
}

}  // namespace marlune::pdf
