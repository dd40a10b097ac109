// The ZIP package safety scan over untrusted bytes, then the payload check of
// every record it reports. The first input byte chooses how many of the other
// bytes stand before the archive start. Structural faults must come back as a
// result and payload faults as InvalidDataError; any other failure, a moved
// stream or a record outside the archive is a finding.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/package/OfficeArchiveSafety.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marlune::core;
  if (size == 0) return 0;
  MemoryStream stream(std::vector<std::uint8_t>(data + 1, data + size));
  const std::int64_t start = std::min<std::int64_t>(data[0] & 0x0F, stream.Length());
  stream.Seek(start);
  std::vector<ZipCentralDirectoryRecord> records;
  const ZipCentralDirectoryScanResult result =
      OfficeArchiveSafety::ScanZipCentralDirectory(stream, stream.Length() - start, 65'534, {}, &records);
  if (stream.Position() != start) __builtin_trap();
  if (!result.IsValid && (result.EntryCount != 0 || !result.Error)) __builtin_trap();
  if (result.IsValid && !result.EntryLimitExceeded &&
      records.size() != static_cast<std::size_t>(result.EntryCount)) {
    __builtin_trap();
  }
  for (const ZipCentralDirectoryRecord& record : records) {
    if (record.CentralDirectoryPosition < start || record.CentralDirectoryPosition > stream.Length())
      __builtin_trap();
    try {
      const std::int64_t dataStart = OfficeArchiveSafety::ValidateEntryPayload(stream, record);
      if (dataStart < start || dataStart + record.CompressedSize > record.CentralDirectoryPosition)
        __builtin_trap();
    } catch (const InvalidDataError&) {
    }
  }
  return 0;
}
