#pragma once

#include <cstdint>

#include "core/ooxml/OpenXmlOpenSettings.h"

namespace marlune::word {

// The markup-compatibility and format settings a load hands to the element layer.
struct OpenXmlContract {
  std::int64_t MaxCharactersInPart = 0;  // 0: no limit
  int CompatibilityLevel = 2;            // 0, 1 or 2
  int MarkupCompatibilityMode = 0;       // 0 none, 1 loaded parts only, 2 all parts
  int TargetFileFormatVersion = 0;       // 0 (Office 2007) to 6 (Microsoft 365)
};

using core::ooxml::OpenXmlOpenSettings;

namespace OfficeOpenXmlContractMappings {

// No contract means the defaults. Values outside their ranges are
// ArgumentOutOfRangeErrors with the messages of the mapping.
OpenXmlOpenSettings ToOpenXml(const OpenXmlContract* contract);
std::uint32_t ToOpenXml(int targetFileFormatVersion);

}  // namespace OfficeOpenXmlContractMappings
}  // namespace marlune::word
