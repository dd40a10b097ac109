/*
 * Keeps finished values for short texts in a list ordered by use, with a hash map leading from
 * text, language and direction to the list node. IsEligible has to be asked first: TryGet and Add
 * do not check it, and they tell entries apart by those three inputs alone. A hit moves its node
 * to the back of the list, and an insertion evicts from the front until count and weight fit. One
 * mutex guards the list, the map and the running weight, which must change together.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/fonts/shaping/PdfTextShapingOptions.h"

namespace marlune::core::fonts {

// Results of shaping or measuring short printable-ASCII texts of one parsed
// font, least recently used out. Only texts whose result depends on nothing
// but the text, the language and the direction are admitted.
template <typename Value>
class PdfShortTextCache {
 public:
  static constexpr std::size_t kMaxEntries = 64;
  static constexpr std::int32_t kMaxWeight = 8192;
  static constexpr std::size_t kMaxTextLength = 256;

  // The provider, mode, features and flags tested here are not part of the key, so a text passes
  // with one fixed combination of them; otherwise callers with different settings would share an
  // entry.
  static bool IsEligible(std::u16string_view text, const PdfTextShapingOptions& options) noexcept {
    if (text.empty() || text.size() > kMaxTextLength) return false;
    if (options.ShapingProvider() || options.PreserveLogicalOrder()) return false;
    if (options.ShapingMode() != text::PdfTextShapingMode::OpenTypeShaping) return false;
    if (options.FeatureSettings().Count() != 0) return false;
    if (!options.RecordUsage() || !options.ThrowOnMissingGlyph()) return false;
    if (options.SkipLineControls() || options.ReportControlCharacters()) return false;
    // Direction is part of the key, so both admitted values may pass; the same text then has a
    // separate entry for each.
    const auto direction = options.Direction();
    if (direction != text::OfficeTextDirection::Auto && direction != text::OfficeTextDirection::LeftToRight)
      return false;
    for (char16_t unit : text)
      if (unit < 0x20 || unit > 0x7E) return false;
    return true;
  }

  std::optional<Value> TryGet(std::u16string_view text, const PdfTextShapingOptions& options) {
    const Probe probe{text, options.Language(), static_cast<std::int32_t>(options.Direction())};
    std::lock_guard guard(lock_);
    const auto it = map_.find(probe);
    if (it == map_.end()) return std::nullopt;
    // Splicing relinks the node without moving it, so the iterator held by the map stays valid.
    recency_.splice(recency_.end(), recency_, it->second);
    // The value is copied under the lock, as another thread's Add may evict the entry right after.
    return it->second->value;
  }

  void Add(std::u16string_view text, std::int32_t weight, Value value, const PdfTextShapingOptions& options) {
    // Refusing what exceeds the whole budget lets the loop below end with enough room, at the
    // latest when the list is empty.
    if (weight > kMaxWeight) return;
    Key key = MakeKey(text, options);
    std::lock_guard guard(lock_);
    // Two threads may both miss and compute the same text; the first value stays and the later one
    // is dropped.
    if (map_.contains(key)) return;
    // With a total of 8000, adding a weight of 500 evicts from the front until at most 7692
    // remains.
    while (!recency_.empty() && (recency_.size() >= kMaxEntries || weight + totalWeight_ > kMaxWeight)) {
      totalWeight_ -= recency_.front().weight;
      // The map entry goes first, since the key it is found by lives in the node that pop_front
      // destroys.
      map_.erase(recency_.front().key);
      recency_.pop_front();
    }
    recency_.push_back(Entry{key, std::move(value), weight});
    map_.emplace(std::move(key), std::prev(recency_.end()));
    totalWeight_ += weight;
  }

  std::size_t Count() const {
    std::lock_guard guard(lock_);
    return recency_.size();
  }

 private:
  struct Key {
    std::u16string text;
    std::optional<std::string> language;
    std::int32_t direction;
    friend bool operator==(const Key&, const Key&) = default;
  };
  // A lookup by the text and the options' values, so that a hit copies no
  // strings.
  struct Probe {
    std::u16string_view text;
    const std::optional<std::string>& language;
    std::int32_t direction;
  };
  struct KeyHash {
    using is_transparent = void;
    // Key and Probe must both hash through this function, or a lookup by views would miss the
    // stored key.
    static std::size_t Hash(std::u16string_view text, const std::optional<std::string>& language,
                            std::int32_t direction) noexcept {
      std::size_t hash = std::hash<std::u16string_view>{}(text)*31;
      if (language) hash ^= std::hash<std::string>{}(*language) * 7;
      return hash ^ static_cast<std::size_t>(direction);
    }
    std::size_t operator()(const Key& key) const noexcept {
      return Hash(key.text, key.language, key.direction);
    }
    std::size_t operator()(const Probe& probe) const noexcept {
      return Hash(probe.text, probe.language, probe.direction);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a == b; }
    bool operator()(const Probe& a, const Key& b) const {
      return a.text == b.text && a.language == b.language && a.direction == b.direction;
    }
    bool operator()(const Key& a, const Probe& b) const { return (*this)(b, a); }
  };
  struct Entry {
    Key key;
    Value value;
    std::int32_t weight;
  };

  static Key MakeKey(std::u16string_view text, const PdfTextShapingOptions& options) {
    return Key{std::u16string(text), options.Language(), static_cast<std::int32_t>(options.Direction())};
  }

  mutable std::mutex lock_;
  std::list<Entry> recency_;  // least recently used first
  std::unordered_map<Key, typename std::list<Entry>::iterator, KeyHash, KeyEqual> map_;
  std::int32_t totalWeight_ = 0;
};

}  // namespace marlune::core::fonts
