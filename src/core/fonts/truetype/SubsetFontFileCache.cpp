/*
 * Keeps entries in a recency list, with a map from key to list position; splicing moves an entry
 * to the front without invalidating the stored iterators. Lookups and insertions take the lock in
 * two stages, with the slow work between them, so each second stage checks again for what another
 * thread stored meanwhile. The byte total changes together with the list and the derived slots,
 * and must stay equal to the sum of the cached entries' counted bytes.
 */
#include "core/fonts/truetype/SubsetFontFileCache.h"

namespace marlune::core::fonts {

SubsetCacheKey::SubsetCacheKey(std::vector<std::int32_t> usedGlyphs, bool compact,
                               SubsetFontFingerprint fingerprint)
    : UsedGlyphs(std::move(usedGlyphs)), Compact(compact), Fingerprint(fingerprint) {
  // Unsigned arithmetic lets the hash wrap. With a fingerprint hash of 10, compact and glyph 3, it
  // is 21 * 31 + 3 = 654. Glyph order matters to both hash and equality.
  std::uint32_t hash = static_cast<std::uint32_t>(Fingerprint.Hash()) * 2u + (Compact ? 1u : 0u);
  for (std::int32_t id : UsedGlyphs) hash = hash * 31u + static_cast<std::uint32_t>(id);
  Hash = static_cast<std::int32_t>(hash);
}

SubsetFontFileCache& SubsetFontFileCache::Instance() {
  static SubsetFontFileCache cache;
  return cache;
}

std::uint64_t SubsetFontFileCache::EntryBytes(const SubsetCacheEntry& entry) {
  const auto size = [](const std::shared_ptr<const std::string>& bytes) { return bytes ? bytes->size() : 0; };
  return entry.FontFile.size() + size(entry.compressed_) + size(entry.compressedGlyphMap_) +
         size(entry.taggedName_);
}

void SubsetFontFileCache::EvictOldestHoldingLock() {
  // The list must not be empty. This reference points into it, so the node is removed last, after
  // its size and key have been used.
  const std::shared_ptr<SubsetCacheEntry>& oldest = recency_.back();
  cachedBytes_ -= EntryBytes(*oldest);
  map_.erase(oldest->Key);
  recency_.pop_back();
}

std::shared_ptr<SubsetCacheEntry> SubsetFontFileCache::GetOrBuild(const SubsetCacheKey& key,
                                                                  const Builder& build) {
  {
    std::lock_guard guard(lock_);
    const auto it = map_.find(key);
    if (it != map_.end()) {
      recency_.splice(recency_.begin(), recency_, it->second);
      return *it->second;
    }
  }
  std::shared_ptr<SubsetCacheEntry> built = build();
  std::lock_guard guard(lock_);
  const auto it = map_.find(key);
  if (it != map_.end()) {
    recency_.splice(recency_.begin(), recency_, it->second);
    return *it->second;
  }
  const std::uint64_t size = built->FontFile.size();
  // A file over the whole budget is handed back uncached, before anything is evicted for it.
  if (size > kMaxBytes) return built;
  while (!recency_.empty() && (recency_.size() >= kMaxEntries || cachedBytes_ + size > kMaxBytes))
    EvictOldestHoldingLock();
  recency_.push_front(built);
  // Filed under the entry's own key, so the builder must return an entry whose key equals the
  // requested one.
  map_.emplace(built->Key, recency_.begin());
  cachedBytes_ += size;
  return built;
}

std::shared_ptr<const std::string> SubsetFontFileCache::GetCompressed(
    const std::shared_ptr<SubsetCacheEntry>& entry, const Compressor& compress) {
  return GetDerived(entry, &SubsetCacheEntry::compressed_, [&] { return compress(entry->FontFile); });
}

std::shared_ptr<const std::string> SubsetFontFileCache::GetCompressedGlyphMap(
    const std::shared_ptr<SubsetCacheEntry>& entry, const BytesMaker& make) {
  return GetDerived(entry, &SubsetCacheEntry::compressedGlyphMap_, make);
}

std::shared_ptr<const std::string> SubsetFontFileCache::GetTaggedName(
    const std::shared_ptr<SubsetCacheEntry>& entry, const BytesMaker& make) {
  return GetDerived(entry, &SubsetCacheEntry::taggedName_, make);
}

std::shared_ptr<const std::string> SubsetFontFileCache::GetDerived(
    const std::shared_ptr<SubsetCacheEntry>& entry, DerivedBytes slot, const BytesMaker& make) {
  {
    std::lock_guard guard(lock_);
    // A hit here leaves the recency order unchanged.
    if ((*entry).*slot) return (*entry).*slot;
  }
  auto made = std::make_shared<const std::string>(make());
  std::lock_guard guard(lock_);
  if ((*entry).*slot) return (*entry).*slot;
  const auto it = map_.find(entry->Key);
  // Bytes are stored only on the very entry that is still cached; for an evicted or replaced one
  // they would enter the total without ever being subtracted. The caller still gets them, and a
  // later call makes them again.
  if (it == map_.end() || *it->second != entry || EntryBytes(*entry) + made->size() > kMaxBytes) return made;
  // Moving the entry to the front first keeps the eviction below, which stops at one entry, from
  // removing it.
  recency_.splice(recency_.begin(), recency_, it->second);
  while (recency_.size() > 1 && cachedBytes_ + made->size() > kMaxBytes) EvictOldestHoldingLock();
  (*entry).*slot = made;
  cachedBytes_ += made->size();
  return made;
}

std::size_t SubsetFontFileCache::Count() const {
  std::lock_guard guard(lock_);
  return recency_.size();
}

std::uint64_t SubsetFontFileCache::CachedBytes() const {
  std::lock_guard guard(lock_);
  return cachedBytes_;
}

}  // namespace marlune::core::fonts
