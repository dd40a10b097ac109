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

// A CID-keyed CFF table: ROS Adobe-Identity-0, a format 0 charset, an
// FDSelect, and per font dictionary an FD DICT and a Private DICT with its
// local subroutines. Every DICT number is a five-byte integer.
struct CidKeyedCff {
  std::vector<std::string> CharStrings;
  std::vector<std::uint16_t> Cids;     // of glyphs 1 onwards; empty: the glyph ids
  std::vector<std::uint8_t> GlyphFds;  // per glyph; empty: all select FD 0
  std::size_t FdCount = 1;
  std::uint8_t FdSelectFormat = 3;                   // 0 or 3; another value heads a format 3 body
  std::vector<std::vector<std::string>> LocalSubrs;  // per FD, may be shorter
  std::vector<std::string> GlobalSubrs;

  std::string Build() const;
};

// A charstring that moves to (x, y) and draws a box of the given size.
std::string BoxCharString(int x, int y, int size);

// A charstring of the given size: zero-length lines, then endchar.
std::string FillerCharString(std::size_t size);

}  // namespace marlune::test
