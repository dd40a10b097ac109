/*
 * Turns the blocks of a table cell into a flow of units and wraps it in a cell text layout with
 * one placeholder line per unit, so a line index is also a unit index. Creation fills in the row's
 * text defaults, measures the blocks inside a temporary cell frame, cuts nested tables into rows
 * and then checks the heights. Continuation and the boundary test work on the finished flow and
 * rely on that shared numbering. The padding measurement stands apart: it reads the model only and
 * needs no flow.
 */
#include "pdf/layout/tables/contained/ContainedCellFlow.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteFragments.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/cells/TableCellLayoutCache.h"
#include "pdf/layout/tables/contained/ContainedCellFrame.h"
#include "pdf/layout/tables/contained/ContainedTableRows.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// A paragraph takes the row's settings where it leaves them to the layout:
// the row's size, its leading as a factor of the size, no spacing after, the
// row's bold face under its runs' own styles and the row's text colour.
PdfBlockPtr WithRowDefaults(const PdfBlockPtr& block, const ContainedCellRowType& type) {
  // Other kinds of block pass through as they are; a nested table's text gets nothing from the
  // outer row here.
  if (block->Kind() != PdfBlockKind::RichParagraph) return block;
  const auto& paragraph = static_cast<const RichParagraphBlock&>(*block);
  const PdfParagraphStylePtr& style = paragraph.Style();
  const bool colours = !paragraph.Color() && type.TextColor;
  // When there is nothing to fill in, the block itself goes on and no copy is made.
  if (style && style->FontSize() && style->LineHeight() && style->SpacingAfter() && !type.Bold && !colours)
    return block;
  // The defaults go into a clone, since the paragraph's own style object belongs to the model and
  // must keep its unset values.
  std::shared_ptr<PdfParagraphStyle> completed =
      style ? style->Clone() : std::make_shared<PdfParagraphStyle>();
  if (!completed->FontSize()) completed->SetFontSize(core::OfficeLength::FromPoints(type.FontSize));
  // The line height is a factor: a leading of 14 at size 10 gives 1.4. A size of 0 would divide by
  // zero, so the line height stays unset then.
  if (!completed->LineHeight() && type.FontSize > 0) completed->SetLineHeight(type.Leading / type.FontSize);
  if (!completed->SpacingAfter()) completed->SetSpacingAfter(core::OfficeLength());
  // Bold and colour sit on the runs and on the paragraph itself, so a new style is enough unless
  // one of them changes; otherwise the paragraph is rebuilt.
  if (!type.Bold && !colours) return paragraph.WithStyle(completed);
  PdfRunList runs;
  runs.reserve(paragraph.Runs().size());
  for (const PdfTextRunPtr& run : paragraph.Runs())
    runs.push_back(type.Bold ? run->WithInheritedFontStyle(true, false) : run);
  return std::make_shared<RichParagraphBlock>(&runs, paragraph.Align(),
                                              colours ? type.TextColor : paragraph.Color(), completed);
}

}  // namespace

std::shared_ptr<const TableCellTextLayout> CreateContainedCellTextLayout(LayoutContext& context,
                                                                         const TableCellLayout& cell,
                                                                         double contentWidth,
                                                                         const ContainedCellRowType& type) {
  // The negated test also refuses a NaN width, which a plain comparison with <= 0 would let
  // through.
  if (!(contentWidth > 0)) throw core::ArgumentError(kContainedCellWidthMessage);
  auto flow = std::make_shared<ContainedCellFlow>();
  flow->ContentWidth = contentWidth;
  flow->Blocks.reserve(cell.Blocks.size());
  for (const PdfBlockPtr& block : cell.Blocks)
    if (block) flow->Blocks.push_back(WithRowDefaults(block, type));
  {
    // The scope covers measuring and cutting alike, because the row cut reads the width from the
    // context. The caller's options are back before the height check, also when measuring throws.
    const ContainedCellFrameScope frame(context, context.currentOptions->MarginLeft().ToPoints(),
                                        contentWidth);
    flow->Story = PrepareFootnoteUnits(context, flow->Blocks, FootnoteUnitCutting::CellBlocks);
    CutContainedTablesIntoRows(context, flow->Story);
  }
  std::vector<FootnoteUnit>& units = flow->Story.Units;
  if (units.empty()) return nullptr;
  // A nested table that is not cut into rows, or a row of one, moves
  // whole: one that no fresh page holds leaves the cell to its text, which
  // breaks between lines.
  const double limit = std::max(0.0, type.UnitHeightLimit);
  // One unit above the limit gives up the whole flow, not just that unit. Units without a block
  // are exempt from the test.
  if (std::any_of(units.begin(), units.end(), [&](const FootnoteUnit& unit) {
        return !unit.Block.empty() && unit.Height() > limit + kLayoutTolerance;
      }))
    return nullptr;
  TableCellTextLayoutParts parts;
  // The lines stay empty: only their number and heights count, and line i stands for unit i when
  // rows are split.
  parts.Lines.resize(units.size());
  parts.LineHeights.reserve(units.size());
  for (FootnoteUnit& unit : units) {
    unit.MaxHeight = limit;
    parts.LineHeights.push_back(unit.Height());
  }
  parts.Contained = std::move(flow);
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

// Earlier units keep their places with height 0 instead of being removed, so unit indexes still
// fit the shared flow. Heights 12, 30 and 18 continued at unit 2 become 0, 0 and 18. Only the
// cursor's Unit is used here.
std::shared_ptr<const TableCellTextLayout> ContinueContainedCellTextLayout(const TableCellTextLayout& layout,
                                                                           const CellFlowCursor& cursor) {
  TableCellTextLayoutParts parts;
  parts.Lines = layout.Lines();
  parts.LineHeights = layout.LineHeights();
  // A negative unit counts as 0 and one past the end as the end, which keeps the fill inside the
  // vector.
  const auto placed = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, cursor.Unit)), 0,
                                              parts.LineHeights.size());
  std::fill_n(parts.LineHeights.begin(), placed, 0.0);
  parts.Contained = layout.SharedContained();
  return std::make_shared<const TableCellTextLayout>(std::move(parts));
}

bool IsContainedCellFragmentBoundaryAllowed(const ContainedCellFlow& flow,
                                            const TableFragmentBoundary& boundary) {
  const std::size_t start = static_cast<std::size_t>(std::max(0, boundary.StartLine));
  const std::size_t count = static_cast<std::size_t>(std::max(0, boundary.LineCount));
  // An empty fragment, or one that reaches the last unit, cuts nothing and is allowed. Of 5 units,
  // start 3 with count 2 ends the flow, while count 1 asks whether units 3 and 4 may part.
  if (count == 0 || start + count >= flow.Story.Units.size()) return true;
  return IsLegalFootnoteCut(flow.Story, start, count);
}

double MeasureContainedTablesPaddingWidth(const TableCellLayout& cell) {
  double widest = 0;
  for (const PdfBlockPtr& block : cell.Blocks) {
    const auto* table =
        block && block->Kind() == PdfBlockKind::Table ? static_cast<const TableBlock*>(block.get()) : nullptr;
    if (table == nullptr || !table->Style()) continue;
    const PdfTableStyle& style = *table->Style();
    const auto rows = static_cast<std::int32_t>(table->Rows().size());
    double padding = 0;
    for (std::int32_t row = 0; row < rows; ++row) {
      for (const TableCellLayout& nested : GetTableCellLayouts(*table, row, table->ColumnCount())) {
        // The recursion adds the padding of deeper tables to that of the cell around them.
        // Paddings of 4 and 4 around a nested table that needs 6 make 14, and an indent of 5
        // brings this table to 19.
        padding = std::max(padding, GetTableCellPaddingLeft(style, row, nested.Column) +
                                        GetTableCellPaddingRight(style, row, nested.Column) +
                                        MeasureContainedTablesPaddingWidth(nested));
      }
    }
    // Tables in one cell stand below each other, so the widest decides and they are not summed.
    widest = std::max(widest, padding + style.LeftIndent().ToPoints());
  }
  return widest;
}

}  // namespace marlune::pdf
