#include "pdf/layout/passes/ContinuationFrameHeights.h"

#include <algorithm>

#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

double GetMeasuredContinuationFrameHeight(const LayoutContext& context) {
  const ColumnFlowScope* scope =
      context.measuringColumnScope != nullptr ? context.measuringColumnScope : context.columnScope;
  // A continuation of a Columns block starts at the top of the physical
  // frame: a block that starts low on a page continues on a whole one.
  const double top = scope != nullptr ? scope->ParentFrameTop : context.frameTop;
  const double bottom =
      scope != nullptr ? scope->ParentBottomMargin() : context.currentOptions->MarginBottom().ToPoints();
  const std::size_t counted = scope != nullptr ? scope->ContainerDepth : context.containerScopes.Size();
  const double height = top - bottom - context.containerScopes.ContinuationTopPaddingBelow(counted) -
                        context.containerScopes.BorderWidthFrom(counted) -
                        context.measurementTopPaddingReserve - context.measurementBorderReserve;
  return std::max(0.0, height);
}

double GetMaximumBlockContinuationHeight(const LayoutContext& context) {
  return std::max(GetFullPageContentHeight(context), GetMeasuredContinuationFrameHeight(context));
}

double GetMaximumParagraphContinuationHeight(const LayoutContext& context) {
  const double height = GetMaximumBlockContinuationHeight(context);
  if (context.columnScope != nullptr || !context.currentPage || !context.currentPage->RunningPageContext ||
      !context.pageBaseOptions)
    return height;
  const PdfRunningContentContext& page = *context.currentPage->RunningPageContext;
  const PdfCreateOptions& current = *context.currentOptions;
  const std::int32_t variantPage =
      current.GetHeaderFooterVariantPageNumber(page.VariantPageNumber, page.PageNumber);
  const PdfRunningContentPtr& header = current.GetRunningContentForPage(variantPage, true);
  if (!header || !header->AllowTextFallback()) return height;
  // The next page may give up that header and start its body higher.
  return height +
         std::max(0.0, current.MarginTop().ToPoints() - context.pageBaseOptions->MarginTop().ToPoints());
}

}  // namespace marlune::pdf
