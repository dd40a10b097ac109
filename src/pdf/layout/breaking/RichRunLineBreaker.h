#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/lines/RichRowComposition.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfTabStop.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The line breaker: styled runs cut greedily into lines that fit the width
// each line may use. Widths and heights are in points.

// The frame a caller gives one line: its width, the offset of its start
// and the free space above its content, which counts into its height.
struct RichLineFrame {
  double Width = 0;
  double Origin = 0;
  double Gap = 0;
};

// (line index, height consumed by the closed lines, fit height, width the
// line needs) -> the line's frame.
using RichLineFrameResolver = std::function<RichLineFrame(int, double, double, double)>;

enum class RichRunMeasureMode : int {
  Layout = 0,
  // The caller measures the content width: inline rules take no width and
  // no word compression is used.
  Intrinsic = 1
};

// What every wrap needs.
struct RichRunWrapInput {
  std::span<const PdfTextRunPtr> Runs;
  // The width of every line that no frame and no first-line width governs.
  double MaxWidth = 0;
  // The size of runs that carry none.
  double FontSize = 11;
  PdfStandardFont Font = PdfStandardFont::Helvetica;
  double LineHeight = 0;
  std::optional<double> FirstLineMaxWidth;
  double DefaultTabWidth = 36;
  // Null: no named fonts, no kerning across runs, line-end splitting on.
  PdfCreateOptions* Options = nullptr;
  const std::vector<PdfTabStop>* TabStops = nullptr;
  core::CancellationToken Cancellation;
};

// The whole breaker request: the input plus the geometry and modes that only
// some callers set.
struct RichRunBreakRequest : RichRunWrapInput {
  // Horizontal offset of the first line (absent = 0).
  std::optional<double> FirstLineOrigin;
  // Frames per line; with neither this nor RowFrames the widths above hold.
  RichLineFrameResolver FrameResolver;
  std::optional<double> MinimumLineHeight;
  const PdfLineSpacing* LineSpacing = nullptr;
  // Overrides the options' whitespace mode.
  std::optional<PdfTextWhitespaceMode> WhitespaceMode;
  RichRunMeasureMode MeasureMode = RichRunMeasureMode::Layout;
  // Width given to an inline rule on later lines and on the first line.
  std::optional<double> RuleWidth;
  std::optional<double> FirstLineRuleWidth;
  // Present only when the paragraph is justified with word spacing.
  std::optional<PdfJustificationMode> Justification;
  // A justified line may take a word by narrowing its word spaces.
  bool CompressWordSpaces = true;
  // Rows of free intervals around exclusions: lines fill the intervals of a
  // row one after another and come back composed, one line per row.
  RichRowComposition::FrameSource RowFrames;
};

// The lines and one height per line, in the same order, and the runs split
// into their fallback families for the request's font and options, as the
// lines were measured in them.
struct RichWrapResult {
  std::vector<RichLine> Lines;
  std::vector<double> Heights;
  std::vector<PdfTextRunPtr> Runs;
};

// Errors: InvalidDataError "PDF paragraph layout exceeds the 100,000-line
// limit." and the layout-control limit of the runs; ArgumentError for an
// inline element wider than its line; OperationCanceledError.
RichWrapResult WrapRichRunsCoreWithFirstLineOrigin(const RichRunBreakRequest& request);

// Plain geometry: no first-line origin, frames, minimum height or line
// spacing, the options' whitespace mode, layout measurement, no
// justification.
RichWrapResult WrapRichRunsCore(const RichRunWrapInput& input);
// As WrapRichRunsCore with a line-spacing rule and, for justified
// paragraphs with word spacing, the justification mode.
RichWrapResult WrapRichRunsWithSpacing(const RichRunWrapInput& input, const PdfLineSpacing* lineSpacing,
                                       std::optional<PdfJustificationMode> justification);

}  // namespace marlune::pdf
