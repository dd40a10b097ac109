/*
 * Checks the end records and the central directory of a ZIP archive that begins at the stream's
 * current position, counts its file headers and, when given a vector, appends a record for each.
 * Run reads the archive's tail, picks the end record, takes the directory's extent from it or from
 * a ZIP64 end record, and hands that extent to WalkDirectory once its bounds hold. Offsets in the
 * scan are relative to the archive start, so start_ is added when seeking. Structural faults come
 * back as a Failure result, while short reads, cancellation and bad arguments are thrown.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/io/CheckedArithmetic.h"
#include "core/package/OfficeArchiveSafety.h"
#include "core/package/ZipBytes.h"
#include "core/package/ZipEntryCoordinates.h"

namespace marlune::core::OfficeArchiveSafety {
namespace {

using ZipBytes::ReadExactlyAt;
using ZipBytes::ReadZipUInt16;
using ZipBytes::ReadZipUInt32;
using ZipBytes::ReadZipUInt64;
using Result = ZipCentralDirectoryScanResult;

// Signatures are compared as little-endian numbers, so 0x06054b50 stands for the bytes 50 4B 05 06
// in the archive.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kFileHeaderSignature = 0x02014b50;
constexpr std::uint32_t kDigitalSignatureSignature = 0x05054b50;

constexpr std::int64_t kEndRecordSize = 22;
// The end record plus the longest comment.
constexpr std::int64_t kTailWindow = 65'557;
constexpr std::int64_t kLocatorSize = 20;
constexpr std::int64_t kZip64EndReadSize = 56;
constexpr std::int64_t kFileHeaderSize = 46;
constexpr std::int64_t kDigitalSignatureHeaderSize = 6;
constexpr std::size_t kSearchChunk = 81'920;
// All ones in a classic field mean that the value is kept in a ZIP64 structure; a count of 0xFFFF
// can also be a real 65535.
constexpr std::uint16_t kSaturated16 = 0xFFFF;
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;

constexpr const char* kEndRecordNotFound = "The ZIP end-of-central-directory record was not found.";

// The classic end record; Position is relative to the archive start.
struct EndRecord {
  std::int64_t Position = 0;
  std::uint16_t DiskNumber = 0;
  std::uint16_t DirectoryDisk = 0;
  std::uint16_t EntriesOnDisk = 0;
  std::uint16_t TotalEntries = 0;
  std::uint32_t DirectorySize = 0;
  std::uint32_t DirectoryOffset = 0;

  bool Masked() const { return DirectorySize == kSaturated32 || DirectoryOffset == kSaturated32; }
};

// The central directory as the end records describe it, relative to the
// archive start.
struct DirectoryExtent {
  // Unsigned because ZIP64 fields are taken raw; Run bounds size and offset by the archive length
  // before WalkDirectory casts them to signed positions.
  std::uint64_t TotalEntries = 0;
  std::uint64_t Size = 0;
  std::uint64_t Offset = 0;
};

std::array<std::uint8_t, 4> SignatureBytes(std::uint32_t signature) {
  return {static_cast<std::uint8_t>(signature), static_cast<std::uint8_t>(signature >> 8),
          static_cast<std::uint8_t>(signature >> 16), static_cast<std::uint8_t>(signature >> 24)};
}

// The first offset at or after `from` where the signature starts wholly
// inside the bytes, found with memchr on its first byte.
std::optional<std::size_t> FindSignature(std::span<const std::uint8_t> bytes, std::size_t from,
                                         std::uint32_t signature) {
  const auto wanted = SignatureBytes(signature);
  // The size test comes first, since size() - 4 would wrap for a shorter span.
  while (bytes.size() >= 4 && from <= bytes.size() - 4) {
    // The length stops memchr at the last start with four bytes left: for 10 bytes and from 0 it
    // looks at 7, offsets 0 to 6.
    const void* hit = std::memchr(bytes.data() + from, wanted[0], bytes.size() - 3 - from);
    if (hit == nullptr) return std::nullopt;
    const auto at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - bytes.data());
    if (std::memcmp(bytes.data() + at, wanted.data(), 4) == 0) return at;
    from = at + 1;
  }
  return std::nullopt;
}

std::string UpperHex8(std::uint32_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) hex[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return hex;
}

// The end record is the earliest candidate whose comment ends exactly at the
// end of the archive (the tail's end).
std::optional<std::size_t> FindEndOfCentralDirectory(std::span<const std::uint8_t> tail) {
  for (std::size_t offset = 0; offset + kEndRecordSize <= tail.size(); ++offset) {
    if (ReadZipUInt32(tail, offset) != kEndSignature) continue;
    // A tail of 30 bytes with a signature at 3 and a comment length of 5 fits, as 3 + 22 + 5 = 30;
    // a byte left over after the comment disqualifies the candidate.
    if (offset + kEndRecordSize + ReadZipUInt16(tail, offset + 20) == tail.size()) return offset;
  }
  return std::nullopt;
}

// A second end signature from byte 19 of the record on would let another
// reader pick a different directory.
bool HasLaterEndOfCentralDirectorySignature(std::span<const std::uint8_t> tail, std::size_t recordOffset) {
  // 19 is the first start whose four bytes reach the comment: 19 to 21 are the record's own, 22 is
  // the comment's first byte.
  return FindSignature(tail, recordOffset + 19, kEndSignature).has_value();
}

// Expects 22 readable bytes at offset, which the search has made sure of. For an archive of 100000
// bytes the tail starts at 34443, so a hit at 65535 gives position 99978.
EndRecord ReadEndRecord(std::span<const std::uint8_t> tail, std::size_t offset, std::int64_t tailStart) {
  EndRecord record;
  record.Position = tailStart + static_cast<std::int64_t>(offset);
  record.DiskNumber = ReadZipUInt16(tail, offset + 4);
  record.DirectoryDisk = ReadZipUInt16(tail, offset + 6);
  record.EntriesOnDisk = ReadZipUInt16(tail, offset + 8);
  record.TotalEntries = ReadZipUInt16(tail, offset + 10);
  record.DirectorySize = ReadZipUInt32(tail, offset + 12);
  record.DirectoryOffset = ReadZipUInt32(tail, offset + 16);
  return record;
}

// Serves one scan. The constructor takes the archive start from the stream's position, so the
// stream must stand there; source, token and vector are borrowed and must outlive the object.
class CentralDirectoryScan {
 public:
  CentralDirectoryScan(Stream& source, std::int64_t archiveLength, std::int64_t entryLimit,
                       const CancellationToken& cancellationToken,
                       std::vector<ZipCentralDirectoryRecord>* records)
      : source_(source),
        start_(source.Position()),
        archiveLength_(archiveLength),
        entryLimit_(static_cast<std::uint64_t>(entryLimit)),
        cancellationToken_(cancellationToken),
        records_(records) {}

  std::int64_t Start() const { return start_; }

  Result Run() {
    cancellationToken_.ThrowIfCancellationRequested();
    if (archiveLength_ < kEndRecordSize) return Result::Failure(kEndRecordNotFound);
    // A comment length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557
    // bytes before the end, and no earlier bytes need reading.
    const std::int64_t tailLength = std::min(archiveLength_, kTailWindow);
    const std::int64_t tailStart = archiveLength_ - tailLength;
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(tailLength));
    ReadExactlyAt(source_, start_ + tailStart, tail);
    const auto endOffset = FindEndOfCentralDirectory(tail);
    if (!endOffset) return Result::Failure(kEndRecordNotFound);
    if (HasLaterEndOfCentralDirectorySignature(tail, *endOffset)) {
      return Result::Failure("The ZIP comment contains another end-of-central-directory signature.");
    }
    const EndRecord end = ReadEndRecord(tail, *endOffset, tailStart);

    std::array<std::uint8_t, kLocatorSize> locator{};
    const bool hasLocator = HasZip64Locator(end, locator);
    if (!hasLocator) {
      // Answered before the search below, which may read the whole archive. With a limit of 1000,
      // a classic count of 65535 ends here as OverLimit(65535).
      if (!end.Masked() && end.TotalEntries > entryLimit_) return Result::OverLimit(end.TotalEntries);
      // 65535 may be the true count or a ZIP64 marker; with no locator signature in front of the
      // end record it passes as the true count.
      if (end.TotalEntries == kSaturated16 && HasEarlierZip64Locator(end.Position)) {
        return Result::Failure(
            "A saturated classic ZIP count has an earlier ZIP64 locator that readers may follow.");
      }
      if (end.Masked() || end.DiskNumber == kSaturated16 || end.DirectoryDisk == kSaturated16) {
        return Result::Failure(
            "A masked ZIP end-of-central-directory field requires a ZIP64 locator immediately before it.");
      }
    }

    DirectoryExtent extent;
    if (hasLocator) {
      if (const char* error = TryReadZip64Directory(end, locator, extent)) return Result::Failure(error);
    } else {
      if (end.DiskNumber != 0 || end.DirectoryDisk != 0 || end.EntriesOnDisk != end.TotalEntries) {
        return Result::Failure("Multi-disk ZIP packages are not supported.");
      }
      extent = {end.TotalEntries, end.DirectorySize, end.DirectoryOffset};
    }

    // Repeats the limit check for counts from a ZIP64 record, before any header is read. The cap
    // keeps the conversion to signed in range: 2^63 is reported as 9223372036854775807.
    if (extent.TotalEntries > entryLimit_) {
      constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return Result::OverLimit(static_cast<std::int64_t>(std::min(extent.TotalEntries, kMax)));
    }
    const auto archiveLength = static_cast<std::uint64_t>(archiveLength_);
    // Subtracting keeps huge 64-bit values from wrapping a sum: length 100, offset 90 and size 20
    // fail because 20 > 10. After this the additions below cannot overflow.
    if (extent.Offset > archiveLength || extent.Size > archiveLength - extent.Offset) {
      return Result::Failure("The ZIP central-directory bounds exceed the package.");
    }
    // A gap before the end record is allowed, since a ZIP64 end record and locator lie there.
    if (extent.Offset + extent.Size > static_cast<std::uint64_t>(end.Position)) {
      return Result::Failure("The ZIP central directory must precede its end record.");
    }
    return WalkDirectory(extent);
  }

 private:
  // The locator's place is the 20 bytes before the end record. Unless the
  // classic fields are masked, it is looked at only when those bytes lie
  // wholly after the classic directory.
  bool HasZip64Locator(const EndRecord& end, std::span<std::uint8_t, kLocatorSize> locator) {
    const std::int64_t place = end.Position - kLocatorSize;
    if (place < 0) return false;
    // Directory data could look like a locator. With a directory from 100 to 180 and the end
    // record at 190, place is 170 and is skipped. The 64-bit sum of the two 32-bit fields cannot
    // wrap.
    if (!end.Masked() &&
        static_cast<std::uint64_t>(place) < std::uint64_t{end.DirectoryOffset} + end.DirectorySize) {
      return false;
    }
    ReadExactlyAt(source_, start_ + place, locator);
    return ReadZipUInt32(locator, 0) == kZip64LocatorSignature;
  }

  // A saturated classic count without a locator is trusted only when no
  // locator signature occurs anywhere before the end record, since a reader
  // that searches for one might follow it to another directory.
  bool HasEarlierZip64Locator(std::int64_t endPosition) {
    // A four-byte signature split between chunks has at most three bytes in the earlier one.
    constexpr std::size_t kCarry = 3;
    std::vector<std::uint8_t> buffer(kSearchChunk + kCarry);
    std::size_t carried = 0;
    std::int64_t remaining = endPosition;
    source_.Seek(start_);
    while (remaining > 0) {
      cancellationToken_.ThrowIfCancellationRequested();
      const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(remaining, kSearchChunk));
      std::size_t filled = 0;
      while (filled < chunk) {
        const std::size_t count = source_.Read(std::span(buffer).subspan(carried + filled, chunk - filled));
        if (count == 0) throw InvalidDataError("ZIP data ended during locator validation.");
        filled += count;
      }
      const std::size_t used = carried + chunk;
      if (FindSignature(std::span(buffer).first(used), 0, kZip64LocatorSignature)) return true;
      carried = std::min(used, kCarry);
      // The last three bytes go to the front and the next chunk is read behind them: after a first
      // chunk of 81920, bytes 81917 to 81919 become 0 to 2. The ranges overlap when fewer than six
      // bytes are in use, hence memmove.
      std::memmove(buffer.data(), buffer.data() + used - carried, carried);
      remaining -= static_cast<std::int64_t>(chunk);
    }
    return false;
  }

  // Reads the ZIP64 end record the locator points to; the message of the
  // first failed check, or nullptr with the extent filled in.
  const char* TryReadZip64Directory(const EndRecord& end, std::span<const std::uint8_t> locator,
                                    DirectoryExtent& extent) {
    if (ReadZipUInt32(locator, 4) != 0 || ReadZipUInt32(locator, 16) != 1) {
      return "Multi-disk ZIP64 packages are not supported.";
    }
    const std::uint64_t recordOffset = ReadZipUInt64(locator, 8);
    // The first test keeps the subtraction from going negative, and the second keeps all 56 bytes
    // inside the archive, so the cast to signed further down loses nothing.
    if (archiveLength_ < kZip64EndReadSize ||
        recordOffset > static_cast<std::uint64_t>(archiveLength_ - kZip64EndReadSize)) {
      return "The ZIP64 end-of-central-directory record exceeds the package bounds.";
    }
    std::array<std::uint8_t, kZip64EndReadSize> record{};
    ReadExactlyAt(source_, start_ + static_cast<std::int64_t>(recordOffset), record);
    if (ReadZipUInt32(record, 0) != kZip64EndSignature) {
      return "The ZIP64 end-of-central-directory record was not found at its declared offset.";
    }
    const std::uint64_t recordSize = ReadZipUInt64(record, 4);
    // The size field leaves out the first 12 bytes, so 56 - 12 = 44 is the minimum. recordOffset
    // is at most the length minus 56, so the right side is at least 44 and cannot wrap.
    if (recordSize < 44 || recordSize > static_cast<std::uint64_t>(archiveLength_) - recordOffset - 12) {
      return "The ZIP64 end-of-central-directory record has invalid bounds.";
    }
    const std::uint64_t size = ReadZipUInt64(record, 40);
    const std::uint64_t offset = ReadZipUInt64(record, 48);
    // The record must end where the locator begins: with the end record at 300 and the locator at
    // 280, a size of 44 requires offset 224. The directory must end at or before the record, and
    // testing offset first keeps the last subtraction from wrapping.
    if (recordOffset + 12 + recordSize != static_cast<std::uint64_t>(end.Position - kLocatorSize) ||
        offset > recordOffset || size > recordOffset - offset) {
      return "The ZIP64 central-directory structure is inconsistent.";
    }
    const std::uint64_t entriesOnDisk = ReadZipUInt64(record, 24);
    const std::uint64_t totalEntries = ReadZipUInt64(record, 32);
    if (ReadZipUInt32(record, 16) != 0 || ReadZipUInt32(record, 20) != 0 || entriesOnDisk != totalEntries) {
      return "The ZIP64 central directory is malformed.";
    }
    // A classic field must be saturated or equal to its ZIP64 value, so readers of either record
    // see the same directory; a classic size of 500 beside a ZIP64 size of 600 fails.
    const bool disagrees = (end.EntriesOnDisk != kSaturated16 && end.EntriesOnDisk != entriesOnDisk) ||
                           (end.TotalEntries != kSaturated16 && end.TotalEntries != totalEntries) ||
                           (end.DirectorySize != kSaturated32 && end.DirectorySize != size) ||
                           (end.DirectoryOffset != kSaturated32 && end.DirectoryOffset != offset) ||
                           (end.DiskNumber != kSaturated16 && end.DiskNumber != 0) ||
                           (end.DirectoryDisk != kSaturated16 && end.DirectoryDisk != 0);
    if (disagrees) return "The ZIP64 directory disagrees with the classic end-of-central-directory fields.";
    extent = {totalEntries, size, offset};
    return nullptr;
  }

  // Expects an extent inside the archive, as Run has checked. Position advances by whole record
  // lengths, so each record must begin right where the one before ends. An empty directory with
  // zero declared entries succeeds with count 0.
  Result WalkDirectory(const DirectoryExtent& extent) {
    const auto directoryStart = static_cast<std::int64_t>(extent.Offset);
    const auto directoryEnd = static_cast<std::int64_t>(extent.Offset + extent.Size);
    const std::int64_t centralDirectoryPosition = CheckedAdd(start_, directoryStart);
    std::array<std::uint8_t, kFileHeaderSize> header{};
    std::vector<std::uint8_t> extra;
    std::int64_t count = 0;
    bool sawDigitalSignature = false;
    std::int64_t position = directoryStart;
    while (position < directoryEnd) {
      cancellationToken_.ThrowIfCancellationRequested();
      const std::int64_t left = directoryEnd - position;
      if (left < 4) return Result::Failure("The ZIP central directory ends inside a record signature.");
      // Fewer than 46 bytes may be left, which can still hold a digital-signature record. The rest
      // of header then keeps older bytes, so each branch checks left before using its fields.
      const auto available =
          std::span(header).first(static_cast<std::size_t>(std::min(left, kFileHeaderSize)));
      ReadExactlyAt(source_, start_ + position, available);
      const std::uint32_t signature = ReadZipUInt32(header, 0);
      if (signature == kFileHeaderSignature) {
        if (sawDigitalSignature) {
          return Result::Failure(
              "The ZIP central directory contains a file header after its digital-signature record.");
        }
        if (left < kFileHeaderSize)
          return Result::Failure("A ZIP central-directory file header is truncated.");
        const std::uint16_t nameLength = ReadZipUInt16(header, 28);
        const std::uint16_t extraLength = ReadZipUInt16(header, 30);
        // Name, extra field and comment follow the 46 fixed bytes; lengths 10, 20 and 0 give 76.
        // Three 16-bit lengths cannot overflow the 64-bit sum.
        const std::int64_t recordLength =
            kFileHeaderSize + nameLength + extraLength + ReadZipUInt16(header, 32);
        if (recordLength > left) {
          return Result::Failure(
              "A ZIP central-directory file header exceeds the declared directory bounds.");
        }
        const std::uint16_t diskStart = ReadZipUInt16(header, 34);
        ZipEntryCoordinates coordinates{ReadZipUInt32(header, 20), ReadZipUInt32(header, 24),
                                        ReadZipUInt32(header, 42), diskStart, false};
        // The extra field is read when records are wanted or when the disk number is saturated and
        // must be looked up; a plain count otherwise needs only the fixed bytes.
        if (records_ != nullptr || diskStart == kSaturated16) {
          extra.resize(extraLength);
          ReadExactlyAt(source_, start_ + position + kFileHeaderSize + nameLength, extra);
          const auto resolved =
              TryResolveZip64Coordinates(extra, ReadZipUInt32(header, 20), ReadZipUInt32(header, 24),
                                         ReadZipUInt32(header, 42), diskStart);
          if (!resolved || resolved->DiskNumber != 0) {
            return Result::Failure("Invalid or multi-disk ZIP member metadata.");
          }
          coordinates = *resolved;
        } else if (diskStart != 0) {
          return Result::Failure("Multi-disk ZIP members are not supported.");
        }
        ++count;
        // The directory may hold more headers than it declares, so the limit is checked again
        // before a record is stored: with a limit of 2 the third header gives OverLimit(3) and two
        // records are kept.
        if (static_cast<std::uint64_t>(count) > entryLimit_) return Result::OverLimit(count);
        if (records_ != nullptr) {
          AddRecord(header, coordinates, centralDirectoryPosition, start_ + position + kFileHeaderSize,
                    nameLength);
        }
        position += recordLength;
      } else if (signature == kDigitalSignatureSignature) {
        // At most one such record may stand, after the file headers, and it adds nothing to count.
        // A data length of 10 makes it 6 + 10 = 16 bytes.
        if (sawDigitalSignature) {
          return Result::Failure(
              "The ZIP central directory contains more than one digital-signature record.");
        }
        if (left < kDigitalSignatureHeaderSize) {
          return Result::Failure("The ZIP central-directory digital signature is truncated.");
        }
        const std::int64_t recordLength = kDigitalSignatureHeaderSize + ReadZipUInt16(header, 4);
        if (recordLength > left) {
          return Result::Failure(
              "The ZIP central-directory digital signature exceeds the declared directory bounds.");
        }
        sawDigitalSignature = true;
        position += recordLength;
      } else {
        return Result::Failure("The ZIP central directory contains unexpected signature 0x" +
                               UpperHex8(signature) + ".");
      }
    }
    if (static_cast<std::uint64_t>(count) != extent.TotalEntries) {
      return Result::Failure("The ZIP central directory declares " + std::to_string(extent.TotalEntries) +
                             " entries but contains " + std::to_string(count) + ".");
    }
    // A file header right after the directory means the declared size cut the list short, even if
    // the count matched; fewer than four bytes cannot hold its signature.
    if (archiveLength_ - directoryEnd >= 4) {
      std::array<std::uint8_t, 4> next{};
      ReadExactlyAt(source_, start_ + directoryEnd, next);
      if (ReadZipUInt32(next, 0) == kFileHeaderSignature) {
        return Result::Failure(
            "ZIP central-directory file headers continue beyond the declared directory size.");
      }
    }
    return Result::Success(count);
  }

  // Needs the full 46-byte header and resolved coordinates. namePosition is absolute already,
  // while the local header offset still has the archive start added.
  void AddRecord(std::span<const std::uint8_t> header, const ZipEntryCoordinates& coordinates,
                 std::int64_t centralDirectoryPosition, std::int64_t namePosition, std::uint16_t nameLength) {
    ZipCentralDirectoryRecord record;
    record.CompressedSize = coordinates.CompressedSize;
    record.UncompressedSize = coordinates.UncompressedSize;
    record.LocalHeaderPosition = CheckedAdd(start_, coordinates.LocalHeaderOffset);
    record.CentralDirectoryPosition = centralDirectoryPosition;
    record.FileNameBytes.resize(nameLength);
    ReadExactlyAt(source_, namePosition,
                  std::span(reinterpret_cast<std::uint8_t*>(record.FileNameBytes.data()), nameLength));
    record.Crc32 = ReadZipUInt32(header, 16);
    record.Flags = ReadZipUInt16(header, 8);
    record.CompressionMethod = ReadZipUInt16(header, 10);
    record.LastWriteTime = ReadZipUInt16(header, 12);
    record.LastWriteDate = ReadZipUInt16(header, 14);
    record.HasZip64Extra = coordinates.HasZip64Extra;
    // Records stored before a later failure stay in the caller's vector, so a filled vector does
    // not show that the scan succeeded.
    records_->push_back(std::move(record));
  }

  Stream& source_;
  const std::int64_t start_;
  const std::int64_t archiveLength_;
  // Unsigned to match the 64-bit counts; the entry point rejects negative limits before the cast.
  const std::uint64_t entryLimit_;
  const CancellationToken& cancellationToken_;
  // Null means count only. The scan appends and does not clear what is there.
  std::vector<ZipCentralDirectoryRecord>* records_;
};

}  // namespace

// The archive begins at the stream's current position, and the stream is sent back there after a
// result and after an exception alike.
ZipCentralDirectoryScanResult ScanZipCentralDirectory(Stream& source, std::int64_t archiveLength,
                                                      std::int64_t entryLimit,
                                                      const CancellationToken& cancellationToken,
                                                      std::vector<ZipCentralDirectoryRecord>* records) {
  if (!source.CanRead() || !source.CanSeek()) {
    throw ArgumentError("ZIP central-directory inspection requires a readable seekable stream.", "source");
  }
  // Compares against the bytes left: a stream of 500 standing at 100 takes an archive of up to
  // 400.
  if (archiveLength < 0 || archiveLength > source.Length() - source.Position()) {
    throw ArgumentOutOfRangeError("archiveLength", "The archive length must lie within the stream.");
  }
  if (entryLimit < 0) throw ArgumentOutOfRangeError("entryLimit", "The entry limit must not be negative.");
  CentralDirectoryScan scan(source, archiveLength, entryLimit, cancellationToken, records);
  try {
    Result result = scan.Run();
    source.Seek(scan.Start());
    return result;
  } catch (...) {
    try {
      source.Seek(scan.Start());
    } catch (...) {
      // The scan's own failure is the one to report.
    }
    // The inner handler is done by now, so this rethrows the first exception, not one from Seek.
    throw;
  }
}

}  // namespace marlune::core::OfficeArchiveSafety
