#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/office/OfficeValueHash.h"

namespace marlune::core::text {

// The explicit OpenType feature settings that travel with a text run: tags of
// four printable ASCII characters with values 0 to 65535, at most 128 of
// them. Immutable; runs share one instance by pointer, and Default() is the
// one shared empty set.
class OfficeTextFeatureSettings {
 public:
  static constexpr std::size_t kMaxFeatures = 128;
  using Entry = std::pair<std::string, std::int32_t>;

  // A repeated tag keeps its last value. Errors name "features".
  explicit OfficeTextFeatureSettings(const std::vector<Entry>& features = {});

  static const std::shared_ptr<const OfficeTextFeatureSettings>& Default();

  // A new set with tag = value (replacing an existing value); the tag is
  // checked for "tag", the value for "value", the count limit again.
  std::shared_ptr<const OfficeTextFeatureSettings> With(std::string_view tag, std::int32_t value) const;

  std::optional<std::int32_t> TryGetValue(std::string_view tag) const;
  std::size_t Count() const noexcept { return entries_.size(); }
  // In ordinal tag order.
  const std::vector<Entry>& Entries() const noexcept { return entries_; }

  std::int32_t GetHashCode() const noexcept;
  friend bool operator==(const OfficeTextFeatureSettings& a, const OfficeTextFeatureSettings& b) {
    return a.entries_ == b.entries_;
  }

  static void ValidateTag(std::string_view tag, const std::string& parameterName);

 private:
  std::vector<Entry> entries_;  // sorted by tag
};

}  // namespace marlune::core::text

template <>
struct std::hash<marlune::core::text::OfficeTextFeatureSettings>
    : marlune::core::GetHashCodeHasher {};
