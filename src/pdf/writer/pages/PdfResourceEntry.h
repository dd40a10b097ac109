#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace marlune::pdf {

// One page resource: its name (with or without the leading "/") and object.
struct PdfResourceEntry {
  std::string Name;
  std::int32_t ObjectNumber = 0;
};
using PdfResourceList = std::vector<PdfResourceEntry>;

}  // namespace marlune::pdf
