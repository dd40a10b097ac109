#include "core/package/OfficeCompatibilitySourceCarrier.h"

#include <vector>

#include "core/Errors.h"
#include "core/io/ByteViewStream.h"
#include "core/package/OfficeArchiveSafety.h"

namespace marlune::core::OfficeCompatibilitySourceCarrier {
namespace {

// The entry limit of the package reader: an archive past it opens nowhere.
constexpr std::int64_t kEntryLimit = 65'534;

}  // namespace

bool ContainsPackageCarrier(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  ByteViewStream stream(bytes);
  std::vector<ZipCentralDirectoryRecord> records;
  try {
    const ZipCentralDirectoryScanResult scan = OfficeArchiveSafety::ScanZipCentralDirectory(
        stream, static_cast<std::int64_t>(bytes.size()), kEntryLimit, {}, &records);
    if (!scan.IsValid || scan.EntryLimitExceeded) return false;
  } catch (const Error&) {
    return false;  // a directory that points past the bytes opens as no archive
  }
  bool metadata = false;
  bool payload = false;
  for (const ZipCentralDirectoryRecord& record : records) {
    metadata = metadata || record.FileNameBytes == kMetadataEntry;
    payload = payload || record.FileNameBytes == kPayloadEntry;
  }
  return metadata && payload;
}

}  // namespace marlune::core::OfficeCompatibilitySourceCarrier
