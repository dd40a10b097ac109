#pragma once

#include <cstdint>

namespace marlune::core {

// The limits and policy switches a package inspection applies. The defaults
// suit whole documents; a caller that inspects something smaller (an
// embedded workbook) sets its own.
struct OfficePackageSecurityOptions {
  std::int64_t MaxPackageBytes = 536'870'912;
  std::int64_t MaxPartCount = 10'000;
  std::int64_t MaxRelationships = 10'000;
  std::int64_t MaxPartUncompressedBytes = 268'435'456;
  std::int64_t MaxXmlCharactersInPart = 268'435'456;
  std::int64_t MaxTotalUncompressedBytes = 1'073'741'824;
  double MaxCompressionRatio = 1'000;
  bool RejectVbaProjects = false;
  bool RejectEmbeddedPayloads = false;
  bool RejectActiveX = false;
  bool RejectExternalRelationships = false;

  // Every limit must be above 0 (the ratio a finite number): otherwise an
  // ArgumentOutOfRangeError naming the first bad limit.
  void Validate() const;
};

}  // namespace marlune::core
