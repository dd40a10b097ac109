#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/OfficeRichTextBlockLayout.h"
#include "core/text/layout/OfficeRichTextMeasurement.h"
#include "core/text/layout/OfficeRichTextRun.h"
#include "core/text/layout/OfficeTextOverflowBehavior.h"
#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/layout/OfficeTextTabLeaderBudget.h"
#include "core/text/layout/OfficeTextTabStops.h"

namespace marlune::core::text {

// Lays out the rich text of drawings: runs cut into words, spaces, tabs
// and breaks, placed on lines of at most a width, and the lines' heights,
// ellipsis and height clipping. All widths come from the measurement.
class OfficeTextLayoutEngine {
 public:
  static constexpr std::size_t kMaxLines = 4096;
  static constexpr std::size_t kMaxRuns = 4096;
  static constexpr std::size_t kMaxTextUnits = 100'000;

  // The frame height a laid-out block needs, its painted ink included. An
  // absent function means the block's own height.
  using RequiredFrameHeight = std::function<double(const OfficeRichTextBlockLayout&)>;
  // Whether the text fits at a scale of its font sizes.
  using FitsAtScale = std::function<bool(double scale)>;

  // The runs trimmed to the text limits, then shrunk when asked: with
  // fitToFrame to the largest scale at which the whole block fits the frame
  // (requiredFrameHeight measuring its height), else, unwrapped, so that the
  // widest line fits maxWidth; minimumFontSize bounds the shrinking of the
  // largest run. The rest as LayoutRichTextBlockCore.
  static OfficeRichTextBlockLayout LayoutRichTextBlockWithMetrics(
      const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
      double maxHeight, double lineSpacing, bool wrap, bool shrinkToFit, double minimumFontSize,
      OfficeTextOverflowBehavior overflow, const std::optional<OfficeTextParagraphIndent>& indent,
      const CancellationToken& cancellation, bool fitToFrame, const RequiredFrameHeight& requiredFrameHeight,
      bool lineBreaksStartParagraphs, const std::optional<OfficeTextTabStops>& tabStops,
      OfficeTextTabLeaderBudget* leaderBudget);

  // Runs are taken as they are (no trimming to the text limits, no
  // shrinking). Lines break at white space, explicit breaks, tabs that do
  // not fit and inside words wider than a line; only explicit breaks without
  // wrap. Negative and NaN sizes count as 0, a line spacing that is not a
  // finite positive number as 1.2. With tab stops tabs advance to them,
  // drawing leaders from leaderBudget (a fresh one when absent); without,
  // a tab is spaces. A cancelled token raises OperationCanceledError.
  static OfficeRichTextBlockLayout LayoutRichTextBlockCore(
      const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
      double maxHeight, double lineSpacing, bool wrap, OfficeTextOverflowBehavior overflow,
      const std::optional<OfficeTextParagraphIndent>& indent, bool inputTruncated,
      const CancellationToken& cancellation, bool lineBreaksStartParagraphs,
      const std::optional<OfficeTextTabStops>& tabStops, OfficeTextTabLeaderBudget* leaderBudget);

  // The value when not NaN and not negative (+∞ stays: unbounded), else 0.
  static double NormalizeNonNegative(double value) noexcept { return value >= 0 ? value : 0; }
  // The value when finite and above 0, else the fallback.
  static double NormalizePositive(double value, double fallback) noexcept {
    return value > 0 && std::isfinite(value) ? value : fallback;
  }

  // Copies of at most 4,096 runs and 100,000 units of text; the run that
  // crosses the text limit is cut (never inside a surrogate pair) and ends
  // in "...". Unusable sizes become 1. truncated tells whether anything was
  // dropped or cut.
  static std::vector<OfficeRichTextRun> NormalizeRichTextRuns(const std::vector<OfficeRichTextRun>& runs,
                                                              bool& truncated,
                                                              const CancellationToken& cancellation);
  // Sizes times the scale (at least 1) and indents scaled, dropped at 0;
  // the pair-kerning threshold stays, so kerning may switch with the size.
  static std::vector<OfficeRichTextRun> ScaleRichTextRuns(const std::vector<OfficeRichTextRun>& runs,
                                                          const CancellationToken& cancellation,
                                                          double scale);
  // The widest line of the runs laid out without wrap, tabs as spaces and
  // white space counted everywhere, measured without kerning features.
  static double MeasureMaxUnwrappedRichTextWidth(const std::vector<OfficeRichTextRun>& runs,
                                                 const OfficeRichTextMeasurement& measure,
                                                 const CancellationToken& cancellation,
                                                 const std::optional<OfficeTextParagraphIndent>& indent);
  // The runs at the largest scale, down to the one that keeps the largest
  // run at minimumFontSize, at which the block laid out unbounded fits
  // maxWidth and maxHeight; the given runs when they fit as they are.
  static std::vector<OfficeRichTextRun> FitRichTextRunsToFrame(
      const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
      double maxHeight, double lineSpacing, bool wrap, double minimumFontSize,
      const std::optional<OfficeTextParagraphIndent>& indent, const CancellationToken& cancellation,
      const RequiredFrameHeight& requiredFrameHeight, double& scale);
  // 1 when it fits, else 12 halvings between minimumScale and 1 keeping the
  // fitting bound; minimumScale when even that does not fit.
  static double ResolveFrameFitScale(const FitsAtScale& fits, const CancellationToken& cancellation,
                                     double minimumScale);
  // The same search cut into the intervals in which no run crosses its
  // pair-kerning threshold, from the top interval down.
  static double ResolveRichTextFrameFitScale(const std::vector<OfficeRichTextRun>& runs,
                                             const FitsAtScale& fits, const CancellationToken& cancellation,
                                             double minimumScale);

  // The largest size over the runs (unusable sizes count as 1), at least 1;
  // the effective form takes super- and subscript at 0.65.
  static double ResolveMaxRichTextFontSize(const std::vector<OfficeRichTextRun>& runs) noexcept;
  static double ResolveMaxEffectiveRichTextFontSize(const std::vector<OfficeRichTextRun>& runs) noexcept;

  // The smallest top and largest bottom of the segments around the
  // baseline (y down): ascent 0.84 and descent 0.16 of the effective size,
  // superscript raised by 0.3 and subscript lowered by 0.15 of the size.
  static void ResolveRichTextVerticalExtents(const std::vector<OfficeRichTextSegment>& segments, double& top,
                                             double& bottom) noexcept;
  // An explicit height, else the extents (the block's largest size for an
  // empty line) times the spacing, rounded up, at least 1.
  static double ResolveRichTextLineHeight(const OfficeRichTextLine& line, double maxFontSize,
                                          double lineSpacing) noexcept;
  static void ApplyRichTextLineHeights(std::vector<OfficeRichTextLine>& lines, double maxFontSize,
                                       double lineSpacing);
  static double ResolveMaximumRichTextLineHeight(const std::vector<OfficeRichTextLine>& lines,
                                                 double defaultLineHeight) noexcept;
  static double MeasureMaxRichTextLineWidth(const std::vector<OfficeRichTextLine>& lines) noexcept;
  static double MeasureRichTextBlockHeight(const std::vector<OfficeRichTextLine>& lines,
                                           double fallbackLineHeight) noexcept;

  // Drops the lines below maxHeight (the first always stays); with Ellipsis
  // the last line kept ends in "...". True when lines were dropped.
  static bool ClipRichTextLinesToHeight(std::vector<OfficeRichTextLine>& lines,
                                        const OfficeRichTextMeasurement& measure,
                                        OfficeTextOverflowBehavior overflow, double maxWidth,
                                        double maxHeight);
  // The line shortened by whole text elements from its end until it fits
  // maxWidth with "..." appended; "..." alone, or no segment, when nothing
  // fits. Only segments, offset and height are kept.
  static OfficeRichTextLine TrimRichTextLineToWidthWithEllipsis(const OfficeRichTextLine& line,
                                                                const OfficeRichTextMeasurement& measure,
                                                                double maxWidth);
};

}  // namespace marlune::core::text
