#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "charts/read/workbook/OfficeOpenXmlChartRanges.h"

namespace marlune::charts::read {

// The hidden rows and columns of one worksheet, built in one pass so that a
// range test costs one binary search and two array reads.
class HiddenWorksheet {
 public:
  explicit HiddenWorksheet(pugi::xml_node worksheet);

  // Whether the range touches a hidden row or column (1-based, inclusive).
  bool Intersects(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                  std::int32_t lastColumn) const;

  // Whether any row or column of the worksheet is hidden; stops at the first.
  static bool HasHiddenCells(pugi::xml_node worksheet);

 private:
  std::vector<std::int32_t> hiddenRows_;  // ascending
  // Entry c: hidden columns among 1..c; held on the heap (64 KB).
  std::unique_ptr<std::array<std::int32_t, OfficeOpenXmlChartRanges::kMaxColumns + 1>> hiddenColumns_;
};

}  // namespace marlune::charts::read
