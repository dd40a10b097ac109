#pragma once

#include "pdf/layout/lines/RichLineMetrics.h"

namespace marlune::pdf {

// The height from a line's top to its deepest counting descent, which a
// line of an imported line-box paragraph needs in its frame. Without a
// counting segment the face's own descent at the size is taken. The run
// metrics, when given, are in the same options and spacing.
double ResolveImportedLineFrameFitHeight(const RichLine& line, PdfStandardFont font,
                                         const PdfLineSpacing* lineSpacing, PdfCreateOptions* options,
                                         double size, RichSegmentRunMetrics* runMetrics = nullptr);

// At least the line height: a line with a frame-fit height needs that height
// below the offset.
double GetRichLineFrameFitHeight(const RichLine& line, double offset, double lineHeight);

// The height of the lines together (a missing height is the default), with
// the last line's frame-fit height in place of its own; the offsets (may be
// null or short) are read for the last line only.
double MeasureRichLinesFrameFitHeight(const std::vector<RichLine>& lines, const std::vector<double>* heights,
                                      const std::vector<double>* offsets, double defaultHeight);

}  // namespace marlune::pdf
