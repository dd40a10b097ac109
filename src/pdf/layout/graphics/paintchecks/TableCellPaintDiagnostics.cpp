/*
 * Checks what table cells fail to show, by two routes that use the same label. For a painted flow
 * cell, the lines the fragment was given are compared with the lines its frame admitted. The
 * remainder is searched for visible pictures and text, then admitted no-wrap lines are measured
 * against the paint width and stacked objects against the cell bottom. The other route attaches an
 * ink sink to a paragraph, writes it under its clip, and reports afterwards. Page coordinates grow
 * upwards here, so a lower edge has the smaller y.
 */
#include "pdf/layout/graphics/paintchecks/TableCellPaintDiagnostics.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/paintchecks/InlinePicturePaint.h"
#include "pdf/layout/graphics/paintchecks/PaintDiagnosticCodes.h"
#include "pdf/layout/graphics/paintchecks/RichPaintDiagnostics.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {
namespace {

// Shared by the height finding and the no-wrap width finding, so one cell can yield this code
// twice with different messages.
constexpr const char* kContentClipped = "table-cell-content-clipped";
constexpr const char* kUnmeasured = "table-cell-paint-bounds-unmeasured";
// Slack for rounding in the comparisons below, so a line or object that fits exactly is not
// reported.
constexpr double kTolerance = 0.001;
// How far unclipped cell text may show beyond the cell's ink frame.
constexpr double kTextBleed = 2;

// Pictures and white space do not count as text, so an omitted line made only of these raises no
// text finding; pictures are looked at separately.
bool HoldsText(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(), [](const RichSeg& segment) {
    return !segment.Fields().InlineElement && !core::text::IsBlank(segment.Text());
  });
}

// The first no-wrap line wider than the paint the cell shows: its own ink
// frame, plus the bleed of text the cell does not clip, from the padding.
void ReportWideNoWrapLine(LayoutContext& context, const FlowTableCellPaint& paint,
                          const FlowTableCellTextFrame& frame,
                          const std::function<void(const std::string&)>& report) {
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  // Only no-wrap cells without separate paragraph ranges are measured here; every other layout
  // leaves before its lines are read.
  if (!cell.NoWrap || layout.ParagraphRanges() != nullptr) return;
  const PdfTableStyle& style = *paint.Style;
  const PdfPaintBox clip = GetTableCellInkClipFrame(
      style, paint.Row, cell.Column,
      {paint.CellX, paint.RowTop - paint.CellHeight, paint.CellWidth, paint.CellHeight});
  const double allowance = style.ClipCellContent ? 0 : kTextBleed;
  // Measured from the left padding to the right edge of the ink frame. With the cell at 100, a
  // padding of 4, a right edge at 200 and no clipping, 200 + 2 - 104 gives 98 pt; a clipping cell
  // gets 96 pt.
  const double available =
      clip.Right() + allowance - (paint.CellX + GetTableCellPaddingLeft(style, paint.Row, cell.Column));
  const auto& lines = layout.Lines();
  // Only admitted lines are measured, since omitted ones are covered by the height finding. A
  // negative line count becomes an empty range, and the list size caps the index.
  const std::int32_t end =
      std::min(paint.StartLine + std::max(0, frame.LineCount), static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = paint.StartLine; i < end; ++i) {
    context.cancellation.ThrowIfCancellationRequested();
    const double width = MeasureRichLineWidth(lines[static_cast<std::size_t>(i)]);
    // The loop stops at the first line that is too wide, so a cell gets at most one width finding
    // even when later lines are wider still.
    if (width > available + kTolerance) {
      report("No-wrap cell text exceeded the authored cell width and was clipped. Effective advance " +
             FormatAuthoredLayoutNumber(width) + " pt exceeds available paint width " +
             FormatAuthoredLayoutNumber(available) + " pt.");
      return;
    }
  }
}

// The cell's pictures and fields stacked below its text, when they reach
// below the cell: kept as painted, or cut by the page's bottom edge.
void ReportCellObjects(LayoutContext& context, const FlowTableCellPaint& paint,
                       const FlowTableCellTextFrame& frame, const std::string& label) {
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  if (paint.SkipObjects || paint.StartLine != 0 || !cell.HasObjects() ||
      CanRenderTableCellCheckBoxInline(layout, 0, cell, frame.LineCount) ||
      !(MeasureTableCellObjectStackHeight(cell, frame.ContentWidth) > 0))
    return;
  // The content height covers text and objects together and is taken down from the text top. With
  // a text top of 700 and a height of 120 the objects end at 580; a row top of 704 and a cell
  // height of 100 put the cell bottom at 604, so they overflow.
  const double objectBottom =
      frame.TextTop -
      MeasureTableCellContentHeight(layout, 0, cell, frame.LineCount, paint.Leading, frame.ContentWidth);
  const double cellBottom = paint.RowTop - paint.CellHeight;
  if (!(cellBottom - kTolerance > objectBottom)) return;
  // The page's bottom edge is y = 0, which can be compared with this coordinate only while no
  // canvas transform is in force. Under a transform the finding falls back to plain overflow.
  if (objectBottom < -kTolerance && context.canvasTransform == core::OfficeTransform::Identity()) {
    // The reported box reaches down to the objects' real end rather than the cell's: a row top of
    // 50 and an object bottom of -20 give a height of 70.
    ReportAuthoredLayoutDiagnostic(context, "table-cell-object-page-bounds-clipped", label,
                                   "Cell objects extend below the physical page and were clipped by the page "
                                   "bounds.",
                                   PdfLayoutDiagnosticKind::ClippedContent, paint.CellX, paint.RowTop,
                                   paint.CellWidth, paint.RowTop - objectBottom);
    return;
  }
  ReportAuthoredLayoutDiagnostic(context, "table-cell-object-overflow", label,
                                 "Cell objects extend below the authored cell bounds and were preserved.",
                                 PdfLayoutDiagnosticKind::Overflow, paint.CellX, paint.RowTop,
                                 paint.CellWidth, paint.CellHeight);
}

// The first picture with visible ink on a line left out below the cell's
// height: said as omitted where nothing else could have hidden it, else as
// not assessed.
void ReportOmittedInlineImagePaint(LayoutContext& context, const FlowTableCellPaint& paint,
                                   const std::string& label, std::int32_t first, std::int32_t end) {
  const auto& lines = paint.Layout->Lines();
  PdfCreateOptions& options = *context.currentOptions;
  try {
    for (std::int32_t i = first; i < end && i < static_cast<std::int32_t>(lines.size()); ++i) {
      for (const RichSeg& segment : lines[static_cast<std::size_t>(i)].Segments) {
        const auto* picture = dynamic_cast<const PdfInlineImage*>(segment.Fields().InlineElement.get());
        if (picture == nullptr) continue;
        bool ink = false;
        // The picture is placed at the origin because its line was never painted; only whether it
        // has ink matters, not where.
        DiagnosticInlineImagePaint(context, *picture, PlaceInlinePicture(*picture, 0, 0),
                                   [&](const DiagnosticContours& contours) {
                                     // Each call overwrites the flag, so the false returned at the
                                     // first non-empty contours matters: a further call with empty
                                     // ones would clear it again.
                                     ink = !contours.empty();
                                     return !ink;
                                   });
        if (!ink) continue;
        // Only without a group or transform can the omission be blamed on the cell height alone;
        // otherwise an enclosing effect might have hidden the picture anyway, and a warning is
        // given instead.
        if (context.canvasGroupDepth == 0 && context.canvasTransform == core::OfficeTransform::Identity()) {
          ReportAuthoredLayoutDiagnostic(
              context, "table-cell-inline-paint-omitted", label,
              "A raster inline with nonzero visible alpha was omitted with its line when "
              "it exceeded the authored cell height.",
              PdfLayoutDiagnosticKind::ClippedContent, paint.CellX, paint.RowTop, paint.CellWidth,
              paint.CellHeight);
        } else {
          options.AddUnassessedLayoutWarning(
              kUnmeasured, label,
              "An omitted raster line has nonzero intrinsic paint; its interaction "
              "with the enclosing effect or clip cannot be measured after admission.");
        }
        return;
      }
    }
  } catch (const core::NotSupportedError& error) {
    // Paint that cannot be measured ends the scan with a single warning, so the pictures after it
    // are not examined. Other kinds of exception, such as a cancellation, are not turned into
    // warnings here.
    options.AddUnassessedLayoutWarning(kUnmeasured, label, error.what());
  }
}

}  // namespace

void ReportFlowTableCellDiagnostics(LayoutContext& context, const FlowTableCellPaint& paint,
                                    const FlowTableCellTextFrame& frame) {
  PdfCreateOptions& options = *context.currentOptions;
  // Invisible paint has nothing to lose, so it leaves as early as a run without a report, before
  // any label or measurement is made.
  if (!options.ReportInEffect() || context.invisiblePaint) return;
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  if (layout.Contained() || cell.IsRotated()) return;
  const std::string label = TableCellPaintLabel(paint.Row, cell.Column);
  const std::function<void(const std::string&)> report = [&](const std::string& message) {
    ReportAuthoredLayoutDiagnostic(context, kContentClipped, label, message,
                                   PdfLayoutDiagnosticKind::ClippedContent, paint.CellX, paint.RowTop,
                                   paint.CellWidth, paint.CellHeight);
  };

  const std::int32_t visible = std::max(
      0, std::min(static_cast<std::int32_t>(layout.Lines().size()) - paint.StartLine, paint.LineCount));
  const std::int32_t admitted = std::max(0, frame.LineCount);
  const auto& lines = layout.Lines();
  ReportOmittedInlineImagePaint(context, paint, label, paint.StartLine + admitted, paint.StartLine + visible);
  for (std::int32_t i = paint.StartLine + admitted; i < paint.StartLine + visible; ++i) {
    if (HoldsText(lines[static_cast<std::size_t>(i)])) {
      report("Cell text exceeded the authored cell height and was clipped or omitted.");
      // One finding covers all omitted text, however many lines are lost.
      break;
    }
  }

  ReportWideNoWrapLine(context, paint, frame, report);
  ReportCellObjects(context, paint, frame, label);
}

std::string TableCellPaintLabel(std::int32_t row, std::int32_t column) {
  return "PdfTableCell[" + std::to_string(row) + "," + std::to_string(column) + "]";
}

void WriteCheckedTableCellParagraph(LayoutContext& context, RichParagraphPaintRequest& request,
                                    std::int32_t row, std::int32_t column, const RichParagraphClip& clip) {
  RichPaintFrame paintFrame;
  paintFrame.X = clip.X;
  // The clip's Y is its bottom edge while the frame is given from its top: a Y of 300 with a
  // height of 40 gives a top of 340.
  paintFrame.Top = clip.Y + clip.Height;
  paintFrame.Width = clip.Width;
  paintFrame.Height = clip.Height;
  paintFrame.Clips = true;
  const auto diagnostics = RichPaintDiagnostics::Begin(context, TableCellPaintLabel(row, column),
                                                       PaintDiagnosticCodes::TableCell(), paintFrame);
  // The request merely borrows the sink, so the owning pointer must outlive the write. Without a
  // report it is null and the paragraph is written untraced.
  request.Ink = diagnostics.get();
  WriteClippedRichParagraph(request, clip);
  // Findings are complete only once all ink has passed through the sink, so this has to follow the
  // write.
  if (diagnostics) diagnostics->ReportRichPaintDiagnostics();
}

}  // namespace marlune::pdf
