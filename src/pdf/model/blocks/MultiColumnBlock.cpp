/*
 * Builds the multi-column block around its own copies of the list and the options; the child
 * blocks themselves stay shared with the caller.
 */
#include "pdf/model/blocks/MultiColumnBlock.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

MultiColumnBlock::MultiColumnBlock(const PdfBlockList* blocks, const PdfMultiColumnOptionsPtr& options)
    : IPdfBlock(kKind) {
  if (blocks == nullptr) PdfArgument::ThrowNull("blocks");
  blocks_ = *blocks;
  options_ = options ? options->Clone() : std::make_shared<PdfMultiColumnOptions>();
}

}  // namespace marlune::pdf
