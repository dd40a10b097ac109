/*
 * Resolves how wide a table is, how wide its columns are and where its left edge lies. An auto-fit
 * table is measured first, since the measurement feeds the table width, the column minimums and
 * the weights. The table width less the cell spacing is then divided: fixed columns are settled
 * first, flexible columns take the rest. Settings that cannot be honoured end in an exception
 * instead of a partial result.
 */
#include "pdf/layout/tables/columns/TableColumnLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Errors.h"
#include "pdf/layout/tables/TableLengths.h"
#include "pdf/layout/tables/TableValidation.h"
#include "pdf/layout/tables/autofit/AutoFitTableMeasurement.h"
#include "pdf/layout/tables/autofit/ImportedColumnWidths.h"
#include "pdf/layout/tables/cells/TableCellGeometry.h"
#include "pdf/layout/tables/columns/TableColumnDistribution.h"
#include "pdf/layout/tables/columns/TableColumnMemo.h"

namespace marlune::pdf {

namespace {

constexpr double kFitTolerance = 0.001;

[[noreturn]] void Fail(const char* message) {
  throw core::ArgumentError(message);
}

double Sum(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return sum;
}

// The widest the style lets a table be beyond its frame: MaxWidth, or
// nothing without one.
double BeyondFrame(const PdfTableStyle& style, double want) {
  return style.MaxWidth() ? std::min(style.MaxWidth()->ToPoints(), want) : want;
}

// The measured minimum each column works with: the measurement's while the
// flexible columns' minimums fit beside the fixed columns. Past that every
// column gives up the width its pictures add in proportion to it, down to
// its shrunk minimum at most, so that no column breaks a word for a picture
// that can shrink.
std::vector<double> FitPictureMinimums(const AutoFitTableMeasurements& measured,
                                       const std::vector<std::optional<double>>& fixedWidths, double usable) {
  std::vector<double> minimums = measured.MinimumWidths;
  const std::vector<double>& shrunk = measured.ShrunkPictureMinimumWidths;
  // The two lists are read in parallel, so without a shrunk entry for each column the measured
  // minimums stand.
  if (shrunk.size() != minimums.size()) return minimums;
  const auto flexible = [&](std::size_t i) { return i >= fixedWidths.size() || !fixedWidths[i]; };
  // The usable width already excludes the cell spacing, so only fixed columns are taken off.
  double room = usable;
  double minimumSum = 0;
  double shrunkSum = 0;
  for (std::size_t i = 0; i < minimums.size(); ++i) {
    if (!flexible(i)) {
      room -= *fixedWidths[i];
      continue;
    }
    minimumSum += minimums[i];
    shrunkSum += shrunk[i];
  }
  // The second test also keeps the divisor below positive.
  if (minimumSum <= room + kFitTolerance || minimumSum <= shrunkSum) return minimums;
  // The share of the picture width that can stay. Minimums of 100 and 100, shrunk minimums of 60
  // and 80 and a room of 170 give 30 / 60 = 0.5, so the columns get 80 and 90. Clamping at 0 stops
  // at the shrunk minimums even when those do not fit either.
  const double kept = std::clamp((room - shrunkSum) / (minimumSum - shrunkSum), 0.0, 1.0);
  for (std::size_t i = 0; i < minimums.size(); ++i) {
    if (flexible(i)) minimums[i] = shrunk[i] + kept * (minimums[i] - shrunk[i]);
  }
  return minimums;
}

}  // namespace

double ResolveTableFrameWidth(const PdfTableStyle& style, double frameWidth) {
  // Lengths are whole EMU, so the indent is always finite.
  const double width = frameWidth - style.LeftIndent().ToPoints();
  if (!std::isfinite(width) || width <= kFitTolerance)
    Fail("Table left indent must leave a positive table width.");
  return width;
}

double ResolveTableAvailableWidth(const PdfTableStyle& style, double frameWidth) {
  if (!style.MaxWidth()) return frameWidth;
  const double maxWidth = style.MaxWidth()->ToPoints();
  if (maxWidth <= 0) Fail("Table max width must be a positive finite value.");
  // An auto-fit table stays limited by the frame here even when it may pass it.
  if (style.AllowWidthBeyondFrame && !style.AutoFitLayout) return maxWidth;
  return std::min(frameWidth, maxWidth);
}

double ResolveTableLayoutWidth(const PdfTableStyle& style, const AutoFitTableMeasurements* measured,
                               double spacing, std::int32_t columnCount, double frameWidth) {
  const double available = ResolveTableAvailableWidth(style, frameWidth);
  // An imported percentage width, when it resolves, takes precedence over the preferred width and
  // the content.
  if (const auto framed =
          TryResolveImportedPercentageFrameWidth(style, measured, available, spacing, columnCount)) {
    return style.AllowWidthBeyondFrame ? BeyondFrame(style, *framed) : std::min(available, *framed);
  }
  double target = 0;
  if (style.PreferredWidth()) {
    const double preferred = style.PreferredWidth()->ToPoints();
    target = style.AllowWidthBeyondFrame ? preferred : std::min(available, preferred);
  } else if (!style.SizeToContent) {
    // Without a preferred width or sizing to content, the measurement has no influence on the
    // table width.
    return available;
  }
  double content = 0;
  const bool sizesToContent = style.SizeToContent && !style.PreferredWidth();
  // With compressed minimums the preferred content widths count only for a table sized by its
  // content; otherwise just the minimums below can widen it.
  if (measured && (!style.CompressColumnMinimums || sizesToContent) && !measured->PreferredWidths.empty()) {
    for (std::size_t i = 0; i < measured->PreferredWidths.size(); ++i) {
      const double minimum = i < measured->MinimumWidths.size() ? measured->MinimumWidths[i] : 0;
      content += std::max(measured->PreferredWidths[i], minimum);
    }
  }
  if (measured && !measured->MinimumWidths.empty()) content = std::max(content, Sum(measured->MinimumWidths));
  // The preferred width is a floor that content can push up: a target of 300 with 320 of content
  // in three columns and a spacing of 5 gives 330, before the limit below.
  const double want = std::max(target, content + std::max(0, columnCount - 1) * spacing);
  return style.AllowWidthBeyondFrame ? BeyondFrame(style, want) : std::min(available, want);
}

TableColumnLayout ResolveTableColumnLayout(const TableColumnLayoutRequest& request,
                                           PdfTableStyleView& style) {
  // Refers to the style as it was passed in. The validation at the end may replace style, so s
  // must not be read after that call.
  const PdfTableStyle& s = *style;
  const int n = std::max(0, request.ColumnCount);
  // Holds the measurement when no memo does. The pointer refers either to this or into the memo,
  // so the memo must not measure anything else while it is in use.
  std::optional<AutoFitTableMeasurements> own;
  const AutoFitTableMeasurements* measures = nullptr;
  if (s.AutoFitLayout) {
    AutoFitTableRequest measure;
    measure.Table = request.Table;
    measure.Options = request.Options;
    measure.Style = &s;
    measure.ColumnCount = n;
    measure.BodyFontSize = request.BodyFontSize;
    measure.HeaderRowCount = request.HeaderRowCount;
    measure.FooterStartRow = request.FooterStartRow;
    measure.Cancellation = request.Cancellation;
    measures = request.Memo && request.MemoSource
                   ? &request.Memo->Measure(measure, request.MemoSource, request.MemoOptions)
                   : &own.emplace(MeasureAutoFitTableColumns(measure));
  }
  const double spacing = GetTableCellSpacing(s);
  double layoutWidth = ResolveTableLayoutWidth(s, measures, spacing, n, request.FrameWidth);
  const double spacingTotal = std::max(0, n - 1) * spacing;
  const double usable = layoutWidth - spacingTotal;
  if (!std::isfinite(usable) || usable <= kFitTolerance)
    Fail("Table cell spacing must leave a positive table width.");
  // When the preferred widths all fit, they serve directly as weights, so the surplus is spread in
  // proportion to them.
  const bool contentFits =
      s.CompressColumnMinimums && measures && Sum(measures->PreferredWidths) <= usable + kFitTolerance;

  const auto configuredMin = ToOptionalPoints(s.ColumnMinWidths());
  const auto configuredMax = ToOptionalPoints(s.ColumnMaxWidths());
  const auto fixedWidths = ToOptionalPoints(s.ColumnWidths());
  const std::vector<double> measuredMin =
      measures ? FitPictureMinimums(*measures, fixedWidths, usable) : std::vector<double>();
  TableColumnWork work(n);
  double fixedTotal = 0;
  double weightSum = 0;
  for (int i = 0; i < n; ++i) {
    std::optional<double> min = GetOptionalColumnWidth(
        configuredMin, i, "Table minimum column widths must be positive finite values.");
    // A measured minimum fills in for a missing one. Where one is configured, it can only raise
    // it, and only with compressed minimums: 40 configured and 60 measured give 60 with them and
    // 40 without.
    if (i < static_cast<int>(measuredMin.size()) && !(min && !s.CompressColumnMinimums)) {
      min = std::max(min.value_or(0), measuredMin[i]);
    }
    const std::optional<double> max = GetOptionalColumnWidth(
        configuredMax, i, "Table maximum column widths must be positive finite values.");
    // The minimum may be the measured one by now, so content that needs more than the configured
    // maximum is rejected as well.
    if (min && max && *min > *max + kFitTolerance) {
      Fail("Table minimum column widths cannot be greater than maximum column widths.");
    }
    work.Min[i] = min;
    work.Max[i] = max;
    if (const auto fixed = GetOptionalColumnWidth(
            fixedWidths, i, "Table fixed column widths must be positive finite values.")) {
      if (min && *fixed < *min - kFitTolerance)
        Fail("Table fixed column widths cannot be smaller than configured minimum widths.");
      if (max && *fixed > *max + kFitTolerance)
        Fail("Table fixed column widths cannot be greater than configured maximum widths.");
      work.Widths[i] = *fixed;
      work.Fixed[i] = true;
      fixedTotal += *fixed;
      // Fixed columns add nothing to weightSum, which later tells whether flexible columns have a
      // claim on the width.
      continue;
    }
    double weight = 1.0;
    if (i < static_cast<int>(s.ColumnWidthWeights().size())) {
      weight = s.ColumnWidthWeights()[i];
      if (!std::isfinite(weight) || weight <= 0)
        Fail("Table column width weights must be positive finite values.");
    } else {
      // Without a configured weight the preferred width is the weight, or 1 if nothing was
      // measured. When space is short, the weight is derived from the gap between preferred and
      // minimum width and from the kind of text.
      if (measures && i < static_cast<int>(measures->PreferredWidths.size()))
        weight = measures->PreferredWidths[i];
      if (measures && min && !contentFits) {
        const AutoFitColumnProfile profile = i < static_cast<int>(measures->ColumnProfiles.size())
                                                 ? measures->ColumnProfiles[i]
                                                 : AutoFitColumnProfile{};
        weight = ResolveAutoFitFlexibleWeight(weight, *min, profile);
      }
    }
    work.Weights[i] = weight;
    weightSum += weight;
  }
  // Shrinking comes first because it can throw and because its total decides what is left. Fixed
  // columns are widened only when no flexible column has weight to take the surplus.
  fixedTotal = FitFixedTableColumnsToAvailableWidth(work, fixedTotal, usable, s.ShrinkColumnsProportionally);
  if (s.FillResolvedWidth && weightSum <= 0)
    fixedTotal = ExpandFixedTableColumnsToAvailableWidth(work, fixedTotal, usable);
  const double remaining = weightSum <= 0 ? 0 : std::max(0.0, usable - fixedTotal);
  const ImportedColumnInputs inputs{measures ? &measures->PreferredWidths : nullptr,
                                    measures ? &measures->PaddingWidths : nullptr};
  // The first step that succeeds ends the chain, so the weighted distribution runs only when both
  // imported rules decline. The percentage rule works on the whole usable width, the preferred
  // rule on what the fixed columns leave.
  if (!TryDistributeImportedPercentageColumns(s, work, inputs, usable) &&
      !TryDistributeImportedPreferredColumns(s, work, inputs, remaining)) {
    DistributeFlexibleColumns(work.Widths, work.Weights, work.Fixed, work.Min, work.Max, remaining);
  }
  // Maximums can leave width unassigned; the table then closes up around its columns. The minimum
  // with layoutWidth means this never widens it.
  if (!s.FillResolvedWidth) layoutWidth = std::min(layoutWidth, Sum(work.Widths) + spacingTotal);
  ValidateTableCellTextWidths(*request.Table, style, spacing, work.Widths, n);
  return {layoutWidth, std::move(work.Widths)};
}

double ResolveTableX(PdfAlign alignment, const PdfTableStyle& style, double frameLeft, double frameWidth,
                     double tableWidth) {
  const double x = frameLeft + style.LeftIndent().ToPoints() + style.HorizontalOffset().ToPoints();
  // A frame from 50 with a width of 500, an indent of 20 and a table of 300 leaves a slack of 180:
  // without an offset, x is 70 on the left, 160 centred and 250 on the right. The call throws for
  // a used-up frame whatever the alignment.
  double slack = ResolveTableFrameWidth(style, frameWidth) - tableWidth;
  // Without this, a table wider than its frame would move left of the indent when centred or
  // right-aligned.
  if (!style.AllowWidthBeyondFrame) slack = std::max(0.0, slack);
  if (alignment == PdfAlign::Center) return x + slack / 2;
  if (alignment == PdfAlign::Right) return x + slack;
  return x;
}

}  // namespace marlune::pdf
