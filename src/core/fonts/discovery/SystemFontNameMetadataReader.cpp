/*
 * Gets a font file's face names by following offsets: file header, then each face's table records,
 * then the name table they point to. ReadFile finds the face offsets and calls the face reader for
 * each, passing along one cache and one byte total that belong to that file. A face can fail
 * softly by giving none, which just leaves it out, or by an exception, which ends the file and is
 * turned into none by the public entry point.
 */
#include "core/fonts/discovery/SystemFontNameMetadataReader.h"

#include <cstring>
#include <span>

#include "core/Errors.h"
#include "core/fonts/discovery/TrueTypeNameTableReader.h"
#include "core/io/SystemCalls.h"
#include "platform/OpenForReading.h"

namespace marlune::core::fonts {
namespace {

// Font files store numbers high byte first: 0x01 0x02 reads as 258. The caller must make sure both
// bytes are in the span.
std::uint16_t UInt16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t UInt32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Widened before the shift, because a byte promotes to signed int and a high byte of 0x80 or
  // more would reach the sign bit.
  return (static_cast<std::uint32_t>(bytes[offset]) << 24) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 8) | bytes[offset + 3];
}

std::optional<SystemFontNameMetadata> ReadFile(const std::filesystem::path& path) {
  const platform::FileHandle file = CallingTheSystem([&] { return platform::OpenForReading(path); });
  const std::int64_t length = CallingTheSystem([&] { return file.Size(); });
  if (length < kMinSystemFontFileLength || length > kMaxSystemFontFileLength) return std::nullopt;
  const SystemFontProbeReader probe(file, length);
  std::vector<std::uint8_t> spill;
  const std::span<const std::uint8_t> header = probe.Read(0, 12, spill);
  std::vector<std::uint32_t> faceOffsets;
  // A collection lists its face offsets after the 12-byte header; any other file is taken as one
  // face at offset 0.
  if (std::memcmp(header.data(), "ttcf", 4) == 0) {
    const std::uint32_t count = UInt32At(header, 8);
    if (count < 1 || count > kMaxCollectionFaces) return std::nullopt;
    const std::span<const std::uint8_t> offsets = probe.Read(12, 4 * static_cast<std::size_t>(count), spill);
    for (std::uint32_t i = 0; i < count; ++i) faceOffsets.push_back(UInt32At(offsets, 4 * i));
  } else {
    faceOffsets.push_back(0);
  }
  SystemFontNameMetadata result;
  SystemFontNameTableCache cache;
  std::uint64_t nameTableBytes = 0;
  for (const std::uint32_t offset : faceOffsets) {
    if (std::optional<TrueTypeNameMetadata> face =
            TryReadSystemFontFaceNameMetadata(probe, cache, nameTableBytes, offset)) {
      result.faces.push_back(std::move(*face));
    }
  }
  if (result.faces.empty()) return std::nullopt;
  // Three offsets with two named faces give false.
  result.complete = result.faces.size() == faceOffsets.size();
  return result;
}

}  // namespace

std::optional<SystemFontNameMetadata> TryReadSystemFontNameMetadata(const std::filesystem::path& path) {
  // Errors of other kinds, such as std::bad_alloc, pass through to the caller.
  try {
    return ReadFile(path);
  } catch (const IoError&) {
  } catch (const NotSupportedError&) {
  } catch (const ArgumentError&) {
  } catch (const OverflowError&) {
  } catch (const FormatError&) {
  } catch (const InvalidOperationError&) {
  }
  return std::nullopt;
}

std::optional<TrueTypeNameMetadata> TryReadSystemFontFaceNameMetadata(const SystemFontProbeReader& probe,
                                                                      SystemFontNameTableCache& cache,
                                                                      std::uint64_t& nameTableBytes,
                                                                      std::uint32_t faceOffset) {
  std::vector<std::uint8_t> spill;
  const std::span<const std::uint8_t> offsetTable = probe.Read(faceOffset, 12, spill);
  // Taken out before the next read, which may reuse spill and so overwrite the bytes offsetTable
  // views.
  const std::uint16_t tableCount = UInt16At(offsetTable, 4);
  if (tableCount < 1 || tableCount > kMaxFaceTables) return std::nullopt;
  // Widened to 64 bits so that an offset near the 32-bit limit cannot wrap round to the file's
  // start.
  const std::span<const std::uint8_t> records = probe.Read(static_cast<std::int64_t>(faceOffset) + 12,
                                                           16 * static_cast<std::size_t>(tableCount), spill);
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::span<const std::uint8_t> record = records.subspan(16 * i, 16);
    // The first name record settles the result; a second one is not looked at.
    if (std::memcmp(record.data(), "name", 4) != 0) continue;
    const std::uint32_t tableOffset = UInt32At(record, 8);
    const std::uint32_t tableLength = UInt32At(record, 12);
    if (tableLength < 1 || tableLength > kMaxNameTableLength) return std::nullopt;
    // Table offsets count from the start of the file, not the face, so they identify a shared
    // table. A hit adds nothing to the byte total, but a differing length rejects the face.
    if (const auto cached = cache.find(tableOffset); cached != cache.end()) {
      if (cached->second.second != tableLength) return std::nullopt;
      return cached->second.first;
    }
    // Checked before reading. Four tables of 4,194,304 bytes fill the budget exactly; one more
    // byte raises.
    if (nameTableBytes + tableLength > kMaxFileNameTableBytes)
      throw NotSupportedError(kCollectionNameBudgetExceeded);
    std::vector<std::uint8_t> largeTable;
    const std::span<std::uint8_t> table = GetProbeNameTableBuffer(tableLength, largeTable);
    probe.ReadInto(tableOffset, table);
    std::optional<TrueTypeNameMetadata> metadata = TryReadTrueTypeNameTable(table, 0, tableLength);
    // A table that gave no metadata is stored as well, so the next face sharing it does not read
    // it again.
    cache.emplace(tableOffset, std::make_pair(metadata, tableLength));
    nameTableBytes += tableLength;
    return metadata;
  }
  return std::nullopt;
}

}  // namespace marlune::core::fonts
