/*
 * Turns a table with a border frame into a panel holding a frameless copy of that table. The
 * frame's fill, paddings, indents, spacing and keeps move to the panel or the container's own
 * fields, and are cleared from the copied style so that they do not apply twice. Paddings are
 * first derived from the frame's padding and border thicknesses, then partly replaced by measured
 * row outsets when the frame asks for them.
 */
#include <memory>

#include "core/Errors.h"
#include "pdf/layout/tables/TableBorderPreparation.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

namespace {

// The ink across one side of the frame's border (0 for a side it hides or
// does not paint).
double SideThickness(const PdfCellBorderPtr& border, PdfCellBorderEdge edge) {
  if (!border) return 0;
  const PdfCellBorderSide* side = border->ShownSide(edge);
  return side != nullptr ? side->PaintThickness() : 0;
}

// Without an explicit repeat count the header row count decides. A table of header rows alone
// gives false: with 2 header rows, 2 rows in all are not enough but 3 are.
bool RepeatsHeaderRows(const PdfTableStyle& style, std::size_t rowCount) {
  const std::int32_t repeated = style.RepeatHeaderRowCount().value_or(style.HeaderRowCount());
  return repeated > 0 && rowCount > static_cast<std::size_t>(style.HeaderRowCount());
}

core::OfficeLength Points(double value) {
  return core::OfficeLength::FromPoints(value);
}

// The table's style as the panel's content: no frame, indents, spacing or
// keeps of its own, since the panel takes them.
std::shared_ptr<PdfTableStyle> FramelessStyle(const PdfTableStyle& source) {
  // The changes go to a clone, so the source table's style keeps its frame and spacing.
  const std::shared_ptr<PdfTableStyle> style = source.Clone();
  style->BorderFrame = nullptr;
  style->SetLeftIndent({});
  style->SetHorizontalOffset({});
  style->SetSpacingBefore({});
  style->SetSpacingAfter({});
  style->KeepTogether = false;
  style->KeepWithNext = false;
  return style;
}

// The frame resolves a fractional width against the room beside its
// paddings and is as wide as the table comes out there; inside it the
// table takes the whole frame instead of the fraction a second time.
std::shared_ptr<const PdfTableStyle> FillingFrameStyle(const std::shared_ptr<PdfTableStyle>& frameless) {
  if (!frameless->PreferredWidthFraction && !frameless->MaxWidthFraction) return frameless;
  const std::shared_ptr<PdfTableStyle> style = frameless->Clone();
  if (style->PreferredWidthFraction) style->PreferredWidthFraction = 1;
  if (style->MaxWidthFraction) style->MaxWidthFraction = 1;
  // The width adjustments are cleared along with the fractions, but only in this copy; the style
  // passed in keeps them for sizing the frame.
  style->FrameWidthAdjustment = 0;
  style->ResolvedWidthAdjustment = 0;
  return style;
}

}  // namespace

ContainerBlock::ContainerBlock(const TableBlock& table) : IPdfBlock(kKind) {
  if (!table.Style() || !table.Style()->BorderFrame)
    throw core::ArgumentError("A framed-table container needs a table style with a border frame.", "table");
  const PdfTableStyle& tableStyle = *table.Style();
  const PdfTableBorderFrame& frame = *tableStyle.BorderFrame;
  const double padding = frame.Padding;
  const double top = SideThickness(frame.Border, PdfCellBorderEdge::Top);
  const double bottom = SideThickness(frame.Border, PdfCellBorderEdge::Bottom);

  leftIndent_ = tableStyle.LeftIndent().ToPoints();
  horizontalOffset_ = tableStyle.HorizontalOffset().ToPoints();
  if (frame.Border) frameBorder_ = frame.Border->Clone();
  frameInsetX_ = frame.InsetX;
  // Only half the padding counts here: a padding of 4 and a bottom border of 1 give 3, while the
  // bottom padding override below is 5.
  frameBottomInset_ = padding * 0.5 + bottom;

  auto style = std::make_shared<PdfPanelStyle>();
  style->Background = frame.BackgroundColor;
  style->SetPaddingX(Points(padding + frame.InsetX));
  style->SetPaddingY(Points(padding));
  style->SetTopPaddingOverride(padding + top);
  // With a padding of 4 and a top border of 1, a continuation starts 5 below the frame's top when
  // header rows repeat and 3 when they do not.
  style->SetContinuationTopPadding(RepeatsHeaderRows(tableStyle, table.Rows().size()) ? top + padding
                                                                                      : top + padding * 0.5);
  style->SetBottomPaddingOverride(padding + bottom);
  style->SetFragmentBottomInset(Points(padding + bottom));
  style->SetSpacingBefore(tableStyle.SpacingBefore());
  style->SetSpacingAfter(tableStyle.SpacingAfter());
  style->KeepTogether = tableStyle.KeepTogether;
  style->KeepWithNext = tableStyle.KeepWithNext;

  // Must follow the settings above, since it replaces their vertical values; the horizontal
  // padding and the fill stay.
  if (frame.UseMeasuredOutsets) {
    const std::vector<TableRowBorderOutsets> outsets =
        MeasureTableCellBorderFlowOutsets(table, table.Style());
    double lowest = 0;
    frameOutsets_.reserve(outsets.size());
    for (const TableRowBorderOutsets& row : outsets) {
      frameOutsets_.push_back(row.Top);
      // The largest bottom outset is kept because a fragment may end at any row. Bottom outsets of
      // 1, 3 and 2 give a fragment inset of 3, while the bottom padding takes the last row's 2.
      lowest = std::max(lowest, row.Bottom);
    }
    const double first = outsets.empty() ? 0 : outsets.front().Top;
    style->SetTopPaddingOverride(first);
    style->SetContinuationTopPadding(first);
    style->SetBottomPaddingOverride(outsets.empty() ? 0 : outsets.back().Bottom);
    style->SetFragmentBottomInset(Points(lowest));
    frameBottomInset_ = lowest;
  }

  const std::shared_ptr<PdfTableStyle> frameless = FramelessStyle(tableStyle);
  // Keeps the fractions as given for the frame, while the inner table gets them as 1. With a
  // fraction of 0.5 the frame takes half the room; applying it again inside would leave the table
  // a quarter.
  frameWidthStyle_ = frameless;
  auto inner = std::make_shared<TableBlock>(&table.Rows(), FillingFrameStyle(frameless), table.Align());
  // The block list and the table field share one object, so the pointer is copied into the list
  // before it is moved.
  blocks_ = {inner};
  table_ = std::move(inner);
  style_ = std::move(style);
}

}  // namespace marlune::pdf
