#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextOverflowBehavior.h"
#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/layout/rich/OfficeRichTextBlockLayout.h"
#include "core/text/layout/rich/OfficeRichTextHyphenation.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderBudget.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"

namespace marlune::core::text {

// Lays out the text of drawings. Rich text: runs cut into words, spaces,
// tabs and breaks, placed on lines of at most a width, and the lines'
// heights, ellipsis, height clipping and shrinking. Plain text: one string
// in one size, wrapped, shortened with "..." and fitted, or stacked one
// text element per line. All widths come from the measurement.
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
      OfficeTextTabLeaderBudget* leaderBudget, const OfficeRichTextHyphenation* hyphenation = nullptr);

  // Runs are taken as they are (no trimming to the text limits, no
  // shrinking). Lines break at white space, explicit breaks, tabs that do
  // not fit and inside words wider than a line; only explicit breaks without
  // wrap. Negative and NaN sizes count as 0, a line spacing that is not a
  // finite positive number as 1.2. With tab stops tabs advance to them,
  // drawing leaders from leaderBudget (a fresh one when absent); without,
  // a tab is spaces. With hyphenation in a language whose patterns are
  // built in, a wrapped word of one run that does not fit the rest of its
  // line is broken at its last hyphenation point at which the part before
  // it and a generated "-" still fit (the line then ends with the generated
  // hyphen); a word wider than a whole line is hyphenated so before it is
  // cut between text elements. A cancelled token raises
  // OperationCanceledError.
  static OfficeRichTextBlockLayout LayoutRichTextBlockCore(
      const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
      double maxHeight, double lineSpacing, bool wrap, OfficeTextOverflowBehavior overflow,
      const std::optional<OfficeTextParagraphIndent>& indent, bool inputTruncated,
      const CancellationToken& cancellation, bool lineBreaksStartParagraphs,
      const std::optional<OfficeTextTabStops>& tabStops, OfficeTextTabLeaderBudget* leaderBudget,
      const OfficeRichTextHyphenation* hyphenation = nullptr);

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

  // The plain text path. measure gives the width of a non-empty text at a
  // size. Text is limited to 100,000 units and tabs become spaces to the
  // next column of four; a size that is not a finite positive number counts
  // as 1, a line spacing as 1.2, negative and NaN widths and heights as 0.
  using PlainMeasure = std::function<double(std::u16string_view text, double fontSize)>;

  // The text laid out in lines of at most maxWidth (wrapped when asked or
  // when it holds line breaks, else one line shortened with "..." or, with
  // Clip, left whole), shrunk on one line to fit maxWidth when asked, and
  // cut to the lines that fit maxHeight.
  static OfficeTextBlockLayout LayoutTextBlock(std::u16string_view text, const PlainMeasure& measure,
                                               const std::optional<OfficeTextParagraphIndent>& indent,
                                               OfficeTextOverflowBehavior overflow, bool shrinkToFit,
                                               bool wrap, double minimumFontSize, double lineSpacing,
                                               double maxHeight, double maxWidth, double fontSize);
  // Wrapped text at the largest size, down to minimumFontSize, at which it
  // and its ink (paint) fit the frame; then cut to maxHeight with "...".
  static OfficeTextBlockLayout FitWrappedTextCore(std::u16string_view text, const PlainMeasure& measure,
                                                  const OfficeDrawingTextLayout::PlainPaint& paint,
                                                  const std::optional<OfficeTextParagraphIndent>& indent,
                                                  double minimumFontSize, double lineSpacing,
                                                  double maxHeight, double maxWidth, double fontSize);
  // Paragraphs at line breaks, words kept whole on lines of at most
  // maxWidth (spaces that do not fit dropped), words wider than a line cut
  // at their last line-break opportunity that fits, else between text
  // elements; at most 4,096 lines. Measuring more than 20,000,000 units
  // raises InvalidDataError.
  static std::vector<OfficeTextLine> WrapLines(std::u16string_view text, const PlainMeasure& measure,
                                               bool& truncated,
                                               const std::optional<OfficeTextParagraphIndent>& indent,
                                               double maxWidth, double fontSize);
  // The lines that fit maxHeight at lineHeight each (at least one); with
  // Ellipsis the last kept line of a cut block ends in "...".
  static OfficeTextBlockLayout ClipTextBlockToHeight(const std::vector<OfficeTextLine>& lines,
                                                     const PlainMeasure& measure,
                                                     OfficeTextOverflowBehavior overflow, bool truncated,
                                                     double maxHeight, double maxWidth, double lineHeight,
                                                     double fontSize);
  // The size, between minimumFontSize and fontSize, bisected iterations
  // times, at which the text fits maxWidth on one line.
  static double FitSingleLineFontSize(std::u16string_view text, const PlainMeasure& measure, int iterations,
                                      double minimumFontSize, double maxWidth, double fontSize);
  // The text as one line at offset: shortened with "..." unless it fits,
  // or left whole and truncated with Clip.
  static OfficeTextLine ResolveOverflowLine(std::u16string_view text, double offset,
                                            OfficeTextOverflowBehavior overflow, const PlainMeasure& measure,
                                            double maxWidth, double fontSize, bool& truncated);
  // The text when it fits maxWidth, else its longest prefix of whole text
  // elements followed by "..." that fits (empty when "..." does not).
  static OfficeTextLine TrimLineToWidth(std::u16string_view text, const PlainMeasure& measure,
                                        double maxWidth, double fontSize, bool& truncated);
  static std::u16string FindFittingTextElementSlice(std::u16string_view text, const PlainMeasure& measure,
                                                    std::u16string_view ellipsis, double maxWidth,
                                                    double fontSize);
  static double MeasureMaxLineWidth(const std::vector<OfficeTextLine>& lines) noexcept;

  // The text cut to 100,000 units, never inside a surrogate pair.
  static std::u16string_view LimitLayoutText(std::u16string_view text, bool& truncated) noexcept;
  // Each tab as the spaces up to the next multiple of tabSize, columns
  // restarting after each line break.
  static std::u16string ExpandTabs(std::u16string_view text, int tabSize);

  // One line per text element, at most 4,096, line breaks ignored; shrunk
  // when asked to the size at which the column and its ink fit the frame.
  static OfficeTextBlockLayout LayoutStackedTextBlockCore(std::u16string_view text,
                                                          const PlainMeasure& measure,
                                                          const OfficeDrawingTextLayout::PlainPaint& paint,
                                                          bool shrinkToFit, double minimumFontSize,
                                                          double lineSpacing, double maxHeight,
                                                          double maxWidth, double fontSize);
};

}  // namespace marlune::core::text
