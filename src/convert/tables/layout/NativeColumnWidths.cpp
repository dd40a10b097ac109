/*
 * Turns a table's grid and cell widths into the column minimums, preferences, weights and maximum
 * width of its PDF style. The functions pass their results to each other through that style, so
 * their order matters: minimums stored by one are read, kept or raised by the next. Widths are
 * handled as points in doubles and converted only when read from or stored in the style. Fixed and
 * auto-fit tables take separate branches, and many steps apply to just one of the two.
 */
#include "convert/tables/layout/NativeColumnWidths.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "convert/tables/cells/NativeTableCellInsets.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableLayoutOptions.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace {

// Floor that keeps a column or preferred width above zero when the grid gives 0.
constexpr double kMinimumColumnWidth = 0.001;

std::size_t GridCount(const NativeTableLayout& layout) {
  return layout.ColumnWidths.size();
}

// The index isn't checked; callers stay below GridCount.
double Grid(const NativeTableLayout& layout, std::size_t column) {
  return static_cast<double>(layout.ColumnWidths[column]);
}

double Spacing(const pdf::PdfTableStyle& style) {
  return style.CellSpacing().ToPoints();
}

// A style can have a frame without a border. Such a table still takes the frame's spacing into
// account, but no border allowance, which is why other places test BorderFrame alone.
bool HasFrameBorder(const pdf::PdfTableStyle& style) {
  return style.BorderFrame && style.BorderFrame->Border;
}

// Four columns with spacing 2 have three gaps, 6 points. The test for 0 keeps the unsigned
// subtraction from wrapping.
double Gaps(double spacing, std::size_t count) {
  return spacing * static_cast<double>(count > 0 ? count - 1 : 0);
}

// The cells that start a grid area: no continuation of either kind.
template <typename Visit>
void ForEachOriginCell(const NativeTableLayout& layout, Visit visit) {
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      if (!cell.ContinuesHorizontalMerge && !cell.ContinuesVerticalMerge) visit(cell);
    }
  }
}

bool HasAbsoluteOrGridWidth(const word::WordTableCell& cell) {
  return word::WordTableWidthNative::AbsoluteCellPoints(cell) ||
         word::WordTableWidthNative::PreservesCellGrid(cell);
}

NativeColumnMinimums CurrentMinimums(const pdf::PdfTableStyle& style, std::size_t count) {
  NativeColumnMinimums minimums;
  for (const auto& width : style.ColumnMinWidths())
    minimums.push_back(width ? std::optional(width->ToPoints()) : std::nullopt);
  // The list is only lengthened, with empty entries, so callers can index it up to count; a longer
  // list stays as it is.
  if (minimums.size() < count) minimums.resize(count);
  return minimums;
}

void StoreMinimums(pdf::PdfTableStyle& style, const NativeColumnMinimums& minimums) {
  std::vector<std::optional<core::OfficeLength>> lengths;
  lengths.reserve(minimums.size());
  // Columns without a minimum stay empty instead of becoming 0, so later steps can tell them
  // apart.
  for (const auto& width : minimums)
    lengths.push_back(width ? std::optional(core::OfficeLength::FromPoints(*width)) : std::nullopt);
  style.SetColumnMinWidths(std::move(lengths));
}

double SumMinimums(const NativeColumnMinimums& minimums) {
  double sum = 0;
  for (const auto& width : minimums) sum += width.value_or(0.0);
  return sum;
}

double BorderAllowance(const pdf::PdfTableStyle& style, std::int32_t row, std::int32_t column) {
  if (!HasFrameBorder(style)) return 0;
  // The insets are half thicknesses, so doubling gives the full borders: 1 point on each side
  // gives insets of 0.5 and 0.5 and an allowance of 2.
  return 2 * (GetNativeTableCellBorderInset(style, row, column, false) +
              GetNativeTableCellBorderInset(style, row, column, true));
}

}  // namespace

// Raises the minimums of the spanned columns until they add up to the required width. The width is
// shared by weight, except that a column whose minimum is above its share keeps that minimum and
// the others divide the rest.
void ApplyNativeSpanMinimum(const NativeTableLayout& layout, NativeColumnMinimums& minimums, double required,
                            std::int32_t span, std::int32_t start) {
  if (start < 0) return;
  const std::size_t first = static_cast<std::size_t>(start);
  // The span is cut at the end of the list, and a zero or negative span covers nothing.
  const std::size_t end = std::min(first + static_cast<std::size_t>(std::max(span, 0)), minimums.size());
  if (first >= end) return;
  double current = 0;
  double total = 0;
  for (std::size_t c = first; c < end; ++c) {
    current += minimums[c].value_or(0.0);
    // Adds up the columns at the wider of grid width and minimum, to tell whether the span must
    // outgrow them.
    total += std::max(c < GridCount(layout) ? Grid(layout, c) : 0.0, minimums[c].value_or(0.0));
  }
  // Minimums that already suffice are left alone; they are never scaled down to the required
  // width.
  if (current >= required) return;
  std::vector<double> weights;
  for (std::size_t c = first; c < end; ++c) {
    const double grid = c < GridCount(layout) ? Grid(layout, c) : 0.0;
    double weight = grid > 0 ? grid : 1.0;
    // When the span must outgrow its columns, those with a minimum take a larger share: grid 10
    // with minimum 20 weighs 20 + 20 = 40, while grid 30 without a minimum stays at 30.
    if (required > total) weight = std::max(weight, minimums[c].value_or(0.0)) + minimums[c].value_or(0.0);
    weights.push_back(weight);
  }
  std::vector<bool> fixed(weights.size(), false);
  double rest = required;
  std::optional<double> ratio;
  // Example: grid 30 and 10, the second with minimum 20, required 40. The first ratio is 1 and the
  // second column's share of 10 is below its minimum, so it is fixed at 20. The next pass shares
  // the remaining 20 over weight 30, and both columns end at 20. Each repeat follows a newly fixed
  // column, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      if (!fixed[i]) sum += weights[i];
    }
    // Without a pass that gives a ratio the minimums stay as they are.
    if (sum <= 0) break;
    ratio = rest / sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      const double minimum = minimums[first + i].value_or(0.0);
      if (!fixed[i] && minimum > *ratio * weights[i]) {
        fixed[i] = true;
        rest -= minimum;
        changed = true;
      }
    }
  }
  if (!ratio) return;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // No minimum drops here: a column that isn't fixed had a minimum no larger than its share.
    if (!fixed[i]) minimums[first + i] = *ratio * weights[i];
  }
}

// Gives columns at least the room that their cells' margins and borders take. Cells in one column
// are handled first and spanning cells afterwards, so that a span only has to add what its columns
// still lack.
void ApplyNativeFixedTableMinimumWidths(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                        bool enforce) {
  if (style.AutoFitLayout && !enforce) return;
  const std::size_t count = GridCount(layout);
  NativeColumnMinimums minimums = CurrentMinimums(style, count);
  struct Spanned {
    double Width;
    std::int32_t Column;
    std::int32_t Span;
  };
  std::vector<Spanned> spanned;
  const double spacing = Spacing(style);
  // A span also covers the gaps between its columns, so these come off. With margins of 5.4 on
  // both sides, no border and spacing 2, a span of 3 needs 11.8 - 4 = 7.8 points.
  ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
    // One point of slack beside the margins.
    const double m = GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, false) + 1 +
                     GetNativeTableCellHorizontalMargin(style, cell.Row, cell.Column, true) +
                     BorderAllowance(style, cell.Row, cell.Column) -
                     spacing * std::max(cell.ColumnSpan - 1, 0);
    // Wide spacing inside a span can cover the whole need, and then the cell asks for nothing.
    if (m <= 0) return;
    if (cell.ColumnSpan == 1) {
      if (cell.Column >= 0 && static_cast<std::size_t>(cell.Column) < minimums.size()) {
        auto& minimum = minimums[static_cast<std::size_t>(cell.Column)];
        minimum = std::max(minimum.value_or(0.0), m);
      }
    } else {
      spanned.push_back({m, cell.Column, cell.ColumnSpan});
    }
  });
  for (const Spanned& cell : spanned)
    ApplyNativeSpanMinimum(layout, minimums, cell.Width, cell.Span, cell.Column);
  StoreMinimums(style, minimums);
  // In a framed table the outer spacing comes off first: a maximum of 200 with spacing 2 becomes
  // 196, but is raised to 210 if the columns and gaps need that. A second call would take the
  // spacing off again.
  if (style.AllowWidthBeyondFrame && style.MaxWidth()) {
    const double cap = style.MaxWidth()->ToPoints() - (style.BorderFrame ? 2 * spacing : 0.0);
    const double needed = SumMinimums(minimums) + Gaps(spacing, count);
    style.SetMaxWidth(core::OfficeLength::FromPoints(std::max(cap, needed)));
  }
}

// Gives grid-based preferences to the columns of a fixed table that percentages alone don't
// settle. One cell with an absolute width, or one without a percentage, is enough to mark every
// column it covers.
void ApplyNativeFixedPercentageColumnPreferences(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  if (style.AutoFitLayout || style.ColumnWidthFractions.empty()) return;
  const std::size_t count = GridCount(layout);
  std::vector<bool> absolute(count, false);
  std::vector<bool> nonPercentage(count, false);
  ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
    const bool isAbsolute = word::WordTableWidthNative::AbsoluteCellPoints(*cell.Cell).has_value();
    const bool isPercentage = GetNativeTableCellPreferredWidthPercent(*cell.Cell).has_value();
    // The 64-bit counter keeps column plus span from overflowing, and the second test ends the
    // loop at the grid's edge.
    for (std::int64_t c = std::max(cell.Column, 0);
         c < std::int64_t{cell.Column} + cell.ColumnSpan && static_cast<std::size_t>(c) < count; ++c) {
      const auto k = static_cast<std::size_t>(c);
      absolute[k] = absolute[k] || isAbsolute;
      nonPercentage[k] = nonPercentage[k] || !isPercentage;
    }
  });
  const double spacing = Spacing(style);
  std::vector<std::optional<double>> preferences(count);
  for (std::size_t c = 0; c < count; ++c) {
    const bool hasFraction = c < style.ColumnWidthFractions.size() && style.ColumnWidthFractions[c];
    // An empty preference marks a column left to its percentage.
    if (!absolute[c] && !nonPercentage[c] && hasFraction) continue;
    double allowance = 0;
    if (!absolute[c] && style.BorderFrame) {
      // The shares add up to all gaps and both outer edges: three columns take 1.5 + 1 + 1.5 = 4
      // spacings, two between the columns and two outside. A single column takes both outer ones.
      const double share = count == 1 ? 2.0 : (c == 0 || c + 1 == count ? 1.5 : 1.0);
      allowance = spacing * share;
    }
    preferences[c] = std::max(kMinimumColumnWidth, Grid(layout, c) - allowance);
  }
  // The list has one entry per grid column even if all are empty.
  // ApplyNativeAutomaticTableFrameWidth does nothing while it is empty, so it has to run after
  // this.
  style.AutoFitColumnPreferences = std::move(preferences);
}

std::pair<double, double> GetNativeTableOuterBorderInsets(const NativeTableLayout& layout,
                                                          const pdf::PdfTableStyle& style) {
  // A frame border decides both insets alone; cell borders count only without one.
  if (HasFrameBorder(style)) {
    const pdf::PdfCellBorder& border = *style.BorderFrame->Border;
    const auto left = GetNativeFrameSide(border, pdf::PdfCellBorderEdge::Left);
    const auto right = GetNativeFrameSide(border, pdf::PdfCellBorderEdge::Right);
    return {left ? left->PaintThickness() / 2 : 0.0, right ? right->PaintThickness() / 2 : 0.0};
  }
  double left = 0;
  double right = 0;
  const std::int64_t count = static_cast<std::int64_t>(GridCount(layout));
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      // Cells that continue a vertical merge are kept, since they have a place at the table's edge
      // in their own row. The widest inset over all rows wins.
      if (cell.ContinuesHorizontalMerge) continue;
      if (cell.Column == 0) left = std::max(left, GetNativeTableCellBorderInset(style, cell.Row, 0, false));
      if (std::int64_t{cell.Column} + cell.ColumnSpan == count)
        right = std::max(right, GetNativeTableCellBorderInset(style, cell.Row, cell.Column, true));
    }
  }
  return {left, right};
}

// Limits the width of a table sized to its content to the space left on the page. It needs column
// preferences and a known available width, and leaves a table with a preferred width alone.
void ApplyNativeAutomaticTableFrameWidth(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                         std::optional<double> availableWidth) {
  if (!style.SizeToContent || style.PreferredWidth() || style.AutoFitColumnPreferences.empty() ||
      !availableWidth)
    return;
  const auto [left, right] = GetNativeTableOuterBorderInsets(layout, style);
  const double spacing = Spacing(style);
  // With 468 points available, an indent of 10, insets of 0.5 and a framed spacing of 2, the room
  // is 468 - 10 - 1 - 4 = 453.
  double room = *availableWidth - style.LeftIndent().ToPoints() - left - right -
                (style.BorderFrame ? 2 * spacing : 0.0);
  // A fixed table may go past the room if its columns need it: each counts with the larger of its
  // minimum and preference, plus the gaps.
  if (!style.AutoFitLayout) {
    const NativeColumnMinimums minimums = CurrentMinimums(style, GridCount(layout));
    double content = Gaps(spacing, GridCount(layout));
    for (std::size_t c = 0; c < GridCount(layout); ++c) {
      const double preferred =
          c < style.AutoFitColumnPreferences.size() ? style.AutoFitColumnPreferences[c].value_or(0.0) : 0.0;
      content += std::max(minimums[c].value_or(0.0), preferred);
    }
    room = std::max(room, content);
  }
  // Without usable room the style stays as it is. Otherwise an existing maximum can only become
  // smaller.
  if (room > kMinimumColumnWidth) {
    const double current = style.MaxWidth() ? style.MaxWidth()->ToPoints() : room;
    style.SetMaxWidth(core::OfficeLength::FromPoints(std::min(current, room)));
  }
}

// Makes the absolute width of a cell that doesn't wrap a minimum for the columns it spans, in
// auto-fit tables only.
void ApplyNativeAbsoluteNoWrapMinimums(const NativeTableLayout& layout, pdf::PdfTableStyle& style) {
  if (!style.AutoFitLayout) return;
  std::optional<NativeColumnMinimums> minimums;
  const double spacing = Spacing(style);
  ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
    if (cell.Cell->WrapText()) return;
    const auto width = word::WordTableWidthNative::AbsoluteCellPoints(*cell.Cell);
    if (!width || *width <= 0) return;
    // The minimums are read on the first cell that needs them, so a table without such cells keeps
    // its style unchanged.
    if (!minimums) minimums = CurrentMinimums(style, GridCount(layout));
    const double required = std::max(0.0, *width + BorderAllowance(style, cell.Row, cell.Column) -
                                              spacing * std::max(cell.ColumnSpan - 1, 0));
    ApplyNativeSpanMinimum(layout, *minimums, required, cell.ColumnSpan, cell.Column);
  });
  if (minimums) StoreMinimums(style, *minimums);
}

void ApplyNativeAutoFitGridMinimums(const NativeTableLayout& layout, pdf::PdfTableStyle& style,
                                    std::optional<double> availableWidth) {
  // The first width found is used: the maximum, then the preferred, then the available one. If
  // none is known it is 0 and the function returns below.
  double width = style.MaxWidth()         ? style.MaxWidth()->ToPoints()
                 : style.PreferredWidth() ? style.PreferredWidth()->ToPoints()
                                          : availableWidth.value_or(0.0);
  double gridSum = 0;
  for (std::size_t c = 0; c < GridCount(layout); ++c) gridSum += Grid(layout, c);
  if (width <= 0 || gridSum <= 0 || !std::isfinite(width)) return;
  const double factor = style.CompressColumnMinimums ? 1.0 : 0.8;
  if (style.BorderFrame) width -= Gaps(Spacing(style), GridCount(layout));
  NativeColumnMinimums computed(GridCount(layout));
  // Scales the grid to the width: grid 100 and 300 at width 200 with factor 0.8 give minimums of
  // 40 and 120.
  for (std::size_t c = 0; c < GridCount(layout); ++c)
    computed[c] = Grid(layout, c) * width / gridSum * factor;
  // With compression, a column keeps its computed minimum only under a cell with an absolute or
  // grid-preserving width; the others may shrink freely.
  if (style.CompressColumnMinimums) {
    std::vector<bool> kept(GridCount(layout), false);
    ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
      if (!HasAbsoluteOrGridWidth(*cell.Cell)) return;
      for (std::int64_t c = std::max(cell.Column, 0);
           c < std::int64_t{cell.Column} + cell.ColumnSpan && static_cast<std::size_t>(c) < kept.size(); ++c)
        kept[static_cast<std::size_t>(c)] = true;
    });
    for (std::size_t c = 0; c < computed.size(); ++c) {
      if (!kept[c]) computed[c].reset();
    }
  }
  if (!style.ColumnMinWidths().empty()) {
    NativeColumnMinimums minimums = CurrentMinimums(style, computed.size());
    for (std::size_t c = 0; c < computed.size(); ++c) {
      // Earlier minimums win, and the scaled grid only fills columns that have none.
      if (!minimums[c]) minimums[c] = computed[c];
    }
    StoreMinimums(style, minimums);
  } else {
    StoreMinimums(style, computed);
  }
}

// Gives each column of a fixed table the largest of its grid width, its minimum and the floor. One
// negative grid width rejects the whole list, since partial widths wouldn't match the grid.
std::optional<std::vector<double>> CreateNativeColumnWidthPoints(const NativeTableLayout& layout,
                                                                 const pdf::PdfTableStyle& style) {
  if (style.AutoFitLayout || layout.ColumnWidths.empty()) return std::nullopt;
  const NativeColumnMinimums minimums = CurrentMinimums(style, GridCount(layout));
  std::vector<double> widths;
  for (std::size_t c = 0; c < GridCount(layout); ++c) {
    if (Grid(layout, c) < 0) return std::nullopt;
    widths.push_back(std::max(std::max(kMinimumColumnWidth, Grid(layout, c)), minimums[c].value_or(0.0)));
  }
  return widths;
}

// Picks how the columns get their widths: by percentage weights, by automatic fitting with
// minimums and optional weights, or by fixed widths. Returns as soon as one way applies.
void ApplyNativeColumnWidths(const NativeTableLayout& layout, std::optional<double> availableWidth,
                             bool autoFitToContents, pdf::PdfTableStyle& style) {
  // Comes first because the grid minimums set further down only fill columns that still have none.
  ApplyNativeAbsoluteNoWrapMinimums(layout, style);
  const std::size_t count = GridCount(layout);
  bool gridNonNegative = true;
  bool gridPositive = count > 0;
  double gridSum = 0;
  for (std::size_t c = 0; c < count; ++c) {
    gridNonNegative = gridNonNegative && Grid(layout, c) >= 0;
    gridPositive = gridPositive && Grid(layout, c) > 0;
    gridSum += Grid(layout, c);
  }
  if (style.AutoFitLayout) {
    // Built anew for all cells, so it replaces any widths stored earlier. A cell with its own
    // absolute width uses it; a cell that keeps the grid gets the sum of its columns.
    pdf::PdfTableCellWidthMap preferred;
    ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
      if (!HasAbsoluteOrGridWidth(*cell.Cell)) return;
      double width = 0;
      if (const auto absolute = word::WordTableWidthNative::AbsoluteCellPoints(*cell.Cell)) {
        width = *absolute;
      } else {
        for (std::int64_t c = std::max(cell.Column, 0);
             c < std::int64_t{cell.Column} + cell.ColumnSpan && static_cast<std::size_t>(c) < count; ++c)
          width += Grid(layout, static_cast<std::size_t>(c));
      }
      preferred[{cell.Row, cell.Column}] = std::max(kMinimumColumnWidth, width);
    });
    style.CellPreferredWidths = std::move(preferred);
  }
  const bool hasFractions = !style.ColumnWidthFractions.empty();
  // A fixed table without percentages or a maximum gets its natural width. A grid sum of 300,
  // minimums of 320 and three columns with spacing 2 give 320 + 4 = 324.
  if (!style.AutoFitLayout && !hasFractions && !style.MaxWidth() && count > 0 && gridNonNegative) {
    const double minimums = SumMinimums(CurrentMinimums(style, count));
    style.SetMaxWidth(
        core::OfficeLength::FromPoints(std::max(gridSum, minimums) + Gaps(Spacing(style), count)));
    style.FillResolvedWidth = true;
    style.AllowWidthBeyondFrame = true;
  }
  if (hasFractions) {
    // Point widths are cleared so that they don't stand beside the weights.
    style.SetColumnWidths({});
    std::vector<double> weights;
    for (const auto& fraction : style.ColumnWidthFractions) {
      // One column without a fraction empties the whole list, because weights for only some
      // columns wouldn't line up with the grid.
      if (!fraction) {
        weights.clear();
        break;
      }
      weights.push_back(*fraction);
    }
    style.SetColumnWidthWeights(std::move(weights));
    return;
  }
  if (style.AutoFitLayout) {
    // Column preferences that are already there take the place of both grid minimums and weights.
    if (!style.AutoFitColumnPreferences.empty()) return;
    if (gridPositive) ApplyNativeAutoFitGridMinimums(layout, style, availableWidth);
    if (!gridPositive) return;
    bool preferences = false;
    ForEachOriginCell(layout, [&](const NativeTableCellPlacement& cell) {
      preferences = preferences || HasAbsoluteOrGridWidth(*cell.Cell) ||
                    GetNativeTableCellPreferredWidthPercent(*cell.Cell).has_value();
    });
    // When the table fits its contents and no cell asks for a width, the grid gives minimums but
    // no weights.
    if (autoFitToContents && !preferences) return;
    // Columns within 0.01 of the first count as equal, and equal weights would favour none of
    // them, so they aren't stored.
    bool uniform = true;
    for (std::size_t c = 0; c < count; ++c)
      uniform = uniform && std::abs(Grid(layout, c) - Grid(layout, 0)) <= 0.01;
    if (uniform) return;
    std::vector<double> weights;
    for (std::size_t c = 0; c < count; ++c) weights.push_back(Grid(layout, c));
    style.SetColumnWidthWeights(std::move(weights));
    return;
  }
  // Reached only by fixed tables without fractions. If no list can be made, the style's column
  // widths stay as they were.
  if (const auto widths = CreateNativeColumnWidthPoints(layout, style)) {
    std::vector<std::optional<core::OfficeLength>> lengths;
    for (double width : *widths) lengths.emplace_back(core::OfficeLength::FromPoints(width));
    style.SetColumnWidths(std::move(lengths));
  }
}

}  // namespace marlune::convert
