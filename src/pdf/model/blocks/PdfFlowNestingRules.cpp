/*
 * Decides whether a block may enter a column flow by walking its groups down to their leaves.
 * Containers and semantic groups are opened rather than judged, while each leaf must pass
 * IsColumnFlowPrimitive. A table of contents follows the caller's switch at any depth, and the
 * first refused block ends the walk.
 */
#include "pdf/model/blocks/PdfFlowNestingRules.h"

#include <vector>

#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf::PdfFlowNestingRules {

namespace {

// Null means "not a group", which differs from a group with an empty list. The pointer leads into
// the block itself and must not outlive it.
const PdfBlockList* GroupChildren(const IPdfBlock& block) noexcept {
  if (block.Kind() == PdfBlockKind::Container) return &static_cast<const ContainerBlock&>(block).Blocks();
  if (block.Kind() == PdfBlockKind::Semantic) return &static_cast<const SemanticBlock&>(block).Blocks();
  return nullptr;
}

}  // namespace

bool IsColumnFlowSupported(const IPdfBlock* block, bool allowTableOfContents) {
  // Groups nest as deep as the input makes them: an explicit stack.
  std::vector<const IPdfBlock*> pending{block};
  // For a container with a heading and then a page break, both are pushed, the break is popped
  // first and the answer is false. An empty group adds nothing and so counts as supported.
  while (!pending.empty()) {
    const IPdfBlock* next = pending.back();
    pending.pop_back();
    // Tested before the primitives, which do not include this kind and would refuse it whatever
    // the switch says.
    if (next != nullptr && next->Kind() == PdfBlockKind::TableOfContents) {
      if (!allowTableOfContents) return false;
      continue;
    }
    if (const PdfBlockList* children = next != nullptr ? GroupChildren(*next) : nullptr) {
      for (const PdfBlockPtr& child : *children) pending.push_back(child.get());
      continue;
    }
    // A null block or null child also ends here and is refused.
    if (!IsColumnFlowPrimitive(next)) return false;
  }
  return true;
}

bool IsColumnFlowPrimitive(const IPdfBlock* block) noexcept {
  if (block == nullptr) return false;
  switch (block->Kind()) {
    case PdfBlockKind::Heading:
    case PdfBlockKind::RichParagraph:
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
    case PdfBlockKind::Table:
    case PdfBlockKind::HorizontalRule:
    case PdfBlockKind::Image:
    case PdfBlockKind::Shape:
    case PdfBlockKind::Drawing:
    case PdfBlockKind::TextField:
    case PdfBlockKind::CheckBox:
    case PdfBlockKind::ChoiceField:
    case PdfBlockKind::Bookmark:
    case PdfBlockKind::Spacer:
      return true;
    default:
      return false;
  }
}

}  // namespace marlune::pdf::PdfFlowNestingRules
