#pragma once

#include <cstdint>
#include <vector>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "core/package/ZipCentralDirectoryRecord.h"
#include "core/package/ZipCentralDirectoryScanResult.h"

namespace marlune::core {

// Checks the structure of a ZIP package before any reader trusts it, and
// refuses ambiguous or inconsistent layouts: a second end signature inside
// the comment, a ZIP64 locator that is not where it belongs, ZIP64 fields
// that disagree with the classic ones, file headers past the declared
// directory, and local headers or data descriptors that disagree with the
// central directory.
namespace OfficeArchiveSafety {

// Finds and checks the end records and walks the central directory of the
// archive that occupies archiveLength bytes of source from its position at
// the call (the archive start; every offset in the ZIP is relative to it).
// Structural faults come back as a failed result; bad arguments, a stream
// that ends early, cancellation and overflowing positions raise. When records
// is given, one record per central file header is added, at most entryLimit.
// The stream stands at the archive start again after every outcome.
ZipCentralDirectoryScanResult ScanZipCentralDirectory(
    Stream& source, std::int64_t archiveLength, std::int64_t entryLimit,
    const CancellationToken& cancellationToken = {},
    std::vector<ZipCentralDirectoryRecord>* records = nullptr);

// Stored entries may use flag bits 3 and 11 only, deflated ones bits 1, 2, 3
// and 11; no other method is supported.
bool HasSupportedZipFlags(std::uint16_t flags, std::uint16_t method);

// Checks one entry's local header, name, flags, sizes and data descriptor
// against its central record and returns the absolute position of its first
// data byte. Any disagreement raises InvalidDataError. The stream is left
// wherever the last read ended.
std::int64_t ValidateEntryPayload(Stream& source, const ZipCentralDirectoryRecord& record);

}  // namespace OfficeArchiveSafety
}  // namespace marlune::core
