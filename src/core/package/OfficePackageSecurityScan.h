#pragma once

#include <cstdint>
#include <span>

#include "core/package/OfficePackageSecurityOptions.h"
#include "core/package/OfficePackageSecurityReport.h"

namespace marlune::core {

// Looks at a package held in memory before anything opens it: its size, and
// for ZIP packages every part name, part size, compression ratio, the part
// and relationship counts, and the parts and links a caller's policy
// rejects. Bytes that are no readable ZIP package are an error finding.
// Only the relationship parts are inflated (bounded by the part limit).
namespace OfficePackageSecurityInspector {

// Null options take the defaults; invalid options raise (Validate).
OfficePackageSecurityReport Inspect(std::span<const std::uint8_t> packageBytes,
                                    const OfficePackageSecurityOptions* options = nullptr);

// Raises OfficePackageSecurityException with the first error finding;
// returns when there is none.
void ThrowFirstError(const OfficePackageSecurityReport& report);

}  // namespace OfficePackageSecurityInspector
}  // namespace marlune::core
