#include "pdf/layout/graphics/paintchecks/TableCellPaintDiagnostics.h"

#include <algorithm>
#include <string>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/RichLineMetrics.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/TableCellGeometry.h"

namespace marlune::pdf {
namespace {

constexpr const char* kContentClipped = "table-cell-content-clipped";
constexpr double kTolerance = 0.001;
// How far unclipped cell text may show beyond the cell's ink frame.
constexpr double kTextBleed = 2;

bool HoldsText(const RichLine& line) {
  return std::any_of(line.Segments.begin(), line.Segments.end(), [](const RichSeg& segment) {
    return !segment.Fields().InlineElement && !core::text::IsBlank(segment.Text());
  });
}

}  // namespace

void ReportFlowTableCellDiagnostics(LayoutContext& context, const FlowTableCellPaint& paint,
                                    const FlowTableCellTextFrame& frame) {
  PdfCreateOptions& options = *context.currentOptions;
  if (!options.DiagnosticsReport()) return;
  const TableCellLayout& cell = *paint.Cell;
  const TableCellTextLayout& layout = *paint.Layout;
  if (layout.Contained() || cell.IsRotated()) return;
  const std::string label = "PdfTableCell[" + std::to_string(paint.Row) + "," + std::to_string(cell.Column) + "]";
  const auto report = [&](const std::string& message) {
    ReportAuthoredLayoutDiagnostic(context, kContentClipped, label, message,
                                   PdfLayoutDiagnosticKind::ClippedContent, paint.CellX, paint.RowTop,
                                   paint.CellWidth, paint.CellHeight);
  };

  const std::int32_t visible =
      std::max(0, std::min(static_cast<std::int32_t>(layout.Lines().size()) - paint.StartLine, paint.LineCount));
  const std::int32_t admitted = std::max(0, frame.LineCount);
  const auto& lines = layout.Lines();
  for (std::int32_t i = paint.StartLine + admitted; i < paint.StartLine + visible; ++i) {
    if (HoldsText(lines[static_cast<std::size_t>(i)])) {
      report("Cell text exceeded the authored cell height and was clipped or omitted.");
      break;
    }
  }

  if (!cell.NoWrap || layout.ParagraphRanges() != nullptr) return;
  const PdfTableStyle& style = *paint.Style;
  const PdfPaintBox clip = GetTableCellInkClipFrame(style, paint.Row, cell.Column,
                                                    {paint.CellX, paint.RowTop - paint.CellHeight,
                                                     paint.CellWidth, paint.CellHeight});
  const double allowance = style.ClipCellContent ? 0 : kTextBleed;
  const double available = clip.Right() + allowance -
                           (paint.CellX + GetTableCellPaddingLeft(style, paint.Row, cell.Column));
  const std::int32_t end = std::min(paint.StartLine + admitted, static_cast<std::int32_t>(lines.size()));
  for (std::int32_t i = paint.StartLine; i < end; ++i) {
    const double width = MeasureRichLineWidth(lines[static_cast<std::size_t>(i)]);
    if (width > available + kTolerance) {
      report("No-wrap cell text exceeded the authored cell width and was clipped. Effective advance " +
             FormatAuthoredLayoutNumber(width) + " pt exceeds available paint width " +
             FormatAuthoredLayoutNumber(available) + " pt.");
      return;
    }
  }
}

}  // namespace marlune::pdf
