#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::test {

// One track of a trak table: its value (0 is the normal track) and its
// tracking in font units per size of the table.
struct TrakTrack {
  double Track = 0;
  std::vector<std::int16_t> Values;
};

// A version 1.0, format 0 trak table with horizontal data only.
std::string BuildTrakTable(const std::vector<double>& sizes, const std::vector<TrakTrack>& tracks);

// The sfnt font with the table added, or replaced where the font has one;
// the other tables are copied as they stand.
std::string WithSfntTable(std::string_view font, std::string_view tag, std::string_view table);

}  // namespace marlune::test
