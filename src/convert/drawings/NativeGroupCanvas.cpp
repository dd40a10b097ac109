/*
 * Wraps the canvas items of a placed group in items that carry its anchoring and stacking, then
 * hands them on in a block of their own or on a paragraph style. Both routes go through Wrap, so
 * the nesting is the same on either. The lookup of a group's VML copy stands apart from this.
 */
#include "convert/drawings/NativeGroupCanvas.h"

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasItems.h"

namespace marlune::convert {

namespace {

// The nesting runs from the inside out: margin anchor, paragraph anchor, behind-text item. The
// last is added even when neither anchor applies, so the order key is on the outermost item.
pdf::PdfCanvasItemList Wrap(pdf::PdfCanvasItemList items, bool paragraphAnchored, std::int64_t orderKey,
                            std::optional<double> marginOffset) {
  if (marginOffset)
    items = {std::make_shared<pdf::PdfCanvasMarginAnchorItem>(*marginOffset, std::move(items))};
  if (paragraphAnchored) items = {std::make_shared<pdf::PdfCanvasParagraphAnchorItem>(std::move(items))};
  return {std::make_shared<pdf::PdfCanvasBehindTextItem>(orderKey, std::move(items))};
}

}  // namespace

std::shared_ptr<pdf::PdfCanvasBlock> CreateNativeGroupCanvas(pdf::PdfCanvasItemList items,
                                                             const NativeGroupPosition& position,
                                                             std::int64_t orderKey) {
  return std::make_shared<pdf::PdfCanvasBlock>(
      Wrap(std::move(items), position.ParagraphAnchored, orderKey, position.MarginOffset));
}

void AddNativeGroupCanvas(pdf::PdfParagraphStyle& style, const pdf::PdfCanvasItemList& items,
                          bool paragraphAnchored, std::int64_t orderKey, std::optional<double> marginOffset) {
  // The style gets a new block instead of a change to the one it holds; copying the held items
  // first keeps groups added in turn in their order.
  pdf::PdfCanvasItemList chained;
  if (const auto& held = style.AnchoredCanvas()) chained = held->Items();
  for (pdf::PdfCanvasItemPtr& item : Wrap(items, paragraphAnchored, orderKey, marginOffset))
    chained.push_back(std::move(item));
  style.SetAnchoredCanvas(std::make_shared<pdf::PdfCanvasBlock>(std::move(chained)));
}

pugi::xml_node FindNativeGroupVmlFallback(pugi::xml_node drawing) {
  namespace mc = core::ooxml::names::mc;
  const pugi::xml_node alternate = core::ooxml::NearestAncestor(drawing, mc::AlternateContent);
  return core::ooxml::FirstDescendant(core::ooxml::FirstChild(alternate, mc::Fallback),
                                      core::ooxml::names::v::group);
}

}  // namespace marlune::convert
