#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/layout/columns/ColumnBalanceUnits.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The state of the one active Columns block. Lengths are points, y in page
// space (y upwards).
struct ColumnFlowScope {
  // Frame width and frame top of the enclosing frame, refreshed on every
  // new page: the physical frame the columns stand in.
  double ParentWidth = 0;
  double ParentFrameTop = 0;
  // The top of the column frames on the current page.
  double Top = 0;
  // The lowest cursor any finished column of the page reached.
  double Bottom = 0;
  // The cursor of the last finished column of the page that got content.
  double LastContentBottom = 0;
  // The height of the column frames on the current page (full or balanced).
  double ColumnHeight = 0;
  const PdfMultiColumnOptions* Options = nullptr;
  const PdfBlockList* Blocks = nullptr;
  // The rest of the flow, queued when the last column was left; the next
  // page balances it.
  std::optional<ColumnBalanceContent> BalanceContent;
  // Options outside the columns, and the one copy whose margins frame each
  // column in turn.
  PdfCreateOptionsPtr ParentOptions;
  PdfCreateOptionsPtr ColumnOptions;
  std::vector<double> ColumnWidths;
  // The gap after each column but the last.
  std::vector<double> ColumnGaps;
  // Container scopes open when the block started; those at this index and
  // above were opened inside the columns.
  std::size_t ContainerDepth = 0;
  std::size_t ColumnIndex = 0;
  // The next frame advance must start a new page, even from a column that
  // is not the last.
  bool RequiresPhysicalContinuation = false;

  double ParentBottomMargin() const { return ParentOptions->MarginBottom().ToPoints(); }
  double FullColumnHeight() const { return Top - ParentBottomMargin(); }
  bool EqualWidths() const;
};

}  // namespace marlune::pdf
