#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::charts::read {

// A1 references of chart formulas: Sheet1!$A$1:$B$4, 'My ''Q1'' data'!A1.
// References to other workbooks ([1]Sheet1!A1), reversed ranges, several
// areas and cells past XFD1048576 do not parse.
namespace OfficeOpenXmlChartRanges {

inline constexpr std::int32_t kMaxColumns = 16'384;
inline constexpr std::int32_t kMaxRows = 1'048'576;

struct ChartRange {
  std::string Sheet;
  std::int32_t FirstRow = 0;
  std::int32_t FirstColumn = 0;
  std::int32_t LastRow = 0;
  std::int32_t LastColumn = 0;
};

bool TryParseChartRange(std::string_view text, ChartRange& range);
// One cell: "$" signs are ignored, letters are read in any case.
bool TryParseChartCell(std::string_view text, std::int32_t& row, std::int32_t& column);

}  // namespace OfficeOpenXmlChartRanges
}  // namespace marlune::charts::read
