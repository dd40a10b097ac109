/*
 * Turns the content a Columns block still has to place into a flat list of units with known
 * heights, which a packer can then spread over columns. MeasureColumnBalanceContent walks a block
 * list and MeasureColumnBalanceUnits picks the measurement by block kind. Containers, semantic
 * groups and tables of contents lead back into MeasureColumnBalanceContent for their own blocks,
 * so the two recurse together. An empty optional from one block travels up through every level and
 * means that no height can be given at all, which differs from an empty list.
 */
#include "pdf/layout/columns/ColumnBalanceUnits.h"

#include <algorithm>

#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/columns/TableColumnBalanceUnits.h"
#include "pdf/layout/containers/ContainerFrames.h"
#include "pdf/layout/containers/ContainerMeasurement.h"
#include "pdf/layout/containers/ContainerTableFrames.h"
#include "pdf/layout/lists/ListLayoutPreparation.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/TableOfContentsFlow.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/running/PdfTableOfContents.h"

namespace marlune::pdf {

namespace {

// Adds Height only and leaves out each unit's SpacingBefore, so callers that need the space above
// the first unit carry it over separately.
double SumHeights(const ColumnBalanceUnits& units) {
  double sum = 0;
  for (const ColumnBalanceUnit& unit : units) sum += unit.Height;
  return sum;
}

// Reads the margin of the frame around the columns, not of the column being filled, so the left
// edge used in measuring does not depend on the current column.
double ParentLeft(const ColumnFlowScope& flow) {
  return flow.ParentOptions->MarginLeft().ToPoints();
}

double DefaultFontSize(const LayoutContext& context) {
  return context.currentOptions->DefaultFontSize().ToPoints();
}

ColumnBalanceUnit Plain(double height, double spacingBefore = 0) {
  ColumnBalanceUnit unit;
  unit.Height = height;
  unit.SpacingBefore = spacingBefore;
  return unit;
}

std::optional<ColumnBalanceUnits> MeasureParagraphUnits(LayoutContext& context,
                                                        const RichParagraphBlock& block, double width,
                                                        const ColumnFlowScope& flow) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, width, ParentLeft(flow));
  const std::shared_ptr<const RichWrapResult> wrapped = WrapParagraphForFrame(context, block, metrics, frame);
  std::vector<double> heights;
  // The wrap result may hold fewer heights than lines; a line without its own height takes the
  // paragraph's leading.
  for (std::size_t i = 0; i < wrapped->Lines.size(); ++i)
    heights.push_back(i < wrapped->Heights.size() ? wrapped->Heights[i] : metrics.Leading);
  // A paragraph without lines still takes one leading, and back() below needs at least one entry.
  if (heights.empty()) heights.push_back(metrics.Leading);
  // The spacing after goes into the last line's height, so it stays with whichever unit ends the
  // paragraph.
  heights.back() += metrics.SpacingAfter;

  const PdfParagraphStyle* style = metrics.Style;
  const PdfMultiColumnOptions& options = *flow.Options;
  const bool kept = style != nullptr && style->KeepTogether();
  const auto whole = [&] {
    double sum = 0;
    for (const double height : heights) sum += height;
    return ColumnBalanceUnits{Plain(sum, metrics.SpacingBefore)};
  };
  // One undivided unit results when paragraph lines are not balanced at all, or when the paragraph
  // keeps together and the options do not let such paragraphs be divided.
  if ((kept && !options.BalanceKeepTogetherLines) || !options.BalanceParagraphLines) return whole();

  const std::size_t orphans =
      static_cast<std::size_t>(std::max(1, style != nullptr ? ResolveMinimumOrphanLines(*style) : 1));
  const std::size_t widows =
      static_cast<std::size_t>(std::max(1, style != nullptr ? ResolveMinimumWidowLines(*style) : 1));
  ColumnBalanceUnits units;
  // With fewer lines than both minimums together, any split would break one of them: 3 lines with
  // 2 orphans and 2 widows stay whole, while 4 lines give two units of 2.
  if (heights.size() < orphans + widows) {
    units = whole();
  } else {
    const auto group = [&](std::size_t first, std::size_t end) {
      double sum = 0;
      for (std::size_t i = first; i < end; ++i) sum += heights[i];
      units.push_back(Plain(sum, first == 0 ? metrics.SpacingBefore : 0));
    };
    // The first group holds the orphan lines, the last the widow lines, and each line between is a
    // unit of its own. Six lines with minimums of 2 and 2 give the groups 0-1, 2, 3 and 4-5.
    group(0, orphans);
    for (std::size_t i = orphans; i + widows < heights.size(); ++i) group(i, i + 1);
    group(heights.size() - widows, heights.size());
  }
  if (!kept) return units;
  // A kept paragraph hands over its line groups inside a single unit, so the packer sees one piece
  // and can still reach the parts.
  auto paragraph = std::make_shared<ColumnBalanceParagraph>();
  paragraph->Units = std::move(units);
  return ColumnBalanceUnits{ColumnBalanceUnit::FromParagraph(std::move(paragraph))};
}

// Measures the content at the container's inner width and wraps the result in one container unit.
// A non-null inner holds the rest of a container begun earlier and replaces the block's own list.
std::optional<ColumnBalanceUnits> MeasureContainerUnits(LayoutContext& context, const ContainerBlock& block,
                                                        double width, const ColumnFlowScope& flow,
                                                        const ColumnBalanceContent* inner) {
  const auto style = ResolveContainerStyle(context, block);
  const ContainerFrame frame = ResolveBlockContainerFrame(context, block, *style, width, ParentLeft(flow));
  if (style->KeepTogether) {
    const MeasuredHeight whole =
        MeasureContainerWholeHeight(context, block, DefaultFontSize(context), width, ParentLeft(flow));
    if (!whole.Measurable) return std::nullopt;
    return ColumnBalanceUnits{Plain(whole.Height)};
  }
  // A named local, so it stays in force until the function returns and covers both the content
  // measurement and the first visual height below.
  ContainerPaddingReservation reservation(context, *style, inner != nullptr);
  ColumnBalanceContent own;
  if (inner == nullptr) own.Blocks = block.Blocks();
  auto units =
      MeasureColumnBalanceContent(context, inner != nullptr ? *inner : own, frame.ContentWidth, flow);
  if (!units) return std::nullopt;
  auto container = std::make_shared<ColumnBalanceContainer>();
  container->Style = style;
  container->IsContinuation = inner != nullptr;
  container->Units = std::move(*units);
  // front() needs a non-empty list, and a continuation no longer begins with the container's first
  // block; in both cases the height keeps its default of 0.
  if (inner == nullptr && !block.Blocks().empty())
    container->FirstContentHeight =
        MeasureNextBlockFirstVisualHeight(context, *block.Blocks().front(), DefaultFontSize(context),
                                          frame.ContentWidth, frame.X + style->PaddingX().ToPoints());
  return ColumnBalanceUnits{ColumnBalanceUnit::FromContainer(std::move(container))};
}

// A container, a semantic group or a table of contents, from its start or
// with the rest of it. A table of contents is measured as the blocks it
// stands for, so that its entries divide between the columns as they are
// placed; a group adds no height of its own.
std::optional<ColumnBalanceUnits> MeasureNestedUnits(LayoutContext& context, const IPdfBlock& block,
                                                     double width, const ColumnFlowScope& flow,
                                                     const ColumnBalanceContent* inner) {
  if (block.Kind() == PdfBlockKind::Container)
    return MeasureContainerUnits(context, static_cast<const ContainerBlock&>(block), width, flow, inner);
  // The rest of a group needs no wrapper, so its units are passed on as they are.
  if (inner != nullptr) return MeasureColumnBalanceContent(context, *inner, width, flow);
  ColumnBalanceContent own;
  // The final cast relies on the callers: without inner content, only containers, tables of
  // contents and semantic blocks are sent here.
  own.Blocks =
      block.Kind() == PdfBlockKind::TableOfContents
          ? CreateTableOfContentsBlocks(context, static_cast<const TableOfContentsBlock&>(block), false)
          : static_cast<const SemanticBlock&>(block).Blocks();
  return MeasureColumnBalanceContent(context, own, width, flow);
}

}  // namespace

// The height covers the top padding, which the style picks by whether this is a continuation, then
// the content, the bottom padding and the spacing after. The style reference stays valid after the
// move because the unit takes over shared ownership of the container.
ColumnBalanceUnit ColumnBalanceUnit::FromContainer(std::shared_ptr<const ColumnBalanceContainer> container) {
  const PdfPanelStyle& style = *container->Style;
  ColumnBalanceUnit unit;
  unit.Height = style.GetFragmentTopPadding(container->IsContinuation) + SumHeights(container->Units) +
                style.BottomPadding() + style.SpacingAfter().ToPoints();
  unit.Container = std::move(container);
  return unit;
}

ColumnBalanceUnit ColumnBalanceUnit::FromParagraph(std::shared_ptr<const ColumnBalanceParagraph> paragraph) {
  ColumnBalanceUnit unit;
  unit.Height = SumHeights(paragraph->Units);
  unit.SpacingBefore = paragraph->Units.empty() ? 0 : paragraph->Units.front().SpacingBefore;
  unit.Paragraph = std::move(paragraph);
  return unit;
}

// Height and offset are read before the pointer is moved into the unit; after the move, fragment
// would be null.
ColumnBalanceUnit ColumnBalanceUnit::FromRowFragment(std::shared_ptr<const ColumnBalanceRowFragment> fragment,
                                                     double spacingBefore) {
  ColumnBalanceUnit unit;
  unit.Height = fragment->Height();
  unit.ColumnStartOffset = fragment->ColumnStartLeadingHeight;
  unit.SpacingBefore = spacingBefore;
  unit.RowFragment = std::move(fragment);
  return unit;
}

// With two items of 2 lines and 1 line, 12 points per line, item spacing 3 and spacing after 8,
// the units are 12, 15 and 20 points high.
ColumnBalanceUnits MeasureListColumnBalanceUnits(const PreparedListLayout& layout, std::size_t firstItem,
                                                 bool includeSpacingBefore,
                                                 const TableCellTextLayout* firstItemText,
                                                 std::size_t firstLine) {
  ColumnBalanceUnits units;
  for (std::size_t i = firstItem; i < layout.Items.size(); ++i) {
    const PreparedListItem& item = layout.Items[i];
    const TableCellTextLayout& text =
        i == firstItem && firstItemText != nullptr ? *firstItemText : *item.Text;
    const std::size_t lines = text.Lines().size();
    // An item without lines still takes one leading.
    const std::size_t end = std::max<std::size_t>(lines, 1);
    for (std::size_t line = i == firstItem ? firstLine : 0; line < end; ++line) {
      ColumnBalanceUnit unit = Plain(layout.LineHeight(text, line));
      // Both indexes must be 0, so a list resumed further on never repeats its spacing before.
      if (i == 0 && line == 0 && includeSpacingBefore) unit.SpacingBefore = layout.SpacingBefore;
      if (line + 1 == end)
        unit.Height += i + 1 == layout.Items.size() ? layout.SpacingAfter : layout.ItemSpacing;
      units.push_back(unit);
    }
  }
  // The empty check also protects front() below, since a start past the last item or line yields
  // no units.
  if (units.empty() || layout.Style == nullptr || !layout.Style->KeepTogether()) return units;
  // Only the very first line can carry spacing before, so summing the heights and copying that one
  // value loses nothing.
  return ColumnBalanceUnits{Plain(SumHeights(units), units.front().SpacingBefore)};
}

// The result cannot be divided between its two parts. A previous unit of height 20 with 6 above
// it, joined to a next one of height 30 with 4 above it, becomes 20 + 4 + 30 = 54 high with 6
// above it.
ColumnBalanceUnit JoinColumnBalanceUnits(const ColumnBalanceUnit& previous, const ColumnBalanceUnit& next) {
  // What keeps with a divisible table row stands above its first segment.
  if (!previous.RowFragment && next.RowFragment) {
    // The previous height is added to both leading heights, the normal one and the one at a column
    // start, and the result is still a row fragment, so the row stays divisible below what was
    // joined to it.
    const ColumnBalanceRowFragment& fragment = *next.RowFragment;
    return ColumnBalanceUnit::FromRowFragment(
        std::make_shared<const ColumnBalanceRowFragment>(fragment.WithSpacing(
            previous.Height + fragment.LeadingHeight,
            previous.Height + fragment.ColumnStartLeadingHeight + previous.ColumnStartOffset,
            fragment.TrailingHeight)),
        previous.SpacingBefore);
  }
  ColumnBalanceUnit joined;
  joined.Height = previous.Height + next.SpacingBefore + next.Height;
  joined.ColumnStartOffset = previous.ColumnStartOffset;
  joined.SpacingBefore = previous.SpacingBefore;
  return joined;
}

std::optional<ColumnBalanceUnits> MeasureColumnBalanceUnits(LayoutContext& context, const IPdfBlock& block,
                                                            double width, const ColumnFlowScope& flow) {
  switch (block.Kind()) {
    case PdfBlockKind::Semantic:
    case PdfBlockKind::Container:
    case PdfBlockKind::TableOfContents:
      return MeasureNestedUnits(context, block, width, flow, nullptr);
    case PdfBlockKind::RichParagraph:
      return MeasureParagraphUnits(context, static_cast<const RichParagraphBlock&>(block), width, flow);
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList: {
      const PreparedListLayoutPtr layout =
          PrepareListLayout(context, static_cast<const PdfListBlock&>(block), width);
      return MeasureListColumnBalanceUnits(*layout, 0, true, nullptr, 0);
    }
    case PdfBlockKind::Table:
      return MeasureTableColumnBalanceUnits(context, static_cast<const TableBlock&>(block), width, flow);
    // Other kinds are not divided: the whole block is one unit, or the measurement fails when its
    // height cannot be known.
    default: {
      const MeasuredHeight whole =
          MeasureWholeBlockHeight(context, block, DefaultFontSize(context), width, ParentLeft(flow));
      if (!whole.Measurable) return std::nullopt;
      return ColumnBalanceUnits{Plain(whole.Height)};
    }
  }
}

// Starts with the nested rest, or else the leading units, and then appends the blocks in order. If
// both are set, the nested rest wins.
std::optional<ColumnBalanceUnits> MeasureColumnBalanceContent(LayoutContext& context,
                                                              const ColumnBalanceContent& content,
                                                              double width, const ColumnFlowScope& flow,
                                                              double budget) {
  ColumnBalanceUnits units;
  if (content.Nested) {
    auto nested =
        MeasureNestedUnits(context, *content.Nested->Container, width, flow, &content.Nested->Content);
    if (!nested) return std::nullopt;
    units = std::move(*nested);
  } else if (content.LeadingUnits) {
    units = *content.LeadingUnits;
  }
  double total = SumHeights(units);
  // Tells whether the last unit so far must stay with the next visible block; it begins with the
  // state the content was queued in.
  bool join = content.KeepWithNext;
  for (const PdfBlockPtr& block : content.Blocks) {
    if (total > budget) break;
    // Skipped before join is updated, so a marker between a heading and its text does not undo
    // their keep-with-next.
    if (IsNonVisualFlowMarker(*block)) continue;
    auto measured = MeasureColumnBalanceUnits(context, *block, width, flow);
    if (!measured) return std::nullopt;
    total += SumHeights(*measured);
    auto first = measured->begin();
    // Only the touching ends are joined: the last unit so far and the first of this block. If A
    // and B both keep with next and B is a single unit, A, B and the first unit of C end up as
    // one; if B has several units, A joins B's first and C's first joins B's last.
    if (join && flow.Options->BalanceKeepWithNext && !units.empty() && !measured->empty()) {
      units.back() = JoinColumnBalanceUnits(units.back(), *first);
      ++first;
    }
    units.insert(units.end(), first, measured->end());
    join = KeepsWithNext(context, *block);
  }
  return units;
}

}  // namespace marlune::pdf
