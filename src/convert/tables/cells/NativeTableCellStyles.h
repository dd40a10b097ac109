#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::word {
class WordTable;
}

namespace marlune::convert {

struct NativeDocumentDefaults;
struct NativeTableCellPlacement;
struct NativeTableLayout;

// Where a cell sits for its conditional formats: its row, the first grid
// column (w:gridBefore counted), its span, the grid's width, the first body
// row (the visual header rows) and the first row of the last-row format.
struct NativeTableCellPosition {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t ColumnSpan = 1;
  std::int32_t ColumnCount = 0;
  std::int32_t BandStartRow = 0;
  std::int32_t LastRowStart = 0;
};

// The bits of a w:tblLook mask that turn conditional formats on and off.
inline constexpr std::int32_t kNativeLookFirstRow = 0x20;
inline constexpr std::int32_t kNativeLookLastRow = 0x40;
inline constexpr std::int32_t kNativeLookFirstColumn = 0x80;
inline constexpr std::int32_t kNativeLookLastColumn = 0x100;
inline constexpr std::int32_t kNativeLookNoRowBands = 0x200;
inline constexpr std::int32_t kNativeLookNoColumnBands = 0x400;

// The w:tblLook mask of a w:tbl; 0x4A0 without one.
std::int32_t GetNativeTableLook(pugi::xml_node table);

// The row band format of a body row, else the shared empty format.
const NativeTableConditionalStyleDefaults& GetNativeHorizontalBandStyle(
    std::int32_t look, const NativeTableStyleDefaults& defaults, const NativeTableCellPosition& position);
// The column band format of a body cell (the first column left out of the
// count when its own format is on), else the shared empty format.
const NativeTableConditionalStyleDefaults& GetNativeVerticalBandStyle(
    std::int32_t look, const NativeTableStyleDefaults& defaults, const NativeTableCellPosition& position);

// One conditional format over table defaults; the defaults themselves when
// the format declares nothing that a cell's text or fill reads.
NativeTableStyleDefaultsPtr ApplyNativeTableConditionalStyleDefaults(
    const NativeTableStyleDefaultsPtr& defaults, const NativeTableConditionalStyleDefaults& format);

// The defaults of one cell: the bands, then the first and last row, then the
// first and last column formats that the look turns on, each over the last.
NativeTableStyleDefaultsPtr GetNativeTableCellStyleDefaults(std::int32_t look,
                                                            const NativeTableStyleDefaultsPtr& defaults,
                                                            const NativeTableCellPosition& position);

// The leading rows marked w:tblHeader, at most the row count.
std::int32_t GetNativeTableRepeatedHeaderRowCount(word::WordTable& table, std::int32_t rowCount);
// The rows styled as header rows: the repeated ones, at least 1 when the
// look's first-row bit is on, at most the row count.
std::int32_t GetNativeTableVisualHeaderRowCount(std::int32_t look, std::int32_t rowCount,
                                                std::int32_t repeatedHeaderRows);
// The first row of the last-row format: the last row when the look has the
// last-row bit and a body row exists, else the row count.
std::int32_t GetNativeTableLastRowStart(std::int32_t look, std::int32_t rowCount,
                                        std::int32_t visualHeaderRows);

// One table's style layer, read once, and each cell's layer with the
// conditional formats of its row and column. useConfiguredTypography: the
// options configure a default table style (tables without a style chain
// keep its typography).
class NativeTableCellStyles {
 public:
  NativeTableCellStyles(word::WordTable& table, const NativeTableLayout& layout,
                        const NativeDocumentDefaults& defaults, bool useConfiguredTypography);
  const NativeTableStyleDefaultsPtr& Table() const noexcept { return table_; }
  NativeTableStyleDefaultsPtr Of(const NativeTableCellPlacement& cell) const;

 private:
  NativeTableStyleDefaultsPtr table_;
  std::int32_t look_ = 0;
  std::int32_t columnCount_ = 0;
  std::int32_t visualHeaderRows_ = 0;
  std::int32_t lastRowStart_ = 0;
};

}  // namespace marlune::convert
