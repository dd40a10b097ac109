/*
 * Turns a cell's runs or paragraphs into a layout of wrapped lines with their heights, offsets and
 * widths. A wrap width is chosen first; plain runs then go to the line breaker in one call, while
 * paragraphs pass one by one through a builder that appends to shared lists indexed by line
 * number, which must grow together. When a row is split, the lines not yet placed become runs
 * again, are laid out through the same entry point and get zero-height placeholders in front, so
 * that line numbers stay valid across fragments.
 */
#include "pdf/layout/tables/cells/TableCellText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/lines/RichLineHardBreaks.h"
#include "pdf/layout/lines/RichLineJustificationPolicy.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/tables/autofit/ImportedTextWidths.h"
#include "pdf/layout/tables/cells/TableCellFitText.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"

namespace marlune::pdf {

namespace {

constexpr double kNoWrapWidth = 1'000'000;
constexpr double kFitTolerance = 0.001;
constexpr double kMinimumFrameWidth = 0.001;
// Also bounds the indents from below when negated: with both indents at that floor, width minus
// left minus right still is a finite double.
constexpr double kLargestFrameWidth = 2.2471164185778946e307;

core::OfficeLength Length(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// Fills only what plain runs and paragraphs share; the caller still has to set the widths, font
// size, line height and tab width.
RichRunBreakRequest BaseWrap(const TableCellTextRequest& request, const PdfRunList& runs) {
  RichRunBreakRequest wrap;
  wrap.Runs = runs;
  wrap.Font = request.Font;
  wrap.Options = request.Options;
  wrap.Cancellation = request.Cancellation;
  wrap.MeasureMode = request.MeasureOnly ? RichRunMeasureMode::Intrinsic : RichRunMeasureMode::Layout;
  return wrap;
}

// At least one line, and one height per line.
void CompleteLines(RichWrapResult& wrapped, double lineHeight) {
  if (wrapped.Lines.empty()) wrapped.Lines.emplace_back();
  // Cuts surplus heights as well as filling missing ones, because TableCellTextLayout throws when
  // heights outnumber lines. Three lines with two heights get lineHeight as the third.
  wrapped.Heights.resize(wrapped.Lines.size(), lineHeight);
}

// The natural width is measured only for a no-wrap cell that may wrap on overflow. With 100 pt
// available, a natural width of 100.0005 is within the tolerance and stays unwrapped, while 101
// wraps at 100.
double WrapWidth(const TableCellLayout& cell, const TableCellTextRequest& request) {
  if (!cell.NoWrap) return request.AvailableWidth;
  if (request.WrapOverflowingNoWrap) {
    ImportedTextWidthRequest natural;
    natural.Font = request.Font;
    natural.Options = request.Options;
    natural.FontSize = request.FontSize;
    natural.Cancellation = request.Cancellation;
    if (MeasureImportedTableTextWidth(cell, natural, nullptr) > request.AvailableWidth + kFitTolerance) {
      return request.AvailableWidth;
    }
  }
  return kNoWrapWidth;
}

// The lines of one paragraph appended to the layout being built.
class ParagraphLayoutBuilder {
 public:
  // Keeps a reference to the request, which must outlive the builder. The optional lists are
  // created here, so they are present even if no paragraph is added.
  ParagraphLayoutBuilder(double wrapWidth, const TableCellTextRequest& request)
      : wrapWidth_(wrapWidth), request_(request) {
    parts_.LineAlignments.emplace();
    parts_.LineXOffsets.emplace();
    parts_.LineWidths.emplace();
    parts_.LineBoxHeights.emplace();
    parts_.ParagraphRanges.emplace();
  }

  // Must be called in paragraph order, since spacing and line ranges depend on the lines appended
  // so far.
  void Add(const PdfTableCellParagraphPtr& paragraph) {
    const PdfTableCellParagraph::Fields& fields = paragraph->Values();
    // Uses the available width, not the wrap width, so that a no-wrap cell's indents are still cut
    // to the real cell.
    const std::shared_ptr<PdfParagraphStyle> style =
        CreateTableCellParagraphStyle(*paragraph, request_.AvailableWidth);
    const double fontSize = fields.FontSize ? fields.FontSize->ToPoints() : request_.FontSize;
    // The request's line height applies only to a paragraph that sets neither a line height nor a
    // line spacing.
    const double advance = fields.LineHeight || fields.LineSpacing
                               ? GetParagraphLeading(style.get(), fontSize)
                               : request_.LineHeight;
    // wrapFrame decides where lines break; frame gives the offsets and widths they are placed
    // with. They differ in a no-wrap cell: its lines break against 1,000,000 pt less the indents,
    // but are aligned within the cell, say 100 pt.
    const ParagraphTextFrame wrapFrame = GetParagraphTextFrame(style.get(), wrapWidth_, 0);
    const ParagraphTextFrame frame = request_.AvailableWidth < wrapWidth_
                                         ? GetParagraphTextFrame(style.get(), request_.AvailableWidth, 0)
                                         : wrapFrame;
    PdfRunList runs = fields.Runs;
    // Replaces the runs before breaking, so that the breaker sees the fitted ones. The target is
    // the cell's frame, as the wrap frame may be far wider.
    if (fields.FitText && !request_.MeasureOnly) {
      TableCellFitTextRequest fit;
      fit.FirstLineWidth = frame.FirstLineWidth;
      fit.LineWidth = frame.TextWidth;
      fit.Font = request_.Font;
      fit.FontSize = fontSize;
      fit.Options = request_.Options;
      fit.Cancellation = request_.Cancellation;
      runs = FitTableCellParagraphText(runs, fit);
    }
    RichRunBreakRequest wrap = BaseWrap(request_, runs);
    wrap.MaxWidth = wrapFrame.TextWidth;
    wrap.FirstLineMaxWidth = wrapFrame.FirstLineWidth;
    // The first line's start relative to the other lines: with the text at 20 pt and a hanging
    // first line at 10 pt, this is -10.
    wrap.FirstLineOrigin = wrapFrame.FirstLineLeft - wrapFrame.TextLeft;
    wrap.FontSize = fontSize;
    wrap.LineHeight = advance;
    wrap.DefaultTabWidth = GetParagraphTabStopWidth(style.get());
    // This and the line spacing below are raw pointers taken from style, which must stay alive
    // until the wrap call returns.
    wrap.TabStops = &style->TabStops();
    wrap.LineSpacing = style->LineSpacing().get();
    wrap.RuleWidth = frame.TextWidth;
    wrap.FirstLineRuleWidth = frame.FirstLineWidth;
    // Other alignments, and paragraphs without word justification spacing, keep the request's
    // default justification settings.
    if (style->UseWordJustificationSpacing() && fields.Align == PdfAlign::Justify) {
      wrap.Justification = style->JustificationMode();
      wrap.CompressWordSpaces = style->LayoutGeneration() == PdfLayoutGeneration::Modern;
    }
    RichWrapResult wrapped = WrapRichRunsCoreWithFirstLineOrigin(wrap);
    CompleteLines(wrapped, advance);
    Append(paragraph, *style, std::move(wrapped), frame);
  }

  // Moves the parts out, so it may be called only once, after the last paragraph.
  TableCellTextLayoutParts Finish() {
    std::vector<TableCellParagraphRange>& ranges = *parts_.ParagraphRanges;
    // The final paragraph gets no hard break. Comparing i + 1 also works for an empty list, where
    // size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
      const TableCellParagraphRange& range = ranges[i];
      if (range.LineCount > 0) MarkRichLineHardBreak(parts_.Lines[range.StartLine + range.LineCount - 1]);
    }
    // Reached only when no paragraph was added, as Add appends at least one line. Each per-line
    // list gets one entry, which keeps their lengths equal.
    if (parts_.Lines.empty()) {
      parts_.Lines.emplace_back();
      parts_.LineHeights.push_back(request_.LineHeight);
      parts_.LineBoxHeights->push_back(request_.LineHeight);
      parts_.LineAlignments->emplace_back();
      parts_.LineXOffsets->push_back(0);
      parts_.LineWidths->push_back(wrapWidth_);
    }
    return std::move(parts_);
  }

 private:
  void Append(const PdfTableCellParagraphPtr& paragraph, const PdfParagraphStyle& style,
              RichWrapResult wrapped, const ParagraphTextFrame& frame) {
    const PdfTableCellParagraph::Fields& fields = paragraph->Values();
    const double before = fields.SpacingBefore.ToPoints();
    const double after = fields.SpacingAfter.ToPoints();
    const int start = static_cast<int>(parts_.Lines.size());
    const int count = static_cast<int>(wrapped.Lines.size());
    if (before > 0) {
      if (start == 0) {
        parts_.TopSpacing = before;
      } else {
        // Two one-line paragraphs of 12 pt, with 6 pt after the first and 4 pt before the second,
        // give the first line an advance of 12 + 6 + 4 = 22, while its box height stays 12.
        parts_.LineHeights.back() += before;
      }
    }
    for (int i = 0; i < count; ++i) {
      RichLine& line = wrapped.Lines[i];
      const bool first = i == 0;
      const bool last = i + 1 == count;
      if (first) line.SpaceBefore = before;
      if (last) line.SpaceAfter = after;
      // Chosen before Finish marks the paragraph ends, so the hard break test does not see those
      // marks.
      const RichLineJustificationPolicy policy =
          RichLineJustificationPolicy::FromStyle(&style, last, EndsWithHardBreak(line.Segments));
      for (RichSeg& segment : line.Segments) segment = segment.WithJustificationPolicy(policy);
      const double height = wrapped.Heights[i];
      parts_.LineBoxHeights->push_back(height);
      parts_.LineHeights.push_back(last && after > 0 ? height + after : height);
      parts_.LineAlignments->emplace_back(fields.Align);
      parts_.LineXOffsets->push_back(first ? frame.FirstLineLeft : frame.TextLeft);
      parts_.LineWidths->push_back(first ? frame.FirstLineWidth : frame.TextWidth);
      parts_.Lines.push_back(std::move(line));
    }
    parts_.ParagraphRanges->push_back({paragraph, start, count});
  }

  double wrapWidth_;
  const TableCellTextRequest& request_;
  TableCellTextLayoutParts parts_;
};

// Leaves the optional lists absent. ContinueTableCellTextLayout recognises plain runs by the
// missing paragraph ranges.
std::shared_ptr<const TableCellTextLayout> LinesOnly(RichWrapResult wrapped, double lineHeight) {
  CompleteLines(wrapped, lineHeight);
  TableCellTextLayoutParts parts;
  parts.Lines = std::move(wrapped.Lines);
  parts.LineHeights = std::move(wrapped.Heights);
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

// The paragraph with the runs of its remaining lines, without the spacing
// before and the first-line indent that its first fragment used.
PdfTableCellParagraphPtr ContinueParagraph(const PdfTableCellParagraph& paragraph, PdfRunList runs) {
  // Edits a copy, since the paragraph is const and shared with the earlier layout. The spacing
  // after is kept, because the paragraph's end is still to come.
  PdfTableCellParagraph::Fields fields = paragraph.Values();
  fields.Runs = std::move(runs);
  fields.SpacingBefore = core::OfficeLength();
  fields.FirstLineIndent = core::OfficeLength();
  return std::make_shared<const PdfTableCellParagraph>(std::move(fields));
}

template <typename T>
void Prefix(std::optional<std::vector<T>>& list, int count, const T& value) {
  if (list) list->insert(list->begin(), count, value);
}

}  // namespace

std::shared_ptr<PdfParagraphStyle> CreateTableCellParagraphStyle(const PdfTableCellParagraph& paragraph,
                                                                 double width) {
  const PdfTableCellParagraph::Fields& fields = paragraph.Values();
  // NaN fails both comparisons in clamp and would come through, so a width that is not finite
  // becomes the minimum instead.
  const double w =
      std::isfinite(width) ? std::clamp(width, kMinimumFrameWidth, kLargestFrameWidth) : kMinimumFrameWidth;
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetFontSize(fields.FontSize);
  style->SetLineSpacing(fields.LineSpacing);
  style->SetLineHeight(fields.LineHeight);
  style->SetDefaultTabStopWidth(fields.DefaultTabStopWidth);
  style->SetJustificationMode(fields.JustificationMode);
  style->TabStops() = fields.TabStops;
  style->SetUseWordJustificationSpacing(fields.UseWordJustificationSpacing);
  style->SetJustifyLinesEndingInLineBreak(fields.JustifyLinesEndingInLineBreak);
  style->SetJustifyLastLine(fields.JustifyLastLine);
  style->SetLayoutGeneration(fields.LayoutGeneration);
  const double floor = -kLargestFrameWidth;
  const double left = std::max(floor, std::min(fields.LeftIndent.ToPoints(), w - kMinimumFrameWidth));
  const double right =
      std::max(floor, std::min(fields.RightIndent.ToPoints(), w - left - kMinimumFrameWidth));
  // The inner max guards against rounding in the subtraction, which could otherwise push the limit
  // for the first line below zero.
  const double firstLine =
      std::max(floor, std::min(fields.FirstLineIndent.ToPoints(),
                               std::max(kMinimumFrameWidth, w - left - right) - kMinimumFrameWidth));
  style->SetLeftIndent(Length(left));
  style->SetRightIndent(Length(right));
  style->SetFirstLineIndent(Length(firstLine));
  return style;
}

std::shared_ptr<const TableCellTextLayout> CreateTableCellParagraphTextLayout(
    const std::vector<PdfTableCellParagraphPtr>& paragraphs, double wrapWidth,
    const TableCellTextRequest& request) {
  ParagraphLayoutBuilder builder(wrapWidth, request);
  for (const PdfTableCellParagraphPtr& paragraph : paragraphs) builder.Add(paragraph);
  return std::make_shared<const TableCellTextLayout>(builder.Finish());
}

std::shared_ptr<const TableCellTextLayout> CreateTableCellTextLayout(const TableCellLayout& cell,
                                                                     const TableCellTextRequest& request) {
  const double wrapWidth = WrapWidth(cell, request);
  // Paragraphs take precedence; the cell's own runs are read only when there are none.
  if (!cell.Paragraphs.empty())
    return CreateTableCellParagraphTextLayout(cell.Paragraphs, wrapWidth, request);
  RichRunBreakRequest wrap = BaseWrap(request, cell.Runs);
  wrap.MaxWidth = wrapWidth;
  wrap.FontSize = request.FontSize;
  wrap.LineHeight = request.LineHeight;
  wrap.DefaultTabWidth = 36;
  // Stays at the cell's width even when the text itself breaks at the no-wrap width.
  wrap.RuleWidth = request.AvailableWidth;
  return LinesOnly(WrapRichRunsCoreWithFirstLineOrigin(wrap), request.LineHeight);
}

// Does not read MeasureOnly or WrapOverflowingNoWrap from the request; the item always wraps at
// the available width.
std::shared_ptr<const TableCellTextLayout> CreateListItemTextLayout(const PdfRunList& runs,
                                                                    const PdfLineSpacing* lineSpacing,
                                                                    const TableCellTextRequest& request) {
  RichRunWrapInput wrap;
  wrap.Runs = runs;
  wrap.MaxWidth = request.AvailableWidth;
  wrap.FontSize = request.FontSize;
  wrap.Font = request.Font;
  wrap.LineHeight = request.LineHeight;
  wrap.DefaultTabWidth = 36;
  wrap.Options = request.Options;
  wrap.Cancellation = request.Cancellation;
  return LinesOnly(WrapRichRunsWithSpacing(wrap, lineSpacing, std::nullopt), request.LineHeight);
}

TableCellLayout CreateContinuationCell(PdfRunList runs, const TableCellLayout& cell,
                                       std::vector<PdfTableCellParagraphPtr> paragraphs) {
  TableCellLayout continuation = cell;
  continuation.Text.clear();
  // Has to run before the runs are moved away below.
  for (const PdfTextRunPtr& run : runs) continuation.Text += run->Text();
  continuation.Runs = std::move(runs);
  continuation.Paragraphs = std::move(paragraphs);
  continuation.Blocks.clear();
  return continuation;
}

std::shared_ptr<const TableCellTextLayout> ContinueTableCellTextLayout(const TableCellTextLayout& layout,
                                                                       int firstRemainingLine,
                                                                       const TableCellLayout& cell,
                                                                       const TableCellTextRequest& request) {
  // A cell of blocks continues from a cursor into its flow; the cell and the request play no part.
  if (const ContainedCellFlow* flow = layout.Contained())
    return ContinueContainedCellTextLayout(layout, GetContainedCellFlowCursor(*flow, firstRemainingLine));
  // A negative line counts as 0. At or past the last line nothing is laid out and only
  // placeholders result.
  const int consumed = std::max(0, firstRemainingLine);
  const auto lineCount = static_cast<int>(layout.Lines().size());
  TableCellTextLayoutParts parts;
  if (consumed < lineCount) {
    PdfRunList runs;
    std::vector<PdfTableCellParagraphPtr> paragraphs;
    if (const auto* ranges = layout.ParagraphRanges(); ranges && !cell.Paragraphs.empty()) {
      for (const TableCellParagraphRange& range : *ranges) {
        const int end = range.StartLine + range.LineCount;
        if (end <= consumed) continue;
        // Taken from the range, not from the cell, so a paragraph already cut by an earlier
        // continuation is cut further rather than started again.
        PdfTableCellParagraphPtr paragraph = range.Paragraph;
        if (range.StartLine < consumed) {
          paragraph = ContinueParagraph(
              *paragraph, BuildTextRunsFromWrappedLines(layout.Lines(), consumed, end - consumed));
        }
        runs.insert(runs.end(), paragraph->Runs().begin(), paragraph->Runs().end());
        paragraphs.push_back(std::move(paragraph));
      }
    } else {
      runs = BuildTextRunsFromWrappedLines(layout.Lines(), consumed, lineCount - consumed);
    }
    TableCellTextRequest continued = request;
    // The remaining lines are to be placed, so they need layout measuring and fit-text even if the
    // request only measured.
    continued.MeasureOnly = false;
    const auto rest = CreateTableCellTextLayout(
        CreateContinuationCell(std::move(runs), cell, std::move(paragraphs)), continued);
    parts.Lines = rest->Lines();
    parts.LineHeights = rest->LineHeights();
    if (rest->LineAlignments()) parts.LineAlignments = *rest->LineAlignments();
    if (rest->LineXOffsets()) parts.LineXOffsets = *rest->LineXOffsets();
    if (rest->LineWidths()) parts.LineWidths = *rest->LineWidths();
    if (rest->ParagraphRanges()) {
      // Copied only along with ranges: the accessor falls back to the line heights, which would
      // make an absent list look present.
      parts.LineBoxHeights = rest->LineBoxHeights();
      parts.ParagraphRanges = *rest->ParagraphRanges();
      // Matches the placeholders inserted below, so that this layout can be continued again with
      // the same numbering.
      for (TableCellParagraphRange& range : *parts.ParagraphRanges) range.StartLine += consumed;
    }
  }
  // With 5 lines consumed and 2 left, the result has 7 lines and index 5 is the first with
  // content.
  parts.Lines.insert(parts.Lines.begin(), consumed, RichLine());
  parts.LineHeights.insert(parts.LineHeights.begin(), consumed, 0.0);
  Prefix(parts.LineBoxHeights, consumed, 0.0);
  Prefix(parts.LineAlignments, consumed, std::optional<PdfAlign>());
  Prefix(parts.LineXOffsets, consumed, 0.0);
  Prefix(parts.LineWidths, consumed, 0.0);
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

}  // namespace marlune::pdf
