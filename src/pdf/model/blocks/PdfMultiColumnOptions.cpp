/*
 * Checks and stores how a flow is divided into columns. The column count and the definitions are
 * tied: a non-empty list sets the count to its size, and the count cannot leave that size until
 * the list is replaced or emptied. Clone rebuilds the options through the same setters and shares
 * the column objects, which are held as pointers to const.
 */
#include "pdf/model/blocks/PdfMultiColumnOptions.h"

#include "core/Errors.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

namespace {

constexpr const char* kColumnCountMessage = "PDF multi-column layouts require between 2 and 12 columns.";

// Compares in size_t, so an oversized list is refused before its size is narrowed to int32.
bool IsAllowedCount(std::size_t count) {
  return count >= static_cast<std::size_t>(PdfMultiColumnOptions::kMinimumColumns) &&
         count <= static_cast<std::size_t>(PdfMultiColumnOptions::kMaximumColumns);
}

core::OfficeLength NonNegative(core::OfficeLength value, const char* message) {
  if (value.Emu() < 0) throw core::ArgumentOutOfRangeError("value", message);
  return value;
}

}  // namespace

PdfFlowColumn::PdfFlowColumn(PdfColumnWidth width, std::optional<core::OfficeLength> gapAfter)
    : width_(width), gapAfter_(gapAfter) {
  width_.Validate("width");
  if (width_.Unit() == PdfColumnWidthUnit::Auto)
    throw core::ArgumentError("Sequential columns require fixed, percentage or relative widths.", "width");
  if (gapAfter_ && gapAfter_->Emu() < 0)
    throw core::ArgumentOutOfRangeError("gapAfter", "Column gutters must be finite and non-negative.");
}

void PdfMultiColumnOptions::SetColumnCount(std::int32_t value) {
  if (value < kMinimumColumns || value > kMaximumColumns)
    throw core::ArgumentOutOfRangeError("value", kColumnCountMessage);
  // With three definitions stored, 3 is accepted and 4 throws; without definitions the range check
  // alone decides.
  if (!definitions_.empty() && static_cast<std::size_t>(value) != definitions_.size())
    throw core::InvalidOperationError("Replace or clear ColumnDefinitions before changing the column count.");
  columnCount_ = value;
}

void PdfMultiColumnOptions::SetColumnDefinitions(const std::vector<PdfFlowColumnPtr>* value) {
  if (value == nullptr) PdfArgument::ThrowNull("value");
  if (!value->empty() && !IsAllowedCount(value->size()))
    throw core::ArgumentOutOfRangeError("value", kColumnCountMessage);
  // The whole list is scanned before the assignment, so a null entry near its end leaves the old
  // definitions and count in place.
  for (const PdfFlowColumnPtr& column : *value)
    if (!column) throw core::ArgumentError("Column definitions cannot contain null entries.", "value");
  definitions_ = *value;
  // An empty list clears the definitions but keeps the count: after three definitions it stays 3.
  if (!definitions_.empty()) columnCount_ = static_cast<std::int32_t>(definitions_.size());
}

void PdfMultiColumnOptions::SetGap(core::OfficeLength value) {
  gap_ = NonNegative(value, "PDF multi-column gap must be non-negative and finite.");
}

void PdfMultiColumnOptions::SetSeparatorWidth(core::OfficeLength value) {
  separatorWidth_ = NonNegative(value, "PDF multi-column separator width must be non-negative and finite.");
}

void PdfMultiColumnOptions::SetFinalColumnSpacingAfter(core::OfficeLength value) {
  finalColumnSpacingAfter_ = NonNegative(value, "Final column spacing must be non-negative and finite.");
}

std::shared_ptr<PdfMultiColumnOptions> PdfMultiColumnOptions::Clone() const {
  auto copy = std::make_shared<PdfMultiColumnOptions>();
  // Copied separately because an empty definition list would not carry the count over.
  copy->SetColumnCount(columnCount_);
  copy->SetColumnDefinitions(&definitions_);
  copy->SetGap(gap_);
  copy->SetSeparatorWidth(separatorWidth_);
  copy->SetFinalColumnSpacingAfter(finalColumnSpacingAfter_);
  // Public fields have no setter and are copied one by one, so a new field needs its own line
  // here.
  copy->BalanceLastPage = BalanceLastPage;
  copy->BalanceParagraphLines = BalanceParagraphLines;
  copy->BalanceKeepTogetherLines = BalanceKeepTogetherLines;
  copy->BalanceKeepWithNext = BalanceKeepWithNext;
  copy->BalanceTableRows = BalanceTableRows;
  copy->SeparatorColor = SeparatorColor;
  return copy;
}

}  // namespace marlune::pdf
