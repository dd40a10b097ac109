#pragma once

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"

namespace marlune::pdf {

// Content at explicit page coordinates, bound to the flow where the block
// stands: the layout paints its items in list order on the page of the
// next block placed after it, paragraph-anchored items from that block's
// top. It takes no room in the flow.
class PdfCanvasBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::PdfCanvas;
  explicit PdfCanvasBlock(PdfCanvasItemList items);
  const PdfCanvasItemList& Items() const noexcept { return items_; }

 private:
  PdfCanvasItemList items_;
};

}  // namespace marlune::pdf
