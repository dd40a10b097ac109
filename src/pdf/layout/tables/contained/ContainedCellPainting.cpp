/*
 * Paints a run of a contained cell's units into the current page's content stream under a clip.
 * The units come from the flow the row was measured with, and StartLine and LineCount serve as
 * unit indexes into it. The graphics state, the context's y and the layout frame are changed only
 * for the painting and put back afterwards; the links added meanwhile are then cut to the same
 * clip.
 */
#include "pdf/layout/tables/contained/ContainedCellPainting.h"

#include <algorithm>
#include <vector>

#include "pdf/layout/notes/FootnotePainting.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/contained/ContainedCellFlow.h"
#include "pdf/layout/tables/contained/ContainedCellFrame.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

constexpr double kContentBleed = 2;

}  // namespace

std::int32_t CountContainedCellUnits(const FlowTableCellPaint& paint, const FlowTableCellTextFrame& frame) {
  const auto available =
      static_cast<std::int32_t>(paint.Layout->Contained()->Story.Units.size()) - paint.StartLine;
  // With 5 units, StartLine 3 and LineCount 4, two units are left to show; a start past the end
  // gives 0 rather than a negative count.
  return std::max(0, std::min(frame.LineCount, available));
}

std::int32_t PaintContainedCellContent(
    LayoutContext& context, const FlowTableCellPaint& paint, const FlowTableCellTextFrame& frame,
    const std::shared_ptr<const PdfWriter::PageStructElement>& cellElement) {
  const ContainedCellFlow& flow = *paint.Layout->Contained();
  const std::int32_t count = CountContainedCellUnits(paint, frame);
  if (count <= 0) return 0;
  const PdfTableStyle& style = *paint.Style;
  const std::int32_t column = paint.Cell->Column;
  const double bleed = style.ClipCellContent ? 0 : kContentBleed;
  // Page y grows upwards, so the box starts at the cell's bottom edge, RowTop less CellHeight.
  const PdfPaintBox box = GetTableCellInkClipFrame(
      style, paint.Row, column,
      {paint.CellX, paint.RowTop - paint.CellHeight, paint.CellWidth, paint.CellHeight});
  // A nested table wider than its cell runs on over the cell's sides, as
  // Word lets it: the cell clips its content's height only.
  const double left = std::min(0.0, box.X - bleed);
  // On a page 600 wide, a box from 100 to 200 gets a clip from 0 to 600, so the sides cut nothing
  // on the page.
  const double right = std::max(context.currentOptions->PageWidth().ToPoints(), box.Right() + bleed);
  const RichParagraphClip clip{left, box.Y - bleed, right - left, box.Height + 2 * bleed};

  std::vector<PdfWriter::LinkAnnotation>& annotations = context.currentPage->Annotations;
  // Links from this index on were added by this cell; earlier ones belong to other content and
  // must not be clipped.
  const std::size_t firstLink = annotations.size();
  ContentStreamBuilder builder(context.content);
  builder.SaveState().Rectangle(clip.X, clip.Y, clip.Width, clip.Height).ClipPath();
  // The n operator ends the rectangle's path without painting it, and the clip takes effect with
  // it.
  context.content.append(" n\n");
  const double cursor = context.y;
  double y = frame.TextTop + style.RowBaselineOffset().ToPoints();
  {
    // The width is the one the units were measured at: another would wrap the text differently
    // from the heights the row was given. The left edge is the real one, which measuring did not
    // need.
    const ContainedCellFrameScope scope(
        context, frame.FrameX + GetTableCellPaddingLeft(style, paint.Row, column), flow.ContentWidth);
    const CurrentStructureElementScope structure(context, cellElement);
    PaintFootnoteUnits(context, flow.Story, static_cast<std::size_t>(paint.StartLine),
                       static_cast<std::size_t>(count), y);
  }
  context.y = cursor;
  // Ends the clip, which would otherwise cut whatever is painted after this cell.
  builder.RestoreState();
  ClipLinkAnnotations(annotations, firstLink, clip);
  context.SetPageDirty(true);
  return count;
}

}  // namespace marlune::pdf
