#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/cff/OfficeCffOperationBudget.h"
#include "core/office/OfficeTransform.h"
#include "pdf/layout/containers/ContainerClosingSpace.h"
#include "pdf/layout/containers/ContainerRenderScope.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/layout/notes/FootnoteLayoutState.h"
#include "pdf/layout/paragraphs/PictureAnchorState.h"
#include "pdf/layout/passes/DrawingPatternAnnotationBudget.h"
#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/layout/tables/floating/PageAnchoredTables.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/document/PdfPageNumberInfos.h"

namespace marlune::pdf {

class PdfCanvasBlock;
namespace PdfWriter {
class DrawingTextMeasurementCanvases;
class SvgFormRegistry;
}  // namespace PdfWriter

// Destination name to 1-based page number (ordinal, case-sensitive keys).
using DestinationPageMap = std::map<std::u16string, std::int32_t>;

// One entry of the stack of block sequences being laid out.
struct BlockSequenceScope {
  const PdfBlockList* Blocks = nullptr;
  const IPdfBlock* Owner = nullptr;
  std::size_t Index = 0;
};

// A semantic group being laid out: its structure type, its scope kind and
// the group, whose structure container a tagged page registers once.
struct FlowSemanticScope {
  std::u16string StructureType;
  int ScopeKind = 0;
  const void* Key = nullptr;
};

// A bookmark destination waiting for the next placed block. The page it
// was queued on is found by the index that page has, or will have once
// flushed, in the finished pages: a page holding a destination is always kept.
struct PendingFloatingBookmark {
  std::size_t PageIndex = 0;
  std::size_t DestinationIndex = 0;
};

class ParagraphWrapCache;
class KeptParagraphWraps;
struct FixedPanelContentCache;
struct ColumnFlowScope;
struct TableGeometryMemo;
class TableColumnMemo;

// Text that stands at an offset of the page content: a panel fill recorded
// after the content it lies under. Spliced in when the page is stored.
struct PageContentInsertion {
  std::size_t Offset = 0;
  std::string Text;
};
// Content a behind-text canvas painted, cut out of the page content to be
// put before all of it when the page is stored, by ascending order.
struct BehindTextContent {
  std::int64_t Order = 0;
  std::string Text;
};
class ListLayoutCache;
class BlurredEffectImages;
class DiagnosticSvgRasters;
class PaintDiagnosticGlyphs;
class RunningContentImageAssets;

// What the flow that starts a page already measured of the body content
// the page will receive first: its height, and whether its first line may
// overlap a raised running footer or stand out of its frame.
struct RunningFirstBodyHint {
  double Height = 0;
  bool MayOverlapFooter = false;
  bool ImportedOverflow = false;
};

// Frame options under running content, shared within a pass by (top
// margin, bottom margin, source options).
using RunningFrameKey = std::tuple<double, double, const PdfCreateOptions*>;

// The width a framed table's columns resolve to in a frame of its
// container, for its table, the container's width style and the options.
struct FramedTableWidth {
  const TableBlock* Table = nullptr;
  const PdfTableStyle* FrameStyle = nullptr;
  const PdfCreateOptions* Options = nullptr;
  double FrameWidth = 0;
  double Width = 0;
};
using FramedTableWidths = std::vector<FramedTableWidth>;

// What the layout of one running header or footer keeps from page to page
// of a pass while the content hands out the same blocks: their paragraph
// wraps, table geometry and list layouts. The blocks are held, so no other
// block can take their addresses, which the caches key on.
struct RunningLayoutMemo {
  PdfBlockList Blocks;
  std::shared_ptr<ParagraphWrapCache> ParagraphWraps;
  std::shared_ptr<TableGeometryMemo> TableGeometry;
  std::shared_ptr<ListLayoutCache> ListLayouts;
  std::shared_ptr<FramedTableWidths> TableWidths;
};

// A running content and whether it is being drawn (else measured).
using RunningLayoutMemoKey = std::pair<const PdfRunningContent*, bool>;

// What a pass starts from: the options and what the previous pass found.
struct LayoutContextInputs {
  PdfCreateOptionsPtr Options;
  core::CancellationToken Cancellation;
  std::optional<std::vector<PdfWriter::PageNumberInfo>> PreviousPageNumbers;
  std::int32_t PreviousTotalPages = 1;
  std::shared_ptr<const DestinationPageMap> PreviousDestinationPages;
  // Null: a fresh state without previous placements.
  std::shared_ptr<PictureAnchorState> PictureAnchors;
  // Null: no tables carried from a previous pass.
  std::shared_ptr<PageAnchoredTableState> AnchoredTables;
  // Shared by every pass of one layout; null: a fresh budget.
  std::shared_ptr<DrawingPatternAnnotationBudget> PatternAnnotationBudget;
  // Shared by every pass of one layout; null: a store of the pass's own.
  std::shared_ptr<RunningContentImageAssets> RunningImages;
  // Shared by every pass of one layout; null: a registry of the pass's own.
  std::shared_ptr<PdfWriter::SvgFormRegistry> SvgForms;
  // Shared by every pass of one layout; null: no wraps kept between passes.
  std::shared_ptr<KeptParagraphWraps> KeptWraps;
  // A nested running-content pass writes into its outer pass's store; null:
  // a store the pass owns.
  std::shared_ptr<PdfPageContentStore> ContentStore;
  bool RunningContentMode = false;
};

// The state of one layout pass. Renderers work on it through the free
// functions of the layout; it is used by one thread and serves one Layout.
struct LayoutContext {
  explicit LayoutContext(LayoutContextInputs inputs);
  ~LayoutContext();
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;

  // Pages started in this pass, dropped ones included: the page limit counts them.
  std::int64_t generatedPageCount = 0;
  double contentWidth = 0;
  double frameTop = 0;
  double y = 0;
  double measurementHeightLimit = std::numeric_limits<double>::infinity();
  // Raised while a container's content is measured: the room its paddings
  // take in the current frame, and on a continuation frame at the top and
  // at the bottom.
  double measurementPaddingReserve = 0;
  double measurementTopPaddingReserve = 0;
  double measurementBorderReserve = 0;

  PdfCreateOptionsPtr options;
  PdfCreateOptionsPtr currentOptions;
  PdfCreateOptionsPtr pageOptions;
  PdfCreateOptionsPtr nextPageOptions;
  std::vector<PdfCreateOptionsPtr> optionsStack;
  std::vector<std::int32_t> sectionIndexStack;
  std::map<const PdfCreateOptions*, PdfCreateOptionsPtr> mirroredOptions;
  // The options the current page was started with, before its running
  // header and footer moved the body margins.
  PdfCreateOptionsPtr pageBaseOptions;
  std::map<RunningFrameKey, PdfCreateOptionsPtr> runningFrameOptions;
  std::map<RunningLayoutMemoKey, RunningLayoutMemo> runningLayoutMemos;
  std::shared_ptr<RunningContentImageAssets> runningImages;
  // The blocks the header and the footer last gave whose text was checked:
  // content that hands out the same blocks on every page is checked once.
  PdfBlockList runningHeaderTextChecked;
  PdfBlockList runningFooterTextChecked;
  // The SVG pictures' shared forms and rasters, kept across passes.
  std::shared_ptr<PdfWriter::SvgFormRegistry> svgForms;
  // Set by NewPage while the page it starts is opened.
  std::optional<RunningFirstBodyHint> firstBodyHint;

  std::shared_ptr<PdfPageContentStore> contentStore;
  std::optional<PdfWriter::Page> currentPage;
  std::vector<PdfWriter::Page> pages;
  std::string content;
  std::vector<PageContentInsertion> contentInsertions;
  std::vector<BehindTextContent> behindTextContent;
  // The open containers, outermost first, and those that wrap a table by
  // the table their fragment frames.
  ContainerScopeStack containerScopes;
  std::map<const TableBlock*, ContainerRenderScope*> tableFrames;
  // The active Columns block, and the one whose balanced height is being
  // resolved; both owned by their renderers.
  ColumnFlowScope* columnScope = nullptr;
  const ColumnFlowScope* measuringColumnScope = nullptr;
  std::optional<ContainerClosingSpace> measuredClosingSpace;
  std::vector<BlockSequenceScope> sequenceFrames;
  // The semantic groups open around the block being laid out, outermost
  // first; they would name structure elements if the output were tagged.
  std::vector<FlowSemanticScope> semanticScopes;
  std::set<std::int32_t> startedSections;
  std::map<std::int32_t, std::int32_t> sectionPageCounts;
  // Finished pages per running-content section.
  std::map<std::int32_t, std::int32_t> runningSectionPageCounts;
  std::shared_ptr<const DestinationPageMap> previousDestinationPages;
  std::optional<std::vector<PdfWriter::PageNumberInfo>> previousPageNumbers;
  std::shared_ptr<PictureAnchorState> pictureAnchors;
  std::shared_ptr<DrawingPatternAnnotationBudget> patternAnnotationBudget;
  // Names of the destinations a table of contents referenced in this pass.
  std::vector<std::u16string> tableOfContentsDestinations;
  // Names of the table cells' destinations placed in this pass: a cell
  // repeated on later pages places its destination once.
  std::set<std::u16string> tableCellDestinations;
  std::vector<PendingFloatingBookmark> pendingFloatingBookmarks;
  // The floating tables of the current page, and those the previous pass
  // set down a page this pass has not placed yet.
  std::vector<FloatingTableExclusion> floatingTables;
  std::shared_ptr<PageAnchoredTableState> anchoredTables;
  // Canvas blocks waiting for the next placed block, which they are painted with.
  std::vector<const PdfCanvasBlock*> pendingCanvases;
  // The canvas blocks the measurement of running content met before the
  // block it measures next, which they are bound to.
  std::vector<const PdfCanvasBlock*> measuredCanvases;
  // The optional-content layers every page opens at its start and closes
  // at its flush; no block of this system opens one.
  std::vector<PdfWriter::OptionalContentLayer> openLayers;
  // Structure of tagged output: the parent of what is drawn now, the source
  // structure of the drawing being painted and the owner of its paint in
  // progress. Output is never tagged, so all stay empty.
  std::shared_ptr<const PdfWriter::PageStructElement> currentStructureElement;
  std::shared_ptr<const PdfWriter::DrawingStructureMap> drawingStructureMap;
  std::shared_ptr<const PdfWriter::PageStructElement> structureOwner;
  // For each waiting canvas, how many floating bookmarks were waiting when
  // it was queued: those land at its first item, the later ones do not.
  std::vector<std::size_t> pendingCanvasBookmarks;
  // Set while the anchored canvas of a paragraph is painted, with that
  // paragraph's top (PDF y): paragraph-anchored items hang from it.
  bool paragraphCanvas = false;
  double paragraphCanvasY = 0;
  // Set while the canvas of a paragraph whose pictures hang from another y
  // than its items is painted, with that y (PDF y).
  bool pictureParagraph = false;
  double pictureParagraphY = 0;
  // Paragraph wraps of this pass, shared by measurement and placement.
  std::shared_ptr<ParagraphWrapCache> paragraphWraps;
  // Wraps of placed body paragraphs handed from pass to pass; may be null.
  std::shared_ptr<KeptParagraphWraps> keptParagraphWraps;
  // Fixed-size panel contents of this pass, shared the same way.
  std::shared_ptr<FixedPanelContentCache> fixedPanelContents;
  // The last table geometry prepared in this pass.
  std::shared_ptr<TableGeometryMemo> tableGeometryMemo;
  // The last table borders and column measurement of this pass; made on
  // first use.
  std::shared_ptr<TableColumnMemo> tableColumns;
  // List layouts of this pass, shared by measurement and placement.
  std::shared_ptr<ListLayoutCache> listLayouts;
  // Kept only where the blocks are held for as long as it is (running
  // content); null: each framed table's width is resolved when asked.
  std::shared_ptr<FramedTableWidths> framedTableWidths;
  FootnoteLayoutState footnotes;
  // Blurred shadow pictures of this pass, made on first use.
  std::shared_ptr<BlurredEffectImages> blurredImages;
  // Rasters of inline SVG pictures whose paint the checks inspect, made on
  // first use.
  std::shared_ptr<DiagnosticSvgRasters> diagnosticSvgRasters;
  // The canvases drawing text is measured on, shared by every drawing of the
  // pass; made on first use.
  std::shared_ptr<PdfWriter::DrawingTextMeasurementCanvases> drawingTextCanvases;
  // The glyph outline bounds the paint checks of this pass read; made on
  // first use.
  std::shared_ptr<PaintDiagnosticGlyphs> paintDiagnosticGlyphs;
  // The CFF charstring operations the prepared glyph outlines of the pass
  // may still run, all texts together; made on first use.
  std::shared_ptr<core::fonts::OfficeCffOperationBudget> cffOperationBudget;

  std::int32_t lastVisiblePageNumber = 0;
  std::int32_t visiblePageNumber = 0;
  std::int32_t sectionIndex = 0;
  std::int32_t nextSectionIndex = 1;
  std::int32_t pageStartNonContentObjects = 0;
  std::int32_t previousTotalPages = 1;
  // Layout artifacts open around source-structured paint.
  std::int32_t artifactDepth = 0;

  bool ownsContentStore = false;
  bool runningContentMode = false;
  bool resultTaken = false;
  bool hasTableOfContents = false;
  // Tagged output is in force: set outside running content when the options
  // ask for tagged structure, which the converter never does.
  bool tagged = false;
  // Structure registration is suspended.
  bool suppressStructure = false;
  bool pageHasBody = false;
  // The current page was opened by a spacer running past the foot of the
  // page before it.
  bool spacerOpenedPage = false;
  // A finished page of this pass carries running content that depends on
  // the page context.
  bool flushedContextRunningContent = false;
  // The pass loop is sure to reject this pass: see PassIsKnownRejected.
  bool passKnownRejected = false;
  bool usesBold = false, usesItalic = false, usesBoldItalic = false;
  // Set once a table that takes no flow space was found to fit where it
  // stands, so the flow stays where the table began.
  bool measured = false;
  // Set while the content of a luminosity soft mask is painted: its colours
  // are opacity data, never converted.
  bool opacityData = false;
  // Set while footnote and table cell content is measured and painted in
  // frames of its own: the body page's floating tables and wrapped pictures
  // do not reach it.
  bool outsideFloatingContent = false;
  // Set while a drawing's figure or decoration has opened marked content:
  // what it nests opens none of its own.
  bool suppressNestedMarkedContent = false;
  // Set while content that never shows as page content is painted (a soft
  // mask, a pattern tile) and inside a logical-text span, whose text
  // already speaks for what is painted.
  bool insideMaskContent = false;
  // Set while content that must not place link annotations is painted (a
  // soft mask's scene): its links would cover nothing visible.
  bool suppressLinks = false;
  // From the coordinates of the content being written to the page's: the
  // transforms of the groups it is painted in.
  core::OfficeTransform canvasTransform;
  // Raised while the items of a canvas clip, effect or wrapper are painted:
  // their boxes may reach past the page, which clips them.
  std::int32_t canvasGroupDepth = 0;
  // The canvas clip paths the paint in progress stands inside, in page
  // space; kept only while a report is attached, for the paint checks.
  std::vector<DiagnosticClip> paintCanvasClips;
  // Raised while the items of an effect of no opacity are painted: what
  // shows nothing cannot be cut, so the paint checks record nothing.
  bool invisiblePaint = false;

  core::CancellationToken cancellation;
  std::optional<std::int32_t> maxGeneratedPages;
  std::optional<std::int32_t> runningContentSection;
  // In running content, the kind of pagination artifact it is painted as:
  // "Header" or "Footer".
  std::string_view runningArtifactSubtype;
  // The story being laid out, which anchored pictures wrap the text of:
  // empty for the body, else the running content's. In running content,
  // the page it is laid out for and where its frame starts on that page
  // (PDF y), which paragraph-anchored pictures move with from page to page.
  std::u16string story;
  std::optional<std::int32_t> runningPage;
  std::optional<double> runningStoryOrigin;

  bool PageDirty() const noexcept { return pageDirty_; }
  // Marks painted content: outside running content it is body content too.
  void SetPageDirty(bool value);
  // Marks the page as painted by its running header or footer, which is
  // neither body content nor part of a running-content section.
  void MarkRunningContentPainted() noexcept { pageDirty_ = true; }

  // Disposes the content store unless a result took it.
  void Dispose() noexcept;

 private:
  bool pageDirty_ = false;
};

// Keeps the body page's floating content out of what is laid out while it
// lives (LayoutContext::outsideFloatingContent), restored on every exit.
class OutsideFloatingContentScope {
 public:
  explicit OutsideFloatingContentScope(LayoutContext& context)
      : context_(context), saved_(std::exchange(context.outsideFloatingContent, true)) {}
  ~OutsideFloatingContentScope() { context_.outsideFloatingContent = saved_; }
  OutsideFloatingContentScope(const OutsideFloatingContentScope&) = delete;
  OutsideFloatingContentScope& operator=(const OutsideFloatingContentScope&) = delete;

 private:
  LayoutContext& context_;
  bool saved_;
};

}  // namespace marlune::pdf
