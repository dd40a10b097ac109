#pragma once

#include <vector>

#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/tables/PdfColumnWidth.h"

namespace marlune::pdf {

// The gap between row columns, and the default gap of multi-column options.
struct PdfRowStyle {
  static constexpr double DefaultGap = 18;
};

// One column of a row: its declared width and its blocks.
class RowColumn {
 public:
  explicit RowColumn(PdfColumnWidth width, PdfBlockList blocks = {})
      : width_(width), blocks_(std::move(blocks)) {}
  const PdfColumnWidth& Width() const noexcept { return width_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }

 private:
  PdfColumnWidth width_;
  PdfBlockList blocks_;
};

// A row of side-by-side columns, each holding blocks; built empty, its
// columns added in order.
class RowBlock final : public IPdfBlock {
 public:
  static constexpr PdfBlockKind kKind = PdfBlockKind::Row;
  RowBlock() : IPdfBlock(kKind) {}
  const std::vector<RowColumn>& Columns() const noexcept { return columns_; }
  void AddColumn(RowColumn column) { columns_.push_back(std::move(column)); }

 private:
  std::vector<RowColumn> columns_;
};

}  // namespace marlune::pdf
