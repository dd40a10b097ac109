/*
 * Paints a cell whose text is turned by a quarter. The text is laid out in a local frame where x
 * runs along the text and y rises towards the first line, and one transform turns that frame onto
 * the page. Wrapping, alignment, the first baseline and the object stack are worked out in local
 * coordinates, while the outer clip and the final link clipping use page coordinates. Links and
 * widgets are appended to the current page while painting, so their counts are taken beforehand
 * and the new entries adjusted afterwards.
 */
#include "pdf/layout/tables/cells/OrientedTableCellContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/paintchecks/TableCellPaintDiagnostics.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLinks.h"
#include "pdf/layout/tables/cells/TableCellObjects.h"
#include "pdf/layout/tables/cells/TableCellStructure.h"
#include "pdf/layout/tables/cells/TableCellText.h"
#include "pdf/layout/tables/cells/TableCellTextClip.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

// The narrowest wrap width in points, which keeps it positive when the paddings use up the cell's
// height: height 6 with paddings of 4 and 4 gives -2, raised to 1.
constexpr double kMinimumWrapWidth = 1;

// Widgets live outside the content stream: the turned group has moved the
// check boxes and fields placed in the turned frame onto their turned box,
// and their appearances turn with the cell's text (90 degrees
// counterclockwise for text read upwards).
void TurnWidgets(std::vector<PdfWriter::FormFieldAnnotation>& widgets, std::size_t first,
                 std::int32_t rotation) {
  // Only widgets from the given index on are turned, since earlier ones belong to content already
  // on the page. A clockwise quarter turn is written as 270 counterclockwise.
  for (std::size_t i = first; i < widgets.size(); ++i) widgets[i].Rotation = rotation < 0 ? 270 : 90;
}

// The paddings before the text along its direction and before the first
// line across it.
struct OrientedPaddings {
  double Along = 0;
  double Across = 0;
};

}  // namespace

// Turned by 90, a local point (x, y) lands at (right edge - y, bottom edge + x); by -90 it lands
// at (left edge + y, top edge - x). The local point (0, FrameWidth), where the first line begins,
// therefore falls on the bottom left corner or the top right corner. Only the sign of the rotation
// counts.
core::OfficeTransform GetOrientedTableCellTransform(std::int32_t rotation,
                                                    const FlowTableCellTextFrame& frame) {
  if (rotation < 0) return {0, -1, 1, 0, frame.FrameX, frame.FrameTop};
  return {0, 1, -1, 0, frame.FrameX + frame.FrameWidth, frame.FrameTop - frame.FrameHeight};
}

// Needs the style, the cell, the current options and the current page to be set, as they are
// dereferenced unchecked. The lines come from a fresh layout made here, not from paint.Layout, and
// frame.LineCount is not read.
std::int32_t RenderOrientedTableCellContent(LayoutContext& context, const FlowTableCellPaint& paint,
                                            const FlowTableCellTextFrame& frame,
                                            const RichParagraphBlock& paragraph,
                                            const StructureRegistration& marked) {
  const PdfTableStyle& style = *paint.Style;
  const TableCellLayout& cell = *paint.Cell;
  const std::int32_t rotation = cell.TextRotation < 0 ? -90 : 90;
  const double left = GetTableCellPaddingLeft(style, paint.Row, cell.Column);
  const double right = GetTableCellPaddingRight(style, paint.Row, cell.Column);
  const double top = GetTableCellPaddingTop(style, paint.Row, cell.Column);
  const double bottom = GetTableCellPaddingBottom(style, paint.Row, cell.Column);
  // Text read upwards starts at the cell's bottom and stacks its lines from the left, so the
  // bottom and left paddings come first. Read downwards, it starts at the top and stacks from the
  // right.
  const OrientedPaddings start =
      rotation == 90 ? OrientedPaddings{bottom, left} : OrientedPaddings{top, right};
  // The two sides swap roles: the cell's height limits the length of a line, and its width limits
  // how many lines stack up.
  const double wrapWidth = std::max(kMinimumWrapWidth, frame.FrameHeight - top - bottom);
  const double depth = std::max(0.0, frame.FrameWidth - left - right);

  PdfCreateOptions& options = *context.currentOptions;
  const PdfStandardFont font = GetTableCellTextFont(options, paint.Bold);
  TableCellTextRequest wrap;
  wrap.Font = font;
  wrap.Options = &options;
  wrap.AvailableWidth = wrapWidth;
  wrap.FontSize = paint.FontSize;
  wrap.LineHeight = paint.Leading;
  wrap.WrapOverflowingNoWrap = style.CompressColumnMinimums;
  wrap.Cancellation = context.cancellation;
  const TableCellTextLayoutPtr layout = CreateTableCellTextLayout(cell, wrap);
  const int lineCount = layout->LineCount();
  const double textHeight = MeasureTableCellTextHeight(*layout, 0, lineCount, paint.Leading);
  // The pictures stack across the cell after the text, as wide as the wrap.
  const bool paintsObjects = !paint.SkipObjects && cell.HasObjects();
  double objectHeight = paintsObjects ? MeasureTableCellObjectStackHeight(cell, wrapWidth) : 0;
  // The gap counts only between text and objects, and the objects' top below applies the same
  // condition. The two have to agree, or the stack would not end where the alignment expects.
  if (objectHeight > 0 && !cell.Text.empty()) objectHeight += kTableCellObjectGap;
  // The room left across the cell: depth 50 with text 20 high and no objects leaves 30, so Middle
  // shifts by 15 and Bottom by 30. Content deeper than the cell gets no shift and overflows on the
  // far side only.
  const double slack = std::max(0.0, depth - textHeight - objectHeight);
  double offset = 0;
  switch (GetTableCellVerticalAlignment(style, paint.Row, cell.Column)) {
    case PdfCellVerticalAlign::Middle:
      offset = slack * 0.5;
      break;
    case PdfCellVerticalAlign::Bottom:
      offset = slack;
      break;
    default:
      break;
  }
  // Measured down from the local top, which is FrameWidth. With width 100, padding 4, offset 15,
  // ascent 9 and no other spacing the baseline is at 72, which a turn by 90 puts 28 points right
  // of the cell's left edge.
  const double firstBaseline = frame.FrameWidth - start.Across - offset - layout->TopSpacing() -
                               GetAscenderForOptions(font, &options, paint.FontSize) +
                               style.RowBaselineOffset().ToPoints();

  const std::span<const RichLine> slice = SliceTableCellLines(*layout, 0, lineCount);
  // The slice is copied because the lines are changed here, first by link stripping and then by
  // the visibility pass.
  std::vector<RichLine> lines =
      StripRichLineLinksWhenCellLinked(cell, std::vector<RichLine>(slice.begin(), slice.end()));
  const std::vector<double> heights = SliceTableCellLineHeights(*layout, 0, lineCount, paint.Leading);
  const auto alignments = SliceTableCellLineAlignments(*layout, 0, lineCount);
  const auto xOffsets = SliceTableCellLineXOffsets(*layout, 0, lineCount);
  const auto widths = SliceTableCellLineWidths(*layout, 0, lineCount, wrapWidth);

  // The ink clip on the page, and as the turned text sees it.
  const PdfPaintBox clip = GetTableCellInkClipFrame(
      style, paint.Row, cell.Column,
      {paint.CellX, paint.RowTop - paint.CellHeight, paint.CellWidth, paint.CellHeight});
  const double frameBottom = frame.FrameTop - frame.FrameHeight;
  // The inverse of the turn applied to the clip box, with width and height swapped. For a frame 50
  // wide and 200 high and a clip cut by 2 at its left edge, 90 gives a local box 200 by 48
  // starting at y 0, while -90 starts it at y 2.
  const PdfPaintBox local =
      rotation == 90
          ? PdfPaintBox{clip.Y - frameBottom, frame.FrameX + frame.FrameWidth - clip.Right(), clip.Height,
                        clip.Width}
          : PdfPaintBox{frame.FrameTop - clip.Top(), clip.X - frame.FrameX, clip.Height, clip.Width};

  TableCellVisibleLines visible;
  // The request points at local vectors, which have to outlive the call. Values missing from the
  // layout are passed as null, with the defaults below set beside them.
  visible.Lines = &lines;
  visible.Advances = &heights;
  visible.Widths = widths ? &*widths : nullptr;
  visible.XOffsets = xOffsets ? &*xOffsets : nullptr;
  visible.Alignments = alignments ? &*alignments : nullptr;
  visible.DefaultAdvance = paint.Leading;
  visible.DefaultWidth = wrapWidth;
  visible.DefaultAlignment = paragraph.Align();
  visible.Options = &options;
  visible.Font = font;
  visible.FontSize = paint.FontSize;
  visible.FirstBaseline = firstBaseline;
  visible.ContentX = start.Along;
  visible.Clip = local;
  // Lines outside the clip are emptied but not removed, so heights, widths, offsets and alignments
  // still match them by index.
  OmitInvisibleTableCellViewportLines(visible);

  std::vector<PdfWriter::LinkAnnotation>& links = context.currentPage->Annotations;
  const std::size_t firstLink = links.size();
  const std::size_t firstWidget = context.currentPage->FormFields.size();
  const core::OfficeTransform transform = GetOrientedTableCellTransform(rotation, frame);
  ContentStreamBuilder builder(context.content);
  // This clip is set before the turn and so takes the page box; inside the group the local box is
  // used instead. The n operator ends the path without painting it, which the PDF clip operator
  // needs to take effect.
  builder.SaveState().Rectangle(clip.X, clip.Y, clip.Width, clip.Height).ClipPath();
  context.content.append(" n\n");
  RenderOpaqueEffectGroupInline(
      context,
      [&] {
        RichParagraphPaintRequest request;
        request.Content = &context.content;
        request.Block = &paragraph;
        request.Lines = &lines;
        request.Heights = &heights;
        request.Options = &options;
        request.FirstBaseline = firstBaseline;
        request.FontSize = paint.FontSize;
        request.DefaultLineHeight = paint.Leading;
        request.Annotations = &context.currentPage->Annotations;
        // Inline fields become widgets, which the group turns with the text.
        request.Page = &*context.currentPage;
        request.CaptureFormFields = true;
        request.X = start.Along;
        request.Width = wrapWidth;
        request.LineAlignments = alignments ? &*alignments : nullptr;
        request.XOffsets = xOffsets ? &*xOffsets : nullptr;
        request.Widths = widths ? &*widths : nullptr;
        request.BaseFont = font;
        request.InsideMarkedContent = marked.MarkedContentId.has_value();
        {
          // The marking lasts for this block only, so the objects painted after it stay outside
          // the text's marked content.
          const MarkedContentScope marking(context.content, marked);
          // Painted under the turn, the text is checked against its clip as
          // it sees it.
          WriteCheckedTableCellParagraph(context, request, paint.Row, cell.Column,
                                         RichParagraphClip{local.X, local.Y, local.Width, local.Height});
        }
        if (objectHeight <= 0) return;
        // The objects start where the text ends plus the gap, or at the aligned top when the cell
        // has no text.
        const double objectTop = frame.FrameWidth - start.Across - offset -
                                 (cell.Text.empty() ? 0 : textHeight + kTableCellObjectGap);
        RenderTableCellObjects(context, MapTableCellAlignment(paragraph.Align()), cell, start.Along,
                               wrapWidth, objectTop, local, true);
      },
      transform);
  builder.RestoreState();
  TurnWidgets(context.currentPage->FormFields, firstWidget, rotation);
  // The links are cut to the page box, so this has to come after the group has turned them into
  // page coordinates.
  ClipLinkAnnotations(links, firstLink, {clip.X, clip.Y, clip.Width, clip.Height});
  return 1;
}

}  // namespace marlune::pdf
