#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace marlune::core {

// A cache shared between threads that stops taking entries at a fixed
// capacity and never removes one. The count is the number of successful
// additions; a full cache still answers lookups. Lookups take the same plain
// mutex as additions: the reader-writer lock of the Windows build's thread
// library let a lookup read the map while an addition rehashed it.
template <typename Key, typename Value, typename Hash = std::hash<Key>,
          typename KeyEqual = std::equal_to<Key>>
class OfficeBoundedCache {
 public:
  explicit OfficeBoundedCache(std::int32_t capacity) : capacity_(capacity) {}

  bool IsFull() const noexcept { return count_.load(std::memory_order_acquire) >= capacity_; }
  std::int32_t Count() const noexcept { return count_.load(std::memory_order_acquire); }

  // Adds the pair unless the cache is full or already holds the key.
  void TryAdd(const Key& key, Value value) {
    if (IsFull()) return;
    std::lock_guard lock(mutex_);
    if (IsFull()) return;
    if (map_.try_emplace(key, std::move(value)).second) count_.fetch_add(1, std::memory_order_acq_rel);
  }

  std::optional<Value> TryGetValue(const Key& key) const {
    std::lock_guard lock(mutex_);
    const auto found = map_.find(key);
    if (found == map_.end()) return std::nullopt;
    return found->second;
  }

 private:
  const std::int32_t capacity_;
  std::atomic<std::int32_t> count_{0};
  mutable std::mutex mutex_;
  std::unordered_map<Key, Value, Hash, KeyEqual> map_;
};

}  // namespace marlune::core
