#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace marlune::test {

// The bytes of a CFF INDEX of the objects.
std::string CffIndex(const std::vector<std::string>& objects);

// A name-keyed CFF table of the given charstrings: header, Name, Top DICT
// (only CharStrings, as a five-byte integer), String and Global Subr
// INDEXes. major is the header's major version.
std::string BuildNameKeyedCff(const std::vector<std::string>& charStrings, std::uint8_t major = 1,
                              const std::vector<std::string>& globalSubrs = {});

// A charstring of the given size: zero-length lines, then endchar.
std::string FillerCharString(std::size_t size);

}  // namespace marlune::test
