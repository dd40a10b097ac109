#pragma once

#include <cmath>
#include <memory>
#include <vector>

namespace marlune::pdf {

// A free stretch of a row, relative to the line origin.
struct RichTextInterval {
  double X = 0;
  double Width = 0;

  friend bool operator==(const RichTextInterval& a, const RichTextInterval& b) noexcept {
    auto same = [](double p, double q) { return p == q || (std::isnan(p) && std::isnan(q)); };
    return same(a.X, b.X) && same(a.Width, b.Width);
  }
};

// The free intervals of one row, left to right, and the clearance above it.
// Frames are equal when they share one interval list and their gaps agree.
struct RichTextRowFrame {
  std::shared_ptr<const std::vector<RichTextInterval>> Intervals;
  double Gap = 0;

  friend bool operator==(const RichTextRowFrame& a, const RichTextRowFrame& b) noexcept {
    return a.Intervals == b.Intervals && (a.Gap == b.Gap || (std::isnan(a.Gap) && std::isnan(b.Gap)));
  }
};

}  // namespace marlune::pdf
