/*
 * Sets up the state of one layout pass and releases its content store at the end. Shared parts
 * handed in from earlier or outer passes are taken over, and most that are absent are replaced by
 * fresh ones, so later code need not test for them. The store is disposed only by the pass that
 * made it, and only while no result has taken it.
 */
#include "pdf/layout/passes/LayoutContext.h"

#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/running/RunningContentImageAssets.h"
#include "pdf/writer/images/SvgFormRegistry.h"

namespace marlune::pdf {

// Options must not be null: it is copied into three members and then read for the page limit and
// the content store.
LayoutContext::LayoutContext(LayoutContextInputs inputs)
    : options(inputs.Options),
      currentOptions(inputs.Options),
      pageOptions(inputs.Options),
      previousDestinationPages(inputs.PreviousDestinationPages
                                   ? std::move(inputs.PreviousDestinationPages)
                                   : std::make_shared<const DestinationPageMap>()),
      previousPageNumbers(std::move(inputs.PreviousPageNumbers)),
      pictureAnchors(inputs.PictureAnchors ? std::move(inputs.PictureAnchors)
                                           : std::make_shared<PictureAnchorState>()),
      patternAnnotationBudget(inputs.PatternAnnotationBudget
                                  ? std::move(inputs.PatternAnnotationBudget)
                                  : std::make_shared<DrawingPatternAnnotationBudget>()),
      previousTotalPages(inputs.PreviousTotalPages),
      runningContentMode(inputs.RunningContentMode),
      cancellation(inputs.Cancellation),
      maxGeneratedPages(inputs.Options->MaxGeneratedPages()) {
  runningImages =
      inputs.RunningImages ? std::move(inputs.RunningImages) : std::make_shared<RunningContentImageAssets>();
  svgForms = inputs.SvgForms ? std::move(inputs.SvgForms) : std::make_shared<PdfWriter::SvgFormRegistry>();
  keptParagraphWraps = std::move(inputs.KeptWraps);
  if (inputs.ContentStore) {
    contentStore = std::move(inputs.ContentStore);
  } else {
    contentStore = std::make_shared<PdfPageContentStore>(options->PageContentMemoryLimitBytes());
    ownsContentStore = true;
  }
  // Running content is marked as a whole by the writer, never from inside.
  tagged = !runningContentMode && options->TaggedStructureMode == PdfTaggedStructureMode::CatalogMarkers;
  // The outermost options and section 0 form the base of the two stacks.
  optionsStack.push_back(options);
  sectionIndexStack.push_back(0);
  anchoredTables =
      inputs.AnchoredTables ? std::move(inputs.AnchoredTables) : std::make_shared<PageAnchoredTableState>();
  // Tables carried from the previous pass are in place before the first page starts.
  floatingTables = anchoredTables->Carried();
}

LayoutContext::~LayoutContext() {
  Dispose();
}

// Clearing the flag leaves pageHasBody as it was; setting it also records the running-content
// section, even in running content, where pageHasBody is not touched.
void LayoutContext::SetPageDirty(bool value) {
  pageDirty_ = value;
  if (!value) return;
  if (!runningContentMode) pageHasBody = true;
  RecordRunningContentSection(*this);
}

void LayoutContext::Dispose() noexcept {
  // A store received through the inputs is left alone, since the outer pass still writes to it.
  if (ownsContentStore && !resultTaken && contentStore) contentStore->Dispose();
}

}  // namespace marlune::pdf
