/*
 * Tracks the extent of ink as four edges that start inverted, at opposite infinities, so that the
 * first Include sets them without a special case.
 */
#pragma once

#include <algorithm>
#include <limits>

namespace marlune::core::text {

// A box that grows to take in points and other boxes; empty until the
// first one.
struct OfficeTextInkBox {
  double Left = std::numeric_limits<double>::infinity();
  double Top = std::numeric_limits<double>::infinity();
  double Right = -std::numeric_limits<double>::infinity();
  double Bottom = -std::numeric_limits<double>::infinity();

  bool HasValue() const noexcept { return Left <= Right && Top <= Bottom; }
  void Include(double x, double y) noexcept {
    Left = std::min(Left, x);
    Right = std::max(Right, x);
    Top = std::min(Top, y);
    Bottom = std::max(Bottom, y);
  }
  void Include(const OfficeTextInkBox& box) noexcept {
    // An empty box holds infinities of the wrong sign; taking in its corners would stretch this
    // box without limit.
    if (!box.HasValue()) return;
    Include(box.Left, box.Top);
    Include(box.Right, box.Bottom);
  }
  OfficeTextInkBox Shifted(double dx, double dy) const noexcept {
    if (!HasValue()) return *this;
    return {Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
};

}  // namespace marlune::core::text
