#include "pdf/layout/graphics/canvas/CanvasPainting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/graphics/canvas/CanvasClipping.h"
#include "pdf/layout/graphics/canvas/CanvasFormFields.h"
#include "pdf/layout/graphics/canvas/CanvasImageItems.h"
#include "pdf/layout/graphics/canvas/CanvasTextBoxes.h"
#include "pdf/layout/graphics/canvas/CanvasVectorItems.h"
#include "pdf/layout/graphics/shapes/ClipPaths.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/PageContentInsertions.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {
namespace {

// Where the items of a list are painted: the offsets their wrappers add
// (from the page's top-left corner, y downwards).
struct CanvasFrame {
  double OffsetX = 0;
  double OffsetY = 0;
};

// Raises the canvas group depth while the items of a group are painted.
// The clip as the paint checks see it, in page space, while the items
// inside it are painted; only a report reads it.
class DiagnosticCanvasClipScope {
 public:
  DiagnosticCanvasClipScope(LayoutContext& context, const core::drawing::OfficeClipPath& clip, double x,
                            double bottom)
      : context_(context), depth_(context.paintCanvasClips.size()) {
    if (!context.currentOptions || !context.currentOptions->ReportInEffect()) return;
    context.paintCanvasClips.push_back(
        DiagnosticClipPathClip(clip, x, bottom, context.canvasTransform, context.cancellation));
  }
  ~DiagnosticCanvasClipScope() {
    auto& clips = context_.paintCanvasClips;
    clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(depth_), clips.end());
  }
  DiagnosticCanvasClipScope(const DiagnosticCanvasClipScope&) = delete;
  DiagnosticCanvasClipScope& operator=(const DiagnosticCanvasClipScope&) = delete;

 private:
  LayoutContext& context_;
  std::size_t depth_;
};

// Raises the invisible-paint flag for the items of an effect of no opacity.
class InvisiblePaintScope {
 public:
  InvisiblePaintScope(LayoutContext& context, bool invisible)
      : context_(context), saved_(context.invisiblePaint) {
    if (invisible) context.invisiblePaint = true;
  }
  ~InvisiblePaintScope() { context_.invisiblePaint = saved_; }
  InvisiblePaintScope(const InvisiblePaintScope&) = delete;
  InvisiblePaintScope& operator=(const InvisiblePaintScope&) = delete;

 private:
  LayoutContext& context_;
  bool saved_;
};

class CanvasGroupScope {
 public:
  explicit CanvasGroupScope(LayoutContext& context) : context_(context) { ++context.canvasGroupDepth; }
  ~CanvasGroupScope() { --context_.canvasGroupDepth; }
  CanvasGroupScope(const CanvasGroupScope&) = delete;
  CanvasGroupScope& operator=(const CanvasGroupScope&) = delete;

 private:
  LayoutContext& context_;
};

// The frame of the page: in a column, the one the columns stand in.
const PdfCreateOptions& PageFrameOptions(const LayoutContext& context) {
  return context.columnScope != nullptr ? *context.columnScope->ParentOptions : *context.currentOptions;
}

double PageHeight(const LayoutContext& context) {
  return context.currentOptions->PageHeight().ToPoints();
}

void PaintItems(LayoutContext& context, const PdfCanvasItemList& items, const CanvasFrame& frame, double top,
                double paragraphY);

bool IsLeafItem(PdfCanvasItemKind kind) noexcept {
  switch (kind) {
    case PdfCanvasItemKind::TextBox:
    case PdfCanvasItemKind::Shape:
    case PdfCanvasItemKind::Drawing:
    case PdfCanvasItemKind::Image:
    case PdfCanvasItemKind::FormField:
      return true;
    default:
      return false;
  }
}

// A switch and its y (the paragraph canvas's, the picture paragraph's) set
// while a paragraph's canvas is painted; the outer ones come back on every
// exit.
class AnchorYScope {
 public:
  AnchorYScope(bool& flag, double& y, double value)
      : flag_(flag), y_(y), savedFlag_(std::exchange(flag, true)), savedY_(std::exchange(y, value)) {}
  ~AnchorYScope() {
    flag_ = savedFlag_;
    y_ = savedY_;
  }
  AnchorYScope(const AnchorYScope&) = delete;
  AnchorYScope& operator=(const AnchorYScope&) = delete;

 private:
  bool& flag_;
  double& y_;
  bool savedFlag_;
  double savedY_;
};

// Paints a waiting canvas so that only the bookmarks queued before it
// (the first `before` still waiting) can land at its items; those queued
// after it wait on. A bookmark moved from an earlier page shifts the
// waiting ones recorded behind it on that page.
void PaintPendingCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, std::size_t before,
                        double top) {
  std::vector<PendingFloatingBookmark>& pending = context.pendingFloatingBookmarks;
  before = std::min(before, pending.size());
  std::vector<PendingFloatingBookmark> later(pending.begin() + static_cast<std::ptrdiff_t>(before),
                                             pending.end());
  pending.resize(before);
  const std::vector<PendingFloatingBookmark> earlier = pending;
  const auto restore = [&] {
    if (pending.empty()) {
      const std::size_t current = context.pages.size();
      for (PendingFloatingBookmark& entry : later) {
        if (entry.PageIndex == current) continue;
        for (const PendingFloatingBookmark& moved : earlier)
          if (moved.PageIndex == entry.PageIndex && moved.DestinationIndex < entry.DestinationIndex)
            --entry.DestinationIndex;
      }
    }
    pending.insert(pending.end(), later.begin(), later.end());
  };
  try {
    RenderParagraphCanvas(context, canvas, top);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// The items through the clip; then the links, pictures and form fields
// they placed are cut to it, as the content's clip does not reach them.
void RenderCanvasClip(LayoutContext& context, const PdfCanvasClipItem& item, const CanvasFrame& frame,
                      double top, double paragraphY) {
  const core::drawing::OfficeClipPath& clip = item.ClipPath();
  const double x = frame.OffsetX + item.X();
  const double y = frame.OffsetY + item.Y();
  // An empty clip hides everything whatever its size: only where it stands
  // must be a number.
  if (clip.Kind() != core::drawing::OfficeClipPathKind::Empty)
    ValidateCanvasBox(context, "Canvas clip", x, y, clip.Width(), clip.Height());
  else if (!std::isfinite(x) || !std::isfinite(y))
    throw core::ArgumentOutOfRangeError("item", "Canvas clip coordinates must be finite.");
  const double bottom = PageHeight(context) - y - clip.Height();
  const CanvasClipRegion region(clip, {x, bottom, x + clip.Width(), bottom + clip.Height()});
  PdfWriter::Page& page = *context.currentPage;
  const PageAnnotationCounts firstAnnotations = PageAnnotationCounts::Of(page);
  const std::size_t firstImage = page.Images.size();
  const std::size_t firstField = page.FormFields.size();
  context.content.append("q\n");
  AppendClipPath(context.content, clip, x, bottom, clip.Height());
  {
    const DiagnosticCanvasClipScope diagnosticClip(context, clip, x, bottom);
    const CanvasGroupScope group(context);
    PaintItems(context, item.Items(), frame, top, paragraphY);
  }
  // What a removed picture or field reserved waits for another element again.
  const auto release = [&](const StructureElementPtr& target) {
    ReleasePendingStructureDestination(context, target);
  };
  region.ClipAnnotations(page, firstAnnotations);
  region.ClipCanvasPageImages(page.Images, firstImage, context.content, context.canvasTransform, release);
  region.ClipCanvasFormFields(page.FormFields, firstField, release);
  context.content.append("Q\n");
  DrawDebugCanvasItemBox(context, {x, bottom, clip.Width(), clip.Height()});
  context.SetPageDirty(true);
}

// The items as one group: inline when opaque and normal, else a
// transparency group. The frame's offsets become part of the group's
// transform, so its items start from no offset.
void RenderCanvasEffect(LayoutContext& context, const PdfCanvasEffectItem& item, const CanvasFrame& frame,
                        double top, double paragraphY) {
  const core::OfficeTransform transform =
      item.Transform().Then(core::OfficeTransform::Translate(frame.OffsetX, frame.OffsetY));
  CanvasFrame inner = frame;
  inner.OffsetX = inner.OffsetY = 0;
  const InvisiblePaintScope invisible(context, item.Opacity() <= 0);
  const auto paint = [&] { PaintItems(context, item.Items(), inner, top, paragraphY); };
  if (item.Opacity() >= 1 && item.BlendMode() == core::drawing::OfficeBlendMode::Normal) {
    RenderOpaqueEffectGroupInline(context, paint,
                                  ConvertTopLeftCanvasTransform(PageHeight(context), transform));
  } else {
    RenderEffectGroup(context, item.BlendMode(), false, paint, item.Opacity(), transform);
  }
}

// The picture's content where its placement puts it, its own coordinates
// measured from the picture's top-left corner. A wrapped picture's
// placement is recorded, so that text on its page keeps clear of it in this
// pass and the next. It hangs from the picture paragraph's y while one is
// set, else from the paragraph's top.
void RenderAnchoredPicture(LayoutContext& context, const PdfCanvasAnchoredImageItem& picture,
                           const CanvasFrame& frame, double top, double paragraphY) {
  const PictureAnchorPlacement placement =
      ResolvePictureAnchor(context, picture, context.pictureParagraph ? context.pictureParagraphY : top);
  if (picture.Exclusion()) context.pictureAnchors->Record(placement);
  CanvasFrame inner = frame;
  inner.OffsetX = frame.OffsetX + placement.X;
  inner.OffsetY = frame.OffsetY + PageHeight(context) - placement.Top;
  // The content may then reach past the page.
  const CanvasGroupScope group(context);
  PaintItems(context, picture.Items(), inner, top, paragraphY);
}

// What the items write, their pictures too, is cut out of the page content
// to go under the page's text by the item's stacking order.
void RenderBehindTextCanvas(LayoutContext& context, const PdfCanvasBehindTextItem& item,
                            const CanvasFrame& frame, double top, double paragraphY) {
  const std::size_t start = context.content.size();
  PaintItems(context, item.Items(), frame, top, paragraphY);
  if (context.content.size() > start) {
    context.behindTextContent.push_back({item.OrderKey(), context.content.substr(start)});
    context.content.resize(start);
  }
}

// The items in list order, each wrapper's items where the wrapper stands;
// the paragraph's top is top (PDF y) or paragraphY from the page's top.
void PaintItems(LayoutContext& context, const PdfCanvasItemList& items, const CanvasFrame& frame, double top,
                double paragraphY) {
  for (const PdfCanvasItemPtr& entry : items) {
    const PdfCanvasItem& item = *entry;
    CanvasFrame inner = frame;
    const PdfCanvasItemList* nested = nullptr;
    if (IsLeafItem(item.Kind()))
      // A bookmark queued before the canvas lands at the top of its item.
      ResolveFloatingBookmarks(context, PageHeight(context) - (frame.OffsetY + item.Y()));
    switch (item.Kind()) {
      case PdfCanvasItemKind::TextBox:
        RenderCanvasTextBox(context, static_cast<const PdfCanvasTextBoxItem&>(item), frame.OffsetX + item.X(),
                            frame.OffsetY + item.Y());
        continue;
      case PdfCanvasItemKind::Shape:
        RenderCanvasShape(context, static_cast<const PdfCanvasShapeItem&>(item), frame.OffsetX + item.X(),
                          frame.OffsetY + item.Y());
        continue;
      case PdfCanvasItemKind::Drawing:
        RenderCanvasDrawing(context, static_cast<const PdfCanvasDrawingItem&>(item), frame.OffsetX + item.X(),
                            frame.OffsetY + item.Y());
        continue;
      case PdfCanvasItemKind::Image:
        RenderCanvasImage(context, static_cast<const PdfCanvasImageItem&>(item), frame.OffsetX + item.X(),
                          frame.OffsetY + item.Y());
        continue;
      case PdfCanvasItemKind::FormField:
        RenderCanvasFormField(context, static_cast<const PdfCanvasFormFieldItem&>(item),
                              frame.OffsetX + item.X(), frame.OffsetY + item.Y());
        continue;
      case PdfCanvasItemKind::Clip:
        RenderCanvasClip(context, static_cast<const PdfCanvasClipItem&>(item), frame, top, paragraphY);
        continue;
      case PdfCanvasItemKind::Effect:
        RenderCanvasEffect(context, static_cast<const PdfCanvasEffectItem&>(item), frame, top, paragraphY);
        continue;
      case PdfCanvasItemKind::MarginAnchor: {
        const auto& anchor = static_cast<const PdfCanvasMarginAnchorItem&>(item);
        nested = &anchor.Items();
        inner.OffsetX += PageFrameOptions(context).MarginLeft().ToPoints() - anchor.AnchorX();
        break;
      }
      case PdfCanvasItemKind::ParagraphAnchor:
        nested = &static_cast<const PdfCanvasParagraphAnchorItem&>(item).Items();
        inner.OffsetY += paragraphY;
        break;
      case PdfCanvasItemKind::BehindText:
        RenderBehindTextCanvas(context, static_cast<const PdfCanvasBehindTextItem&>(item), frame, top,
                               paragraphY);
        continue;
      case PdfCanvasItemKind::AnchoredImage:
        RenderAnchoredPicture(context, static_cast<const PdfCanvasAnchoredImageItem&>(item), frame, top,
                              paragraphY);
        continue;
    }
    // Wrappers move their items, which may then reach past the page.
    const CanvasGroupScope group(context);
    PaintItems(context, *nested, inner, top, paragraphY);
  }
}

}  // namespace

void QueueCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas) {
  context.pendingCanvases.push_back(&canvas);
  context.pendingCanvasBookmarks.push_back(context.pendingFloatingBookmarks.size());
}

void QueueAnchoredCanvas(LayoutContext& context, const IPdfBlock& block) {
  const PdfCanvasBlock* canvas = nullptr;
  switch (block.Kind()) {
    case PdfBlockKind::RichParagraph: {
      const PdfParagraphStyle* style =
          EffectiveParagraphStyle(context, static_cast<const RichParagraphBlock&>(block));
      if (style) canvas = style->AnchoredCanvas().get();
      break;
    }
    case PdfBlockKind::Heading: {
      const PdfHeadingStylePtr& style = static_cast<const HeadingBlock&>(block).Style();
      if (style) canvas = style->AnchoredCanvas().get();
      break;
    }
    case PdfBlockKind::Container: {
      const PdfPanelStylePtr& style = static_cast<const ContainerBlock&>(block).Style();
      if (style) canvas = style->AnchoredCanvas.get();
      break;
    }
    default:
      break;
  }
  if (!canvas) return;
  // The block's own placement takes the bookmarks waiting for it; its
  // canvas is painted after.
  context.pendingCanvases.push_back(canvas);
  context.pendingCanvasBookmarks.push_back(0);
}

void PaintPendingCanvases(LayoutContext& context, double top) {
  if (context.pendingCanvases.empty()) return;
  const std::vector<const PdfCanvasBlock*> pending = std::exchange(context.pendingCanvases, {});
  const std::vector<std::size_t> bookmarks = std::exchange(context.pendingCanvasBookmarks, {});
  for (std::size_t i = 0; i < pending.size(); ++i)
    PaintPendingCanvas(context, *pending[i], bookmarks[i], top);
}

void RenderCanvasBlock(LayoutContext& context, const PdfCanvasBlock& canvas) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  const double top = context.paragraphCanvas ? context.paragraphCanvasY : context.y;
  PaintItems(context, canvas.Items(), {}, top, PageHeight(context) - top);
}

void RenderParagraphCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, double paragraphTop) {
  const AnchorYScope scope(context.paragraphCanvas, context.paragraphCanvasY, paragraphTop);
  RenderCanvasBlock(context, canvas);
}

void RenderPictureParagraphCanvas(LayoutContext& context, const PdfCanvasBlock& canvas, double paragraphTop,
                                  double pictureTop) {
  const AnchorYScope scope(context.pictureParagraph, context.pictureParagraphY, pictureTop);
  RenderParagraphCanvas(context, canvas, paragraphTop);
}

void PlaceBehindTextContent(LayoutContext& context) {
  if (context.behindTextContent.empty()) return;
  std::vector<BehindTextContent> pieces = std::exchange(context.behindTextContent, {});
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const BehindTextContent& a, const BehindTextContent& b) { return a.Order < b.Order; });
  std::string text;
  for (const BehindTextContent& piece : pieces) text += piece.Text;
  InsertUnderPageContent(context, 0, std::move(text));
}

void ValidateCanvasBox(const LayoutContext& context, const std::string& label, double x, double y,
                       double width, double height) {
  if (!std::isfinite(x) || !std::isfinite(y))
    throw core::ArgumentOutOfRangeError(label, label + " coordinates must be finite.");
  if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0 ||
      (width == 0 && height == 0))
    throw core::ArgumentOutOfRangeError(
        label,
        label + " dimensions must be finite non-negative values with at least one positive dimension.");
  if (context.canvasGroupDepth > 0) return;
  constexpr double kTolerance = 0.001;
  if (x + width > context.currentOptions->PageWidth().ToPoints() + kTolerance ||
      y + height > PageHeight(context) + kTolerance)
    throw core::ArgumentError(label + " exceeds the current page bounds.");
}

}  // namespace marlune::pdf
