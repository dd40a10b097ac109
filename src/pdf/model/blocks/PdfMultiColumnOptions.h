#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/tables/PdfColumnWidth.h"

namespace marlune::pdf {

// One column of a sequential column flow: its width (relative, fixed or a
// percentage; never automatic) and the gutter after it, when it has its own.
class PdfFlowColumn {
 public:
  // The width is validated ("width"); an automatic width is an ArgumentError
  // "Sequential columns require fixed, percentage or relative widths."; a
  // negative gutter an ArgumentOutOfRangeError "Column gutters must be finite
  // and non-negative." ("gapAfter").
  explicit PdfFlowColumn(PdfColumnWidth width, std::optional<core::OfficeLength> gapAfter = {});

  const PdfColumnWidth& Width() const noexcept { return width_; }
  const std::optional<core::OfficeLength>& GapAfter() const noexcept { return gapAfter_; }

 private:
  PdfColumnWidth width_;
  std::optional<core::OfficeLength> gapAfter_;
};

using PdfFlowColumnPtr = std::shared_ptr<const PdfFlowColumn>;

// How a Columns block pours its blocks into 2 to 12 columns: their count or
// their definitions, the gaps, the separator lines and the balancing of the
// last page. Setters refuse bad values before they store.
class PdfMultiColumnOptions {
 public:
  static constexpr std::int32_t kMinimumColumns = 2;
  static constexpr std::int32_t kMaximumColumns = 12;

  // Balance the columns of the last page of the block.
  bool BalanceLastPage = true;
  // Paragraphs may be split into lines while balancing.
  bool BalanceParagraphLines = true;
  // Paragraphs that keep their lines together may still be split into lines.
  bool BalanceKeepTogetherLines = false;
  // Keep-with-next chains count in balanced columns.
  bool BalanceKeepWithNext = true;
  // Tables may be divided between columns by row fragments.
  bool BalanceTableRows = false;
  // A separator line is drawn between columns when set.
  std::optional<core::OfficeColor> SeparatorColor;

  // Outside 2 to 12: ArgumentOutOfRangeError "PDF multi-column layouts
  // require between 2 and 12 columns."; a count other than that of the
  // definitions: InvalidOperationError "Replace or clear ColumnDefinitions
  // before changing the column count.".
  std::int32_t ColumnCount() const noexcept { return columnCount_; }
  void SetColumnCount(std::int32_t value);
  // Copied; 0 or 2 to 12 entries, none null. A non-empty list also sets the
  // column count.
  const std::vector<PdfFlowColumnPtr>& ColumnDefinitions() const noexcept { return definitions_; }
  void SetColumnDefinitions(const std::vector<PdfFlowColumnPtr>* value);
  // Negative values are ArgumentOutOfRangeErrors ("value").
  core::OfficeLength Gap() const noexcept { return gap_; }
  void SetGap(core::OfficeLength value);
  core::OfficeLength SeparatorWidth() const noexcept { return separatorWidth_; }
  void SetSeparatorWidth(core::OfficeLength value);
  // Space left below the flow after its last block.
  core::OfficeLength FinalColumnSpacingAfter() const noexcept { return finalColumnSpacingAfter_; }
  void SetFinalColumnSpacingAfter(core::OfficeLength value);

  std::shared_ptr<PdfMultiColumnOptions> Clone() const;

 private:
  std::int32_t columnCount_ = kMinimumColumns;
  std::vector<PdfFlowColumnPtr> definitions_;
  core::OfficeLength gap_{18 * core::OfficeLength::kEmuPerPoint};
  core::OfficeLength separatorWidth_;
  core::OfficeLength finalColumnSpacingAfter_;
};

using PdfMultiColumnOptionsPtr = std::shared_ptr<PdfMultiColumnOptions>;

}  // namespace marlune::pdf
