/*
 * Walks block lists in order without laying anything out, visiting a semantic group's children in
 * the group's place. One walk stays within the given list; the other starts partway through a list
 * and climbs the context's sequence frames to go on after the enclosing groups, relying on each
 * frame's index to name the block in progress.
 */
#include "pdf/layout/passes/BlockWalk.h"

#include <utility>
#include <vector>

#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {

bool IsNonVisualFlowMarker(const IPdfBlock& block) noexcept {
  return block.Kind() == PdfBlockKind::Bookmark || block.Kind() == PdfBlockKind::RunningContentSection ||
         block.Kind() == PdfBlockKind::PdfCanvas;
}

void VisitTransparentMeasurementBlocks(const PdfBlockList& blocks, const BlockVisitor& visit) {
  // An explicit stack of (list, next index): nesting comes from the input.
  std::vector<std::pair<const PdfBlockList*, std::size_t>> stack{{&blocks, 0}};
  while (!stack.empty()) {
    auto& [list, next] = stack.back();
    if (next >= list->size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before a group is pushed, because growing the stack can invalidate the
    // references taken above.
    const IPdfBlock& block = *(*list)[next++];
    if (block.Kind() == PdfBlockKind::Semantic) {
      stack.emplace_back(&static_cast<const SemanticBlock&>(block).Blocks(), 0);
      continue;
    }
    if (!visit(block)) return;
  }
}

void VisitFollowingKeepBlocks(const LayoutContext& context, const PdfBlockList& blocks, std::size_t start,
                              const BlockVisitor& visit) {
  // A list without a frame is walked to its own end and no further.
  auto scope = context.sequenceFrames.rbegin();
  while (scope != context.sequenceFrames.rend() && scope->Blocks != &blocks) ++scope;
  bool stopped = false;
  const BlockVisitor guarded = [&](const IPdfBlock& block) {
    stopped = !visit(block);
    return !stopped;
  };
  const PdfBlockList* list = &blocks;
  for (;;) {
    for (std::size_t i = start; i < list->size() && !stopped; ++i) {
      const IPdfBlock& block = *(*list)[i];
      if (block.Kind() == PdfBlockKind::Semantic)
        VisitTransparentMeasurementBlocks(static_cast<const SemanticBlock&>(block).Blocks(), guarded);
      else
        guarded(block);
    }
    if (stopped || scope == context.sequenceFrames.rend()) return;
    const IPdfBlock* owner = scope->Owner;
    // Only a semantic owner lets the walk out. A group at index 2 of the outer list resumes at 3.
    if (owner == nullptr || owner->Kind() != PdfBlockKind::Semantic) return;
    if (++scope == context.sequenceFrames.rend()) return;
    list = scope->Blocks;
    start = scope->Index + 1;
  }
}

}  // namespace marlune::pdf
