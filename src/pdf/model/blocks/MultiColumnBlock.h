#pragma once

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfMultiColumnOptions.h"

namespace marlune::pdf {

// A Columns block: its children flow through the columns its options give.
class MultiColumnBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::MultiColumn;

  // Null blocks are an ArgumentNullError ("blocks"); the list is copied and
  // the options cloned (default options when none are given).
  MultiColumnBlock(const PdfBlockList* blocks, const PdfMultiColumnOptionsPtr& options);

  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const PdfMultiColumnOptionsPtr& Options() const noexcept { return options_; }

 private:
  PdfBlockList blocks_;
  PdfMultiColumnOptionsPtr options_;
};

}  // namespace marlune::pdf
