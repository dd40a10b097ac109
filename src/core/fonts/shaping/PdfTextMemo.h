#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::fonts {

// What a program instance's result for a text depends on besides the text:
// every setting a caller varies. Texts are views; the memo copies what it
// keeps.
struct PdfTextMemoProbe {
  std::u16string_view Text;
  // As the caller passes it; no language is an empty view.
  std::string_view Language;
  const text::OfficeTextFeatureSettings* Features = nullptr;
  const void* Provider = nullptr;
  std::int32_t Mode = 0;
  std::int32_t Direction = 0;
  // Caller-defined switches (preserved order, font units, ...).
  std::int32_t Flags = 0;
  double MetricScale = 1;
  double HorizontalScaling = 100;
};

// Results of one program instance for texts of up to 256 units (the empty
// text included: painting shows it between words), at most 4096
// of them and 65,536 units of text in all; when full it is emptied, not
// trimmed. A result is only kept when computing it recorded its glyph usage
// in the instance or the result holds that usage until it is shown, and the
// instance empties the memo whenever it resets that usage: a hit needs to
// record nothing again beyond what it waits with. The key is hashed once per
// look-up and compared without building strings.
template <typename Value>
class PdfTextMemo {
 public:
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxTextLength = 256;
  static constexpr std::size_t kMaxTotalLength = 0x10000;

  static bool IsEligible(std::u16string_view text) noexcept { return text.size() <= kMaxTextLength; }

  std::optional<Value> TryGet(const PdfTextMemoProbe& probe) const {
    std::lock_guard guard(lock_);
    const auto it = entries_.find(probe);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }

  // The features object is kept alive with the entry, so that its address
  // cannot stand for another set later.
  void Add(const PdfTextMemoProbe& probe, std::shared_ptr<const text::OfficeTextFeatureSettings> features,
           Value value) {
    if (!IsEligible(probe.Text)) return;
    Key key{std::u16string(probe.Text), std::string(probe.Language), std::move(features), probe};
    key.Probe.Text = key.Text;
    key.Probe.Language = key.Language;
    key.Probe.Features = key.Features.get();
    std::lock_guard guard(lock_);
    if (entries_.size() >= kMaxEntries || totalLength_ + probe.Text.size() > kMaxTotalLength) {
      entries_.clear();
      totalLength_ = 0;
    }
    if (entries_.emplace(std::move(key), std::move(value)).second) totalLength_ += probe.Text.size();
  }

  void Clear() {
    std::lock_guard guard(lock_);
    entries_.clear();
    totalLength_ = 0;
  }

 private:
  struct Key {
    std::u16string Text;
    std::string Language;
    std::shared_ptr<const text::OfficeTextFeatureSettings> Features;
    // Views into the members above.
    PdfTextMemoProbe Probe;

    Key(std::u16string text, std::string language,
        std::shared_ptr<const text::OfficeTextFeatureSettings> features, const PdfTextMemoProbe& probe)
        : Text(std::move(text)), Language(std::move(language)), Features(std::move(features)), Probe(probe) {}
    // A moved string may keep its characters in place (short texts): the
    // views follow the members.
    Key(Key&& other) noexcept
        : Text(std::move(other.Text)),
          Language(std::move(other.Language)),
          Features(std::move(other.Features)),
          Probe(other.Probe) {
      Probe.Text = Text;
      Probe.Language = Language;
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    Key& operator=(Key&&) = delete;
  };

  static const PdfTextMemoProbe& ProbeOf(const PdfTextMemoProbe& probe) noexcept { return probe; }
  static const PdfTextMemoProbe& ProbeOf(const Key& key) noexcept { return key.Probe; }

  // The text's units four at a time (one multiply per eight bytes), then
  // its tail and the switches: the texts are short words, asked for on
  // every look-up, so the per-unit cost is what counts.
  static std::size_t HashOf(const PdfTextMemoProbe& p) noexcept {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t hash = p.Text.size() * kMultiplier;
    const auto mix = [&hash](std::uint64_t value) {
      hash = (hash ^ value) * kMultiplier;
      hash ^= hash >> 32;
    };
    const char16_t* units = p.Text.data();
    std::size_t left = p.Text.size();
    for (; left >= 4; left -= 4, units += 4) {
      std::uint64_t word;
      std::memcpy(&word, units, sizeof(word));
      mix(word);
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < left; ++i) tail |= std::uint64_t{units[i]} << (16 * i);
    mix(tail);
    mix(std::uint64_t{static_cast<std::uint32_t>(p.Mode)} << 32 | static_cast<std::uint32_t>(p.Direction));
    mix(static_cast<std::uint32_t>(p.Flags));
    return static_cast<std::size_t>(hash);
  }
  static bool SameText(std::u16string_view a, std::u16string_view b) noexcept {
    // An empty view may hold no buffer at all, which memcmp must not be handed.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
  }

  struct Hash {
    using is_transparent = void;
    template <typename K>
    std::size_t operator()(const K& k) const noexcept {
      return HashOf(ProbeOf(k));
    }
  };
  struct Equal {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
      const PdfTextMemoProbe& x = ProbeOf(a);
      const PdfTextMemoProbe& y = ProbeOf(b);
      return x.Mode == y.Mode && x.Direction == y.Direction && x.Flags == y.Flags &&
             x.Provider == y.Provider && x.MetricScale == y.MetricScale &&
             x.HorizontalScaling == y.HorizontalScaling && SameText(x.Text, y.Text) &&
             x.Language == y.Language &&
             (x.Features == y.Features || (x.Features && y.Features && *x.Features == *y.Features));
    }
  };

  mutable std::mutex lock_;
  std::unordered_map<Key, Value, Hash, Equal> entries_;
  std::size_t totalLength_ = 0;
};

}  // namespace marlune::core::fonts
