#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace marlune::charts::render {

struct LabelRectangle {
  double Left, Top, Right, Bottom;
};

// The data labels placed so far in one rendering, in placement order.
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

// Installs a fresh registry for the calling thread while it lives and puts
// the previous one back afterwards, also when a rendering fails.
class ScopedLabelRegistry {
 public:
  ScopedLabelRegistry();
  ~ScopedLabelRegistry();
  ScopedLabelRegistry(const ScopedLabelRegistry&) = delete;
  ScopedLabelRegistry& operator=(const ScopedLabelRegistry&) = delete;
  PlacedLabelRegistry& Registry() noexcept { return registry_; }

 private:
  PlacedLabelRegistry registry_;
  PlacedLabelRegistry* previous_;
};

// The registry of the calling thread's scope; none outside any scope.
PlacedLabelRegistry* CurrentLabelRegistry() noexcept;

}  // namespace marlune::charts::render
