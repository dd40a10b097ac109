#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::test {

struct FvarAxis {
  std::string Tag;
  double Minimum = 0;
  double Default = 0;
  double Maximum = 0;
};

// A version 1.0 fvar table of the axes, without named instances.
std::string BuildFvarTable(const std::vector<FvarAxis>& axes);

// A gvar table for the TrueType font (glyf outlines) with one variation: at
// the maximum of the first of axisCount axes, every outline point of the
// simple glyph moves dx font units to the right (the advance stays).
std::string BuildGvarTable(std::string_view font, std::uint16_t axisCount, std::uint16_t glyph,
                           std::int16_t dx);

}  // namespace marlune::test
