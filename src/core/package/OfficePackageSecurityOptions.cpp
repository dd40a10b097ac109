/*
 * Checks the inspection limits one after another and throws at the first that is not positive,
 * naming the field so a caller can find the wrong setting.
 */
#include "core/package/OfficePackageSecurityOptions.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core {

namespace {

void RequirePositive(std::int64_t value, const char* name) {
  if (value <= 0)
    throw ArgumentOutOfRangeError(name, "The package security limit must be greater than zero.");
}

}  // namespace

void OfficePackageSecurityOptions::Validate() const {
  RequirePositive(MaxPackageBytes, "MaxPackageBytes");
  RequirePositive(MaxPartCount, "MaxPartCount");
  RequirePositive(MaxRelationships, "MaxRelationships");
  RequirePositive(MaxPartUncompressedBytes, "MaxPartUncompressedBytes");
  RequirePositive(MaxXmlCharactersInPart, "MaxXmlCharactersInPart");
  RequirePositive(MaxTotalUncompressedBytes, "MaxTotalUncompressedBytes");
  // NaN fails every comparison, so a plain test for <= 0 would let it through; isfinite stops it,
  // and infinity too.
  if (!std::isfinite(MaxCompressionRatio) || MaxCompressionRatio <= 0)
    throw ArgumentOutOfRangeError("MaxCompressionRatio",
                                  "The package security limit must be greater than zero.");
}

}  // namespace marlune::core
