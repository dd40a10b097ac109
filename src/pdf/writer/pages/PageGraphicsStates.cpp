/*
 * Gives each distinct pair of opacities and blend mode on a page one named graphics state. Ensure
 * turns the values into a bit key and looks it up in an index of positions in entries_. Entries
 * are only appended, so positions and names stay valid.
 */
#include "pdf/writer/pages/PageGraphicsStates.h"

#include <bit>
#include <cmath>
#include <limits>

namespace marlune::pdf::PdfWriter {

namespace {

// The bits an opacity compares by: every NaN alike, and 0 as -0.
std::uint64_t OpacityBits(double value) noexcept {
  if (std::isnan(value)) return std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
  return std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
}

}  // namespace

std::size_t PageGraphicsStates::KeyHash::operator()(const Key& key) const noexcept {
  std::uint64_t hash = key.Fill * 0x9E3779B97F4A7C15ull;
  hash ^= key.Stroke + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  hash ^= static_cast<std::uint64_t>(key.BlendMode) + (hash << 6) + (hash >> 2);
  return static_cast<std::size_t>(hash);
}

std::optional<std::string> PageGraphicsStates::Ensure(core::drawing::OfficeBlendMode blendMode,
                                                      double fillOpacity, double strokeOpacity) {
  // A NaN opacity fails these comparisons and so gets a state.
  if (fillOpacity >= 1 && strokeOpacity >= 1 && blendMode == core::drawing::OfficeBlendMode::Normal) {
    return std::nullopt;
  }
  const Key key{OpacityBits(fillOpacity), OpacityBits(strokeOpacity), static_cast<std::int32_t>(blendMode)};
  // The size before the append is the new entry's position: the first state has position 0 and the
  // name "GS1".
  const auto [found, added] = index_.try_emplace(key, entries_.size());
  if (added) {
    entries_.push_back({fillOpacity, strokeOpacity, "GS" + std::to_string(entries_.size() + 1), blendMode});
  }
  return entries_[found->second].Name;
}

}  // namespace marlune::pdf::PdfWriter
