#include "pdf/layout/notes/FootnoteKeepChains.h"

#include <algorithm>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/notes/FirstFootnoteSegments.h"
#include "pdf/layout/notes/PageFootnotes.h"
#include "pdf/layout/passes/BlockWalk.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/KeepRules.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"

namespace marlune::pdf {
namespace {

void CollectReferences(const IPdfBlock& block, std::vector<const PdfFootnoteDefinition*>& cited) {
  PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& note) {
    cited.push_back(note.get());
    return true;
  });
}

// Whether a block of the chain from start, up to the first that does not
// keep with the next, cites a note not planned yet.
bool ChainCitesUnscheduled(LayoutContext& context, const PdfBlockList& blocks, std::size_t start) {
  const auto& scheduled = context.footnotes.ScheduledFootnotes;
  for (std::size_t i = start, seen = 0; i < blocks.size() && seen < kMaximumKeepChainVisualBlocks;
       ++i, ++seen) {
    const IPdfBlock& block = *blocks[i];
    bool cites = false;
    PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& note) {
      cites = !scheduled.contains(note.get());
      return !cites;
    });
    if (cites) return true;
    if (!IsNonVisualFlowMarker(block) && !KeepsWithNext(context, block)) return false;
  }
  return false;
}

}  // namespace

void ReserveFootnoteKeepChain(LayoutContext& context, const PdfBlockList& blocks, std::size_t start) {
  if (!PdfFootnoteDefinition::AnyDefined() || context.runningContentMode || context.columnScope != nullptr ||
      start >= blocks.size() || !KeepsWithNext(context, *blocks[start]))
    return;
  if (!ChainCitesUnscheduled(context, blocks, start)) return;
  const PdfCreateOptions& options = *context.currentOptions;
  // The kept blocks bring all their notes, the block ending the chain those
  // of its first visual piece. A chain that runs to the end of its blocks
  // ends there; one still kept past the visual block budget cannot be
  // measured, so it is not reserved.
  FootnoteSegments segments;
  int visual = 0;
  bool ends = false;
  for (std::size_t i = start; i < blocks.size() && !ends; ++i) {
    const IPdfBlock& block = *blocks[i];
    if (IsNonVisualFlowMarker(block)) continue;
    if (visual == kMaximumKeepChainVisualBlocks) return;
    ++visual;
    ends = !KeepsWithNext(context, block);
    FootnoteSegments piece;
    if (ends) {
      piece =
          FirstVisualFootnoteSegments(context, block, context.contentWidth, options.MarginLeft().ToPoints());
    } else {
      std::vector<PdfFootnoteDefinitionPtr> notes;
      PdfFootnoteTraversal::VisitReferences(block, [&](const PdfFootnoteDefinitionPtr& note) {
        notes.push_back(note);
        return true;
      });
      piece = FootnoteReferenceSegments(notes);
    }
    segments.insert(segments.end(), piece.begin(), piece.end());
  }
  const std::vector<const PdfFootnoteDefinition*> cited = CitedFootnotesOf(segments);
  const auto& scheduled = context.footnotes.ScheduledFootnotes;
  if (std::all_of(cited.begin(), cited.end(), [&](const auto* note) { return scheduled.contains(note); }))
    return;
  const auto measure = [&] {
    return MeasureKeepWithNextChainHeight(context, blocks, 0, options.DefaultFontSize().ToPoints(),
                                          context.contentWidth, options.MarginLeft().ToPoints(), start);
  };
  double height = measure();
  if (height > GetMaximumBlockContinuationHeight(context) + kLayoutTolerance) return;
  // The chain moves on frame by frame until its notes start below it; a
  // frame that no longer holds the chain ends the search unreserved.
  for (;;) {
    context.cancellation.ThrowIfCancellationRequested();
    if (TryReserveCitedFootnotes(context, cited, context.y - height, false)) {
      TryReserveCitedFootnotes(context, cited, context.y - height, true);
      return;
    }
    if (!HasCurrentPageBodyContent(context)) throw core::ArgumentError(kKeptGroupFootnoteMessage);
    NewBlockFrame(context);
    height = measure();
    if (height > GetMaximumBlockContinuationHeight(context) + kLayoutTolerance) return;
  }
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
