#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/OfficeTextShaping.h"

namespace marlune::core::fonts {
class OfficeTrueTypeFont;
}

namespace marlune::core::text {

// What one canvas measurement depends on. Sizes are equal when both are
// NaN; faces compare with 0 weight as 400 and 0 stretch as 100, the angle
// only for oblique faces.
struct TextMeasurementKey {
  double Size = 0;
  std::u16string Text;
  OfficeTextFeatureSettings Features;
  std::u16string Family;
  std::int32_t Style = 0;  // bold and italic bits only
  bool UnshapedText = false;
  fonts::OfficeFontFaceDescriptor Face;

  friend bool operator==(const TextMeasurementKey& a, const TextMeasurementKey& b);
  std::size_t Hash() const noexcept;
};

// The shaping of a text in a font (by identity) with features and
// direction.
struct ShapedTextKey {
  std::u16string Text;
  const fonts::OfficeTrueTypeFont* Font = nullptr;
  OfficeTextFeatureSettings Features;
  OfficeTextDirection Direction = OfficeTextDirection::Auto;

  friend bool operator==(const ShapedTextKey& a, const ShapedTextKey& b) = default;
  std::size_t Hash() const noexcept;
};

// A canvas cache that starts afresh once it holds 4,096 entries, so that
// measuring many distinct texts stays bounded.
template <typename Key, typename Value>
class BoundedTextCache {
 public:
  static constexpr std::size_t kLimit = 4096;

  const Value* Find(const Key& key) const {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
  }
  void Store(Key key, Value value) {
    if (entries_.size() >= kLimit) entries_.clear();
    entries_.insert_or_assign(std::move(key), std::move(value));
  }
  void Clear() noexcept { entries_.clear(); }
  std::size_t Size() const noexcept { return entries_.size(); }

 private:
  struct Hasher {
    std::size_t operator()(const Key& key) const noexcept { return key.Hash(); }
  };
  std::unordered_map<Key, Value, Hasher> entries_;
};

using TextWidthCache = BoundedTextCache<TextMeasurementKey, double>;
using ShapedTextCache = BoundedTextCache<ShapedTextKey, std::optional<OfficeTextShapingResult>>;
// The built-in fallback's text for (text, font, direction); features are
// always the default set.
using TextFallbackCache = BoundedTextCache<ShapedTextKey, std::u16string>;

}  // namespace marlune::core::text
