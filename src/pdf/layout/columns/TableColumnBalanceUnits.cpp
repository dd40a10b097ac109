/*
 * Turns a table into the units that column balancing places: whole row groups, or fragments around
 * a row that may be cut by lines. A live table is first prepared at the column width, then a
 * single walk goes over its rows, finds where each group ends and decides whether it becomes a
 * plain unit or a fragment. Each unit carries the height it takes in the current column and the
 * extra or alternative height it needs at the top of a new one. Fragments keep the prepared
 * geometry alive and measure their segments from it later.
 */
#include "pdf/layout/columns/TableColumnBalanceUnits.h"

#include <algorithm>

#include "pdf/layout/columns/ColumnFlowScope.h"
#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/flow/TableCaption.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/layout/tables/flow/TableGeometryMemo.h"
#include "pdf/layout/tables/rows/PreparedTableRowSegments.h"
#include "pdf/layout/tables/rows/TableHeldRowGroups.h"
#include "pdf/layout/tables/rows/TableRowMetrics.h"
#include "pdf/layout/tables/rows/TableSpanFlow.h"

namespace marlune::pdf {

namespace {

constexpr double kBalanceRowTolerance = 0.001;

bool StaysOutOfBalancedFlow(const PdfTableStyle& style) {
  return style.Position != nullptr || !style.InlineFlow;
}

// The walk over the rows of one prepared table, group by group.
class TableBalanceWalk {
 public:
  TableBalanceWalk(const std::shared_ptr<const PreparedTableGeometry>& geometry, double continuation,
                   bool divideRows, std::int32_t startRow, std::int32_t startLine, double top)
      : geometry_(geometry),
        style_(*geometry->Style),
        heights_(geometry->Rows.Heights),
        rowCount_(geometry->Rows.RowCount()),
        headerRows_(style_.HeaderRowCount()),
        footerRows_(style_.FooterRowCount()),
        spacing_(GetTableCellSpacing(style_)),
        continuation_(continuation),
        divideRows_(divideRows && !style_.KeepTogether),
        startRow_(startRow),
        startLine_(startLine),
        top_(top),
        held_(FindTableHeldRowGroups(*geometry->Table,
                                     TableSpanFlow(*geometry->Table, style_, geometry->ColumnCount(),
                                                   headerRows_, rowCount_ - footerRows_),
                                     geometry->ColumnCount())) {
    continuationSpacing_ = style_.PageContinuationSpacingBefore().ToPoints();
    // The repeated header counts only when some row follows the header rows; a table of header
    // rows alone repeats nothing.
    header_ = headerRows_ < rowCount_
                  ? GetTableRowsHeight(heights_, 0, spacing_, GetTableRepeatHeaderRowCount(style_))
                  : 0;
  }

  // Walks from the start row to the end of the table; each group starts on the row after the last
  // one, so no row is counted twice or skipped.
  std::optional<ColumnBalanceUnits> Run() {
    ColumnBalanceUnits units;
    bool first = true;
    for (std::int32_t t = startRow_; t < rowCount_; first = false) {
      std::int32_t end = GroupEnd(t);
      const double height = Rows(t, end);
      // What stands above the group when it opens a new column. With a continuation spacing of 6
      // and a repeated header of 20 this is 26 for a body row, but 0 for a group that starts among
      // the header rows or at the untouched start of the table.
      const double offset = (t >= 1 || startLine_ >= 1) && t >= headerRows_ ? continuationSpacing_ + header_ : 0;
      // Only the first group has a lead: the space and caption above a table begun from its start,
      // or the continuation offset of a resumed one.
      const double lead = !first ? 0 : startRow_ == 0 && startLine_ == 0 ? top_ : offset;
      const std::optional<std::int32_t> divisible = DivisibleRow(t, end, height);
      if (!divisible) {
        // A table resumed inside a row goes on with that row's rest.
        if (first && startLine_ >= 1) return std::nullopt;
        ColumnBalanceUnit unit;
        unit.Height = lead + height + Trail(end);
        unit.ColumnStartOffset = offset;
        units.push_back(unit);
      } else {
        const std::int32_t d = *divisible;
        // The group is cut short after its first divisible row. If rows 0 to 4 hold divisible rows
        // 1 and 3 and are too tall, this fragment covers rows 0 and 1 and the next group starts at
        // row 2.
        if (CutsAtDivisibleRow(t, end, height)) end = d;
        units.push_back(ColumnBalanceUnit::FromRowFragment(
            std::make_shared<const ColumnBalanceRowFragment>(Fragment(t, d, end, first, lead, offset))));
      }
      t = end + 1;
    }
    if (!style_.KeepTogether || units.empty()) return units;
    // Row division is off for a table kept together, so these are plain group heights, with the
    // lead and the spacing after the table already in them.
    double total = 0;
    for (const ColumnBalanceUnit& unit : units) total += unit.Height;
    ColumnBalanceUnit whole;
    whole.Height = total;
    return ColumnBalanceUnits{whole};
  }

 private:
  // Rows first..last with the spacing after each but the table's last.
  double Rows(std::int32_t first, std::int32_t last) const {
    // An empty range is normal here: a fragment asks for the rows before or after its row even
    // when that row is the first or last of the group.
    return last < first ? 0 : GetTableRowsHeight(heights_, first, spacing_, last - first + 1);
  }

  double Trail(std::int32_t end) const {
    return end == rowCount_ - 1 ? style_.SpacingAfter().ToPoints() : 0;
  }

  // The header stays with its first body rows, the last body rows with the
  // footer, and no group cuts rows a merged cell holds together.
  std::int32_t GroupEnd(std::int32_t t) const {
    // With 10 rows, 1 header, 1 footer and minimums of 2 body rows on the first and last page, the
    // first group is rows 0 to 2 and a group starting at row 7 runs to row 9.
    std::int32_t end = t;
    if (t == 0) {
      end = headerRows_ + std::max(1, style_.MinimumBodyRowsOnFirstPage()) - 1;
      // Keeps the first group short of the footer when the table has fewer body rows than the
      // minimum.
      end = std::max(0, std::min(end, rowCount_ - footerRows_ - 1));
    }
    if (t >= std::max(rowCount_ - footerRows_ - style_.MinimumBodyRowsOnLastPage(), headerRows_))
      end = rowCount_ - 1;
    // The bound grows during the loop on purpose, so rows pulled in can pull in more. End is
    // exclusive: with End[3] at 5 and End[4] at 7, a group from row 3 reaches row 6.
    for (std::int32_t i = t; i <= end; ++i) end = std::max(end, held_.End[i] - 1);
    return std::min(end, rowCount_ - 1);
  }

  bool MayDivide(std::int32_t row) const {
    // A row with one line has nowhere to be cut, and a held row must stay with its neighbours.
    return geometry_->Rows.LineCounts[row] > 1 && GetTableRowAllowBreakAcrossPages(style_, row) &&
           !held_.Holds(row);
  }

  // The first row of the group that may divide by lines, when the walk
  // divides rows.
  std::optional<std::int32_t> DivisibleRow(std::int32_t t, std::int32_t end, double height) const {
    if (!divideRows_) return std::nullopt;
    std::optional<std::int32_t> first;
    std::int32_t count = 0;
    for (std::int32_t row = t; row <= end; ++row) {
      if (!MayDivide(row)) continue;
      if (!first) first = row;
      ++count;
    }
    // A fragment can divide one row only, so a group with several candidates either is cut at the
    // first or stays a plain unit.
    if (count >= 2 && !CutsAtDivisibleRow(t, end, height)) return std::nullopt;
    return first;
  }

  // A group with several divisible rows stays whole when it fits a
  // continuation frame or holds rows a merged cell keeps together.
  bool CutsAtDivisibleRow(std::int32_t t, std::int32_t end, double height) const {
    std::int32_t count = 0;
    for (std::int32_t row = t; row <= end; ++row) {
      // One held row anywhere in the group rules out the cut, however tall the group is.
      if (held_.Holds(row)) return false;
      if (MayDivide(row)) ++count;
    }
    return count >= 2 && height > continuation_ + kBalanceRowTolerance;
  }

  // Builds the fragment for row d; the group's rows before it go into the leading heights and
  // those after it into the trailing height.
  ColumnBalanceRowFragment Fragment(std::int32_t t, std::int32_t d, std::int32_t end, bool first, double lead,
                                    double offset) const {
    ColumnBalanceRowFragment fragment;
    fragment.Geometry = geometry_;
    fragment.ContinuationFrameHeight = continuation_;
    fragment.Row = d;
    fragment.StartLine = d == startRow_ ? startLine_ : 0;
    // A header row that continues has no repeated header above it, only the continuation spacing.
    fragment.ContinuationLeadingHeight = continuationSpacing_ + (d < headerRows_ ? 0 : header_);
    // A table resumed inside a row starts as a continuation does.
    const double before = first && startLine_ >= 1 ? fragment.ContinuationLeadingHeight : lead;
    fragment.LeadingHeight = before + Rows(t, d - 1);
    // With 30 of rows before d, a continuation spacing of 6 and a header of 20, a later body group
    // leads with 30 in the current column and 56 in a new one, while its next segments lead with
    // 26.
    fragment.ColumnStartLeadingHeight = Rows(t, d - 1) + (first ? before : offset);
    // Rows counts the spacing after the rows that follow, so the one directly after row d is added
    // apart. With a spacing of 2, a last row of 10 and 8 after the table, the trailing height is
    // 20.
    fragment.TrailingHeight = Rows(d + 1, end) + Trail(end) + (d != rowCount_ - 1 ? spacing_ : 0);
    return fragment;
  }

  std::shared_ptr<const PreparedTableGeometry> geometry_;
  // The references point into the geometry, which the shared pointer above keeps alive for the
  // whole walk.
  const PdfTableStyle& style_;
  const std::vector<double>& heights_;
  std::int32_t rowCount_;
  std::int32_t headerRows_;
  std::int32_t footerRows_;
  double spacing_;
  double continuation_;
  bool divideRows_;
  std::int32_t startRow_;
  std::int32_t startLine_;
  double top_;
  // Must stay declared after the style and row counts: members are initialized in declaration
  // order and this one is built from them.
  TableHeldRowGroups held_;
  double continuationSpacing_ = 0;
  double header_ = 0;
};

}  // namespace

std::int32_t ColumnBalanceRowFragment::LineCount() const {
  return Geometry->Rows.LineCounts[Row];
}

double ColumnBalanceRowFragment::Measure(std::int32_t startLine, std::int32_t lineCount) const {
  return MeasurePreparedTableRowSegmentHeight(Geometry->RowsView(), Row, startLine, lineCount);
}

std::int32_t ColumnBalanceRowFragment::LinesThatFit(std::int32_t startLine, double height, bool belowContent,
                                                    std::optional<std::int32_t> most) const {
  TableRowLineFit fit;
  fit.Row = Row;
  fit.StartLine = startLine;
  fit.AvailableHeight = height;
  // The allowance is the full continuation frame, not the height at hand, so the paragraph rule
  // does not change with how full the column is.
  fit.ParagraphAllowance = ContinuationFrameHeight;
  fit.ZeroWhenNoBoundary = belowContent;
  fit.FirstFragment = startLine == 0;
  fit.MaxLineCount = most;
  return GetPreparedTableRowSegmentLineCountThatFits(Geometry->RowsView(), fit);
}

double ColumnBalanceRowFragment::Height() const {
  // Counts the lines from StartLine on with the lead for the current column; the lead for a new
  // column is not part of it.
  return Measure(StartLine, LineCount() - StartLine) + LeadingHeight + TrailingHeight;
}

// The copy shares the geometry and keeps the row, its start line and the lead of later segments.
ColumnBalanceRowFragment ColumnBalanceRowFragment::WithSpacing(double leading, double columnStartLeading,
                                                               double trailing) const {
  ColumnBalanceRowFragment copy = *this;
  copy.LeadingHeight = leading;
  copy.ColumnStartLeadingHeight = columnStartLeading;
  copy.TrailingHeight = trailing;
  return copy;
}

std::optional<ColumnBalanceUnits> MeasurePreparedTableColumnBalanceUnits(
    const std::shared_ptr<const PreparedTableGeometry>& geometry, double continuationFrameHeight,
    bool divideRows, std::int32_t startRow, std::int32_t startLine, double top) {
  // Refused before the walk, which could not express the rest of a row without dividing it.
  if ((startLine >= 1 && !divideRows) || StaysOutOfBalancedFlow(*geometry->Style)) return std::nullopt;
  return TableBalanceWalk(geometry, continuationFrameHeight, divideRows, startRow, startLine, top).Run();
}

std::optional<ColumnBalanceUnits> MeasureTableColumnBalanceUnits(LayoutContext& context, const TableBlock& table,
                                                                 double width, const ColumnFlowScope& flow) {
  const PdfTableStyleView source =
      AlignNumericColumnHeaders(table, ResolveEffectiveTableStyle(context, table));
  // An empty list says the table takes no units, which differs from the nullopt of a table that
  // cannot be balanced.
  if (table.ColumnCount() == 0 || table.Rows().empty()) return ColumnBalanceUnits{};
  if (StaysOutOfBalancedFlow(*source)) return std::nullopt;
  RefuseTableOutsidePageFlow(context, table, *source);
  // Moved into shared ownership because fragments hold on to it after this function returns.
  auto geometry = std::make_shared<PreparedTableGeometry>(
      PrepareTableGeometryForPass(context, table, source, width).Geometry);
  // From here on the style is the one the geometry was prepared with, not the source style.
  const PdfTableStyle& style = *geometry->Style;
  const double fontSize = GetTableBodyFontSize(style, context.currentOptions->DefaultFontSize().ToPoints());
  // The caption is wrapped at the table's own width, which is known only after preparation.
  const double top = ResolveTopLevelSpacingBefore(context, style.SpacingBefore().ToPoints()) +
                     WrapTableCaption(context, style, fontSize, geometry->TableWidth).Block(style);
  return MeasurePreparedTableColumnBalanceUnits(geometry, GetMeasuredContinuationFrameHeight(context),
                                                flow.Options->BalanceTableRows, 0, 0, top);
}

}  // namespace marlune::pdf
