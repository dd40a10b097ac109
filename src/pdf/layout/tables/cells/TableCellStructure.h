#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"
#include "pdf/model/tables/PdfTableStyle.h"

namespace marlune::pdf {

// The scope a cell is tagged with: its style entry ("Row", "Column",
// "Both"), else "Column" in a header row and empty (a data cell)
// elsewhere. An entry of any other value is an ArgumentOutOfRangeError.
std::u16string_view GetTableCellHeaderScope(const PdfTableStyle& style, std::int32_t row, std::int32_t column,
                                            bool isHeaderRow);

// The elements a cell of a painted segment stands under on a tagged page:
// the cell ("TH" when it has a header scope, else "TD", with its column,
// spans and scope) and, for a linked cell, the "Link" inside it. All empty
// while untagged.
struct TableCellStructure {
  StructureRegistration Cell;
  StructureRegistration Link;

  // What the cell's text is marked with: the link of a linked cell.
  const StructureRegistration& Marked() const noexcept { return Link.Element ? Link : Cell; }
};

// For the cell's text: a linked cell is a container with a "Link" that
// marks the text, any other cell marks it itself.
TableCellStructure RegisterTableCellTextStructure(LayoutContext& context, const FlowTableCellPaint& paint);
// For content that marks nothing itself: the cell as a container (a cell
// of blocks, whose paragraphs mark their own text), with a "Link"
// container when asked (a linked cell whose segment painted no line).
TableCellStructure RegisterTableCellContainer(LayoutContext& context, const FlowTableCellPaint& paint,
                                              bool link);

// Where a registered element stands among its page's elements (from 0),
// as annotations refer to it; none while untagged.
std::optional<std::int32_t> StructureElementIndex(const StructureRegistration& registration) noexcept;

// Opens the marked content of what a registration marks, and closes it on
// every exit; nothing without a marked-content id.
class MarkedContentScope {
 public:
  MarkedContentScope(std::string& content, const StructureRegistration& marked)
      : content_(content), marked_(marked.MarkedContentId.has_value()) {
    if (marked_)
      AppendMarkedContentBegin(content_, marked.Element->StructureType, true, *marked.MarkedContentId);
  }
  ~MarkedContentScope() {
    if (marked_) AppendMarkedContentEnd(content_, true);
  }
  MarkedContentScope(const MarkedContentScope&) = delete;
  MarkedContentScope& operator=(const MarkedContentScope&) = delete;

 private:
  std::string& content_;
  bool marked_;
};

}  // namespace marlune::pdf
