#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/ooxml/PartStore.h"
#include "core/zip/ChangedEntry.h"

namespace marlune::word {

// The library's own OPC package over a ZIP archive held in one in-memory
// stream. TryOpen validates archive and package structure up front and
// declines (none) anything it does not fully understand; parts stay
// compressed until read; Flush rewrites the archive in the same stream,
// copying unchanged members byte for byte.
class WordZipPackage final : public core::ooxml::PartStore {
 public:
  struct Entry {
    std::int64_t compressedSize = 0;
    std::int64_t uncompressedSize = 0;
    std::int64_t dataOffset = -1;  // -1 for a member not yet in the container
    std::string name;
    std::string nameBytes;
    std::optional<std::string> partName;  // none for the content-types entry
    std::string contentType;
    std::uint32_t crc32 = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    bool inContainer = false;
    // Part data once written or opened through a stream; empty optional until then.
    std::optional<std::vector<std::uint8_t>> data;
    bool modified = false;
  };

  enum class StreamMode { Open, Create, Truncate, Append };

  static constexpr std::int64_t kEntryLimit = 65'534;
  static constexpr std::int64_t kMaxPartLength = 2'147'483'647;

  // The stream must stay alive and unchanged by others while the package lives.
  static std::unique_ptr<WordZipPackage> TryOpen(core::MemoryStream& stream);
  // The stream's archive as an update that changed the given entries would
  // have rewritten it (rewritten entries deflated in place, added ones after
  // the archive's own), opened without writing that archive: each part has
  // the bytes and content type the rewritten archive would give it. Declines
  // what the rewritten archive would be declined for, and also an added name
  // beyond ASCII or a rewritten entry whose flags do not suit deflate.
  static std::unique_ptr<WordZipPackage> TryOpen(core::MemoryStream& stream,
                                                 std::span<const core::zip::ChangedEntry> changes);

  // PartStore
  std::vector<core::ooxml::PartStore::Entry> Entries() const override;
  std::vector<std::uint8_t> ReadPart(std::string_view name) override;
  std::vector<std::uint8_t> ReadPartPrefix(std::string_view name, std::size_t maxBytes) override;
  void CreatePart(std::string_view name, std::string_view contentType) override;
  bool IsReadOnly() const noexcept override { return false; }

  bool HasPart(std::string_view name) const;
  bool DeletePart(std::string_view name);
  // A stream over the part's data; writes mark the part modified.
  std::unique_ptr<core::Stream> OpenPartStream(std::string_view name, StreamMode mode, bool writable);
  void Flush();

  bool IsAbandoned() const noexcept { return abandoned_; }
  void Abandon() noexcept { abandoned_ = true; }
  // How many times members were inflated from the container.
  int InflateCount() const noexcept { return inflateCount_; }
  bool WasInflated(std::string_view name) const;
  // The DOS time and date stamped on members new to the container (default 1980-01-01 00:00).
  void SetNewMemberTimestamp(std::uint16_t dosTime, std::uint16_t dosDate) noexcept;

 private:
  explicit WordZipPackage(core::MemoryStream& stream) : stream_(stream) {}
  Entry* FindEntry(std::string_view partName) const;
  // Gives an entry the content an update stored for it; seen holds the
  // lower-cased names taken so far.
  Entry& ApplyChange(const core::zip::ChangedEntry& change, std::unordered_map<std::string, bool>& seen);
  // The member's bytes, or only their first prefix bytes.
  std::vector<std::uint8_t> Inflate(Entry& entry, std::optional<std::size_t> prefix = std::nullopt);
  std::vector<std::uint8_t>& LoadData(Entry& entry);
  void RecordContentType(const std::string& partName, std::string_view contentType);
  std::vector<std::uint8_t> WriteContentTypes() const;

  core::MemoryStream& stream_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string, Entry*> parts_;               // lower-cased part name
  std::vector<std::pair<std::string, std::string>> defaults_;   // extension, type (added order)
  std::vector<std::pair<std::string, std::string>> overrides_;  // part name as written, type
  Entry* contentTypesEntry_ = nullptr;
  bool partsChanged_ = false;
  bool contentTypesChanged_ = false;
  bool abandoned_ = false;
  int inflateCount_ = 0;
  std::vector<std::string> inflated_;
  std::uint16_t newTime_ = 0;
  std::uint16_t newDate_ = 0x0021;
};

}  // namespace marlune::word
