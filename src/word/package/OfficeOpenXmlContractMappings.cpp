/*
 * Checks a load contract's numeric settings and converts them to the settings the element layer
 * takes, throwing at the first value out of range.
 */
#include "word/package/OfficeOpenXmlContractMappings.h"

#include "core/Errors.h"

namespace marlune::word::OfficeOpenXmlContractMappings {

std::uint32_t ToOpenXml(int targetFileFormatVersion) {
  // Indexed by version, so the range check must come first. Version 3 gives 8, but version 6 gives
  // 0x40000000 and not 64.
  constexpr std::uint32_t kFlags[] = {1, 2, 4, 8, 16, 32, 0x40000000};
  if (targetFileFormatVersion < 0 || targetFileFormatVersion > 6) {
    throw core::ArgumentOutOfRangeError("version", "Unsupported Open XML file-format version.");
  }
  return kFlags[targetFileFormatVersion];
}

OpenXmlOpenSettings ToOpenXml(const OpenXmlContract* contract) {
  // Declared outside the choice because c may refer to it until the function returns.
  const OpenXmlContract defaults;
  const OpenXmlContract& c = contract != nullptr ? *contract : defaults;
  if (c.CompatibilityLevel < 0 || c.CompatibilityLevel > 2) {
    throw core::ArgumentOutOfRangeError("CompatibilityLevel", "Unsupported Open XML compatibility level.");
  }
  if (c.MarkupCompatibilityMode < 0 || c.MarkupCompatibilityMode > 2) {
    throw core::ArgumentOutOfRangeError("MarkupCompatibilityMode", "Unsupported markup-compatibility mode.");
  }
  // The version is checked last, inside ToOpenXml; MaxCharactersInPart passes through unchecked.
  return {c.MaxCharactersInPart, c.CompatibilityLevel, c.MarkupCompatibilityMode,
          ToOpenXml(c.TargetFileFormatVersion)};
}

}  // namespace marlune::word::OfficeOpenXmlContractMappings
