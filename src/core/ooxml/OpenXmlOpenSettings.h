#pragma once

#include <cstdint>

namespace marlune::core::ooxml {

// How a package was opened: the markup-compatibility and format settings of
// the load's contract, kept with the package so that the readers of its
// parts can honour them.
struct OpenXmlOpenSettings {
  std::int64_t MaxCharactersInPart = 0;  // 0: no limit
  int CompatibilityLevel = 2;
  int MarkupCompatibilityMode = 0;  // 0 no processing, 1 loaded parts only, 2 all parts
  std::uint32_t TargetFileFormatFlags = 1;
};

}  // namespace marlune::core::ooxml
