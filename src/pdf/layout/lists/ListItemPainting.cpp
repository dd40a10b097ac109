/*
 * Paints one item of a prepared list in two pieces, the marker and the text, by filling a
 * RichParagraphPaintRequest for each and handing it to WriteRichParagraph. On a tagged page the
 * item's structure element comes first, each piece is registered under it, and the resulting
 * marking goes into the paint call; without an element the marking is empty. Both pieces start
 * from the item's top baseline, and take their horizontal positions from the prepared layout,
 * offset by the given left edge.
 */
#include "pdf/layout/lists/ListItemPainting.h"

#include <algorithm>
#include <optional>

#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

// The list's own colour, else its style's text colour.
std::optional<core::OfficeColor> ItemTextColor(const PdfListBlock& list, const PdfListStyle* style) {
  if (list.Color()) return list.Color();
  return style != nullptr ? style->Color() : std::nullopt;
}

}  // namespace

StructureElementPtr EnsureListItemStructure(LayoutContext& context, const PdfListBlock& list,
                                            const PdfListItem& item) {
  if (!context.tagged || context.suppressNestedMarkedContent) return nullptr;
  StructureElementPtr listElement;
  StructureElementPtr itemElement;
  std::int32_t number = 0;
  {
    // The flow's parent is current only inside this block, so that the list's element goes under
    // it; the scope ends before the list's own element becomes the parent for the item.
    const CurrentStructureElementScope parent(context, ResolveFlowSemanticParent(context));
    EnsurePageStructureContainer(context, u"L", &list, listElement, number);
  }
  if (!listElement) return nullptr;
  const CurrentStructureElementScope parent(context, listElement);
  // The address of the item is the key, as the list's is above, so a copy of either would not
  // stand for the same element.
  EnsurePageStructureContainer(context, u"LI", &item, itemElement, number);
  return itemElement;
}

ListItemMarking RegisterListItemPiece(LayoutContext& context, const StructureElementPtr& item,
                                      std::u16string_view tag, const void* key) {
  if (!item) return {};
  return {tag, RegisterTextStructureElement(context, item, tag, key).MarkedContentId};
}

double ListItemTopBaseline(const LayoutContext& context, const PreparedListLayout& layout, double y) {
  PdfCreateOptions& options = *context.currentOptions;
  // PDF y grows upwards, so the baseline is the top less the ascender: y 700 with an ascender of 9
  // gives 691.
  return y - GetAscenderForOptions(PdfWriter::ChooseNormal(options.DefaultFont()), &options, layout.FontSize);
}

void PaintListItemMarker(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                         const PreparedListItem& item, const RichLine& firstLine, double topBaseline,
                         double left, const ListItemMarking& marking) {
  if (item.MarkerLine.Lines.empty()) return;
  PdfCreateOptions& options = *context.currentOptions;
  const PdfStandardFont face = PdfWriter::ChooseNormal(options.DefaultFont());
  // The marker starts from the first text line's adjusted baseline rather than the plain top
  // baseline, which keeps the two level.
  const double baseline = AdjustRichLineBaseline(firstLine, options, topBaseline, layout.FontSize, &face);
  const ListMarkerPlacement placement = GetListMarkerPlacement(item, layout);
  const RichLine& line = item.MarkerLine.Lines.front();
  const std::vector<RichLine> lines{line};
  const std::vector<double> heights{layout.Leading};
  const PdfListStyle* style = layout.Style.get();
  // The marker takes its own colour, else the colour of the item's text.
  const std::optional<core::OfficeColor> color =
      style != nullptr && style->MarkerColor() ? style->MarkerColor() : ItemTextColor(list, style);
  const RichParagraphBlock marker(&item.MarkerRuns, placement.Alignment, color, nullptr);
  RichParagraphPaintRequest paint;
  paint.Content = &context.content;
  paint.Block = &marker;
  paint.Lines = &lines;
  paint.Heights = &heights;
  paint.Options = &options;
  // Swaps the marker face's ascender for the line's own BaselineOffset: baseline 690, ascender 9
  // and offset 11 give 692, while equal values leave 690.
  paint.FirstBaseline = baseline - GetAscenderForOptions(layout.MarkerFace, &options, layout.MarkerFontSize) +
                        line.BaselineOffset;
  paint.FontSize = layout.MarkerFontSize;
  paint.DefaultLineHeight = layout.Leading;
  paint.Annotations = &context.currentPage->Annotations;
  paint.X = left + placement.X;
  // A marker column can be narrower than the marker. With a column of 12 and a marker of 18 the
  // width becomes 18 from the same X, so the excess runs to the right.
  paint.Width = std::max(placement.Width, item.MarkerWidth);
  paint.BaseFont = layout.MarkerFace;
  paint.StructureTag = marking.Tag;
  paint.MarkedContentId = marking.MarkedContentId;
  WriteRichParagraph(paint);
  MarkRichFonts(context, item.MarkerRuns);
}

void PaintListItemText(LayoutContext& context, const PdfListBlock& list, const PreparedListLayout& layout,
                       const PreparedListItem& item, const ListItemTextPaint& text) {
  PdfCreateOptions& options = *context.currentOptions;
  const RichParagraphBlock paragraph(&item.Item->Runs(), list.Align(),
                                     ItemTextColor(list, layout.Style.get()), nullptr);
  RichParagraphPaintRequest paint;
  paint.Content = &context.content;
  paint.Block = &paragraph;
  paint.Lines = text.Lines;
  paint.Heights = text.Heights;
  paint.Options = &options;
  paint.FirstBaseline = text.TopBaseline;
  paint.FontSize = layout.FontSize;
  paint.DefaultLineHeight = layout.Leading;
  paint.Annotations = &context.currentPage->Annotations;
  // TextShift is not added here: the block already carries the list's alignment, and the shift
  // only moves the marker to where the aligned first line begins.
  paint.X = text.Left + layout.TextX();
  paint.Width = text.Width;
  paint.BaseFont = PdfWriter::ChooseNormal(options.DefaultFont());
  paint.Continues = text.Continues;
  paint.SpacingAfter = text.SpacingAfter;
  paint.StructureTag = text.Marking.Tag;
  paint.MarkedContentId = text.Marking.MarkedContentId;
  WriteRichParagraph(paint);
  MarkRichFonts(context, item.Item->Runs());
}

}  // namespace marlune::pdf
