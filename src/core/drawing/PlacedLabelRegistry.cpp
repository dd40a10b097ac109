/*
 * Answers whether a new label would cover one already placed, using a sparse grid over the
 * drawing. Add stores the rectangle and files its index under each cell it touches; Collides looks
 * up the same cells and compares exactly. Two overlapping rectangles share at least one cell, so
 * the grid only narrows the search. Add does not test for overlap, so callers ask Collides first
 * if they need that.
 */
#include "core/drawing/PlacedLabelRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marlune::core::drawing {

namespace {

// Labels are 22 to 84 points wide and 12 to 30 high: a cell holds few.
constexpr double kCellWidth = 64;
constexpr double kCellHeight = 32;
// Rectangles beyond any drawing (or not finite) share the outermost cells.
constexpr double kCoordinateLimit = 1e9;

// Floor, not truncation, keeps the cells even across zero: with size 64, -1 falls in cell -1 and 1
// in cell 0. The clamp keeps the result within 32 bits, as Key requires, and makes the cast to an
// integer well defined.
std::int64_t CellOf(double value, double size) {
  if (std::isnan(value)) return 0;
  const double clamped = std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
  return static_cast<std::int64_t>(std::floor(clamped / size));
}

// The row is cut to its low 32 bits so that a negative one does not spread its sign over the
// column.
std::int64_t Key(std::int64_t column, std::int64_t row) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(column) << 32 |
                                   static_cast<std::uint32_t>(row));
}

bool Overlaps(const LabelRectangle& a, const LabelRectangle& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A rectangle touching more cells than this is kept out of the grid.
constexpr std::int64_t kMaximumFiledCells = 64;

struct CellSpan {
  std::int64_t firstColumn, lastColumn, firstRow, lastRow;
  std::int64_t Count() const { return (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1); }
};

// Both ends are inclusive. A label from x 60 to 130 and y 10 to 30 covers columns 0 to 2 and row
// 0, so three cells.
CellSpan SpanOf(const LabelRectangle& rectangle) {
  return {CellOf(rectangle.Left, kCellWidth), CellOf(rectangle.Right, kCellWidth),
          CellOf(rectangle.Top, kCellHeight), CellOf(rectangle.Bottom, kCellHeight)};
}

// Calls visit with the key of every cell of the span until it returns true.
template <typename Visit>
void ForEachCell(const CellSpan& span, Visit visit) {
  const auto [firstColumn, lastColumn, firstRow, lastRow] = span;
  for (std::int64_t column = firstColumn; column <= lastColumn; ++column) {
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
      if (visit(Key(column, row))) return;
    }
  }
}

}  // namespace

bool PlacedLabelRegistry::Collides(const LabelRectangle& candidate) const {
  for (std::size_t index : oversized_) {
    if (Overlaps(candidate, rectangles_[index])) return true;
  }
  const CellSpan span = SpanOf(candidate);
  // For a candidate this large, one pass over the placed rectangles replaces a walk over a huge
  // number of cells.
  if (span.Count() > kMaximumFiledCells) {
    return std::any_of(rectangles_.begin(), rectangles_.end(),
                       [&](const LabelRectangle& placed) { return Overlaps(candidate, placed); });
  }
  bool collides = false;
  ForEachCell(span, [&](std::int64_t key) {
    const auto found = cells_.find(key);
    if (found == cells_.end()) return false;
    for (std::size_t index : found->second) {
      // Returning true also ends the cell walk. A label filed in several cells may be compared
      // more than once, which does not change the answer.
      if (Overlaps(candidate, rectangles_[index])) return collides = true;
    }
    return false;
  });
  return collides;
}

void PlacedLabelRegistry::Add(const LabelRectangle& rectangle) {
  // Indices stay valid when the vector grows and moves its rectangles; pointers would not.
  const std::size_t index = rectangles_.size();
  rectangles_.push_back(rectangle);
  const CellSpan span = SpanOf(rectangle);
  if (span.Count() > kMaximumFiledCells) {
    oversized_.push_back(index);
    return;
  }
  ForEachCell(span, [&](std::int64_t key) {
    cells_[key].push_back(index);
    return false;
  });
}

}  // namespace marlune::core::drawing
