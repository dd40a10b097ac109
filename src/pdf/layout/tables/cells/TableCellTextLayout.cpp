/*
 * Checks the parts of a finished cell layout and sums the line heights once, so that the height of
 * a span of lines is a single subtraction.
 */
#include "pdf/layout/tables/cells/TableCellTextLayout.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf {

std::int32_t TableCellParagraphRange::GetHashCode() const noexcept {
  std::int32_t hash = core::CombineHash(core::HashRecordType("TableCellParagraphRange"),
                                        core::FoldHash(std::hash<const void*>{}(Paragraph.get())));
  hash = core::CombineHash(hash, StartLine);
  return core::CombineHash(hash, LineCount);
}

TableCellTextLayout::TableCellTextLayout(TableCellTextLayoutParts parts) : parts_(std::move(parts)) {
  if (parts_.LineHeights.size() > parts_.Lines.size()) {
    throw core::ArgumentOutOfRangeError("parts",
                                        "A cell text layout cannot have more line heights than lines.");
  }
  cumulative_.resize(parts_.LineHeights.size() + 1, 0);
  for (std::size_t i = 0; i < parts_.LineHeights.size(); ++i) {
    cumulative_[i + 1] = cumulative_[i] + parts_.LineHeights[i];
  }
}

int TableCellTextLayout::LineCount() const noexcept {
  return std::max(1, static_cast<int>(parts_.Lines.size()));
}

std::size_t TableCellTextLayout::ApproximateLineBytes() const noexcept {
  // Counts capacity, not size, to include memory reserved but unused; what the segments themselves
  // point to is left out.
  std::size_t bytes = parts_.Lines.capacity() * sizeof(RichLine);
  for (const RichLine& line : parts_.Lines) bytes += line.Segments.capacity() * sizeof(RichSeg);
  return bytes;
}

}  // namespace marlune::pdf
