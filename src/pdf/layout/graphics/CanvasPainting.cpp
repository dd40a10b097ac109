#include "pdf/layout/graphics/CanvasPainting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/images/PageImages.h"

namespace marlune::pdf {
namespace {

// A list of items being painted: the next one, the offsets its wrappers add
// (from the page's top-left corner, y downwards) and whether it lies under
// the text.
struct CanvasCursor {
  const PdfCanvasItemList* Items = nullptr;
  std::size_t Next = 0;
  double OffsetX = 0;
  double OffsetY = 0;
  // The stacking key of the behind-text wrapper the items lie in.
  std::optional<std::int64_t> BehindKey;
};

void PaintImage(LayoutContext& context, const PdfCanvasImageItem& item, const CanvasCursor& cursor) {
  const ImageBlock& block = item.Image();
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  const double pageHeight = context.currentOptions->PageHeight().ToPoints();
  const double x = cursor.OffsetX + item.X();
  const double bottom = pageHeight - (cursor.OffsetY + item.Y()) - block.Height();
  PdfWriter::PageImage image = CreatePageImage(block, style, x, bottom, block.Width(), block.Height());
  image.IsBehindText = cursor.BehindKey.has_value();
  if (cursor.BehindKey) {
    image.AnchorOrder = cursor.BehindKey;
  } else if (item.IsAnchored()) {
    image.AnchorOrder = item.OrderKey();
  }
  AddImageLinkAnnotation(context, block, image);
  context.currentPage->Images.push_back(std::move(image));
  context.SetPageDirty(true);
}

// The items in list order, each wrapper's items where the wrapper stands;
// the paragraph's top is top (PDF y) or paragraphY from the page's top.
void PaintCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, double top, double paragraphY) {
  CanvasCursor root;
  root.Items = &canvas.Items();
  std::vector<CanvasCursor> stack{root};
  while (!stack.empty()) {
    CanvasCursor& cursor = stack.back();
    if (cursor.Next == cursor.Items->size()) {
      stack.pop_back();
      continue;
    }
    const PdfCanvasItem& item = *(*cursor.Items)[cursor.Next++];
    CanvasCursor inner = cursor;
    inner.Next = 0;
    switch (item.Kind()) {
      case PdfCanvasItemKind::Image:
        PaintImage(context, static_cast<const PdfCanvasImageItem&>(item), cursor);
        continue;
      case PdfCanvasItemKind::MarginAnchor: {
        const auto& anchor = static_cast<const PdfCanvasMarginAnchorItem&>(item);
        inner.Items = &anchor.Items();
        inner.OffsetX += context.currentOptions->MarginLeft().ToPoints() - anchor.AnchorX();
        break;
      }
      case PdfCanvasItemKind::ParagraphAnchor:
        inner.Items = &static_cast<const PdfCanvasParagraphAnchorItem&>(item).Items();
        inner.OffsetY += paragraphY;
        break;
      case PdfCanvasItemKind::BehindText: {
        const auto& behind = static_cast<const PdfCanvasBehindTextItem&>(item);
        inner.Items = &behind.Items();
        inner.BehindKey = behind.OrderKey();
        break;
      }
      case PdfCanvasItemKind::FormField:
        // Canvas form fields are written by the form layer; no canvas the
        // converter builds holds one yet.
        continue;
      case PdfCanvasItemKind::AnchoredImage: {
        // A wrapped picture's placement is recorded, so that text on its
        // page keeps clear of it in this pass and the next.
        const auto& picture = static_cast<const PdfCanvasAnchoredImageItem&>(item);
        const PictureAnchorPlacement placement = ResolvePictureAnchor(context, picture, top);
        if (picture.Exclusion()) context.pictureAnchors->Record(placement);
        inner.Items = &picture.Items();
        inner.OffsetX = cursor.OffsetX + placement.X;
        inner.OffsetY = cursor.OffsetY + context.currentOptions->PageHeight().ToPoints() - placement.Top;
        break;
      }
    }
    stack.push_back(inner);
  }
}

}  // namespace

void QueueCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas) {
  context.pendingCanvases.push_back(&canvas);
}

void PaintPendingCanvases(LayoutContext& context, double top) {
  if (context.pendingCanvases.empty()) return;
  const std::vector<const PdfCanvasBlock*> pending = std::exchange(context.pendingCanvases, {});
  if (!context.currentPage) StartPage(context, context.pageOptions);
  const double paragraphY = context.currentOptions->PageHeight().ToPoints() - top;
  for (const PdfCanvasBlock* canvas : pending) PaintCanvas(context, *canvas, top, paragraphY);
}

}  // namespace marlune::pdf
