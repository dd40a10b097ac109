#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/fonts/truetype/SubsetFontFingerprint.h"

namespace marlune::core::fonts {

// A font (by content) and the glyphs used from it.
struct SubsetCacheKey {
  SubsetCacheKey(std::vector<std::int32_t> usedGlyphs, bool compact, SubsetFontFingerprint fingerprint);
  std::vector<std::int32_t> UsedGlyphs;
  bool Compact;
  SubsetFontFingerprint Fingerprint;
  std::int32_t Hash;
  friend bool operator==(const SubsetCacheKey& a, const SubsetCacheKey& b) {
    return a.Compact == b.Compact && a.Fingerprint == b.Fingerprint && a.UsedGlyphs == b.UsedGlyphs;
  }
};

class SubsetCacheEntry {
 public:
  SubsetCacheEntry(SubsetCacheKey key, std::string fontFile,
                   std::optional<std::vector<std::int32_t>> glyphMap)
      : Key(std::move(key)), FontFile(std::move(fontFile)), GlyphMap(std::move(glyphMap)) {}
  const SubsetCacheKey Key;
  const std::string FontFile;
  const std::optional<std::vector<std::int32_t>> GlyphMap;

 private:
  friend class SubsetFontFileCache;
  // Guarded by the cache lock.
  std::shared_ptr<const std::string> compressed_;
  std::shared_ptr<const std::string> compressedGlyphMap_;
  std::shared_ptr<const std::string> taggedName_;
};

// The process-wide cache of subset files: at most 512 entries and 64 MiB of
// file, compressed file, compressed glyph map and tagged name bytes, least
// recently used out. The lock is never held
// while a subset is built or compressed.
class SubsetFontFileCache {
 public:
  static constexpr std::size_t kMaxEntries = 512;
  static constexpr std::uint64_t kMaxBytes = 64ull * 1024 * 1024;

  using Builder = std::function<std::shared_ptr<SubsetCacheEntry>()>;
  using Compressor = std::function<std::string(const std::string&)>;
  using BytesMaker = std::function<std::string()>;

  static SubsetFontFileCache& Instance();

  // The cached entry for the key, or the built one (which another thread's
  // entry for the same key replaces).
  std::shared_ptr<SubsetCacheEntry> GetOrBuild(const SubsetCacheKey& key, const Builder& build);
  // The entry's compressed bytes, compressing (outside the lock) on first use.
  std::shared_ptr<const std::string> GetCompressed(const std::shared_ptr<SubsetCacheEntry>& entry,
                                                   const Compressor& compress);
  // The entry's compressed glyph map (empty when the identity map serves),
  // made (outside the lock) on first use. Only a map that follows from the
  // entry alone belongs here.
  std::shared_ptr<const std::string> GetCompressedGlyphMap(const std::shared_ptr<SubsetCacheEntry>& entry,
                                                           const BytesMaker& make);
  // The entry's tagged font name, made (outside the lock) on first use.
  std::shared_ptr<const std::string> GetTaggedName(const std::shared_ptr<SubsetCacheEntry>& entry,
                                                   const BytesMaker& make);

  std::size_t Count() const;
  std::uint64_t CachedBytes() const;

 private:
  struct KeyHash {
    std::size_t operator()(const SubsetCacheKey& key) const noexcept {
      return static_cast<std::size_t>(key.Hash);
    }
  };
  using List = std::list<std::shared_ptr<SubsetCacheEntry>>;

  using DerivedBytes = std::shared_ptr<const std::string> SubsetCacheEntry::*;

  std::shared_ptr<const std::string> GetDerived(const std::shared_ptr<SubsetCacheEntry>& entry,
                                                DerivedBytes slot, const BytesMaker& make);
  // The entry's bytes as counted, read holding the lock.
  static std::uint64_t EntryBytes(const SubsetCacheEntry& entry);
  void EvictOldestHoldingLock();

  mutable std::mutex lock_;
  List recency_;  // most recently used first
  std::unordered_map<SubsetCacheKey, List::iterator, KeyHash> map_;
  std::uint64_t cachedBytes_ = 0;
};

}  // namespace marlune::core::fonts
