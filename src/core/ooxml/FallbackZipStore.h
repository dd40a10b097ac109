#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/ooxml/PartStore.h"

namespace marlune::core::ooxml {

// The tolerant package opener, used when the strict in-memory package
// declines. It reads through the same ZIP safety scan and accepts what the
// strict one refuses for naming or ZIP64 reasons: folder entries (skipped),
// ZIP64 records, names with spaces, "%" or non-ASCII characters, a
// case-variant "[Content_Types].xml", and entries without a content type
// (ignored). It refuses, with fixed InvalidDataError messages, non-ZIP
// input, damaged directories, encrypted or unsupported entries and part
// names that differ only in letter case. Parts added later live in memory.
class FallbackZipStore final : public PartStore {
 public:
  static constexpr std::int64_t kEntryLimit = 65'534;

  // A read-only store refuses CreatePart.
  static std::unique_ptr<FallbackZipStore> Open(std::vector<std::uint8_t> bytes, bool readOnly = false);

  std::vector<Entry> Entries() const override;
  std::vector<std::uint8_t> ReadPart(std::string_view name) override;
  std::vector<std::uint8_t> ReadPartPrefix(std::string_view name, std::size_t maxBytes) override;
  void CreatePart(std::string_view name, std::string_view contentType) override;
  bool IsReadOnly() const noexcept override { return readOnly_; }

 private:
  struct Member {
    std::string name;
    std::string contentType;
    std::int64_t dataOffset = -1;  // -1 for a part added in memory
    std::int64_t compressedSize = 0;
    std::int64_t uncompressedSize = 0;
    std::uint16_t method = 0;
  };
  FallbackZipStore() = default;
  const Member* Find(std::string_view name) const;
  // The member of the name; throws when the package has none.
  const Member& Existing(std::string_view name) const;
  // The member's bytes as stored in the package (compressed or not).
  std::span<const std::uint8_t> StoredBytes(const Member& member) const;

  std::unique_ptr<MemoryStream> stream_;  // the archive bytes
  std::vector<Member> members_;
  bool readOnly_ = false;
};

}  // namespace marlune::core::ooxml
