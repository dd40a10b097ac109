/*
 * Keeps finished coverage planes in one map for the whole process, with a running byte total
 * beside it. Every access takes the same mutex, and the total must change together with the map.
 */
#include "core/drawing/effects/OfficeCoverageCache.h"

#include <map>
#include <mutex>

namespace marlune::core::drawing {
namespace {

struct Cache {
  std::mutex Lock;
  std::map<std::string, OfficeCoverageCache::Entry, std::less<>> Entries;
  std::int64_t TotalBytes = 0;
};

Cache& Instance() {
  static Cache cache;
  return cache;
}

}  // namespace

bool OfficeCoverageCache::TryGet(const std::string& key, Entry& entry) {
  Cache& cache = Instance();
  std::lock_guard lock(cache.Lock);
  auto found = cache.Entries.find(key);
  if (found == cache.Entries.end()) {
    // Resetting the output stops a caller from reusing an entry left from an earlier lookup.
    entry = Entry{};
    return false;
  }
  entry = found->second;
  return true;
}

void OfficeCoverageCache::Add(const std::string& key, const Entry& entry) {
  if (entry.Coverage == nullptr || entry.Coverage->size() > kMaximumEntryBytes) return;
  const auto length = static_cast<std::int64_t>(entry.Coverage->size());
  Cache& cache = Instance();
  std::lock_guard lock(cache.Lock);
  // Leaving before the total is touched keeps a repeated key from being counted twice.
  if (cache.Entries.contains(key)) return;
  // Four planes of 4,194,304 bytes fill the limit exactly; a fifth empties the map and is then
  // stored alone.
  if (cache.TotalBytes + length > kMaximumTotalBytes) {
    cache.Entries.clear();
    cache.TotalBytes = 0;
  }
  cache.Entries.emplace(key, entry);
  cache.TotalBytes += length;
}

void OfficeCoverageCache::Clear() {
  Cache& cache = Instance();
  std::lock_guard lock(cache.Lock);
  cache.Entries.clear();
  cache.TotalBytes = 0;
}

std::size_t OfficeCoverageCache::Count() {
  Cache& cache = Instance();
  std::lock_guard lock(cache.Lock);
  return cache.Entries.size();
}

}  // namespace marlune::core::drawing
