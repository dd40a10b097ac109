/*
 * Parses an OLE compound file held in memory and copies out streams by name. The constructor
 * settles the sector size, then loads the allocation table and after it the directory, which is
 * itself a chain followed through fat_. Later reads leave these tables unchanged: ReadRootStream
 * finds an entry and hands its start and size to ReadRegular or ReadMini, which follow links
 * through Chain. The input is only viewed, so the caller's buffer must outlive the reader. Broken
 * links and short streams throw CompoundFileDamagedError.
 */
#include "core/office/reports/OfficeCompoundFileReader.h"

#include <algorithm>

#include "core/office/reports/OfficeCompoundDocumentDetector.h"

namespace marlune::core {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Larger values are markers rather than sector numbers, which is how ReadFat notices the end of
// the DIFAT chain.
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kEntrySize = 128;

}  // namespace

OfficeCompoundFileReader::OfficeCompoundFileReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  if (bytes_.size() < 512) throw CompoundFileDamagedError("The compound file header is truncated.");
  // The header stores the sector size as a power of two: 9 gives 512 bytes and 12 gives 4096.
  const unsigned shift = U16(0x1E);
  if (shift != 9 && shift != 12)
    throw CompoundFileDamagedError("The compound file uses an unsupported sector size.");
  sectorSize_ = std::size_t{1} << shift;
  // The header fills the whole first sector: 512 bytes in version 3 files,
  // 4096 in version 4 ones.
  if (bytes_.size() < sectorSize_) throw CompoundFileDamagedError("The compound file header is truncated.");
  // Counts the sectors after the header, rounding a partial one up. With 512-byte sectors, 1512
  // bytes give 1511 / 512 = 2, the second holding 488 bytes; a bare 512-byte header gives 0.
  sectorCount_ = (bytes_.size() - 1) / sectorSize_;  // the last one may be cut short
  ReadFat();
  ReadDirectory();
}

// Little-endian: the bytes 34 12 read as 0x1234. The index is not checked here, so at + 1 has to
// lie below bytes_.size().
std::uint16_t OfficeCompoundFileReader::U16(std::size_t at) const {
  return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
}

std::uint32_t OfficeCompoundFileReader::U32(std::size_t at) const {
  return static_cast<std::uint32_t>(U16(at)) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
}

std::size_t OfficeCompoundFileReader::Offset(std::uint32_t sector) const {
  if (sector >= sectorCount_) throw CompoundFileDamagedError("A compound file sector lies outside the file.");
  // Sector numbers start after the header, hence the + 1: with 512-byte sectors, sector 0 begins
  // at 512 and sector 2 at 1536.
  return (static_cast<std::size_t>(sector) + 1) * sectorSize_;
}

// Collects the numbers of the FAT sectors first, then joins their contents into fat_, where the
// value at index n is the sector that follows n.
void OfficeCompoundFileReader::ReadFat() {
  std::vector<std::uint32_t> fatSectors;
  const std::uint32_t fatCount = U32(0x2C);
  if (fatCount > sectorCount_)
    throw CompoundFileDamagedError("The compound file declares more FAT sectors than it holds.");
  // The header has room for 109 FAT sector numbers; the rest come from the DIFAT chain.
  for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
    fatSectors.push_back(U32(0x4C + i * 4));
  std::uint32_t difat = U32(0x44);
  std::size_t steps = 0;
  while (fatSectors.size() < fatCount && difat <= kMaxRegular) {
    if (++steps > sectorCount_) throw CompoundFileDamagedError("The compound file's DIFAT chain loops.");
    const std::size_t base = Offset(difat);
    // The last slot of a DIFAT sector links to the next one, so a 512-byte sector lists 127. For
    // 200 FAT sectors, the header gives 109 and the first DIFAT sector the other 91.
    const std::size_t perSector = sectorSize_ / 4 - 1;
    for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
      fatSectors.push_back(U32(base + i * 4));
    difat = U32(base + perSector * 4);
  }
  for (std::uint32_t sector : fatSectors) {
    const std::size_t base = Offset(sector);
    // Slots past sectorCount_ describe sectors the file does not have and are dropped.
    for (std::size_t i = 0; i < sectorSize_ / 4 && fat_.size() < sectorCount_; ++i)
      fat_.push_back(U32(base + i * 4));
  }
}

void OfficeCompoundFileReader::ReadDirectory() {
  std::int64_t named = 0;
  for (std::uint32_t sector : Chain(U32(0x30), fat_, sectorCount_)) {
    const std::size_t base = Offset(sector);
    for (std::size_t at = base; at + kEntrySize <= base + sectorSize_ && at + kEntrySize <= bytes_.size();
         at += kEntrySize) {
      // Added before the checks below, so unused slots keep their place: the sibling and child
      // links are indexes into entries_. A skipped slot keeps type 0, which EntryNames leaves out.
      Entry& entry = entries_.emplace_back();
      const std::uint16_t length = U16(at + 0x40);
      const std::uint8_t type = bytes_[at + 0x42];
      if (type == 0 || length < 2 || length > 64) continue;
      if (named++ >= OfficeCompoundDocumentDetector::kMaxDirectoryEntries) {
        throw CompoundStreamLimitError("directory entries",
                                       OfficeCompoundDocumentDetector::kMaxDirectoryEntries);
      }
      // The length is in bytes and includes the terminating zero, which is not copied: 26 gives
      // the 12 characters of "WordDocument".
      for (std::size_t i = 0; i + 2 < length; i += 2)
        entry.name.push_back(static_cast<char16_t>(U16(at + i)));
      entry.type = type;
      entry.left = U32(at + 0x44);
      entry.right = U32(at + 0x48);
      entry.child = U32(at + 0x4C);
      entry.start = U32(at + 0x74);
      // Version 3 files leave the high half of the size undefined.
      entry.size = U16(0x1A) == 3 ? U32(at + 0x78)
                                  : U32(at + 0x78) | (static_cast<std::uint64_t>(U32(at + 0x7C)) << 32);
    }
  }
}

// Serves both tables: for the mini FAT, the numbers and sectorCount refer to mini sectors. A start
// equal to kEndOfChain gives an empty chain; other marker values fail the range test and throw.
std::vector<std::uint32_t> OfficeCompoundFileReader::Chain(std::uint32_t start,
                                                           const std::vector<std::uint32_t>& table,
                                                           std::size_t sectorCount) const {
  std::vector<std::uint32_t> chain;
  std::vector<bool> seen(sectorCount, false);
  for (std::uint32_t sector = start; sector != kEndOfChain;) {
    if (sector >= sectorCount || sector >= table.size())
      throw CompoundFileDamagedError("A compound file sector chain is broken.");
    // With no sector taken twice, the chain can never grow longer than sectorCount.
    if (seen[sector]) throw CompoundFileDamagedError("A compound file sector chain loops.");
    seen[sector] = true;
    chain.push_back(sector);
    sector = table[sector];
  }
  return chain;
}

std::vector<std::u16string> OfficeCompoundFileReader::EntryNames() const {
  std::vector<std::u16string> names;
  for (const Entry& entry : entries_)
    if (entry.type != 0) names.push_back(entry.name);
  return names;
}

// Visits the whole sibling tree without relying on its sort order, and compares names exactly,
// case included. Child links of nested storages are not followed, so streams inside them are not
// found.
std::optional<std::vector<std::uint8_t>> OfficeCompoundFileReader::ReadRootStream(
    std::u16string_view name) const {
  if (entries_.empty() || entries_[0].type != 5)
    throw CompoundFileDamagedError("The compound file has no root storage.");
  // The root's children form a tree through their sibling links; a seen
  // list keeps a damaged tree from being walked twice.
  std::vector<bool> seen(entries_.size(), false);
  std::vector<std::uint32_t> pending{entries_[0].child};
  while (!pending.empty()) {
    const std::uint32_t index = pending.back();
    pending.pop_back();
    if (index == kNoStream) continue;
    if (index >= entries_.size() || seen[index])
      throw CompoundFileDamagedError("The compound file directory tree is broken.");
    seen[index] = true;
    const Entry& entry = entries_[index];
    if (entry.type == 2 && entry.name == name) {
      // Streams below the cutoff size in the header are kept in the mini stream, and their start
      // counts mini sectors instead of regular ones.
      if (entry.size < U32(0x38)) return ReadMini(entry.start, entry.size);
      return ReadRegular(entry.start, entry.size);
    }
    pending.push_back(entry.left);
    pending.push_back(entry.right);
  }
  return std::nullopt;
}

std::vector<std::uint8_t> OfficeCompoundFileReader::ReadRegular(std::uint32_t start,
                                                                std::uint64_t size) const {
  std::vector<std::uint8_t> data;
  // An empty stream returns before its start is looked at, so that field may hold anything.
  if (size == 0) return data;
  const std::vector<std::uint32_t> chain = Chain(start, fat_, sectorCount_);
  // Checked before the reserve, so a false size in the directory cannot ask for more memory than
  // the chain covers.
  if (size > static_cast<std::uint64_t>(chain.size()) * sectorSize_)
    throw CompoundFileDamagedError("A compound file stream is shorter than its declared size.");
  data.reserve(static_cast<std::size_t>(size));
  for (std::uint32_t sector : chain) {
    const std::size_t base = Offset(sector);
    // Takes the least of a full sector, the bytes still wanted and what the file has left: 1000
    // bytes in 512-byte sectors are copied as 512 and then 488.
    const std::size_t take = std::min<std::size_t>(
        {sectorSize_, static_cast<std::size_t>(size) - data.size(), bytes_.size() - base});
    data.insert(data.end(), bytes_.begin() + base, bytes_.begin() + base + take);
    if (data.size() == size) break;
  }
  // A last sector cut short counts as full in the chain test above, so the bytes really copied are
  // compared too.
  if (data.size() != size)
    throw CompoundFileDamagedError("A compound file stream is shorter than its declared size.");
  return data;
}

std::vector<std::uint8_t> OfficeCompoundFileReader::ReadMini(std::uint32_t start, std::uint64_t size) const {
  std::vector<std::uint8_t> data;
  if (size == 0) return data;
  if (U16(0x20) != 6)
    throw CompoundFileDamagedError("The compound file uses an unsupported mini sector size.");
  constexpr std::size_t miniSize = 64;
  // The mini stream is the root entry's own stream; its allocation table
  // is a regular chain of sectors.
  const std::vector<std::uint8_t> miniStream = ReadRegular(entries_[0].start, entries_[0].size);
  std::vector<std::uint32_t> miniFat;
  if (U32(0x40) > 0) {
    for (std::uint32_t sector : Chain(U32(0x3C), fat_, sectorCount_)) {
      const std::size_t base = Offset(sector);
      for (std::size_t i = 0; i < sectorSize_ / 4; ++i) miniFat.push_back(U32(base + i * 4));
    }
  }
  // Rounds down so that each mini sector in the chain is complete: 200 bytes give 3. The copy
  // below therefore stays inside miniStream and needs no test for a short last piece.
  const std::size_t miniCount = miniStream.size() / miniSize;
  const std::vector<std::uint32_t> chain = Chain(start, miniFat, miniCount);
  if (size > static_cast<std::uint64_t>(chain.size()) * miniSize)
    throw CompoundFileDamagedError("A compound file stream is shorter than its declared size.");
  data.reserve(static_cast<std::size_t>(size));
  for (std::uint32_t sector : chain) {
    const std::size_t base = static_cast<std::size_t>(sector) * miniSize;
    const std::size_t take = std::min(miniSize, static_cast<std::size_t>(size) - data.size());
    data.insert(data.end(), miniStream.begin() + base, miniStream.begin() + base + take);
    if (data.size() == size) break;
  }
  return data;
}

}  // namespace marlune::core
