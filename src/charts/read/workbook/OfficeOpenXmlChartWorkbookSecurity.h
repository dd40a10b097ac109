#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/io/Stream.h"
#include "core/package/OfficePackageSecurityOptions.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::charts::read {

// The bounds an embedded chart workbook is read under before anything opens
// it: a byte bound, then the package inspection with the limits below.
namespace OfficeOpenXmlChartWorkbookSecurity {

inline constexpr std::int64_t kMaxWorkbookBytes = 8'388'608;

struct OpenSettings {
  bool ReadOnly = true;
  std::int64_t MaxCharactersInPart = 2'097'152;
};

// The stream's bytes, copied in chunks; past kMaxWorkbookBytes an
// InvalidDataError naming the bound (one byte too many is read at most).
std::vector<std::uint8_t> ReadBounded(core::Stream& stream);
// The same bound for a package part: no more than one byte past it is
// inflated, whatever size the entry declares.
std::vector<std::uint8_t> ReadBounded(core::ooxml::Part& part);
// ReadBounded, then the inspection; its first error finding raises
// OfficePackageSecurityException.
std::vector<std::uint8_t> ReadAndValidate(core::Stream& stream);
void Validate(std::span<const std::uint8_t> bytes);

core::OfficePackageSecurityOptions CreateSecurityOptions();
OpenSettings CreateOpenSettings();

}  // namespace OfficeOpenXmlChartWorkbookSecurity
}  // namespace marlune::charts::read
