/*
 * Places one picture of the body flow. The style and the available width give a box, and a loop
 * then changes frames until the box fits and no kept-together chain asks for another move. Only
 * after that is the page image built, linked, registered as a figure and stored on the current
 * page. The cursor context.y runs downwards through all of this: spacing before is taken off
 * first, the box and spacing after last.
 */
#include "pdf/layout/images/ImageFlow.h"

#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/images/ImageFigures.h"
#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/images/ImageLinks.h"
#include "pdf/layout/images/ImageStyleResolution.h"
#include "pdf/layout/images/PageImages.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/FixedFlowPlacement.h"
#include "pdf/layout/passes/FloatingBookmarks.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/model/images/PdfImageValidation.h"

namespace marlune::pdf {
namespace {

double AvailableWidth(const PdfCreateOptions& options) {
  return options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
}

}  // namespace

void RenderImageFlowBlock(LayoutContext& context, const ImageBlock& block, const PdfBlockList& blocks,
                          std::size_t index, const IPdfBlock* next) {
  double available = AvailableWidth(*context.currentOptions);
  const PdfImageStyle& style = ResolveImageStyle(block, *context.currentOptions);
  // Both checks run before the cursor or the page is touched.
  PdfImageValidation::ValidateImageStyleForBox(style, block.Width(), block.Height());
  PdfImageValidation::ValidateImageFitDimensions(block.Info(), style.Fit(), "Fit");
  double before = ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints());
  const double after = style.SpacingAfter().ToPoints();
  const double closing = GetClosingContainerSpace(context).Height;
  ImageFlowBox box = ResolveImageFlowBox(context, 0, after, before, available, style, block);
  // The image may wait for a wider column of the flow: only one wider than
  // every frame is refused here.
  EnsureFixedFlowBlockFits(context, "Image", box.Width, after + box.Height,
                           GetMaximumFixedFlowWidth(context, available), closing);
  // The spacing before counts towards the fit here but not after a move. With y at 300, a box of
  // 200, spacings of 6 and 6 and a closing space of 10, the bottom edge comes to 78: that fits
  // above a body bottom of 72 but not above one of 80.
  double total = box.Height + before + after;
  for (;;) {
    const bool fits = box.Width <= available + kLayoutTolerance &&
                      context.y - total - closing >= FootnoteBodyBottom(context) - kLayoutTolerance;
    bool moves = !fits;
    if (fits && style.KeepWithNext() && next != nullptr) {
      // Measures the blocks that follow, from index + 1, which must stay with this picture.
      const double chain = MeasureKeepWithNextChainHeight(
          context, blocks, total, context.currentOptions->DefaultFontSize().ToPoints(), context.contentWidth,
          context.currentOptions->MarginLeft().ToPoints(), index + 1);
      // Moving helps only when picture and chain fit together in a continuation frame. A longer
      // chain would be split there as well, so the picture then stays where it is.
      moves = chain > kLayoutTolerance &&
              total + chain <= GetMaximumBlockContinuationHeight(context) + kLayoutTolerance &&
              ShouldAdvanceForBlockHeight(context, total + chain);
    }
    if (!moves) break;
    // The next frame may have another width. The difference is carried over to available: going
    // from a 240 pt column to a 300 pt one adds 60.
    const double widthBefore = context.contentWidth;
    ChangePageWithFloatingBookmarks(context, [&] { NewBlockFrame(context, false); });
    available += context.contentWidth - widthBefore;
    // The spacing before is dropped in the new frame, which leaves more room, so the box is
    // resolved again and may come out larger than before the move.
    before = 0;
    box = ResolveImageFlowBox(context, 0, after, before, available, style, block);
    EnsureFixedFlowBlockFits(context, "Image", box.Width, after + box.Height,
                             GetMaximumFixedFlowWidth(context, available), closing);
    total = box.Height + after;
  }
  if (before > 0) context.y -= before;
  // currentPage is dereferenced below, so a page has to exist from here on.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  const double x =
      GetAlignedObjectX(style.Align(), box.Width, available, context.currentOptions->MarginLeft().ToPoints());
  RecordFlowPlacement(context, context.y);
  // y is the top edge of the box at this point. For an exchanged box 100 wide and 200 high at x 50
  // and bottom 300, the turned picture is created 200 by 100 at (0, 350), and both share the
  // centre (100, 400).
  const double bottom = context.y - box.Height;
  // A quarter-turned picture keeps its own proportions, centred on the
  // exchanged box, and turns about its centre.
  PdfWriter::PageImage image =
      TurnsImageAQuarter(style)
          ? CreatePageImage(block, style, x + (box.Width - box.Height) / 2,
                            bottom + (box.Height - box.Width) / 2, box.Height, box.Width)
          : CreatePageImage(block, style, x, bottom, box.Width, box.Height);
  AddImageLinkAnnotation(context, block, image);
  // Inside panels the picture is drawn where it stands in the content, so
  // that a panel's fill painted later for the fragment does not cover it.
  if (!context.containerScopes.Empty()) {
    image.InlineDrawToken = context.currentPage->InlineImageTokens.Allocate();
    context.content.append(*image.InlineDrawToken);
  }
  ReserveImageNavigationTarget(context, image);
  RegisterImageFigure(context, image, &block);
  // The record is moved away here, so the link, draw token, navigation target and figure id must
  // all be dealt with first.
  context.currentPage->Images.push_back(std::move(image));
  DrawDebugFlowObjectBox(context, {x, bottom, box.Width, box.Height});
  context.SetPageDirty(true);
  context.y -= after + box.Height;
}

}  // namespace marlune::pdf
