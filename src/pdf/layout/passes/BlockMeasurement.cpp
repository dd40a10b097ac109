/*
 * Measures blocks without placing them, in two ways: the height of a whole block or sequence, and
 * the height of the first part that must fit before a block can start. Both choose by block kind
 * and recurse through groups, containers and tables of contents. A sequence is measured by moving
 * the context's cursor down block by block, as layout would, and a scope object then restores the
 * cursor and drops the floating tables added on the way. Results are therefore read from
 * positions, with y falling down the page, and depend on where the cursor stands at the call.
 */
#include <algorithm>

#include "pdf/layout/columns/RowFlow.h"
#include "pdf/layout/containers/ContainerMeasurement.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/forms/FormFieldFlow.h"
#include "pdf/layout/headings/HeadingMeasurement.h"
#include "pdf/layout/images/ImageFlowBox.h"
#include "pdf/layout/lists/ListFlow.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/paragraphs/ParagraphMeasurement.h"
#include "pdf/layout/paragraphs/TableOfContentsFlow.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/MeasurementCursorScope.h"
#include "pdf/layout/rules/HorizontalRuleFlow.h"
#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"
#include "pdf/layout/tables/floating/FloatingTableMeasurement.h"
#include "pdf/layout/tables/flow/TableBlockMeasurement.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/tables/RowBlock.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

const RichParagraphBlock& AsParagraph(const IPdfBlock& block) {
  return static_cast<const RichParagraphBlock&>(block);
}

// A table or row that completes on its first visual closes the panels it
// ends: its measurement takes their closing space.
template <typename Request>
void TakeClosingSpace(LayoutContext& context, Request& request) {
  // Both request types carry these two fields under the same names, which is what the template
  // relies on. A request measured for its whole height keeps its defaults.
  const ContainerClosingSpace closing = GetClosingContainerSpace(context);
  request.ClosingFlag = closing.RequiresFullAdvance;
  request.ClosingSpace = closing.Height;
}

double MeasureTable(LayoutContext& context, const IPdfBlock& block, double fontSize, double width,
                    bool firstVisual) {
  TableBlockMeasureRequest request;
  request.Width = width;
  request.FontSize = fontSize;
  request.FirstVisual = firstVisual;
  if (firstVisual) TakeClosingSpace(context, request);
  return MeasureTableBlockHeight(context, static_cast<const TableBlock&>(block), request);
}

double MeasureRow(LayoutContext& context, const IPdfBlock& block, double fontSize, double width,
                  double leftMargin, bool firstVisual, bool paintHeights) {
  RowBlockMeasureRequest request;
  request.FontSize = fontSize;
  request.Width = width;
  request.Left = leftMargin;
  request.FirstVisual = firstVisual;
  request.PaintHeights = paintHeights;
  if (firstVisual) TakeClosingSpace(context, request);
  return MeasureRowBlockHeight(context, static_cast<const RowBlock&>(block), request);
}

// A shape's or a drawing's height with its spacings; 0 for other blocks.
double MeasureDrawingKindHeight(const LayoutContext& context, const IPdfBlock& block, double width) {
  if (block.Kind() == PdfBlockKind::Shape)
    return MeasureShapeBlockHeight(context, static_cast<const ShapeBlock&>(block));
  if (block.Kind() == PdfBlockKind::Drawing)
    return MeasureDrawingBlockHeight(context, static_cast<const DrawingBlock&>(block), width);
  return 0;
}

// The heights of kinds that hold no nested flow to look into. Spacers, images, rules, form fields,
// shapes and drawings count whole, while tables and rows are asked for their first visual only. A
// kind that matches nothing here, such as a page break, ends with 0.
double MeasureLeafFirstVisualHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                    double width, double leftMargin) {
  if (block.Kind() == PdfBlockKind::Spacer) return static_cast<const SpacerBlock&>(block).Height();
  if (block.Kind() == PdfBlockKind::Table) return MeasureTable(context, block, fontSize, width, true);
  if (block.Kind() == PdfBlockKind::Image)
    return MeasureImageBlockHeight(context, static_cast<const ImageBlock&>(block), width);
  if (block.Kind() == PdfBlockKind::HorizontalRule)
    return MeasureHorizontalRuleHeight(context, static_cast<const HorizontalRuleBlock&>(block));
  if (IsFormFieldBlock(block)) return MeasureFormFieldBlockHeight(context, block);
  if (block.Kind() == PdfBlockKind::Row)
    return MeasureRow(context, block, fontSize, width, leftMargin, true, false);
  return MeasureDrawingKindHeight(context, block, width);
}

// Declared ahead because it and the search through children call each other for nested groups.
FirstVisualHeight MeasureFirstVisualAdmission(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                              double width, double leftMargin);

// The first child that shows something decides; groups and spacers of no
// height let the next child decide.
FirstVisualHeight MeasureFirstNestedVisual(LayoutContext& context, const PdfBlockList& children,
                                           double fontSize, double width, double leftMargin) {
  for (const PdfBlockPtr& child : children) {
    // Markers and column breaks paint nothing, so they must not answer for the visible block after
    // them.
    if (IsNonVisualFlowMarker(*child) || child->Kind() == PdfBlockKind::ColumnBreak) continue;
    const FirstVisualHeight first = MeasureFirstVisualAdmission(context, *child, fontSize, width, leftMargin);
    const bool transparent = child->Kind() == PdfBlockKind::Semantic ||
                             child->Kind() == PdfBlockKind::Spacer ||
                             child->Kind() == PdfBlockKind::Container;
    // A spacer of 12 points decides, since it takes room, while an empty group is passed over.
    // Other kinds decide even at zero height, so an image measured as 0 ends the search.
    if (first.Height <= kLayoutTolerance && transparent) continue;
    return first;
  }
  return {};
}

// Groups pass the question on to their children, and the remaining kinds answer for themselves.
// Paragraphs, containers and groups return the full result of their own measurement; headings,
// lists and leaves supply a height alone.
FirstVisualHeight MeasureFirstVisualAdmission(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                              double width, double leftMargin) {
  switch (block.Kind()) {
    case PdfBlockKind::Semantic:
      return MeasureFirstNestedVisual(context, static_cast<const SemanticBlock&>(block).Blocks(), fontSize,
                                      width, leftMargin);
    case PdfBlockKind::TableOfContents:
      // The blocks are built for this call only and with recording off, so that asking for a
      // height leaves no destinations behind.
      return MeasureFirstNestedVisual(
          context,
          CreateTableOfContentsBlocks(context, static_cast<const TableOfContentsBlock&>(block), false),
          fontSize, width, leftMargin);
    case PdfBlockKind::RichParagraph:
      return MeasureParagraphFirstVisual(context, AsParagraph(block), width, leftMargin);
    case PdfBlockKind::Heading:
      return {MeasureHeadingFirstVisual(context, static_cast<const HeadingBlock&>(block), width, leftMargin)};
    case PdfBlockKind::Container:
      return MeasureContainerFirstVisual(context, static_cast<const ContainerBlock&>(block), fontSize, width,
                                         leftMargin);
    case PdfBlockKind::MultiColumn: {
      const auto& columns = static_cast<const MultiColumnBlock&>(block);
      // A width of 500 with three columns and gaps of 10 leaves 480 for text, so the children are
      // measured at 160. Dividing at the full width would give lines that are too long and a
      // height that is too small.
      const double count = columns.Options()->ColumnCount();
      const double gaps = columns.Options()->Gap().ToPoints() * (count - 1);
      // Gaps that use up the whole width would make the column width zero or negative, so nothing
      // is measured then.
      if (width <= gaps) return {};
      return MeasureFirstNestedVisual(context, columns.Blocks(), fontSize, (width - gaps) / count,
                                      leftMargin);
    }
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
      return {MeasureListFirstVisual(context, static_cast<const PdfListBlock&>(block), width)};
    default:
      return {MeasureLeafFirstVisualHeight(context, block, fontSize, width, leftMargin)};
  }
}

// Running content measures its body against a limit: content that keeps its
// place in the flow (a table standing in the measured flow, a row below it)
// must end above that limit.
void LowerRunningMeasurementLimit(LayoutContext& context, double height) {
  if (!context.runningContentMode) return;
  // The block's bottom is the cursor less its height, so this must run before the cursor moves
  // past the block. With y at 700 and a height of 40, a limit of 680 drops to 660 and a limit of
  // 600 stays.
  context.measurementHeightLimit = std::min(context.measurementHeightLimit, context.y - height);
}

}  // namespace

// Gives the height of the block from first line to last, or a result that is not measurable, which
// callers must tell apart from a height of 0. Groups are measured as sequences from the current
// cursor, which is back in place afterwards.
MeasuredHeight MeasureWholeBlockHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                       double width, double leftMargin) {
  switch (block.Kind()) {
    case PdfBlockKind::Semantic:
      return MeasureBlockSequence(context, std::nullopt, 0, fontSize, width, leftMargin,
                                  static_cast<const SemanticBlock&>(block).Blocks());
    case PdfBlockKind::TableOfContents:
      return MeasureBlockSequence(
          context, std::nullopt, 0, fontSize, width, leftMargin,
          CreateTableOfContentsBlocks(context, static_cast<const TableOfContentsBlock&>(block), false));
    case PdfBlockKind::Container:
      return MeasureContainerWholeHeight(context, static_cast<const ContainerBlock&>(block), fontSize, width,
                                         leftMargin);
    // These kinds have no height of their own to report here, so the default result stands for not
    // measurable. A sequence that gets this answer for one of its blocks gives up as a whole.
    case PdfBlockKind::PageBreak:
    case PdfBlockKind::Page:
    case PdfBlockKind::MultiColumn:
    case PdfBlockKind::ColumnBreak:
    case PdfBlockKind::PdfCanvas:
      return {};
    default:
      break;
  }
  const double height = MeasureKeepWithNextBlockHeight(context, block, fontSize, width, leftMargin);
  // A paragraph without lines and spacing is known to take no room: keeping
  // it with the next block must not fail the layout.
  const bool measurableAtZero = block.Kind() == PdfBlockKind::Spacer || block.Kind() == PdfBlockKind::Shape ||
                                block.Kind() == PdfBlockKind::Row ||
                                block.Kind() == PdfBlockKind::RichParagraph;
  // A height of 0 from other kinds, an image or a list for instance, counts as not measurable. So
  // does a negative height or a NaN, as both comparisons are then false.
  if (height > 0 || (height == 0 && measurableAtZero)) return {true, height};
  return {};
}

// Answers how tall the block would be at the top of the current page frame, where spacing and the
// room beside floats can differ from those at the cursor. The scope must be made before y is
// changed, or it would restore the wrong position.
MeasuredHeight MeasureWholeBlockAtFrameStart(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                             double width, double leftMargin) {
  MeasurementCursorScope cursor(context);
  context.y = GetCurrentFramePageStartY(context);
  return MeasureWholeBlockHeight(context, block, fontSize, width, leftMargin);
}

namespace {

// Forgets the canvases bound to a block once it is measured.
class MeasuredCanvasesScope {
 public:
  explicit MeasuredCanvasesScope(LayoutContext& context) : context_(context) {}
  // Empties the whole list, on early returns as well, so a canvas counts for the next measured
  // block and not for those after it.
  ~MeasuredCanvasesScope() { context_.measuredCanvases.clear(); }
  MeasuredCanvasesScope(const MeasuredCanvasesScope&) = delete;
  MeasuredCanvasesScope& operator=(const MeasuredCanvasesScope&) = delete;

 private:
  LayoutContext& context_;
};

}  // namespace

// Measures the blocks one below the other, from startY or else from the cursor. The first distance
// is taken off before the top is noted, so it shifts the blocks but is not part of the height
// returned. An empty list is measurable with height 0.
MeasuredHeight MeasureBlockSequence(LayoutContext& context, std::optional<double> startY, double first,
                                    double fontSize, double width, double leftMargin,
                                    const PdfBlockList& blocks) {
  MeasurementCursorScope cursor(context);
  if (startY) context.y = *startY;
  context.y -= first;
  const double top = context.y;
  // Kept apart from the cursor because a floating table can reach below the text beside it. From a
  // top of 700, a paragraph of 40 moves the cursor to 660, and a float ending at 600 makes the
  // height 100, not 40.
  double lowest = context.y;
  bool measurable = true;
  VisitTransparentMeasurementBlocks(blocks, [&](const IPdfBlock& block) {
    if (IsNonVisualFlowMarker(block)) {
      // Running content is drawn where it is measured, on the same page: the
      // wrapped pictures of a canvas are made known to the block after it
      // as they are when that block is placed.
      if (context.runningContentMode && block.Kind() == PdfBlockKind::PdfCanvas)
        context.measuredCanvases.push_back(static_cast<const PdfCanvasBlock*>(&block));
      return true;
    }
    // Stands after the marker branch on purpose: made any earlier, it would clear a canvas in the
    // same step that added it, before the next block could be measured against it.
    const MeasuredCanvasesScope canvases(context);
    if (double bottom = 0; TryMeasureFloatingTable(context, block, fontSize, width, bottom)) {
      // The cursor stays where it is, so the next block starts beside the float, and only the
      // lowest point takes its bottom into account.
      lowest = std::min(lowest, bottom);
      return true;
    }
    const MeasuredHeight measured = MeasureWholeBlockHeight(context, block, fontSize, width, leftMargin);
    if (!measured.Measurable) {
      // The flag is never raised again, so a single block without a height settles the result for
      // the whole sequence.
      measurable = false;
      return false;
    }
    // Needs the measured height and so follows the measurement, but comes before the cursor goes
    // down by that height. Any move it makes to the cursor counts in the result, which is a
    // difference of positions and not a sum of heights.
    AvoidFloatingContent(context, block, measured.Height);
    // A block that stays in place does not lower the cursor, so the one after it is measured from
    // the same y. In running content its bottom is held by the limit instead.
    if (StaysInPlaceWhenItFits(context, block, measured.Height)) {
      LowerRunningMeasurementLimit(context, measured.Height);
    } else {
      // A row is measured a second time with paint heights, and that height goes only into the
      // limit. The cursor still advances by the first measurement, and the limit is set before it
      // does because it is taken from the current y.
      if (block.Kind() == PdfBlockKind::Row && context.measured)
        LowerRunningMeasurementLimit(context,
                                     MeasureRow(context, block, fontSize, width, leftMargin, false, true));
      context.y -= measured.Height;
    }
    lowest = std::min(lowest, context.y);
    return true;
  });
  if (!measurable) return {};
  return {true, top - lowest};
}

// Gives the full height for the kinds listed and falls back to the first visual for the rest.
// Whole-block measurement relies on this for the kinds it does not handle itself, so a spacer gets
// its height through the fallback. A group passed here directly is judged by its first visible
// child only.
double MeasureKeepWithNextBlockHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                      double width, double leftMargin) {
  if (block.Kind() == PdfBlockKind::RichParagraph)
    return MeasureParagraphBlockHeight(context, AsParagraph(block), width, leftMargin);
  if (block.Kind() == PdfBlockKind::Heading)
    return MeasureHeadingBlockHeight(context, static_cast<const HeadingBlock&>(block), width, leftMargin);
  // Passing false asks for the table as a whole, without the closing space of the panels around it
  // that a first visual takes.
  if (block.Kind() == PdfBlockKind::Table) return MeasureTable(context, block, fontSize, width, false);
  if (block.Kind() == PdfBlockKind::HorizontalRule)
    return MeasureHorizontalRuleHeight(context, static_cast<const HorizontalRuleBlock&>(block));
  if (IsFormFieldBlock(block)) return MeasureFormFieldBlockHeight(context, block);
  if (IsListBlock(block)) {
    const auto& list = static_cast<const PdfListBlock&>(block);
    // Items must be prepared for this width before they can be measured. The prepared layout is
    // dropped once the height is known, so each call prepares the list again.
    return MeasurePreparedListHeight(context, *PrepareListLayout(context, list, width), false);
  }
  if (block.Kind() == PdfBlockKind::Image)
    return MeasureImageBlockHeight(context, static_cast<const ImageBlock&>(block), width);
  if (block.Kind() == PdfBlockKind::Shape || block.Kind() == PdfBlockKind::Drawing)
    return MeasureDrawingKindHeight(context, block, width);
  if (block.Kind() == PdfBlockKind::Row)
    return MeasureRow(context, block, fontSize, width, leftMargin, false, false);
  return MeasureNextBlockFirstVisualHeight(context, block, fontSize, width, leftMargin);
}

// Opens the file-local measurement to other code with its full result; the function after it keeps
// only the height, for callers that compare lengths.
FirstVisualHeight MeasureNextBlockFirstVisual(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                              double width, double leftMargin) {
  return MeasureFirstVisualAdmission(context, block, fontSize, width, leftMargin);
}

double MeasureNextBlockFirstVisualHeight(LayoutContext& context, const IPdfBlock& block, double fontSize,
                                         double width, double leftMargin) {
  return MeasureFirstVisualAdmission(context, block, fontSize, width, leftMargin).Height;
}

}  // namespace marlune::pdf
