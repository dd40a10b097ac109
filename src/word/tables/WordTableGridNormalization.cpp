/*
 * Estimates table and cell widths in twips and rewrites w:tblGrid from the widths that tables and
 * cells state. The estimates work from the outside in: the section gives the text width, the table
 * takes its share, the grid columns give a cell its content width, and a nested table starts again
 * from its host cell. NormalizeDocumentTables collects the tables of the body, headers and
 * footers; NormalizeForOnline then folds legacy merges, refreshes the grid where needed and
 * adjusts nested tables, in that order. The document holds the shared state: the set of refreshes
 * in progress and a marker for refreshed tables.
 */
#include "word/tables/WordTableGridNormalization.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/math/Rounding.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordSection.h"
#include "word/sections/WordStoryLayoutResolver.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableCellBorder.h"
#include "word/tables/WordTableCellSpanResolver.h"
#include "word/tables/WordTableContent.h"
#include "word/tables/WordTableWidth.h"
#include "word/tables/WordTableWidthNative.h"

namespace marlune::word::WordTableGridNormalization {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Stands in when no owning section is found, when its text width is not above zero, or when the
// lookup throws.
constexpr std::int32_t kFallbackContentWidth = 9000;
constexpr std::int32_t kA4Width = 11906;
// Used for a side on which neither the cell nor the table gives a margin other than zero.
constexpr std::int32_t kDefaultCellMargin = 108;
// Used for a border that is absent or whose size reads as zero. It equals what SizeUnitsToTwips
// gives for a size of "4".
constexpr std::int32_t kDefaultBorderTwips = 10;
// NormalizeForOnline does not take a cell of exactly this width as a sign of a custom width.
constexpr std::int64_t kDefaultCellWidthTwips = 2400;
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// The widest grid a refresh writes: a row of more columns, which only a
// crafted span gives, would size every row's slots past any memory.
constexpr std::size_t kMaxRefreshedColumns = 16384;

// Rounds halves to the even neighbour, 2.5 to 2 and 3.5 to 4, and limits the result to the Int32
// range. The limits are tested on the double because casting a value out of range is undefined;
// NaN goes first because it would fail both comparisons.
std::int32_t ClampRound(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = core::math::RoundHalfToEven(value);
  if (rounded >= static_cast<double>(kInt32Max)) return static_cast<std::int32_t>(kInt32Max);
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

// Null covers both a missing attribute and text that is no integer, so HasCompletePhysicalGrid can
// refuse either with one test.
std::optional<std::int64_t> StrictInteger(pugi::xml_node element, ox::QName name) {
  const std::optional<std::string_view> text = ox::Attribute(element, name);
  if (!text) return std::nullopt;
  return core::text::ParseInt64(*text);
}

// A twips measure (a signed decimal, or a Strict universal measure).
std::optional<std::int64_t> TwipsMeasure(pugi::xml_node element, ox::QName name) {
  return ox::ReadLenientMeasure(element, name, ox::MeasureUnit::Twips, true);
}

pugi::xml_node Properties(pugi::xml_node table) {
  return ox::FirstChild(table, w::tblPr);
}

pugi::xml_node CellProperties(pugi::xml_node cell) {
  return ox::FirstChild(cell, w::tcPr);
}

pugi::xml_node EnsureCellProperties(pugi::xml_node cell) {
  pugi::xml_node properties = CellProperties(cell);
  return properties ? properties : ox::PrependElement(cell, w::tcPr);
}

// The first grid's column widths as written (0 for text that is no measure).
std::vector<std::int64_t> GridWidths(pugi::xml_node table) {
  std::vector<std::int64_t> widths;
  // An unreadable column still takes its place in the list, so an index here remains the grid
  // column's index.
  for (const pugi::xml_node column : ox::ElementChildren(ox::FirstChild(table, w::tblGrid), w::gridCol))
    widths.push_back(TwipsMeasure(column, w::wAttr).value_or(0));
  return widths;
}

// Page width less the left and right margins: 11906 - 1440 - 1440 gives 9026. A missing page width
// counts as A4 and a missing margin as 0; margins wider than the page give 0, not a negative
// width. Null means there were no section properties.
std::optional<std::int32_t> PageTextWidth(pugi::xml_node sectionProperties) {
  if (!sectionProperties) return std::nullopt;
  const std::int64_t page =
      TwipsMeasure(ox::FirstChild(sectionProperties, w::pgSz), w::wAttr).value_or(kA4Width);
  const pugi::xml_node margins = ox::FirstChild(sectionProperties, w::pgMar);
  const std::int64_t left = TwipsMeasure(margins, ox::QName{"w:left"}).value_or(0);
  const std::int64_t right = TwipsMeasure(margins, ox::QName{"w:right"}).value_or(0);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(page - left - right, 0, kInt32Max));
}

// One w:tblW seen three ways. Type tells which number applies: Value for "dxa", Fraction for
// "pct", where 1.0 is the full available width. An empty Type means none could be resolved.
struct TableWidthSetting {
  std::string Type;
  std::int32_t Value = 0;
  double Fraction = 0;
};

// Absent or unreadable parts come back as an empty type and zeros, so callers test the type
// together with a number above zero.
TableWidthSetting ReadTableWidth(pugi::xml_node table) {
  const pugi::xml_node width = ox::FirstChild(Properties(table), w::tblW);
  TableWidthSetting setting;
  setting.Type = WordTableWidthNative::ResolveType(width).value_or("");
  setting.Value = WordTableWidthNative::NumericValue(width).value_or(0);
  setting.Fraction = WordTableWidthNative::Percentage(ox::Attribute(width, w::wAttr)).value_or(0.0);
  return setting;
}

bool IsInStory(pugi::xml_node table, ox::QName root) {
  return static_cast<bool>(ox::NearestAncestor(table, root));
}

}  // namespace

// Border sizes are eighths of a point, and a point has 20 twips, hence the factor 2.5. Fractions
// round up: "4" gives 10, "5" gives 12.5 and so 13. Text that is no integer gives 0.
std::int32_t SizeUnitsToTwips(std::string_view size) {
  const std::optional<std::int64_t> value = core::text::ParseInt64(size);
  if (!value) return 0;
  const double twips = std::ceil(static_cast<double>(*value) * 2.5);
  return twips >= static_cast<double>(kInt32Max) ? static_cast<std::int32_t>(kInt32Max)
                                                 : static_cast<std::int32_t>(twips);
}

// 0 stands both for a section without properties and for a page with no room between its margins;
// callers treat it as no usable width.
std::int32_t GetSectionTextWidth(const WordSection& section) {
  return PageTextWidth(section.SectionProperties()).value_or(0);
}

// Finds the section whose page sets the table's width. Null means no single answer: no sections, a
// header or footer part that cannot be traced to one, or owners of different widths.
WordSection* ResolveOwningSection(WordDocument& document, pugi::xml_node table) {
  const auto& sections = document.Sections();
  if (sections.empty()) return nullptr;
  const bool header = IsInStory(table, w::hdr);
  if (header || IsInStory(table, w::ftr)) {
    // A header or footer does not sit inside a section. The way leads from the part that holds the
    // table to its relationship id in the main part, and from there to the sections that use that
    // id.
    ox::Part* part = document.Package().OwnerOf(table);
    if (part == nullptr) return nullptr;
    const std::optional<std::string> id = document.MainDocumentPartRoot().RelationshipIdOf(*part);
    if (!id) return nullptr;
    const std::vector<WordSection*> owners = WordStoryLayoutResolver::GetOwners(document, *id, header);
    if (owners.empty()) return nullptr;
    const std::int32_t width = GetSectionTextWidth(*owners.front());
    // Several sections may share one header. Any of them will do while their text widths agree;
    // the first that differs makes the width ambiguous.
    for (const WordSection* owner : owners) {
      if (GetSectionTextWidth(*owner) != width) return nullptr;
    }
    return owners.front();
  }
  const pugi::xml_node body = ox::NearestAncestor(table, w::body);
  if (!body || sections.size() == 1) return sections.front().get();
  // Climbs to the ancestor that is a direct child of the body, since the section breaks counted
  // below are found at that level.
  pugi::xml_node child = table;
  while (child && ox::ParentElement(child) != body) child = ox::ParentElement(child);
  if (!child) return sections.front().get();
  std::size_t count = 0;
  // A w:sectPr in a paragraph ends a section there, so the number of such paragraphs before the
  // table is the index of its section: after two of them it lies in sections[2]. The final min
  // keeps the index in range if there are more breaks than sections.
  for (pugi::xml_node sibling = ox::FirstElement(body); sibling && sibling != child;
       sibling = ox::NextElement(sibling)) {
    if (ox::Is(sibling, w::p) && ox::FirstChild(ox::FirstChild(sibling, w::pPr), ox::QName{"w:sectPr"}))
      ++count;
  }
  return sections[std::min(count, sections.size() - 1)].get();
}

// Answers only for a header or footer table that has no single owning section. Its own grid is
// then the best measure left, but only if it is complete: one column that is unreadable or below
// 1, or a sum past Int32, discards the whole result.
std::optional<std::int32_t> GetUnscopedStoryGridWidth(WordDocument& document, pugi::xml_node table) {
  if (!IsInStory(table, w::hdr) && !IsInStory(table, w::ftr)) return std::nullopt;
  if (ResolveOwningSection(document, table) != nullptr) return std::nullopt;
  std::int64_t sum = 0;
  for (const pugi::xml_node column : ox::ElementChildren(ox::FirstChild(table, w::tblGrid), w::gridCol)) {
    const std::optional<std::int64_t> width = TwipsMeasure(column, w::wAttr);
    if (!width || *width < 1) return std::nullopt;
    sum += *width;
    if (sum > kInt32Max) return std::nullopt;
  }
  if (sum == 0) return std::nullopt;
  return static_cast<std::int32_t>(sum);
}

std::int32_t EstimateContentAreaWidthInDxa(WordDocument& document, pugi::xml_node table) {
  try {
    const WordSection* section = ResolveOwningSection(document, table);
    if (section == nullptr) return kFallbackContentWidth;
    const std::int32_t width = GetSectionTextWidth(*section);
    return width > 0 ? width : kFallbackContentWidth;
  } catch (const core::Error&) {
    return kFallbackContentWidth;
  }
}

// For a nested table the room is the content width of its nearest cell, which in turn depends on
// the table around that cell. Each round moves one nesting level outwards, so the recursion ends
// at the outermost table, which uses the section.
std::int32_t EstimateContainingCellContentWidthInDxa(WordDocument& document, pugi::xml_node table) {
  const pugi::xml_node cell = ox::NearestAncestor(table, w::tc);
  if (cell) {
    if (const std::optional<std::int32_t> width = EstimateCellContentWidthInDxa(document, cell))
      return *width;
  }
  return EstimateContentAreaWidthInDxa(document, table);
}

// A nested table is limited to its cell, a top-level one is not limited to the page. With 5000
// twips available, a "dxa" width of 8000 gives 5000 when nested and 8000 otherwise; a "pct" width
// of one half gives 2500 in both.
std::int32_t EstimateTableWidthInDxa(WordDocument& document, pugi::xml_node table) {
  const TableWidthSetting width = ReadTableWidth(table);
  if (ox::NearestAncestor(table, w::tc)) {
    const std::int32_t available = EstimateContainingCellContentWidthInDxa(document, table);
    if (width.Type == "dxa" && width.Value > 0) return std::min(available, width.Value);
    if (width.Type == "pct" && width.Fraction > 0)
      return std::min(available, ClampRound(width.Fraction * available));
    return available;
  }
  // Where no single section applies, a percentage has no base either, so the written grid takes
  // precedence over it; only an explicit "dxa" type skips this step.
  if (width.Type != "dxa") {
    if (const std::optional<std::int32_t> grid = GetUnscopedStoryGridWidth(document, table)) return *grid;
  }
  const std::int32_t available = EstimateContentAreaWidthInDxa(document, table);
  if (width.Type == "dxa" && width.Value > 0) return width.Value;
  if (width.Type == "pct" && width.Fraction > 0) return ClampRound(width.Fraction * available);
  return available;
}

// Reads the grid and the table width once and returns a function that can be asked for many cells.
// The grid widths are copied in, so an estimator made before a grid refresh keeps answering with
// the old columns.
CellContentWidthEstimator CreateCellContentWidthEstimatorInDxa(WordDocument& document, pugi::xml_node table) {
  const std::vector<std::int64_t> grid = GridWidths(table);
  // Stays empty if the estimate throws; the returned function then has no fallback width and gives
  // null where it would have used it.
  std::optional<std::int32_t> own;
  try {
    own = std::max(1, EstimateTableWidthInDxa(document, table));
  } catch (const core::Error&) {
  }
  const pugi::xml_node tableMargins = ox::FirstChild(Properties(table), ox::QName{"w:tblCellMar"});
  return [grid, own, tableMargins](std::int32_t span, std::int32_t start,
                                   pugi::xml_node cell) -> std::optional<std::int32_t> {
    try {
      // The widest claim wins: the span asked for, the cell's own w:gridSpan, and at least one
      // column.
      const std::int32_t count = std::max({span, 1, WordTableCellSpanResolver::GetColumnSpan(cell)});
      // Only columns of the grid add up, so a span past it costs nothing.
      const std::int64_t end = std::min(std::int64_t{start} + count, static_cast<std::int64_t>(grid.size()));
      std::int64_t total = 0;
      for (std::int64_t column = std::max<std::int64_t>(start, 0); column < end; ++column)
        total += grid[static_cast<std::size_t>(column)];
      // No grid column gave a width, so the whole table's width is the best estimate left.
      if (total < 1) return own;
      const pugi::xml_node properties = CellProperties(cell);
      // Looks in the cell first, then in the table's defaults, then takes the constant. A zero
      // counts as not given and passes on to the next source.
      const auto margin = [&](const char* side) {
        const ox::QName name{side};
        std::int64_t value =
            TwipsMeasure(ox::FirstChild(ox::FirstChild(properties, w::tcMar), name), w::wAttr).value_or(0);
        if (value == 0) value = TwipsMeasure(ox::FirstChild(tableMargins, name), w::wAttr).value_or(0);
        return value == 0 ? kDefaultCellMargin : value;
      };
      const auto border = [&](const char* side) -> std::int64_t {
        const pugi::xml_node element =
            ox::FirstChild(ox::FirstChild(properties, w::tcBorders), ox::QName{side});
        const std::int32_t twips = element ? SizeUnitsToTwips(ox::Attribute(element, w::sz).value_or("")) : 0;
        return twips == 0 ? kDefaultBorderTwips : twips;
      };
      // Columns of 5000 twips with default margins and borders leave 5000 - 108 - 108 - 10 - 10 =
      // 4764. The lower limit of 1 keeps a very narrow cell from giving zero or less.
      const std::int64_t content =
          total - margin("w:left") - margin("w:right") - border("w:left") - border("w:right");
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(content, 1, kInt32Max));
    } catch (const core::Error&) {
      return own;
    }
  };
}

std::optional<std::int32_t> EstimateCellContentWidthInDxa(WordDocument& document, pugi::xml_node cell) {
  const pugi::xml_node row = ox::ParentElement(cell);
  const pugi::xml_node table = ox::ParentElement(row);
  // The cell must sit directly in a row and the row directly in a table; with any wrapper between
  // them the answer is null and the caller falls back to the section.
  if (!ox::Is(row, w::tr) || !ox::Is(table, w::tbl)) return std::nullopt;
  const std::optional<std::int32_t> column = WordTableCellSpanResolver::TryGetLogicalColumn(cell);
  if (!column) return std::nullopt;
  try {
    return CreateCellContentWidthEstimatorInDxa(document, table)(
        WordTableCellSpanResolver::GetColumnSpan(cell), *column, cell);
  } catch (const core::Error&) {
    return std::nullopt;
  }
}

// Tells whether the grid can be used as written: each column has a width of at least 1, the sum
// fits Int32, and no row needs more columns than there are. A shorter row is accepted. With three
// columns, a w:gridBefore of 1 and a cell spanning 2 fit exactly; one more cell makes 4 and fails.
bool HasCompletePhysicalGrid(pugi::xml_node table) {
  const pugi::xml_node grid = ox::FirstChild(table, w::tblGrid);
  if (!grid) return false;
  std::int64_t columns = 0;
  std::int64_t sum = 0;
  for (const pugi::xml_node column : ox::ElementChildren(grid, w::gridCol)) {
    const std::optional<std::int64_t> width = TwipsMeasure(column, w::wAttr);
    if (!width || *width < 1) return false;
    sum += *width;
    if (sum > kInt32Max) return false;
    ++columns;
  }
  if (columns == 0) return false;
  for (const pugi::xml_node row : WordTableContent::Rows(table)) {
    std::int64_t count = 0;
    const pugi::xml_node properties = ox::FirstChild(row, w::trPr);
    // Columns skipped before and after the cells take up grid space as well, so they are counted
    // before the first cell.
    for (const ox::QName name : {w::gridBefore, w::gridAfter}) {
      for (const pugi::xml_node element : ox::ElementChildren(properties, name)) {
        const std::optional<std::int64_t> value = StrictInteger(element, w::val);
        if (!value || *value < 0) return false;
        count += *value;
      }
    }
    if (count > columns) return false;
    for (const pugi::xml_node cell : WordTableContent::Cells(row)) {
      const pugi::xml_node span = ox::FirstChild(CellProperties(cell), w::gridSpan);
      std::int64_t width = 1;
      // A missing span means one column, but a span that is present and unreadable, or below 1,
      // makes the grid incomplete.
      if (span) {
        const std::optional<std::int64_t> value = StrictInteger(span, w::val);
        if (!value || *value < 1) return false;
        width = *value;
      }
      count += width;
      if (count > columns) return false;
    }
  }
  return true;
}

// Turns each legacy run, a "restart" cell and the continuing cells after it, into one cell with a
// w:gridSpan. A restart followed by two continuing cells becomes a single cell of span 3, and the
// other two are removed from the row.
void ConvertHorizontalMergesToGridSpan(pugi::xml_node table) {
  try {
    for (const pugi::xml_node row : WordTableContent::Rows(table)) {
      std::vector<pugi::xml_node> cells = WordTableContent::Cells(row);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        const pugi::xml_node merge = ox::FirstChild(CellProperties(cells[i]), w::hMerge);
        // A continuing cell with no restart before it starts nothing, so it is left as it is.
        if (!merge || ox::Attribute(merge, w::val) != "restart") continue;
        std::size_t end = i + 1;
        while (end < cells.size()) {
          const pugi::xml_node next = ox::FirstChild(CellProperties(cells[end]), w::hMerge);
          // A w:hMerge without a value continues the merge, so the run ends only at a cell without
          // the element or at the next restart.
          if (!next || ox::Attribute(next, w::val) == "restart") break;
          ++end;
        }
        const std::size_t span = end - i;
        for (std::size_t c = end; c-- > i + 1;) ox::RemoveElement(cells[c]);
        // The list must match the row again, or the loop would go on to cells already removed from
        // the tree.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i + 1),
                    cells.begin() + static_cast<std::ptrdiff_t>(end));
        const pugi::xml_node properties = EnsureCellProperties(cells[i]);
        pugi::xml_node gridSpan = ox::FirstChild(properties, w::gridSpan);
        if (!gridSpan) gridSpan = ox::AppendElement(properties, w::gridSpan);
        ox::SetAttribute(gridSpan, w::val, std::to_string(span));
        ox::RemoveChildren(properties, w::hMerge);
        WordTableCellPropertiesNormalizer::Normalize(properties);
      }
    }
  } catch (const core::Error&) {
    // A row the walk cannot read keeps its legacy merge.
  }
}

void EnsureFirstRowTopBorder(pugi::xml_node table) {
  const std::vector<pugi::xml_node> rows = WordTableContent::Rows(table);
  if (rows.empty()) return;
  // A top border set on the table already covers the first row, so no cell needs its own.
  if (ox::FirstChild(ox::FirstChild(Properties(table), w::tblBorders), ox::QName{"w:top"})) return;
  for (const pugi::xml_node cell : WordTableContent::Cells(rows.front())) {
    const pugi::xml_node properties = EnsureCellProperties(cell);
    pugi::xml_node borders = ox::FirstChild(properties, w::tcBorders);
    if (ox::FirstChild(borders, ox::QName{"w:top"})) continue;
    if (!borders) borders = ox::AppendElement(properties, w::tcBorders);
    // w:top is the first element the schema allows in w:tcBorders, so it goes in front of the
    // borders already there. Cells with a top border of their own were skipped above.
    const pugi::xml_node top = ox::PrependElement(borders, ox::QName{"w:top"});
    ox::SetAttribute(top, w::val, "single");
    ox::SetAttribute(top, w::sz, "4");
    WordTableCellPropertiesNormalizer::Normalize(properties);
  }
}

// Acts only when the table's direct parent is a cell. It fills in the top and bottom margins that
// are missing and never overwrites one that is set.
void EnsureHostCellVerticalMargins(pugi::xml_node table, std::int32_t twips) {
  const pugi::xml_node host = ox::ParentElement(table);
  if (!ox::Is(host, w::tc)) return;
  const pugi::xml_node properties = EnsureCellProperties(host);
  pugi::xml_node margins = ox::FirstChild(properties, w::tcMar);
  if (!margins) margins = ox::AppendElement(properties, w::tcMar);
  for (const char* side : {"w:top", "w:bottom"}) {
    if (ox::FirstChild(margins, ox::QName{side})) continue;
    const pugi::xml_node margin = WordTableCell::GetOrCreateMarginSide(margins, ox::QName{side});
    ox::SetAttribute(margin, w::wAttr, std::to_string(twips));
    ox::SetAttribute(margin, w::type, "dxa");
  }
  WordTableCellPropertiesNormalizer::Normalize(properties);
}

// Rebuilds w:tblGrid in three steps: pick the row whose cell widths describe the columns best,
// turn those widths into twips, and fit them to the estimated table width. The old grid is not
// touched until all new widths are known, so an early return leaves it whole.
void RefreshTblGridFromColumnWidths(WordDocument& document, pugi::xml_node table) {
  std::set<pugi::xml_node>& running = document.GridRefreshesInProgress();
  // A failed insert means a refresh of this table is already under way, so a nested call ends here
  // instead of starting over.
  if (!running.insert(table).second) return;
  // Takes the table off the set on every way out, exceptions included; if it stayed listed, later
  // refreshes of it would be skipped.
  struct Guard {
    std::set<pugi::xml_node>& Running;
    pugi::xml_node Table;
    ~Guard() { Running.erase(Table); }
  } guard{running, table};
  // Only two kinds of error end the refresh silently. Others pass through to the caller.
  try {
    const std::vector<pugi::xml_node> rows = WordTableContent::Rows(table);
    if (rows.empty() || !WordTableWidthNative::NativeType(ox::FirstChild(Properties(table), w::tblW))) return;
    // The column count of an existing grid is kept. Only without one is it taken from the row
    // whose cell spans add up to the most.
    std::size_t columns = GridWidths(table).size();
    if (columns == 0) {
      for (const pugi::xml_node row : rows) {
        std::size_t width = 0;
        for (const pugi::xml_node cell : WordTableContent::Cells(row))
          width += static_cast<std::size_t>(std::max(1, WordTableCellSpanResolver::GetColumnSpan(cell)));
        columns = std::max(columns, width);
      }
    }
    if (columns == 0 || columns > kMaxRefreshedColumns) return;
    using Slot = std::optional<WordTableWidth>;
    // Spreads a row's cell widths over the grid, one slot for each column. Skipped leading columns
    // get empty slots, surplus columns are cut off, and a short row is filled up with empty slots.
    const auto slotsOf = [&](pugi::xml_node row) {
      std::vector<Slot> slots;
      slots.reserve(columns);
      const std::int32_t before = std::max(0, WordTableCellSpanResolver::GetGridBefore(row));
      slots.resize(std::min(columns, static_cast<std::size_t>(before)));
      for (const pugi::xml_node cell : WordTableContent::Cells(row)) {
        const pugi::xml_node merge = ox::FirstChild(CellProperties(cell), w::hMerge);
        // A cell that continues a legacy merge adds no slot of its own.
        if (merge && ox::Attribute(merge, w::val) != "restart") continue;
        const Slot width = WordTableWidthNative::Read(ox::FirstChild(CellProperties(cell), w::tcW));
        const std::int32_t span = std::max(1, WordTableCellSpanResolver::GetColumnSpan(cell));
        // Lengths and percentages are divided evenly over the columns a cell spans: 4800 twips
        // over a span of 2 give 2400 for each. Other kinds of width are repeated unchanged.
        Slot each = width;
        if (width && width->WidthKind() == WordTableWidth::Kind::Length)
          each = WordTableWidth::Length(core::OfficeLength(width->LengthValue()->Emu() / span));
        else if (width && width->WidthKind() == WordTableWidth::Kind::Percent)
          each = WordTableWidth::Percent(*width->PercentValue() / span);
        for (std::int32_t s = 0; s < span && slots.size() < columns; ++s) slots.push_back(each);
      }
      slots.resize(columns);
      return slots;
    };
    const auto is = [](const Slot& slot, WordTableWidth::Kind kind) {
      return slot && slot->WidthKind() == kind;
    };
    std::optional<std::vector<Slot>> chosen;
    std::optional<std::vector<Slot>> withLength;
    // The first row given entirely in percentages wins and ends the search, even if an earlier row
    // has lengths. Otherwise the first row with at least one length is used; with neither, all
    // slots stay empty.
    for (const pugi::xml_node row : rows) {
      std::vector<Slot> slots = slotsOf(row);
      if (std::all_of(slots.begin(), slots.end(),
                      [&](const Slot& s) { return is(s, WordTableWidth::Kind::Percent); })) {
        chosen = std::move(slots);
        break;
      }
      if (!withLength && std::any_of(slots.begin(), slots.end(),
                                     [&](const Slot& s) { return is(s, WordTableWidth::Kind::Length); }))
        withLength = std::move(slots);
    }
    const std::vector<Slot> slots = chosen ? *chosen : withLength ? *withLength : std::vector<Slot>(columns);
    const double total = std::max(0, EstimateTableWidthInDxa(document, table));
    const std::vector<std::int64_t> old = GridWidths(table);
    std::vector<double> values(columns);
    bool allSet = true;
    for (std::size_t i = 0; i < columns; ++i) {
      if (is(slots[i], WordTableWidth::Kind::Length)) {
        values[i] = static_cast<double>(slots[i]->LengthValue()->ToTwips());
      } else if (is(slots[i], WordTableWidth::Kind::Percent)) {
        // PercentValue counts in hundredths of the table, so 25 of a total of 9000 gives 2250.
        values[i] = total * *slots[i]->PercentValue() / 100.0;
      } else {
        allSet = false;
        // A column without a stated width keeps its old one, or gets an equal share of the total
        // if there was no grid.
        values[i] = i < old.size() ? static_cast<double>(old[i]) : total / static_cast<double>(columns);
      }
    }
    std::vector<std::int64_t> widths(columns);
    double sum = 0;
    for (const double value : values) sum += value;
    // When every column has a stated width, all are scaled to fill the table. The last column
    // takes what is left, so rounding cannot change the total: three equal columns in 10000 become
    // 3333, 3333 and 3334.
    if (allSet && sum > 0) {
      std::int64_t used = 0;
      for (std::size_t i = 0; i + 1 < columns; ++i) {
        widths[i] = ClampRound(total * values[i] / sum);
        used += widths[i];
      }
      widths[columns - 1] = std::max<std::int64_t>(0, static_cast<std::int64_t>(total) - used);
    } else {
      // With some widths only carried over or shared out, the values are rounded but not scaled to
      // the total.
      for (std::size_t i = 0; i < columns; ++i) widths[i] = ClampRound(values[i]);
    }
    std::int64_t running32 = 0;
    for (std::int64_t& width : widths) {
      // HasCompletePhysicalGrid refuses columns below 1, so a width rounded down to zero is
      // raised.
      width = std::max<std::int64_t>(1, width);
      running32 += width;
      if (running32 > kInt32Max) return;
    }
    pugi::xml_node grid = ox::FirstChild(table, w::tblGrid);
    if (!grid) {
      const pugi::xml_node properties = Properties(table);
      // The grid belongs directly after the table properties, or first if the table has none.
      grid =
          properties ? ox::InsertElementAfter(properties, w::tblGrid) : ox::PrependElement(table, w::tblGrid);
    }
    grid.remove_children();
    for (const std::int64_t width : widths)
      ox::SetAttribute(ox::AppendElement(grid, w::gridCol), w::wAttr, std::to_string(width));
    // The marker tells NormalizeForOnline to refresh this table again even though its grid is now
    // complete.
    document.SetGridRefreshMarker(table, true);
  } catch (const core::NotSupportedError&) {
  } catch (const core::OverflowError&) {
  }
}

void NormalizeForOnline(WordDocument& document, pugi::xml_node table) {
  try {
    const TableWidthSetting width = ReadTableWidth(table);
    // A type alone does not count as an explicit width; it needs a number above zero to go with
    // it.
    const bool explicitWidth =
        (width.Type == "dxa" && width.Value > 0) || (width.Type == "pct" && width.Fraction > 0);
    bool typedFirstCell = false;
    const std::vector<pugi::xml_node> rows = WordTableContent::Rows(table);
    if (!rows.empty()) {
      const std::vector<pugi::xml_node> cells = WordTableContent::Cells(rows.front());
      typedFirstCell =
          !cells.empty() && ox::Attribute(ox::FirstChild(CellProperties(cells.front()), w::tcW), w::type);
    }
    // This check and the one before it run ahead of the merge conversion, which removes cells: the
    // widths of cells about to disappear still count.
    bool customCells = false;
    for (const pugi::xml_node row : rows) {
      for (const pugi::xml_node cell : WordTableContent::Cells(row)) {
        const std::optional<WordTableWidth> cellWidth =
            WordTableWidthNative::Read(ox::FirstChild(CellProperties(cell), w::tcW));
        if (!cellWidth) continue;
        // Any width that is not a length, or a length that does not round to the default, marks
        // the table as having custom cells. A cell without a readable width says nothing either
        // way.
        if (cellWidth->WidthKind() != WordTableWidth::Kind::Length ||
            core::math::DivideRoundHalfAwayFromZero(
                cellWidth->LengthValue()->Emu(), core::OfficeLength::kEmuPerTwip) != kDefaultCellWidthTwips)
          customCells = true;
      }
    }
    ConvertHorizontalMergesToGridSpan(table);
    // With no sign of a chosen width, the merge conversion is all the table gets, and its grid
    // stays as written.
    if (!explicitWidth && !typedFirstCell && !customCells) return;
    // The conversion has to come first, because the completeness check counts the cells and spans
    // it leaves behind. A complete grid without the marker is not rewritten.
    if (document.HasGridRefreshMarker(table) || !HasCompletePhysicalGrid(table))
      RefreshTblGridFromColumnWidths(document, table);
    // Nested means held directly by a cell (as a table facade tells it).
    if (ox::Is(ox::ParentElement(table), w::tc)) {
      EnsureHostCellVerticalMargins(table, 72);
      EnsureFirstRowTopBorder(table);
    }
  } catch (const core::Error&) {
    // The pass leaves the table as far as it got.
  }
}

void NormalizeDocumentTables(WordDocument& document) {
  // The document decides whether the walk is needed at all; if not, no table is visited.
  if (!document.TablesNeedNormalization()) return;
  // Headers and footers are separate parts with their own roots, so a walk of the body alone would
  // miss their tables.
  std::vector<pugi::xml_node> roots = {document.BodyRoot()};
  ox::Part& main = document.MainDocumentPartRoot();
  for (const std::string_view type : {ox::RelationshipTypes::kHeader, ox::RelationshipTypes::kFooter}) {
    for (ox::Part* part : main.PartsOfType(type)) roots.push_back(part->Root());
  }
  for (const pugi::xml_node root : roots) {
    // Listed first: the pass changes the rows it walks.
    std::vector<pugi::xml_node> tables;
    // The walk goes on below a table it has found, so nested tables are listed as well.
    ox::WalkDescendants(root, [&](pugi::xml_node node) {
      if (ox::Is(node, w::tbl)) tables.push_back(node);
      return true;
    });
    for (const pugi::xml_node table : tables) NormalizeForOnline(document, table);
  }
}

}  // namespace marlune::word::WordTableGridNormalization
