#pragma once

#include <string>
#include <string_view>

namespace marlune::test {

// A WOFF 1.0 file of a plain OpenType or TrueType font: its tables in the
// font's directory order, each zlib-compressed when that makes it smaller.
std::string BuildWoff(std::string_view sfnt);

}  // namespace marlune::test
