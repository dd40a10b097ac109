#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Per-line alignment, width and origin of a paragraph: the line's own
// entry when the list has one, else the first-line value on line 0, else
// the body value.
PdfAlign ResolveRichLineAlignment(PdfAlign defaultAlignment,
                                  const std::vector<std::optional<PdfAlign>>* alignments,
                                  std::size_t lineIndex);
double ResolveRichLineWidth(const std::vector<double>* widths, std::size_t lineIndex,
                            std::optional<double> firstLineWidth, double bodyWidth);
// A listed offset is added to the body origin; the first-line origin is not.
double ResolveRichLineXOrigin(const std::vector<double>* origins, std::size_t lineIndex,
                              std::optional<double> firstLineOrigin, double bodyOrigin);

// The painted advance: width plus the cross-run kerning after the segment
// (a justification extra is already part of the width).
double GetRichSegmentWidth(const RichSeg& segment) noexcept;

struct RichTextBackgroundPadding {
  double Horizontal = 0;
  double Vertical = 0;
};
RichTextBackgroundPadding GetRichTextBackgroundPadding(double fontSize) noexcept;

// The empty segment that gives a line holding only a line break the run's
// height: the run's formatting in the given face and size, nothing else.
RichSeg CreateRichLineBreakSegment(const PdfTextRun& run, PdfStandardFont font,
                                   const core::fonts::PdfNamedFontFace* namedFace, double size);

// The bar stops of the tab stops, resolved against the frame width, in
// their order; none without bar stops.
std::shared_ptr<const std::vector<PdfTabStop>> SnapshotBarTabStops(const std::vector<PdfTabStop>* stops,
                                                                   double frameWidth);
// Stores the stops, their height and the shift back to the frame edge on the
// line; without stops the line stays as it is.
void BindRichLineBarTabs(RichLine& line, const std::shared_ptr<const std::vector<PdfTabStop>>& barTabs,
                         double barHeight, double lineOriginOffset);

}  // namespace marlune::pdf
