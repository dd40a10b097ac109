/*
 * Turns an embedded workbook into a size-limited byte vector and supplies the limits for its
 * package inspection. ReadAndValidate reads first and inspects second, so the inspector receives
 * at most kMaxWorkbookBytes. The part overload of ReadBounded does not inspect, so its callers
 * have to follow it with Validate. Failures leave as exceptions, and no state is kept between
 * calls.
 */
#include "charts/read/workbook/OfficeOpenXmlChartWorkbookSecurity.h"

#include <algorithm>
#include <string>

#include "core/Errors.h"
#include "core/ooxml/Package.h"
#include "core/package/OfficePackageSecurityScan.h"

namespace marlune::charts::read::OfficeOpenXmlChartWorkbookSecurity {

namespace {

constexpr std::int64_t kChunkBytes = 81'920;

void EnsureWithinBound(std::int64_t byteCount) {
  if (byteCount > kMaxWorkbookBytes)
    throw core::InvalidDataError("Embedded chart workbook exceeds the configured maximum of " +
                                 std::to_string(kMaxWorkbookBytes) + " bytes.");
}

}  // namespace

std::vector<std::uint8_t> ReadBounded(core::Stream& stream) {
  std::vector<std::uint8_t> bytes;
  for (;;) {
    // The extra byte tells a stream that ends exactly at the limit from one that goes past it.
    // With 8,388,608 bytes held, allowed is 1: a further byte fails the check below, while a read
    // of zero ends the loop. As the check has passed on each earlier round, ask is at least 1.
    const std::int64_t allowed = kMaxWorkbookBytes - static_cast<std::int64_t>(bytes.size()) + 1;
    const std::size_t ask = static_cast<std::size_t>(std::min(kChunkBytes, allowed));
    const std::size_t start = bytes.size();
    bytes.resize(start + ask);
    const std::size_t got = stream.Read(std::span<std::uint8_t>(bytes.data() + start, ask));
    // A short read is normal, so the unfilled tail is cut off before the size is checked or the
    // next chunk appended.
    bytes.resize(start + got);
    EnsureWithinBound(static_cast<std::int64_t>(bytes.size()));
    if (got == 0) return bytes;
  }
}

std::vector<std::uint8_t> ReadBounded(core::ooxml::Part& part) {
  std::vector<std::uint8_t> bytes = part.ReadBytes(static_cast<std::size_t>(kMaxWorkbookBytes) + 1);
  EnsureWithinBound(static_cast<std::int64_t>(bytes.size()));
  return bytes;
}

void Validate(std::span<const std::uint8_t> bytes) {
  const core::OfficePackageSecurityOptions options = CreateSecurityOptions();
  core::OfficePackageSecurityInspector::ThrowFirstError(
      core::OfficePackageSecurityInspector::Inspect(bytes, &options));
}

std::vector<std::uint8_t> ReadAndValidate(core::Stream& stream) {
  std::vector<std::uint8_t> bytes = ReadBounded(stream);
  Validate(bytes);
  return bytes;
}

core::OfficePackageSecurityOptions CreateSecurityOptions() {
  core::OfficePackageSecurityOptions options;
  options.MaxPackageBytes = kMaxWorkbookBytes;
  options.MaxPartCount = 64;
  options.MaxRelationships = 10'000;
  options.MaxPartUncompressedBytes = 2'097'152;
  options.MaxXmlCharactersInPart = 268'435'456;
  options.MaxTotalUncompressedBytes = kMaxWorkbookBytes;
  options.MaxCompressionRatio = 100;
  options.RejectVbaProjects = true;
  options.RejectEmbeddedPayloads = true;
  options.RejectActiveX = true;
  options.RejectExternalRelationships = true;
  return options;
}

OpenSettings CreateOpenSettings() {
  return {};
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartWorkbookSecurity
