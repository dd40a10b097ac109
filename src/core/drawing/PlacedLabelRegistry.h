#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace marlune::core::drawing {

struct LabelRectangle {
  double Left, Top, Right, Bottom;
};

// The labels placed so far in one drawing, or in one rendering of a chart,
// in placement order.
// Rectangles are also filed in a grid of fixed cells, so that a candidate is
// compared only with the labels of the cells it touches: a chart of ten
// thousand labels does not compare each candidate with all of them.
class PlacedLabelRegistry {
 public:
  // Whether the rectangle overlaps a placed one (touching edges do not).
  bool Collides(const LabelRectangle& candidate) const;
  void Add(const LabelRectangle& rectangle);
  const std::vector<LabelRectangle>& Rectangles() const noexcept { return rectangles_; }

 private:
  std::vector<LabelRectangle> rectangles_;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
  // Rectangles over too many cells to file, compared with every candidate.
  std::vector<std::size_t> oversized_;
};

}  // namespace marlune::core::drawing
