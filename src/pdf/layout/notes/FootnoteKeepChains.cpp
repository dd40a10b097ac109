#include "pdf/layout/notes/FootnoteKeepChains.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

void CollectReferences(const IPdfBlock& block, std::vector<const PdfFootnoteDefinition*>& cited) {
  PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& note) {
    cited.push_back(note.get());
    return true;
  });
}

// The lines a paragraph must place before it can start: all of a kept or
// short paragraph, else its orphan minimum.
void CollectFirstLines(LayoutContext& context, const RichParagraphBlock& block,
                       std::vector<const PdfFootnoteDefinition*>& cited) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, context.contentWidth,
                                                         context.currentOptions->MarginLeft().ToPoints());
  const std::vector<RichLine>& lines = WrapParagraphForFrame(context, block, metrics, frame)->Lines;
  const PdfParagraphStyle* style = metrics.Style;
  const auto orphans =
      static_cast<std::size_t>(style != nullptr ? std::max(1, ResolveMinimumOrphanLines(*style)) : 1);
  const auto widows =
      static_cast<std::size_t>(style != nullptr ? std::max(1, ResolveMinimumWidowLines(*style)) : 1);
  std::size_t count = std::min(orphans, lines.size());
  if ((style != nullptr && style->KeepTogether()) || lines.size() < orphans + widows) count = lines.size();
  for (std::size_t i = 0; i < count; ++i)
    for (const RichSeg& segment : lines[i].Segments)
      if (const auto& extras = segment.Fields().Extras; extras && extras->FootnoteReference)
        cited.push_back(extras->FootnoteReference.get());
}

// The rows a table places first, whole: its header rows and its first
// body row.
void CollectFirstRows(LayoutContext& context, const TableBlock& table,
                      std::vector<const PdfFootnoteDefinition*>& cited) {
  const auto collect = [&](const PdfRunList& runs) {
    for (const PdfTextRunPtr& run : runs)
      if (run && run->FootnoteReference()) cited.push_back(run->FootnoteReference().get());
  };
  const PdfTableRows& rows = table.Rows();
  const std::int32_t headerRows = std::max(0, ResolveEffectiveTableStyle(context, table)->HeaderRowCount());
  const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(headerRows) + 1);
  for (std::size_t row = 0; row < count; ++row) {
    for (const PdfTableCellPtr& cell : rows[row]) {
      if (!cell) continue;
      collect(cell->Runs());
      for (const PdfTableCellParagraphPtr& paragraph : cell->Paragraphs())
        if (paragraph) collect(paragraph->Runs());
      for (const PdfBlockPtr& block : cell->Blocks())
        if (block) CollectReferences(*block, cited);
    }
  }
}

// What the block that ends the chain places first: the first lines of a
// paragraph, the first rows of a table, the first of a container's blocks.
void CollectFirstPlacement(LayoutContext& context, const IPdfBlock* block,
                           std::vector<const PdfFootnoteDefinition*>& cited) {
  while (block != nullptr && block->Kind() == PdfBlockKind::Container) {
    const PdfBlockList& children = static_cast<const ContainerBlock&>(*block).Blocks();
    const auto first = std::find_if(children.begin(), children.end(), [](const PdfBlockPtr& child) {
      return child && !IsNonVisualFlowMarker(*child);
    });
    block = first == children.end() ? nullptr : first->get();
  }
  if (block == nullptr) return;
  if (block->Kind() == PdfBlockKind::RichParagraph)
    CollectFirstLines(context, static_cast<const RichParagraphBlock&>(*block), cited);
  else if (block->Kind() == PdfBlockKind::Table)
    CollectFirstRows(context, static_cast<const TableBlock&>(*block), cited);
}

}  // namespace

void ReserveFootnoteKeepChain(LayoutContext& context, const PdfBlockList& blocks, std::size_t start) {
  if (!PdfFootnoteDefinition::AnyDefined() || context.runningContentMode || context.columnScope != nullptr ||
      start >= blocks.size() || !KeepsWithNext(context, *blocks[start]))
    return;
  std::vector<const PdfFootnoteDefinition*> cited;
  int visual = 0;
  bool ends = false;
  for (std::size_t i = start; i < blocks.size() && visual < kMaximumKeepChainVisualBlocks && !ends; ++i) {
    const IPdfBlock& block = *blocks[i];
    if (IsNonVisualFlowMarker(block)) continue;
    ++visual;
    ends = !KeepsWithNext(context, block);
    if (!ends || block.Kind() == PdfBlockKind::Heading)
      CollectReferences(block, cited);
    else
      CollectFirstPlacement(context, &block, cited);
  }
  const auto& scheduled = context.footnotes.ScheduledFootnotes;
  if (!ends ||
      std::all_of(cited.begin(), cited.end(), [&](const auto* note) { return scheduled.contains(note); }))
    return;
  const PdfCreateOptions& options = *context.currentOptions;
  const double height =
      MeasureKeepWithNextChainHeight(context, blocks, 0, options.DefaultFontSize().ToPoints(),
                                     context.contentWidth, options.MarginLeft().ToPoints(), start);
  if (height > GetMaximumBlockContinuationHeight(context) + kLayoutTolerance) return;
  if (TryReserveCitedFootnotes(context, cited, context.y - height, false) ||
      !HasCurrentPageBodyContent(context))
    return;
  NewBlockFrame(context);
}

void ReserveAtomicFootnoteGroup(LayoutContext& context, const IPdfBlock& group,
                                const std::function<void()>& advance, const std::function<double()>& height) {
  if (!PdfFootnoteDefinition::AnyDefined()) return;
  std::vector<const PdfFootnoteDefinition*> cited;
  CollectReferences(group, cited);
  const auto& scheduled = context.footnotes.ScheduledFootnotes;
  if (std::all_of(cited.begin(), cited.end(), [&](const auto* note) { return scheduled.contains(note); }))
    return;
  for (;;) {
    context.cancellation.ThrowIfCancellationRequested();
    const double bottom = context.y - height();
    if (TryReserveCitedFootnotes(context, cited, bottom, false)) {
      TryReserveCitedFootnotes(context, cited, bottom, true);
      return;
    }
    if (!HasCurrentPageBodyContent(context)) throw core::ArgumentError(kKeptGroupFootnoteMessage);
    advance();
  }
}

}  // namespace marlune::pdf
