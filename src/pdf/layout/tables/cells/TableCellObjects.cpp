/*
 * Measures a cell's pictures, drawings, check boxes and form fields as one vertical stack and
 * places them on the current page. The same box functions size pictures and drawings for the
 * height measurement and for painting, so the two agree when given the same content width.
 * Painting moves one cursor down through the four kinds: pictures and widgets join lists of the
 * page, while drawings go to DrawDrawingAt. A single check box beside one line of text takes a
 * route of its own, for which CanRenderTableCellCheckBoxInline has to hold first.
 */
#include "pdf/layout/tables/cells/TableCellObjects.h"

#include <algorithm>
#include <cmath>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingFlowBox.h"
#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/images/PdfImageValidation.h"

namespace marlune::pdf {
namespace {

bool ShrinksToCell(const PdfTableCellImage& image) noexcept {
  return image.Style() && image.Style()->ShrinkToFit();
}

// A picture turned a quarter covers its box exchanged, and that is the box
// it takes in the cell.
bool TurnsAQuarter(const PdfTableCellImage& image) noexcept {
  return image.Style() && TurnsImageAQuarter(*image.Style());
}

// Start and End stand for left and right; justify places a picture left.
double AlignedOffset(PdfAlign alignment, double contentWidth, double boxWidth) noexcept {
  // In a content width of 100 a box of 60 is moved by 20 when centred and by 40 at the right. A
  // box of 120 stays at the left edge, as the offset never goes below 0.
  switch (alignment) {
    case PdfAlign::Center:
      return std::max(0.0, (contentWidth - boxWidth) / 2);
    case PdfAlign::Right:
    case PdfAlign::End:
      return std::max(0.0, contentWidth - boxWidth);
    default:
      return 0;
  }
}

// Boxes that merely touch at an edge do not overlap, and bounds without area never do.
bool Overlaps(const ImageAnnotationBounds& bounds, const PdfPaintBox& clip) noexcept {
  return bounds.Left < bounds.Right && bounds.Bottom < bounds.Top && bounds.Right > clip.X &&
         bounds.Left < clip.Right() && bounds.Top > clip.Y && bounds.Bottom < clip.Top();
}

// Check boxes and fields sit where the cell's alignment puts them, even
// when wider than the content.
double UnclampedOffset(PdfAlign alignment, double contentWidth, double width) noexcept {
  // A width of 20 in a content of 10 gives -5 when centred, hanging out equally on both sides, and
  // -10 at the right.
  if (alignment == PdfAlign::Center) return (contentWidth - width) / 2;
  if (alignment == PdfAlign::Right) return contentWidth - width;
  return 0;
}

PdfWriter::FormFieldAnnotation CreateCheckBoxWidget(const PdfTableCellCheckBox& box, double x, double top) {
  PdfWriter::FormFieldAnnotation field;
  const double size = box.Size().ToPoints();
  field.X1 = x;
  field.Y1 = top - size;
  field.X2 = x + size;
  field.Y2 = top;
  field.Kind = PdfWriter::FormFieldKind::CheckBox;
  field.Name = box.Name();
  field.IsChecked = box.Checked();
  field.CheckedValueName = box.CheckedValueName();
  // "Off" is the PDF name of the unchecked state. Value and IsChecked come from the same flag, so
  // they cannot disagree.
  field.Value = box.Checked() ? box.CheckedValueName() : u"Off";
  field.Style = CopyFormFieldStyle(box.Style());
  return field;
}

PdfWriter::FormFieldAnnotation CreateFieldWidget(const PdfTableCellFormField& source, double x, double top,
                                                 double width) {
  PdfWriter::FormFieldAnnotation field;
  field.X1 = x;
  field.Y1 = top - source.Height().ToPoints();
  field.X2 = x + width;
  field.Y2 = top;
  // Every kind other than Choice becomes a text field.
  field.Kind = source.Kind() == PdfTableCellFormFieldKind::Choice ? PdfWriter::FormFieldKind::Choice
                                                                  : PdfWriter::FormFieldKind::Text;
  field.Name = source.Name();
  field.Value = source.Value();
  field.Values = source.SelectedValues();
  field.Options = source.Options();
  field.IsComboBox = source.IsComboBox();
  field.FontSize = source.FontSize().ToPoints();
  field.Style = CopyFormFieldStyle(source.Style());
  return field;
}

// A drawing's box in the cell: fitted to the content width when its style
// says so (a cell without width keeps the drawing's own size).
DrawingFlowBox ResolveCellDrawingBox(const DrawingBlock& drawing, const PdfDrawingStyle& style,
                                     double contentWidth) {
  // Written as a negated comparison so that NaN takes this branch too.
  if (!(contentWidth > 0) || !std::isfinite(contentWidth))
    return {drawing.Drawing().Width(), drawing.Drawing().Height()};
  return ResolveDrawingFlowBox(drawing, contentWidth, style);
}

const PdfDrawingStyle kCellDrawingStyle;

// The shared default has static lifetime, so a reference can be returned for a drawing without a
// style.
const PdfDrawingStyle& StyleOf(const DrawingBlock& drawing) {
  return drawing.Style() ? *drawing.Style() : kCellDrawingStyle;
}

void AddWidget(LayoutContext& context, PdfWriter::FormFieldAnnotation field) {
  // Has to come before the field is moved into the page's list.
  CaptureFormNavigationTarget(context, field);
  context.currentPage->FormFields.push_back(std::move(field));
  context.SetPageDirty(true);
}

}  // namespace

TableCellImageBox ResolveTableCellImageBox(const PdfTableCellImage& image, double availableWidth) noexcept {
  const double width = image.Width().ToPoints();
  const double height = image.Height().ToPoints();
  const TableCellImageBox natural =
      TurnsAQuarter(image) ? TableCellImageBox{height, width} : TableCellImageBox{width, height};
  // A picture of 200 by 100 that shrinks, with 150 available, is scaled by 0.75 to 150 by 75.
  // Turned a quarter it is 100 by 200 and already fits. Callers that want the natural box pass a
  // width of 0.
  if (!ShrinksToCell(image) || !(availableWidth > 0)) return natural;
  const double scale = std::min(1.0, availableWidth / natural.Width);
  // An infinite natural width gives a scale of 0, and multiplying the two would make the width
  // NaN; the natural box is returned instead.
  if (!(scale > 0) || !std::isfinite(scale)) return natural;
  return {natural.Width * scale, natural.Height * scale};
}

// Gaps are counted between objects only: pictures 30 and 40 high and a check box of 10 give 30 + 2
// + 40 + 2 + 10 = 84. The order and the gaps have to stay in step with RenderTableCellObjects, or
// the room measured for the cell no longer matches what is painted.
double MeasureTableCellObjectStackHeight(const TableCellLayout& cell, double contentWidth) noexcept {
  double height = 0;
  for (std::size_t i = 0; i < cell.Images.size(); ++i) {
    if (i > 0) height += kTableCellObjectGap;
    height += ResolveTableCellImageBox(*cell.Images[i], contentWidth).Height;
  }
  // From here on the flag tells whether a picture or a drawing stands above, as the next loop sets
  // it too.
  bool pictures = !cell.Images.empty();
  for (const PdfTableCellDrawingPtr& drawing : cell.Drawings) {
    if (pictures) height += kTableCellObjectGap;
    pictures = true;
    height += ResolveCellDrawingBox(*drawing, StyleOf(*drawing), contentWidth).Height;
  }
  for (std::size_t i = 0; i < cell.CheckBoxes.size(); ++i) {
    if (i > 0 || pictures) height += kTableCellObjectGap;
    height += cell.CheckBoxes[i]->Size().ToPoints();
  }
  const bool above = pictures || !cell.CheckBoxes.empty();
  for (std::size_t i = 0; i < cell.FormFields.size(); ++i) {
    if (i > 0 || above) height += kTableCellObjectGap;
    height += cell.FormFields[i]->Height().ToPoints();
  }
  return height;
}

double MeasureTableCellObjectWidth(const TableCellLayout& cell, TableCellObjectWidth kind) noexcept {
  // A shrinking picture of 300 counts 1 for Narrowest and 300 for the other kinds. A fitted
  // drawing of 300 counts 1 for Narrowest and PicturesAtOwnSize, and 300 for Preferred.
  double width = 0;
  for (const PdfTableCellImagePtr& image : cell.Images) {
    const bool shrinks = kind == TableCellObjectWidth::Narrowest && ShrinksToCell(*image);
    width = std::max(width, shrinks ? 1.0 : ResolveTableCellImageBox(*image, 0).Width);
  }
  for (const PdfTableCellDrawingPtr& drawing : cell.Drawings) {
    const bool shrinks = kind != TableCellObjectWidth::Preferred && StyleOf(*drawing).FitToWidth();
    width = std::max(width, shrinks ? 1.0 : drawing->Drawing().Width());
  }
  for (const PdfTableCellCheckBoxPtr& box : cell.CheckBoxes) width = std::max(width, box->Size().ToPoints());
  for (const PdfTableCellFormFieldPtr& field : cell.FormFields)
    width = std::max(width, field->Width().ToPoints());
  return width;
}

// Comes to the same value as MeasureTableCellObjectWidth with Preferred, since nothing is counted
// as 1 pt there either.
double MeasureTableCellObjectLength(const TableCellLayout& cell) noexcept {
  double length = 0;
  for (const PdfTableCellImagePtr& image : cell.Images)
    length = std::max(length, ResolveTableCellImageBox(*image, 0).Width);
  for (const PdfTableCellDrawingPtr& drawing : cell.Drawings)
    length = std::max(length, drawing->Drawing().Width());
  for (const PdfTableCellCheckBoxPtr& box : cell.CheckBoxes)
    length = std::max(length, box->Size().ToPoints());
  for (const PdfTableCellFormFieldPtr& field : cell.FormFields)
    length = std::max(length, field->Width().ToPoints());
  return length;
}

bool CanRenderTableCellCheckBoxInline(const TableCellTextLayout& text, std::int32_t firstLine,
                                      const TableCellLayout& cell, std::int32_t lineLimit) noexcept {
  return firstLine == 0 && lineLimit >= 1 && cell.Images.empty() && cell.Drawings.empty() &&
         cell.FormFields.empty() && cell.CheckBoxes.size() == 1 && !core::text::IsBlank(cell.Text) &&
         text.Lines().size() == 1 && !text.Lines().front().Segments.empty();
}

void RenderTableCellInlineCheckBox(LayoutContext& context, PdfAlign cellAlignment,
                                   const TableCellLayout& cell, const RichLine& line, double frameX,
                                   double frameWidth, double baseline) {
  const PdfTableCellCheckBox& box = *cell.CheckBoxes.front();
  const double size = box.Size().ToPoints();
  const double textWidth = MeasureRichLineWidth(line);
  double start = frameX;
  if (cellAlignment == PdfAlign::Center) start += std::max(0.0, (frameWidth - textWidth) / 2);
  if (cellAlignment == PdfAlign::Right) start += std::max(0.0, frameWidth - textWidth);
  // In a frame of 100 from x = 0, a box of 10 after a left-aligned text of 40 starts at 42, and
  // after a centred one at 30 + 40 + 2 = 72. After a text of 95 it is held at 90 and covers the
  // end of the text.
  const double x =
      std::min(frameX + std::max(0.0, frameWidth - size), start + textWidth + kTableCellObjectGap);
  // The widget is placed by its top edge: a box of 10 reaches from 7.5 above the baseline to 2.5
  // below it.
  AddWidget(context, CreateCheckBoxWidget(box, x, baseline + 0.75 * size));
}

void RenderTableCellObjects(LayoutContext& context, PdfAlign cellAlignment, const TableCellLayout& cell,
                            double contentX, double contentWidth, double top,
                            const std::optional<PdfPaintBox>& clip, bool atDrawTokens) {
  // The cursor is the upper edge of the next object. No gap is taken before the first one, so the
  // distance to the text has to be in top already.
  double cursor = top;
  for (std::size_t i = 0; i < cell.Images.size(); ++i) {
    const PdfTableCellImage& image = *cell.Images[i];
    if (i > 0) cursor -= kTableCellObjectGap;
    const PdfAlign alignment = image.Style() ? image.Style()->Align() : MapTableCellAlignment(cellAlignment);
    const std::shared_ptr<ImageBlock> block = image.ToImageBlock(alignment);
    const PdfImageStyle& style = *block->Style();
    // Checked before the clip test, so a picture with an unsuitable style raises its error even
    // where it would be left out.
    PdfImageValidation::ValidateImageStyleForBox(style, block->Width(), block->Height(), "Style");
    PdfImageValidation::ValidateImageFitDimensions(block->Info(), style.Fit(), "Style");
    // For a 200 by 100 picture turned a quarter this box is 100 by 200. The picture is then placed
    // 200 by 100, starting 50 left of x and 50 above bottom, so that both share a centre and the
    // turn fills the box.
    const TableCellImageBox box = ResolveTableCellImageBox(image, contentWidth);
    const double x = contentX + AlignedOffset(alignment, contentWidth, box.Width);
    const double bottom = cursor - box.Height;
    // A quarter-turned picture keeps its own proportions, centred on the
    // exchanged box, and turns about its centre.
    PdfWriter::PageImage page =
        TurnsImageAQuarter(style)
            ? CreatePageImage(*block, style, x + (box.Width - box.Height) / 2,
                              bottom + (box.Height - box.Width) / 2, box.Height, box.Width)
            : CreatePageImage(*block, style, x, bottom, box.Width, box.Height);
    // Moved on before the clip test, so that a picture left out still takes its room and the
    // objects below keep their places.
    cursor = bottom;
    if (clip && !Overlaps(GetImageAnnotationBounds(page), *clip)) continue;
    // The link, the draw token and the navigation target all use page, so they are dealt with
    // before it is moved into the list.
    AddImageLinkAnnotation(context.currentPage->Annotations, *context.currentOptions, block->LinkUri(),
                           block->LinkContents(), page, clip);
    if (atDrawTokens) {
      page.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();
      context.content.append(*page.InlineDrawToken);
    }
    ReserveImageNavigationTarget(context, page);
    context.currentPage->Images.push_back(std::move(page));
    context.SetPageDirty(true);
  }
  // Carried through the remaining loops, so that the gap is left out just once, before the first
  // object of the whole stack.
  bool first = cell.Images.empty();
  for (const PdfTableCellDrawingPtr& drawing : cell.Drawings) {
    if (!first) cursor -= kTableCellObjectGap;
    first = false;
    const PdfDrawingStyle& style = StyleOf(*drawing);
    PdfDrawingValidation::ValidateDrawingStyle(&style, "Drawing");
    const DrawingFlowBox box = ResolveCellDrawingBox(*drawing, style, contentWidth);
    const double x = contentX + AlignedOffset(style.Align(), contentWidth, box.Width);
    // Keeps the drawing's upper edge, hiding the parameter of the same name, because the cursor
    // goes to the lower edge before the clip test and DrawDrawingAt needs the upper one.
    const double top = cursor;
    cursor -= box.Height;
    if (clip && !(x < clip->Right() && x + box.Width > clip->X && top > clip->Y && cursor < clip->Top()))
      continue;
    DrawDrawingAt(context, *drawing, style, x, box.Width, top);
    context.SetPageDirty(true);
  }
  const PdfAlign alignment = MapTableCellAlignment(cellAlignment);
  for (const PdfTableCellCheckBoxPtr& box : cell.CheckBoxes) {
    if (!first) cursor -= kTableCellObjectGap;
    first = false;
    const double size = box->Size().ToPoints();
    AddWidget(context,
              CreateCheckBoxWidget(*box, contentX + UnclampedOffset(alignment, contentWidth, size), cursor));
    cursor -= size;
  }
  for (const PdfTableCellFormFieldPtr& field : cell.FormFields) {
    if (!first) cursor -= kTableCellObjectGap;
    first = false;
    // Limited before it is aligned: a field of 150 in a content of 100 becomes 100 wide at offset
    // 0 under every alignment. A check box keeps its size instead and may hang out.
    const double width = std::min(contentWidth, field->Width().ToPoints());
    AddWidget(context, CreateFieldWidget(*field, contentX + UnclampedOffset(alignment, contentWidth, width),
                                         cursor, width));
    cursor -= field->Height().ToPoints();
  }
}

}  // namespace marlune::pdf
