/*
 * Translates a table's width, layout, spacing and indent properties into settings of a
 * PdfTableStyle. ApplyNativeTableLayoutOptions drives the work: it decides between auto-fit and
 * fixed columns, resolves the preferred width, and then chooses which columns carry a share of the
 * width and which a width in points. The smaller functions answer single questions about the
 * properties or the grid and report an unusable value as empty, so that the caller can fall back
 * to the table style's defaults. Column widths come from a finished NativeTableLayout, and cells
 * may reach past its last column, so column loops are clipped to its count.
 */
#include "convert/tables/layout/NativeTableLayoutOptions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "convert/NativeUnits.h"
#include "convert/tables/layout/NativeTableAlignment.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/tables/layout/NativeTableMeasures.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr ox::QName kTableWidth{"w:tblW"};
constexpr ox::QName kTableLayout{"w:tblLayout"};

// Vertical-merge continuations are visited too, so their width properties count like those of
// other cells.
template <typename Visit>
void ForEachCell(const NativeTableLayout& layout, Visit visit) {
  for (const auto& row : layout.Rows) {
    for (const NativeTableCellPlacement& cell : row) {
      if (!cell.ContinuesHorizontalMerge) visit(cell);
    }
  }
}

// The floor keeps a column of width 0 from yielding a zero preference. The column must lie inside
// the grid, as the index is not checked here.
double GridWidth(const NativeTableLayout& layout, std::int32_t column) {
  return std::max(0.001, static_cast<double>(layout.ColumnWidths[static_cast<std::size_t>(column)]));
}

std::optional<core::OfficeLength> Length(std::optional<double> points) {
  if (!points) return std::nullopt;
  return core::OfficeLength::FromPoints(*points);
}

}  // namespace

bool ShouldUseNativeAutoFitTableLayout(pugi::xml_node tableProperties,
                                       const NativeTableStyleDefaults& defaults) {
  const auto own = ox::Attribute(ox::FirstChild(tableProperties, kTableLayout), w::type);
  const std::optional<std::string> type = own ? std::optional<std::string>(*own) : defaults.Layout;
  // With no type on the table or in its style the optional is empty, which differs from "fixed"
  // and so means auto-fit. A type on the table itself overrides the style in both directions.
  return type != "fixed";
}

bool IsNativeTableAutoFitLayout(pugi::xml_node tableProperties) {
  return ox::Attribute(ox::FirstChild(tableProperties, kTableLayout), w::type) != "fixed";
}

bool IsNativeTableAutoFitToContents(pugi::xml_node tableProperties) {
  return IsNativeTableAutoFitLayout(tableProperties) &&
         word::WordTableWidthNative::ResolveType(ox::FirstChild(tableProperties, kTableWidth)) == "auto";
}

std::optional<double> GetNativeTablePreferredWidth(pugi::xml_node width,
                                                   std::optional<double> availableWidth) {
  const auto type = ox::Attribute(width, w::type);
  if (type == "pct") {
    const auto percent = GetNativeTablePreferredWidthPercent(width);
    // The percentage is a fraction of 1, so 0.5 of an available 400 gives 200. Without a positive
    // available width the result is empty, and the caller may try another source.
    if (percent && availableWidth && *availableWidth > 0) return *percent * *availableWidth;
    return std::nullopt;
  }
  if (type == "dxa") {
    const auto points = ConvertNativeTwipsToPoints(ox::Attribute(width, w::wAttr));
    if (points && *points > 0) return points;
  }
  return std::nullopt;
}

std::optional<double> GetNativeTablePreferredWidthPercent(pugi::xml_node width) {
  return word::WordTableWidthNative::Percentage(ox::Attribute(width, w::wAttr));
}

std::optional<double> GetNativeTableCellPreferredWidthPercent(const word::WordTableCell& cell) {
  const pugi::xml_node width = ox::FirstChild(cell.CellProperties(), ox::QName{"w:tcW"});
  if (word::WordTableWidthNative::ResolveCellType(width) != "pct") return std::nullopt;
  return word::WordTableWidthNative::Percentage(ox::Attribute(width, w::wAttr));
}

std::optional<std::vector<std::optional<double>>> CreateNativeColumnWidthFractions(
    const NativeTableLayout& layout) {
  const std::int32_t count = layout.ColumnCount();
  if (count == 0) return std::nullopt;
  std::vector<const NativeTableCellPlacement*> cells;
  ForEachCell(layout, [&](const NativeTableCellPlacement& cell) { cells.push_back(&cell); });
  // Narrow cells go first, so that wide ones only fill what is left. The stable sort keeps row
  // order among equal spans, which keeps the result repeatable.
  std::stable_sort(cells.begin(), cells.end(),
                   [](const auto* a, const auto* b) { return a->ColumnSpan < b->ColumnSpan; });
  std::vector<std::optional<double>> fractions(static_cast<std::size_t>(count));
  bool any = false;
  for (const NativeTableCellPlacement* cell : cells) {
    const auto percent = GetNativeTableCellPreferredWidthPercent(*cell->Cell);
    if (!percent) continue;
    any = true;
    const std::int32_t end = static_cast<std::int32_t>(
        std::min<std::int64_t>(count, std::int64_t{cell->Column} + cell->ColumnSpan));
    // An even split is the starting value. It also remains for a span whose columns already hold
    // its percentage or more: 0.2 over two columns, one of them set to 0.3, gives the other 0.1.
    double share = *percent / cell->ColumnSpan;
    if (cell->ColumnSpan > 1) {
      double set = 0;
      std::int32_t unset = 0;
      for (std::int32_t c = cell->Column; c < end; ++c) {
        if (fractions[static_cast<std::size_t>(c)]) {
          set += *fractions[static_cast<std::size_t>(c)];
        } else {
          ++unset;
        }
      }
      // Covers spans whose columns are all taken as well as cells wholly beyond the grid, and
      // avoids a division by zero below.
      if (unset == 0) continue;
      // The open columns divide what is left: a span of 0.5 over a column set to 0.3 and an open
      // one gives the open one 0.2.
      if (*percent > set) share = (*percent - set) / unset;
    }
    for (std::int32_t c = cell->Column; c < end; ++c) {
      auto& fraction = fractions[static_cast<std::size_t>(c)];
      // A span leaves existing shares alone, while of several single-column cells in one column
      // the largest percentage wins.
      if (cell->ColumnSpan > 1 && fraction) continue;
      if (!fraction || share > *fraction) fraction = share;
    }
  }
  if (!any) return std::nullopt;
  return fractions;
}

std::vector<std::optional<double>> CreateNativeAutoFitColumnPreferences(const NativeTableLayout& layout) {
  std::vector<std::optional<double>> preferences(layout.ColumnWidths.size());
  ForEachCell(layout, [&](const NativeTableCellPlacement& cell) {
    // A cell with neither kind of width leaves its columns empty unless another cell covers them.
    // The value comes from the grid and not from the cell, so cells sharing a column write the
    // same number.
    if (!word::WordTableWidthNative::AbsoluteCellPoints(*cell.Cell) &&
        !word::WordTableWidthNative::PreservesCellGrid(*cell.Cell)) {
      return;
    }
    const std::int32_t end = static_cast<std::int32_t>(
        std::min<std::int64_t>(layout.ColumnCount(), std::int64_t{cell.Column} + cell.ColumnSpan));
    for (std::int32_t c = cell.Column; c < end; ++c)
      preferences[static_cast<std::size_t>(c)] = GridWidth(layout, c);
  });
  return preferences;
}

bool HasNativeTableCellWidthPreferences(const NativeTableLayout& layout) {
  bool found = false;
  ForEachCell(layout, [&](const NativeTableCellPlacement& cell) {
    found = found || word::WordTableWidthNative::AbsoluteCellPoints(*cell.Cell) ||
            word::WordTableWidthNative::PreservesCellGrid(*cell.Cell) ||
            GetNativeTableCellPreferredWidthPercent(*cell.Cell);
  });
  return found;
}

std::optional<double> GetNativeAutoFitGridPreferredWidth(pugi::xml_node tableProperties, double cellSpacing,
                                                         std::optional<double> availableWidth,
                                                         const NativeTableLayout& layout) {
  if (!IsNativeTableAutoFitToContents(tableProperties) || layout.ColumnWidths.empty()) return std::nullopt;
  // One column without width would make the sum too small to stand for the table, so the grid
  // gives no preferred width at all.
  if (std::any_of(layout.ColumnWidths.begin(), layout.ColumnWidths.end(),
                  [](float width) { return width <= 0; })) {
    return std::nullopt;
  }
  if (!HasNativeTableCellWidthPreferences(layout)) return std::nullopt;
  // Spacing counts between columns only: three columns of 100 with a spacing of 2 make 304, which
  // an available width of 300 cuts to 300.
  const double width = std::accumulate(layout.ColumnWidths.begin(), layout.ColumnWidths.end(), 0.0) +
                       cellSpacing * std::max(layout.ColumnCount() - 1, 0);
  // The negated comparison also rejects a NaN, which would pass a test for width <= 0.
  if (!(width > 0) || !std::isfinite(width)) return std::nullopt;
  if (availableWidth && *availableWidth > 0) return std::min(width, *availableWidth);
  return width;
}

std::optional<double> GetNativeTableHorizontalPositionIndent(pugi::xml_node position) {
  const auto x = ox::Attribute(position, ox::QName{"w:tblpX"});
  // With w:tblpXSpec the position is an alignment and not a distance. An absent w:horzAnchor is
  // accepted like "margin" and "text"; other anchors give no indent.
  if (!x || ox::Attribute(position, ox::QName{"w:tblpXSpec"})) return std::nullopt;
  const auto anchor = ox::Attribute(position, ox::QName{"w:horzAnchor"});
  if (anchor && *anchor != "margin" && *anchor != "text") return std::nullopt;
  return ConvertNativeTwipsToPoints(x);
}

void ApplyNativeTableLayoutOptions(pugi::xml_node table, const NativeTableLayout& layout,
                                   const NativeTableStyleDefaults& defaults,
                                   std::optional<double> availableWidth, pdf::PdfTableStyle& style) {
  const pugi::xml_node properties = ox::FirstChild(table, w::tblPr);
  // The flag is only switched on here and not cleared, so a style that arrives with auto-fit set
  // keeps it even for a fixed table.
  if (ShouldUseNativeAutoFitTableLayout(properties, defaults)) style.AutoFitLayout = true;
  const auto fractions = CreateNativeColumnWidthFractions(layout);
  const pugi::xml_node ownSpacing = ox::FirstChild(properties, ox::QName{"w:tblCellSpacing"});
  // Tests for presence and not for a positive number, so a spacing of 0 on the table still
  // overrides the one from its style.
  if (auto spacing = GetNativeTableCellSpacing(ownSpacing) ? GetNativeTableCellSpacing(ownSpacing)
                                                           : defaults.CellSpacing) {
    style.SetCellSpacing(core::OfficeLength::FromPoints(*spacing));
  }
  const pugi::xml_node ownWidth = ox::FirstChild(properties, kTableWidth);
  std::optional<double> width = GetNativeTablePreferredWidth(ownWidth, availableWidth);
  const bool widthFromTable = width.has_value();
  // The style's width steps in also when the table has a percentage that cannot be resolved for
  // lack of an available width.
  if (!width) width = GetNativeTablePreferredWidth(defaults.PreferredWidth, availableWidth);
  bool preferredFromStep6 = false;
  // In a fixed table the width becomes the maximum to be filled. Auto-fit tables, and fixed ones
  // without a width, go through the preferred width instead.
  if (width && !style.AutoFitLayout) {
    style.SetMaxWidth(Length(width));
    style.FillResolvedWidth = true;
    style.AllowWidthBeyondFrame = true;
  } else {
    const double spacing = style.CellSpacing().ToPoints();
    // Needs the spacing stored above. For an auto-fit table this grid width is withdrawn again
    // further down, so it can last only where the fixed layout comes from the table style.
    if (!width) width = GetNativeAutoFitGridPreferredWidth(properties, spacing, availableWidth, layout);
    if (width) {
      style.SetPreferredWidth(Length(width));
      preferredFromStep6 = true;
      // The type must be read from the element that supplied the width, or a width from the style
      // would be judged by the table's own w:tblW.
      const pugi::xml_node element = widthFromTable ? ownWidth : defaults.PreferredWidth;
      if (style.AutoFitLayout && word::WordTableWidthNative::ResolveType(element) == "dxa") {
        style.AllowWidthBeyondFrame = true;
        style.AutoFitColumnPreferences = CreateNativeAutoFitColumnPreferences(layout);
      }
      style.CompressColumnMinimums = style.AutoFitLayout && spacing <= 0;
      style.FillResolvedWidth = true;
    }
  }
  // Runs after the preferred width is set, because a table sized to its contents must not keep it.
  // The test looks at the table's own properties, while AutoFitLayout also reflects the style.
  if (style.AutoFitLayout && IsNativeTableAutoFitToContents(properties)) {
    style.CompressColumnMinimums = true;
    style.SizeToContent = true;
    style.FillResolvedWidth = true;
    // Takes back only a width set in this call; one that the style already carried stays.
    if (preferredFromStep6) style.SetPreferredWidth(std::nullopt);
    style.AutoFitColumnPreferences = CreateNativeAutoFitColumnPreferences(layout);
  }
  if (!style.AutoFitLayout && fractions) {
    auto preferences = CreateNativeAutoFitColumnPreferences(layout);
    // Percentage cells are passed over so that their columns can live on their share alone. A
    // column also covered by a cell without a percentage gets its grid width as well.
    ForEachCell(layout, [&](const NativeTableCellPlacement& cell) {
      if (GetNativeTableCellPreferredWidthPercent(*cell.Cell)) return;
      const std::int32_t end = static_cast<std::int32_t>(
          std::min<std::int64_t>(layout.ColumnCount(), std::int64_t{cell.Column} + cell.ColumnSpan));
      for (std::int32_t c = cell.Column; c < end; ++c) {
        auto& entry = preferences[static_cast<std::size_t>(c)];
        if (!entry) entry = GridWidth(layout, c);
      }
    });
    // Closes the remaining gaps, such as columns no cell covers, so that each column ends with a
    // share, a width or both.
    for (std::int32_t c = 0; c < layout.ColumnCount(); ++c) {
      auto& entry = preferences[static_cast<std::size_t>(c)];
      if (!(*fractions)[static_cast<std::size_t>(c)] && !entry) entry = GridWidth(layout, c);
    }
    style.AutoFitColumnPreferences = std::move(preferences);
    // Without a width of its own the table has no base to fill, so the preferred width goes and
    // the columns decide, even beyond the frame.
    if (word::WordTableWidthNative::ResolveType(ownWidth) == "auto") {
      style.SetPreferredWidth(std::nullopt);
      style.SizeToContent = true;
      style.FillResolvedWidth = true;
      style.AllowWidthBeyondFrame = true;
    }
  }
  if (fractions) style.ColumnWidthFractions = *fractions;
  std::optional<double> indent =
      GetNativeTableHorizontalPositionIndent(ox::FirstChild(properties, w::tblpPr));
  // A usable floating position comes first. Otherwise an indent applies to left-aligned tables
  // only, from the table itself and then from its style; with none found the style's present
  // indent stays.
  if (!indent && MapNativeTableAlignment(ResolveNativeTableAlignment(table, defaults)) == 0) {
    indent = GetNativeTableLeftIndent(ox::FirstChild(properties, ox::QName{"w:tblInd"}));
    if (!indent) indent = defaults.LeftIndent;
  }
  if (indent) style.SetLeftIndent(core::OfficeLength::FromPoints(*indent));
}

}  // namespace marlune::convert
