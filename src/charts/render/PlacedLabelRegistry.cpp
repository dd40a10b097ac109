/*
 * Tracks label rectangles so that a new one can be tested for overlap against those already added.
 * Add stores a rectangle once and files its index under each 32-unit horizontal band it spans;
 * Collides then checks just the bands the candidate spans. A ScopedLabelRegistry makes its own
 * registry current for the thread, and CurrentLabelRegistry returns null outside such a scope.
 */
#include "charts/render/PlacedLabelRegistry.h"

#include <cmath>
#include <limits>

namespace marlune::charts::render {

namespace {

// Labels are 12 to 30 points high: a band of this height holds few of them.
constexpr double kBandHeight = 32;
// Rectangles beyond any drawing (or not finite) share the outermost bands.
constexpr double kBandLimit = 1e9;

thread_local PlacedLabelRegistry* currentRegistry = nullptr;

std::int64_t BandOf(double y) {
  if (std::isnan(y)) return 0;
  // Clamping keeps the cast to an integer in range. Floor keeps bands even across zero: y from 30
  // to 70 covers bands 0 to 2, and y = -1 falls in band -1.
  const double clamped = y < -kBandLimit ? -kBandLimit : (y > kBandLimit ? kBandLimit : y);
  return static_cast<std::int64_t>(std::floor(clamped / kBandHeight));
}

bool Overlaps(const LabelRectangle& a, const LabelRectangle& b) {
  // Strict comparisons let labels share an edge without colliding.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

bool PlacedLabelRegistry::Collides(const LabelRectangle& candidate) const {
  const std::int64_t first = BandOf(candidate.Top);
  const std::int64_t last = BandOf(candidate.Bottom);
  for (std::int64_t band = first; band <= last; ++band) {
    const auto found = bands_.find(band);
    if (found == bands_.end()) continue;
    for (std::size_t index : found->second) {
      if (Overlaps(candidate, rectangles_[index])) return true;
    }
  }
  return false;
}

void PlacedLabelRegistry::Add(const LabelRectangle& rectangle) {
  const std::size_t index = rectangles_.size();
  rectangles_.push_back(rectangle);
  const std::int64_t first = BandOf(rectangle.Top);
  const std::int64_t last = BandOf(rectangle.Bottom);
  for (std::int64_t band = first; band <= last; ++band) bands_[band].push_back(index);
}

// Saving the previous pointer lets scopes nest, provided they end in reverse order on the same
// thread.
ScopedLabelRegistry::ScopedLabelRegistry() : previous_(currentRegistry) { currentRegistry = &registry_; }

ScopedLabelRegistry::~ScopedLabelRegistry() { currentRegistry = previous_; }

PlacedLabelRegistry* CurrentLabelRegistry() noexcept { return currentRegistry; }

}  // namespace marlune::charts::render
