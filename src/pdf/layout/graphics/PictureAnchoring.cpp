/*
 * Works out where anchored pictures land on a page and which rectangles text has to keep clear of.
 * A placement is resolved from a canvas item and its paragraph's top, registered in the context's
 * shared pictureAnchors, and later read back by page and story. Registration has to come before
 * the paragraph is wrapped, since the queries see only what is recorded. Paragraph-relative
 * placements of running content are shifted to the current origin when they are read, not when
 * they are stored.
 */
#include "pdf/layout/graphics/PictureAnchoring.h"

#include <algorithm>
#include <tuple>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"

namespace marlune::pdf {
namespace {

// The exclusion is dereferenced unchecked, so callers pass only placements that InCurrentStory has
// accepted. PDF y grows upward: a top of 700, a height of 100 and distances of 10 give a rectangle
// from 710 down to 590.
TextExclusion ToTextExclusion(const PictureAnchorPlacement& placement) {
  const PdfImageTextExclusion& e = *placement.Exclusion;
  if (e.Kind() == PdfImageTextWrapKind::Square && e.Side() != PdfImageTextWrapSide::BothSides)
    throw core::NotSupportedError("Only both-side rectangular picture wrapping is currently supported.");
  TextExclusion exclusion;
  exclusion.Left = placement.X - e.DistanceLeft();
  exclusion.Right = placement.X + placement.Width + e.DistanceRight();
  exclusion.Top = placement.Top + e.DistanceTop();
  exclusion.Bottom = placement.Top - placement.Height - e.DistanceBottom();
  exclusion.WrapKind = static_cast<int>(e.Kind());
  return exclusion;
}

// In running content, the picture page; elsewhere 0.
std::int32_t StoryPage(const LayoutContext& context) {
  return context.runningContentMode ? PicturePage(context) : 0;
}

// Where the story being laid out starts on its page.
double StoryOrigin(const LayoutContext& context) {
  return context.runningStoryOrigin.value_or(GetCurrentFramePageStartY(context));
}

// A wrapped picture of the story being laid out, on its page.
bool InCurrentStory(const LayoutContext& context, const PictureAnchorPlacement& placement) {
  // StoryPage is 0 for body content and the picture page for running content, which keeps the two
  // apart when they share a page.
  return placement.Exclusion && placement.Page == PicturePage(context) &&
         placement.Key.Story == context.story && placement.Key.StoryPage == StoryPage(context);
}

// The placement where the story stands now: running content starts at
// another height on each page (and when it is measured rather than drawn),
// and a picture anchored to one of its paragraphs moves with it.
PictureAnchorPlacement AtCurrentOrigin(const LayoutContext& context, PictureAnchorPlacement placement) {
  // With a stored origin of 760 and a current one of 740, a top of 700 becomes 680. Pictures at a
  // fixed place on the page keep their top.
  if (context.runningContentMode && placement.ParagraphY)
    placement.Top += StoryOrigin(context) - placement.StoryOrigin;
  return placement;
}

}  // namespace

std::int32_t PicturePage(const LayoutContext& context) {
  if (context.runningContentMode && context.runningPage) return *context.runningPage;
  // Pages count from 1: after two finished pages the open one is 3.
  return static_cast<std::int32_t>(context.pages.size()) + 1;
}

const PictureAnchorKey& GetPictureAnchorKey(LayoutContext& context, const PdfCanvasAnchoredImageItem& item) {
  // The item is identified by its address, so a copy of it would be looked up as a different item.
  return context.pictureAnchors->KeyOf(&item, item.Source(), context.story, StoryPage(context));
}

PictureAnchorPlacement ResolvePictureAnchor(LayoutContext& context, const PdfCanvasAnchoredImageItem& item,
                                            double paragraphTop) {
  const PdfAnchoredImagePosition& position = item.Position();
  PictureAnchorPlacement placement;
  placement.Key = GetPictureAnchorKey(context, item);
  placement.Page = PicturePage(context);
  // Kept beside the top so that AtCurrentOrigin can later apply the difference between the
  // origins.
  placement.StoryOrigin = StoryOrigin(context);
  placement.ParagraphY = position.ParagraphRelative;
  const PdfCreateOptions& page = PageAnchorOptions(context);
  placement.X = position.X;
  // Swaps the position's LeftMargin for the page's own: an X of 100 with a LeftMargin of 72 lands
  // at 118 on a page whose margin is 90.
  if (position.MarginRelative) placement.X += page.MarginLeft().ToPoints() - position.LeftMargin;
  // Y is a distance downward and is therefore subtracted: on a page 842 high, a Y of 100 puts the
  // top at 742.
  placement.Top =
      position.ParagraphRelative ? paragraphTop - position.Y : page.PageHeight().ToPoints() - position.Y;
  placement.Width = item.Width();
  placement.Height = item.Height();
  placement.Exclusion = item.Exclusion();
  return placement;
}

bool HasAnchoredPictures(const PdfCanvasBlock* canvas) {
  return canvas != nullptr && std::ranges::any_of(canvas->Items(), [](const PdfCanvasItemPtr& item) {
           return CanvasItemAs<PdfCanvasAnchoredImageItem>(*item) != nullptr;
         });
}

bool HasParagraphPictures(const PdfParagraphStyle* style) {
  return style != nullptr && HasAnchoredPictures(style->AnchoredCanvas().get());
}

void RegisterParagraphPictures(LayoutContext& context, const PdfCanvasBlock* canvas, double paragraphTop) {
  if (canvas == nullptr) return;
  for (const PdfCanvasItemPtr& item : canvas->Items()) {
    const auto* picture = CanvasItemAs<PdfCanvasAnchoredImageItem>(*item);
    if (picture != nullptr && picture->Exclusion())
      context.pictureAnchors->Register(ResolvePictureAnchor(context, *picture, paragraphTop));
  }
}

void RegisterPendingPictures(LayoutContext& context, double paragraphTop) {
  for (const PdfCanvasBlock* canvas : context.pendingCanvases)
    RegisterParagraphPictures(context, canvas, paragraphTop);
}

void RegisterMeasuredPictures(LayoutContext& context, const PdfCanvasBlock* own, double paragraphTop) {
  if (!context.runningContentMode) return;
  // The bound canvases go before the paragraph's own. A key counts the earlier uses of its source,
  // so this order decides the keys when both hold the same source.
  for (const PdfCanvasBlock* bound : context.measuredCanvases)
    RegisterParagraphPictures(context, bound, paragraphTop);
  RegisterParagraphPictures(context, own, paragraphTop);
}

std::vector<PictureAnchorPlacement> CurrentPictureExclusions(const LayoutContext& context) {
  std::vector<PictureAnchorPlacement> placements;
  if (context.outsideFloatingContent) return placements;
  const PictureAnchorState& anchors = *context.pictureAnchors;
  for (const auto& [key, placement] : anchors.Known()) {
    if (InCurrentStory(context, placement) && anchors.MakesRoom(key))
      placements.push_back(AtCurrentOrigin(context, placement));
  }
  return placements;
}

bool HasPictureExclusions(const LayoutContext& context) {
  return !CurrentPictureExclusions(context).empty();
}

std::vector<TextExclusion> BlockingPictureExclusions(const LayoutContext& context) {
  std::vector<TextExclusion> exclusions;
  if (context.outsideFloatingContent) return exclusions;
  const PictureAnchorState& anchors = *context.pictureAnchors;
  for (const auto& [key, placement] : anchors.Current()) {
    if (InCurrentStory(context, placement))
      exclusions.push_back(ToTextExclusion(AtCurrentOrigin(context, placement)));
  }
  // Skipping the keys in Current keeps a picture from being entered twice. These placements are
  // fixed to the page, so they need no shift to the current origin.
  for (const auto& [key, placement] : anchors.Known()) {
    if (!placement.ParagraphY && !anchors.Current().contains(key) && anchors.MakesRoom(key) &&
        InCurrentStory(context, placement))
      exclusions.push_back(ToTextExclusion(placement));
  }
  return exclusions;
}

std::vector<TextExclusion> CurrentTextExclusions(const LayoutContext& context) {
  std::vector<TextExclusion> exclusions;
  // While this flag is set, neither pictures nor floating tables are reported.
  if (context.outsideFloatingContent) return exclusions;
  const std::int32_t page = static_cast<std::int32_t>(context.pages.size()) + 1;
  for (const PictureAnchorPlacement& placement : CurrentPictureExclusions(context))
    exclusions.push_back(ToTextExclusion(placement));
  // Text passes floating tables on both sides, as it does square pictures.
  for (const FloatingTableExclusion& table : context.floatingTables) {
    if (table.Page == page) exclusions.push_back({table.Left, table.Right, table.Top, table.Bottom, 0});
  }
  // The known placements are a hash map: a fixed order keeps the wraps
  // alike from run to run.
  std::sort(exclusions.begin(), exclusions.end(), [](const TextExclusion& a, const TextExclusion& b) {
    // The comparison is reversed, so the highest top, the uppermost on the page, comes first.
    // std::sort is not stable, hence all five values take part: only entries alike in each of them
    // may change places.
    return std::tie(a.Top, a.Left, a.Bottom, a.Right, a.WrapKind) >
           std::tie(b.Top, b.Left, b.Bottom, b.Right, b.WrapKind);
  });
  return exclusions;
}

}  // namespace marlune::pdf
