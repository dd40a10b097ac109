/*
 * Collects the normalised family names of a font file from its table directories and name tables,
 * without loading the rest. ReadFamilyKeys drives a KeyReading: Run finds the faces, ReadFace
 * finds a face's name table and AddNames turns its records into keys. File access goes through
 * Read, which fills the whole request or throws, so the callers can index the headers they asked
 * for directly. The key set and the name-byte total are shared by the faces, which keeps a large
 * collection within one budget.
 */
#include "core/fonts/discovery/OfficeFontNameMetadata.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/TrueTypeNameTableReader.h"
#include "core/io/SystemCalls.h"
#include "core/text/Utf.h"
#include "platform/OpenForReading.h"

namespace marlune::core::fonts::OfficeFontNameMetadata {
namespace {

constexpr std::uint32_t kMaxFaces = 64;
constexpr std::uint32_t kMaxTables = 4'096;
constexpr std::uint32_t kMinNameTable = 6;
constexpr std::uint32_t kMaxNameTable = 262'144;
constexpr std::uint64_t kMaxNameBytes = 4'194'304;
constexpr std::size_t kMaxRecords = 4'096;
constexpr std::size_t kMaxRecordLength = 512;
constexpr std::size_t kMaxDecodedBytes = 65'536;
constexpr std::size_t kMaxKeys = 128;
constexpr std::size_t kChunk = 65'536;

// Big-endian; the caller must know that offset + 1 lies inside the span.
std::uint16_t UInt16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::uint32_t UInt32At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Widened before the shift, since a 16-bit value promotes to int and 0x8000 shifted by 16 would
  // not fit there.
  return (static_cast<std::uint32_t>(UInt16At(bytes, offset)) << 16) | UInt16At(bytes, offset + 2);
}

class KeyReading {
 public:
  KeyReading(const std::filesystem::path& path, const CancellationToken& cancellation)
      : file_(CallingTheSystem([&] { return platform::OpenForReading(path); })),
        cancellation_(cancellation) {}

  void Run() {
    const std::vector<std::uint8_t> header = Read(0, 12);
    std::vector<std::uint32_t> faces{0};
    if (std::memcmp(header.data(), "ttcf", 4) == 0) {
      const std::uint32_t count = UInt32At(header, 8);
      if (count < 1 || count > kMaxFaces) return;
      const std::vector<std::uint8_t> offsets = Read(12, 4 * static_cast<std::size_t>(count));
      faces.clear();
      for (std::uint32_t i = 0; i < count; ++i) faces.push_back(UInt32At(offsets, 4 * i));
    }
    for (const std::uint32_t face : faces) {
      if (keys_.size() >= kMaxKeys) return;
      ReadFace(face);
    }
  }

  std::set<std::string>& Keys() { return keys_; }

 private:
  void ReadFace(std::uint32_t face) {
    const std::vector<std::uint8_t> offsetTable = Read(face, 12);
    const std::uint32_t version = UInt32At(offsetTable, 0);
    if (version != 0x00010000 && std::memcmp(offsetTable.data(), "OTTO", 4) != 0 &&
        std::memcmp(offsetTable.data(), "true", 4) != 0) {
      return;
    }
    const std::uint16_t tableCount = UInt16At(offsetTable, 4);
    if (tableCount < 1 || tableCount > kMaxTables) return;
    // A record is 16 bytes, with the table's offset at 8 and its length at 12. The 64-bit sum
    // keeps a face offset near 4 GiB from wrapping round to the file's start.
    const std::vector<std::uint8_t> records = Read(std::uint64_t{face} + 12, 16 * std::size_t{tableCount});
    for (std::size_t i = 0; i < tableCount; ++i) {
      if (std::memcmp(records.data() + 16 * i, "name", 4) != 0) continue;
      const std::uint32_t offset = UInt32At(records, 16 * i + 8);
      const std::uint32_t length = UInt32At(records, 16 * i + 12);
      // A table shared by faces counts once per face: 16 faces with one table of 262,144 bytes
      // reach the 4 MiB exactly, and a 17th is skipped.
      if (length < kMinNameTable || length > kMaxNameTable || nameBytes_ + length > kMaxNameBytes) return;
      nameBytes_ += length;
      AddNames(Read(offset, length));
      return;
    }
  }

  void AddNames(std::span<const std::uint8_t> table) {
    const std::size_t count = UInt16At(table, 2);
    const std::size_t storage = UInt16At(table, 4);
    // After this test each record lies before the string storage and inside the table, so the
    // record reads below need no checks: 10 records need storage at 126 or later.
    if (count > kMaxRecords || storage < 6 + 12 * count || storage > table.size()) return;
    std::size_t decoded = 0;
    for (std::size_t i = 0; i < count && keys_.size() < kMaxKeys; ++i) {
      const std::size_t record = 6 + 12 * i;
      const std::uint16_t nameId = UInt16At(table, record + 6);
      if (nameId != 1 && nameId != 16) continue;
      const std::size_t length = UInt16At(table, record + 8);
      const std::size_t start = storage + UInt16At(table, record + 10);
      // The start is tested first so that the subtraction cannot wrap below zero.
      if (length < 1 || length > kMaxRecordLength || start > table.size() || length > table.size() - start)
        continue;
      // Counts the stored bytes, also those of values that then fail to decode.
      decoded += length;
      if (decoded > kMaxDecodedBytes) return;
      const std::optional<std::u16string> value =
          DecodeNameValue(UInt16At(table, record), UInt16At(table, record + 2), table.subspan(start, length));
      if (!value) continue;
      std::string key = NormalizeFamilyKey(text::Utf16ToUtf8(*value));
      if (!key.empty()) keys_.insert(std::move(key));
    }
  }

  // Exactly count bytes at the offset, read in chunks with the cancellation
  // tested between them.
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
      cancellation_.ThrowIfCancellationRequested();
      const std::size_t want = std::min(kChunk, count - done);
      const std::size_t got = CallingTheSystem([&] {
        return file_.ReadAt(static_cast<std::int64_t>(offset + done), std::span(bytes.data() + done, want));
      });
      // A short read only goes round again; nothing at all means the file ended before count
      // bytes.
      if (got == 0) throw InvalidDataError(kTruncated);
      done += got;
    }
    return bytes;
  }

  platform::FileHandle file_;
  const CancellationToken& cancellation_;
  std::set<std::string> keys_;
  std::uint64_t nameBytes_ = 0;
};

}  // namespace

std::set<std::string> ReadFamilyKeys(const std::filesystem::path& path,
                                     const CancellationToken& cancellation) {
  // Outside the try, so that keys gathered before an error survive it. It stays empty when the
  // constructor throws, as on a file that cannot be opened.
  std::optional<KeyReading> reading;
  try {
    reading.emplace(path, cancellation);
    reading->Run();
  } catch (const IoError&) {
  } catch (const InvalidDataError&) {
  }
  return reading ? std::move(reading->Keys()) : std::set<std::string>{};
}

}  // namespace marlune::core::fonts::OfficeFontNameMetadata
