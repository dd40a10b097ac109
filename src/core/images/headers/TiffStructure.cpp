/*
 * Walks a classic TIFF structure and records each directory and each value stored outside its
 * entry as a byte range. Both public functions run the same walk: one asks only whether it
 * succeeds, the other compares the recorded ranges with a span inside an entry. The walk itself
 * lets ranges overlap, so acceptance alone does not mean that bytes have a single owner.
 */
#include "core/images/headers/TiffStructure.h"

#include <optional>
#include <set>
#include <vector>

#include "core/images/headers/ImageByteReader.h"

namespace marlune::core::images::TiffStructure {
namespace {

using namespace ImageByteReader;

// A half-open range: End is the first byte after it, so ranges that merely touch do not overlap.
struct Region {
  std::uint64_t Begin;
  std::uint64_t End;
  bool IsDirectory;
};

// Bytes per value of each TIFF field type (0 for an unknown type).
std::uint64_t TypeSize(std::uint32_t type) noexcept {
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return 1;
    case 3:
    case 8:
      return 2;
    case 4:
    case 9:
    case 11:
    case 13:
      return 4;
    case 5:
    case 10:
    case 12:
      return 8;
    default:
      return 0;
  }
}

bool IsSubDirectoryTag(std::uint32_t tag) noexcept {
  return tag == 34665 || tag == 34853 || tag == 40965;  // EXIF, GPS, interoperability
}

// The directories (as regions) and out-of-line values of a sound structure;
// none when it is not sound.
std::optional<std::vector<Region>> Walk(ByteSpan data, const CancellationToken& token) {
  if (data.size() < 8) return std::nullopt;
  bool little = true;
  if (HasAscii(data, 0, "II")) {
    little = true;
  } else if (HasAscii(data, 0, "MM")) {
    little = false;
  } else {
    return std::nullopt;
  }
  if (U16(data, 2, little) != 42) return std::nullopt;
  std::vector<Region> regions;
  std::set<std::uint64_t> visited;
  // A stack of directory offsets still to visit. The next link is pushed after the sub-directories
  // of the same directory, so the main chain is followed first.
  std::vector<std::uint64_t> pending{U32(data, 4, little)};
  while (!pending.empty()) {
    token.ThrowIfCancellationRequested();
    const std::uint64_t directory = pending.back();
    pending.pop_back();
    // A zero link ends a chain or marks an absent sub-directory, but the first link must lead to a
    // directory.
    if (directory == 0 && regions.empty()) return std::nullopt;
    if (directory == 0) continue;
    // A repeated offset is rejected rather than skipped, which stops loops and also refuses one
    // directory reached by two links.
    if (directory < 8 || !visited.insert(directory).second || visited.size() > kMaximumDirectories)
      return std::nullopt;
    const std::uint32_t count = U16(data, static_cast<std::int64_t>(directory), little);
    // A directory at 8 with 3 entries ends at 8 + 2 + 36 + 4 = 50, and its next link is at 46.
    const std::uint64_t end = directory + 2 + 12ull * count + 4;
    if (count == 0 || count > kMaximumEntries || end > data.size()) return std::nullopt;
    regions.push_back({directory, end, true});
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint64_t entry = directory + 2 + 12ull * i;
      const std::uint32_t tag = U16(data, static_cast<std::int64_t>(entry), little);
      const std::uint32_t type = U16(data, static_cast<std::int64_t>(entry + 2), little);
      const std::uint64_t values = U32(data, static_cast<std::int64_t>(entry + 4), little);
      const std::uint64_t size = TypeSize(type);
      if (size == 0) return std::nullopt;
      // At most 8 times a 32-bit count, so the 64-bit product cannot overflow.
      const std::uint64_t bytes = size * values;
      // Up to four bytes sit in the entry itself; three SHORTs take six and are stored elsewhere.
      if (bytes > 4) {
        const std::uint64_t at = U32(data, static_cast<std::int64_t>(entry + 8), little);
        // The offset is compared first so that the subtraction cannot wrap below zero.
        if (at < 8 || at > data.size() || bytes > data.size() - at) return std::nullopt;
        regions.push_back({at, at + bytes, false});
      }
      if (IsSubDirectoryTag(tag)) {
        if ((type != 4 && type != 13) || values != 1) return std::nullopt;
        pending.push_back(U32(data, static_cast<std::int64_t>(entry + 8), little));
      }
    }
    pending.push_back(U32(data, static_cast<std::int64_t>(end - 4), little));
  }
  return regions;
}

}  // namespace

bool Accepts(ByteSpan structure, const CancellationToken& token) {
  return Walk(structure, token).has_value();
}

bool IsExclusiveToEntry(ByteSpan structure, std::size_t entryOffset, std::size_t offset, std::size_t count) {
  const std::optional<std::vector<Region>> regions = Walk(structure, {});
  // The value field is the last four of the entry's twelve bytes: for an entry at 10, the span
  // must lie within 18 to 22.
  if (!regions || offset < entryOffset + 8 || offset + count > entryOffset + 12) return false;
  // The one directory that holds the entry may hold the bytes; nothing else may.
  int holders = 0;
  for (const Region& region : *regions) {
    if (!(region.Begin < offset + count && offset < region.End)) continue;
    const bool holdsEntry =
        region.IsDirectory && region.Begin <= entryOffset && entryOffset + 12 <= region.End;
    if (!holdsEntry || ++holders > 1) return false;
  }
  // No holder at all means that the entry lies in none of the directories walked.
  return holders == 1;
}

}  // namespace marlune::core::images::TiffStructure
