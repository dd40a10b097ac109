#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>

namespace marlune::core::fonts {

// A font map that carries a membership stamp: its creation and every entry
// added take a new stamp from one process-wide counter, so equal stamps mean
// the same content version and a copy (which re-adds its entries) gets its
// own. Lets option snapshots compare their font maps without walking them.
template <typename Key, typename Value>
class PdfFontMembershipMap {
 public:
  PdfFontMembershipMap() : stamp_(NextStamp()) {}
  PdfFontMembershipMap(const PdfFontMembershipMap& other) : stamp_(NextStamp()) {
    for (const auto& [key, value] : other.entries_) Set(key, value);
  }
  PdfFontMembershipMap& operator=(const PdfFontMembershipMap& other) {
    if (this != &other) {
      entries_.clear();
      stamp_ = NextStamp();
      for (const auto& [key, value] : other.entries_) Set(key, value);
    }
    return *this;
  }

  void Set(const Key& key, Value value) {
    entries_.insert_or_assign(key, std::move(value));
    stamp_ = NextStamp();
  }
  void Remove(const Key& key) {
    if (entries_.erase(key) != 0) stamp_ = NextStamp();
  }
  const Value* Find(const Key& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const std::map<Key, Value>& Entries() const noexcept { return entries_; }
  std::uint64_t Stamp() const noexcept { return stamp_; }

  // False when either map is absent; else whether both carry one stamp.
  static bool HaveSameEntries(const PdfFontMembershipMap* a, const PdfFontMembershipMap* b) noexcept {
    return a && b && a->stamp_ == b->stamp_;
  }

 private:
  static std::uint64_t NextStamp() noexcept {
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  std::map<Key, Value> entries_;
  std::uint64_t stamp_;
};

}  // namespace marlune::core::fonts
