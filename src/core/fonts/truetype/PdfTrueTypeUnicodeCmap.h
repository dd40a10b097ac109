#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace marlune::core::fonts {

// The Unicode cmap table of a compact subset: a (3,1) format 4 subtable when
// the BMP part has fewer than 1024 entries, and a (3,10) format 12 subtable
// unless the format 4 one already holds every entry.
class PdfTrueTypeUnicodeCmap {
 public:
  // Entries ascending by scalar. More than 65,536 format 12 groups is an
  // InvalidOperationError.
  static std::string BuildUnicodeCmap(const std::vector<std::pair<char32_t, std::int32_t>>& entries);
};

}  // namespace marlune::core::fonts
