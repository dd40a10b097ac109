/*
 * Checks and stores the fields of the small blocks; a refused argument throws, so no half-built
 * block comes out. Block lists are lists of shared pointers, so copying or moving one leaves the
 * child blocks shared with the caller. Of these blocks, only the page block gains children after
 * construction.
 */
#include "pdf/model/blocks/PdfBlocks.h"

#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

BookmarkBlock::BookmarkBlock(const std::optional<std::u16string>& name) : IPdfBlock(kKind) {
  if (!name) PdfArgument::ThrowNull("name");
  // The null test above must stay first, since an empty optional may not be dereferenced.
  if (core::text::IsBlank(*name)) PdfArgument::ThrowBlank("name");
  name_ = *name;
}

SpacerBlock::SpacerBlock(double height)
    : IPdfBlock(kKind), height_(PdfArgument::NonNegative(height, "height")) {}

PageBlock::PageBlock(std::shared_ptr<PdfCreateOptions> options)
    : IPdfBlock(kKind), options_(std::move(PdfArgument::NotNull(options, "options"))) {}

void PageBlock::AddBlock(const PdfBlockPtr& block) {
  blocks_.push_back(PdfArgument::NotNull(block, "block"));
}

// An empty list is accepted; only a null pointer is refused.
SemanticBlock::SemanticBlock(std::u16string role, const PdfBlockList* blocks)
    : IPdfBlock(kKind), role_(std::move(role)) {
  if (blocks == nullptr) PdfArgument::ThrowNull("blocks");
  blocks_ = *blocks;
}

ContinuedFlowBlock::ContinuedFlowBlock(PdfBlockList blocks, PdfBlockList separator,
                                       PdfBlockList continuationSeparator, PdfBlockList continuationNotice,
                                       bool alwaysReserveContinuationNotice, bool separatorMayUseBottomMargin)
    : IPdfBlock(kKind),
      blocks_(std::move(blocks)),
      separator_(std::move(separator)),
      continuationSeparator_(std::move(continuationSeparator)),
      continuationNotice_(std::move(continuationNotice)),
      alwaysReserveContinuationNotice_(alwaysReserveContinuationNotice),
      separatorMayUseBottomMargin_(separatorMayUseBottomMargin) {}

// NotNull runs before Clone is called through the pointer, so null options are refused by name
// instead of being dereferenced.
RunningContentSectionBlock::RunningContentSectionBlock(
    const std::shared_ptr<PdfCreateOptions>& continuationOptions, int sectionIndex)
    : IPdfBlock(kKind),
      continuationOptions_(PdfArgument::NotNull(continuationOptions, "continuationOptions")->Clone()),
      sectionIndex_(sectionIndex) {}

}  // namespace marlune::pdf
