#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Errors.h"

namespace marlune::core {

// A compound file whose structure cannot be followed safely; the message
// says what is wrong.
class CompoundFileDamagedError : public InvalidDataError {
 public:
  using InvalidDataError::InvalidDataError;
  const char* KindName() const noexcept override { return "CompoundFileDamagedError"; }
};

// Reads an OLE compound file (MS-CFB) held in memory: its directory and the
// streams under its root storage. Every sector chain is bounded by the file
// and checked for loops, so damaged input cannot make the reader spin, read
// outside the bytes or allocate more than the file holds.
class OfficeCompoundFileReader {
 public:
  // Reads the header, the allocation table and the directory.
  explicit OfficeCompoundFileReader(std::span<const std::uint8_t> bytes);

  // The names of every used directory entry, in directory order.
  std::vector<std::u16string> EntryNames() const;
  // The bytes of the stream of that name directly under the root storage;
  // none when there is no such stream.
  std::optional<std::vector<std::uint8_t>> ReadRootStream(std::u16string_view name) const;

 private:
  struct Entry {
    std::u16string name;
    std::uint8_t type = 0;  // 0 unused, 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0;
    std::uint32_t start = 0;
    std::uint64_t size = 0;
  };

  std::uint16_t U16(std::size_t at) const;
  std::uint32_t U32(std::size_t at) const;
  std::size_t Offset(std::uint32_t sector) const;
  void ReadFat();
  void ReadDirectory();
  std::vector<std::uint32_t> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                   std::size_t sectorCount) const;
  std::vector<std::uint8_t> ReadRegular(std::uint32_t start, std::uint64_t size) const;
  std::vector<std::uint8_t> ReadMini(std::uint32_t start, std::uint64_t size) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t sectorSize_ = 512;
  std::size_t sectorCount_ = 0;
  std::vector<std::uint32_t> fat_;
  std::vector<Entry> entries_;
};

}  // namespace marlune::core
