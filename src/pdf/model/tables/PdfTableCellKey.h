#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/tables/PdfCellBorder.h"
#include "pdf/model/tables/PdfCellPadding.h"
#include "pdf/model/tables/PdfTableCellDataBar.h"
#include "pdf/model/tables/PdfTableCellIcon.h"

namespace marlune::pdf {

enum class PdfCellVerticalAlign : std::int32_t { Top = 0, Middle = 1, Bottom = 2 };
// What a header cell heads: its row, its column or both.
enum class PdfCanvasTableHeaderScope : std::int32_t { Row = 0, Column = 1, Both = 2 };

// The grid coordinates of a cell, the key of the per-cell maps of a table
// style. The layout looks these up per cell and side in every pass, hence
// hash maps.
struct PdfTableCellKey {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  friend bool operator==(const PdfTableCellKey&, const PdfTableCellKey&) = default;
};

struct PdfTableCellKeyHash {
  std::size_t operator()(const PdfTableCellKey& key) const noexcept {
    const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.Row)) << 32) |
                        static_cast<std::uint32_t>(key.Column);
    return std::hash<std::uint64_t>{}(packed);
  }
};

template <typename Value>
using PdfTableCellMap = std::unordered_map<PdfTableCellKey, Value, PdfTableCellKeyHash>;

using PdfTableCellFillMap = PdfTableCellMap<core::OfficeColor>;
using PdfTableCellBorderMap = PdfTableCellMap<PdfCellBorderPtr>;
using PdfTableCellPaddingMap = PdfTableCellMap<PdfCellPaddingPtr>;
using PdfTableCellAlignMap = PdfTableCellMap<PdfAlign>;
using PdfTableCellVerticalAlignMap = PdfTableCellMap<PdfCellVerticalAlign>;
using PdfTableCellHeaderScopeMap = PdfTableCellMap<PdfCanvasTableHeaderScope>;
using PdfTableCellDataBarMap = PdfTableCellMap<PdfTableCellDataBarPtr>;
using PdfTableCellIconMap = PdfTableCellMap<PdfTableCellIconPtr>;
// Points.
using PdfTableCellWidthMap = PdfTableCellMap<double>;

}  // namespace marlune::pdf
