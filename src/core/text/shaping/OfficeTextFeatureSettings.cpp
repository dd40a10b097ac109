/*
 * Keeps OpenType feature settings as a vector sorted by tag, with one entry per tag. Construction
 * checks and merges the input, and With builds a changed copy through the same constructor.
 * Because the order does not depend on the input, equality and the hash can simply walk the
 * entries.
 */
#include "core/text/shaping/OfficeTextFeatureSettings.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

constexpr std::int32_t kMaxValue = 65'535;

// The binary search finds either the entry to overwrite or the place that keeps the order: "liga"
// goes between "kern" and "smcp".
void Insert(std::vector<OfficeTextFeatureSettings::Entry>& entries, std::string_view tag,
            std::int32_t value) {
  const auto at = std::lower_bound(entries.begin(), entries.end(), tag,
                                   [](const auto& entry, std::string_view key) { return entry.first < key; });
  if (at != entries.end() && at->first == tag) {
    at->second = value;
  } else {
    entries.insert(at, {std::string(tag), value});
  }
}

void CheckCount(std::size_t count) {
  if (count > OfficeTextFeatureSettings::kMaxFeatures) {
    throw ArgumentError("Text shaping supports at most 128 explicit OpenType features.", "features");
  }
}

// The ordinal string hash of the platform is not portable; this one is
// stable and only used inside one process.
std::int32_t HashTag(const std::string& tag) noexcept {
  // Unsigned arithmetic lets the hash wrap around without undefined behaviour.
  std::uint32_t hash = 5381;
  for (const char c : tag) hash = hash * 33u + static_cast<unsigned char>(c);
  return static_cast<std::int32_t>(hash);
}

}  // namespace

OfficeTextFeatureSettings::OfficeTextFeatureSettings(const std::vector<Entry>& features) {
  for (const auto& [tag, value] : features) {
    ValidateTag(tag, "features");
    if (value < 0 || value > kMaxValue) {
      throw ArgumentOutOfRangeError("features", "OpenType feature values must be between 0 and 65535.");
    }
    Insert(entries_, tag, value);
  }
  // Counted after merging, so 200 entries with one tag count as one.
  CheckCount(entries_.size());
}

const std::shared_ptr<const OfficeTextFeatureSettings>& OfficeTextFeatureSettings::Default() {
  static const std::shared_ptr<const OfficeTextFeatureSettings> empty =
      std::make_shared<const OfficeTextFeatureSettings>();
  return empty;
}

std::shared_ptr<const OfficeTextFeatureSettings> OfficeTextFeatureSettings::With(std::string_view tag,
                                                                                 std::int32_t value) const {
  // Checked here as well as in the constructor, so that the error names this method's own
  // parameter.
  ValidateTag(tag, "tag");
  if (value < 0 || value > kMaxValue) {
    throw ArgumentOutOfRangeError("value", "OpenType feature values must be between 0 and 65535.");
  }
  // Works on a copy, as other runs may share this instance. Replacing a tag in a full set of 128
  // still passes; a new tag throws.
  std::vector<Entry> entries = entries_;
  Insert(entries, tag, value);
  return std::make_shared<const OfficeTextFeatureSettings>(entries);
}

std::optional<std::int32_t> OfficeTextFeatureSettings::TryGetValue(std::string_view tag) const {
  for (const auto& [key, value] : entries_) {
    if (key == tag) return value;
  }
  return std::nullopt;
}

std::int32_t OfficeTextFeatureSettings::GetHashCode() const noexcept {
  std::uint32_t hash = 17;
  for (const auto& [tag, value] : entries_) {
    hash = (hash * 31u + static_cast<std::uint32_t>(HashTag(tag))) * 31u + static_cast<std::uint32_t>(value);
  }
  return static_cast<std::int32_t>(hash);
}

void OfficeTextFeatureSettings::ValidateTag(std::string_view tag, const std::string& parameterName) {
  if (tag.size() != 4) {
    throw ArgumentError("OpenType feature tags must contain exactly four characters.", parameterName);
  }
  for (const char c : tag) {
    // Where char is signed, bytes from 0x80 are negative and fail the first test; where it is
    // unsigned, they fail the second.
    if (c < 0x20 || c > 0x7E) {
      throw ArgumentError("OpenType feature tags must contain printable ASCII characters.", parameterName);
    }
  }
}

}  // namespace marlune::core::text
