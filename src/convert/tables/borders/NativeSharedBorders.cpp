/*
 * Settles which of two touching cells draws a shared vertical edge in a collapsed-border table.
 * SharedEdges copies the per-cell borders, maps the covered grid positions to the cells they
 * belong to, and then runs two passes: hidden sides first remove facing sides, then declared sides
 * remove facing ones that nothing but the table gives. Top and bottom edges get a priority and are
 * not hidden here. The passes need the map, so CollectSpans must have returned true before them,
 * and the style's borders change only at StoreInto.
 */
#include "convert/tables/borders/NativeSharedBorders.h"

#include <algorithm>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/tables/borders/NativeTableConditionalBorders.h"
#include "convert/tables/cells/NativeCellBorderSides.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTableCellBorder.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

using Edge = pdf::PdfCellBorderEdge;
using Key = pdf::PdfTableCellKey;

struct Span {
  std::int32_t Rows = 1;
  std::int32_t Columns = 1;
};

word::WordTableCellBorder::Side WordSide(Edge side) {
  switch (side) {
    case Edge::Top:
      return word::WordTableCellBorder::Side::Top;
    case Edge::Right:
      return word::WordTableCellBorder::Side::Right;
    case Edge::Bottom:
      return word::WordTableCellBorder::Side::Bottom;
    default:
      return word::WordTableCellBorder::Side::Left;
  }
}

Edge Facing(Edge side) {
  switch (side) {
    case Edge::Top:
      return Edge::Bottom;
    case Edge::Bottom:
      return Edge::Top;
    case Edge::Right:
      return Edge::Left;
    default:
      return Edge::Right;
  }
}

// The segments hold offsets along the side, counted from the cell's first row or column, so a
// merged cell can lose part of a side and keep the rest.
pdf::PdfCellBorderSegments& SegmentsOf(pdf::PdfCellBorder& border, Edge side) {
  switch (side) {
    case Edge::Top:
      return border.HiddenTopSegments;
    case Edge::Right:
      return border.HiddenRightSegments;
    case Edge::Bottom:
      return border.HiddenBottomSegments;
    default:
      return border.HiddenLeftSegments;
  }
}

bool HasHiddenSide(const pdf::PdfCellBorder& border) {
  for (Edge side : {Edge::Top, Edge::Right, Edge::Bottom, Edge::Left}) {
    if (IsNativeHiddenCellBorderSide(border.OwnSide(side).get())) return true;
  }
  return false;
}

// One table's grid as the pass sees it: each origin cell's span, which
// origin covers each position, the direct borders by position and the
// per-cell borders being reconciled (copies, stored back once).
class SharedEdges {
 public:
  // The borders are cloned, so the style and whoever shares its borders see no change until
  // StoreInto. The layout and the defaults are held by reference and must outlive this object.
  SharedEdges(std::int32_t look, const NativeTableLayout& layout, const NativeDirectCellBorders& direct,
              const NativeTableStyleDefaults& defaults, const pdf::PdfTableStyle& style)
      : look_(look), layout_(layout), defaults_(defaults), headerRows_(style.HeaderRowCount()) {
    for (const auto& [key, facade] : direct) direct_[key] = facade;
    for (const auto& [key, border] : style.CellBorders()) borders_.emplace(key, border->Clone());
  }

  // False when the grid covers more positions than the limit.
  bool CollectSpans() {
    // Summed in 64 bits and checked cell by cell before the position map is filled, so an
    // oversized grid stops early and costs no map entries.
    std::int64_t covered = 0;
    for (const auto& row : layout_.Rows) {
      for (const NativeTableCellPlacement& cell : row) {
        if (cell.ContinuesHorizontalMerge || cell.ContinuesVerticalMerge) continue;
        const Span span{std::max(cell.RowSpan, 1), std::max(cell.ColumnSpan, 1)};
        origins_.push_back({cell.Row, cell.Column});
        spans_[{cell.Row, cell.Column}] = span;
        // Rows past the grid's end are not counted: in a 10-row grid, a cell at row index 8 with a
        // row span of 5 and 3 columns adds 2 * 3 = 6.
        covered += std::int64_t{span.Columns} * std::min(span.Rows, layout_.RowCount() - cell.Row);
        if (covered > kNativeMaxReconciledGridPositions) return false;
      }
    }
    for (const Key& origin : origins_) {
      const Span& span = spans_.at(origin);
      const std::int32_t end = std::min(origin.Row + span.Rows, layout_.RowCount());
      for (std::int32_t r = origin.Row; r < end; ++r) {
        for (std::int32_t c = origin.Column; c < origin.Column + span.Columns; ++c)
          covering_[{r, c}] = origin;
      }
    }
    return true;
  }

  // A side must both hold the hidden marker and count as nil to act on its neighbours. A cell at
  // column 2 spanning 2 columns hides the left side at column 4 and the right side at column 1,
  // once per spanned row. Positions outside the grid, such as column -1, have no map entry and
  // change nothing.
  void PropagateNil() {
    for (const Key& origin : origins_) {
      const auto border = borders_.find(origin);
      if (border == borders_.end()) continue;
      const Span span = spans_.at(origin);
      const bool right =
          IsNativeHiddenCellBorderSide(border->second->Right.get()) && IsNil(origin, Edge::Right);
      const bool left = IsNativeHiddenCellBorderSide(border->second->Left.get()) && IsNil(origin, Edge::Left);
      for (std::int32_t i = 0; i < span.Rows; ++i) {
        if (right) HideUndeclared(Edge::Left, {origin.Row + i, origin.Column + span.Columns}, origin);
        if (left) HideUndeclared(Edge::Right, {origin.Row + i, origin.Column - 1}, origin);
      }
    }
  }

  // Top and bottom only receive their declared strength; right and left are settled at once. The
  // order of the cells does not matter in this pass, since ReconcileSide acts for declared sides
  // and hides undeclared ones.
  void ReconcileCells() {
    for (const Key& origin : origins_) {
      const auto border = borders_.find(origin);
      if (border == borders_.end()) continue;
      border->second->TopPriority = Priority(origin, Edge::Top);
      ReconcileSide(origin, Edge::Right);
      border->second->BottomPriority = Priority(origin, Edge::Bottom);
      ReconcileSide(origin, Edge::Left);
    }
  }

  void StoreInto(pdf::PdfTableStyle& style) const { style.SetCellBorders(borders_); }

 private:
  // The cell's own w:val for the side, when its w:tcBorders has one.
  std::optional<std::string_view> DirectStyle(const Key& origin, Edge side) const {
    const auto found = direct_.find(origin);
    if (found == direct_.end()) return std::nullopt;
    return ox::Attribute(found->second->SideElement(WordSide(side)), w::val);
  }

  std::optional<std::string> ConditionalValue(const Key& origin, Edge side) const {
    return GetNativeConditionalCellBorderValue(look_, defaults_, side, origin.Row, origin.Column,
                                               spans_.at(origin).Columns, layout_, headerRows_);
  }

  // Asked about sides that are already hidden, so a side with no value at all counts as nil here.
  // A direct value decides alone: "none" gives false whatever the conditional format says, and a
  // conditional "none" gives false as well.
  bool IsNil(const Key& origin, Edge side) const {
    if (const auto own = DirectStyle(origin, side)) return *own == "nil";
    const auto conditional = ConditionalValue(origin, side);
    return !conditional || *conditional != "none";
  }

  // The direct value comes before the conditional one: a direct "single" over a conditional "nil"
  // is Specified, and with neither the side is Unspecified. A "none" ranks as Specified; only
  // "nil" gives ExplicitNone.
  pdf::PdfCellBorderPriority Priority(const Key& origin, Edge side) const {
    if (const auto own = DirectStyle(origin, side)) {
      return *own == "nil" ? pdf::PdfCellBorderPriority::ExplicitNone : pdf::PdfCellBorderPriority::Specified;
    }
    const auto conditional = ConditionalValue(origin, side);
    if (!conditional) return pdf::PdfCellBorderPriority::Unspecified;
    return *conditional == "nil" ? pdf::PdfCellBorderPriority::ExplicitNone
                                 : pdf::PdfCellBorderPriority::Specified;
  }

  bool Overrides(const Key& origin, Edge side) const {
    return DirectStyle(origin, side).has_value() || ConditionalValue(origin, side).has_value();
  }

  // The neighbour covering the position hides its side there: the segment
  // when it spans along that side, else the whole side.
  void Hide(Edge side, const Key& position, const Key& from) {
    const auto covering = covering_.find(position);
    if (covering == covering_.end() || covering->second == from) return;
    const Key& neighbour = covering->second;
    const auto span = spans_.find(neighbour);
    const auto border = borders_.find(neighbour);
    if (span == spans_.end() || border == borders_.end()) return;
    const bool horizontal = side == Edge::Top || side == Edge::Bottom;
    const std::int32_t along = horizontal ? span->second.Columns : span->second.Rows;
    const std::int32_t offset =
        horizontal ? position.Column - neighbour.Column : position.Row - neighbour.Row;
    // A neighbour starting at row 3 with a row span of 4, met at row 5, gets offset 2 hidden while
    // its other three segments are left as they are. A single-row neighbour has no other part to
    // keep, so its whole side is hidden.
    if (along > 1) {
      SegmentsOf(*border->second, side).insert(offset);
    } else {
      NativeCellBorderShowAt(*border->second, side) = false;
      NativeCellBorderSideAt(*border->second, side) = NativeHiddenCellBorderSide();
    }
  }

  // A nil side removes the neighbour's facing side only where that side is
  // not drawn by the neighbour's own declaration: a side that is not drawn
  // yields to one that is.
  void HideUndeclared(Edge side, const Key& position, const Key& from) {
    const auto covering = covering_.find(position);
    if (covering != covering_.end() && DeclaresDrawnSide(covering->second, side)) return;
    Hide(side, position, from);
  }

  // A declaration counts only when it paints: the side must be shown, have a colour and a width
  // above zero. A side declared without a visible line thus cannot push a neighbour's away.
  bool DeclaresDrawnSide(const Key& origin, Edge side) const {
    const auto border = borders_.find(origin);
    if (border == borders_.end() || !Overrides(origin, side)) return false;
    const pdf::PdfCellBorderSidePtr& own = NativeCellBorderSideAt(*border->second, side);
    return NativeCellBorderShowAt(*border->second, side) && own && own->Color && own->Width().Emu() > 0;
  }

  // A vertical side the cell itself declares wins over a neighbour's facing
  // side that only the table draws.
  void ReconcileSide(const Key& origin, Edge side) {
    // A merged cell may face several neighbours, so the rows are taken one at a time. Where the
    // neighbour declares the facing side itself, by a direct or a conditional value, this pass
    // leaves both sides.
    if (!DeclaresDrawnSide(origin, side)) return;
    const Span span = spans_.at(origin);
    const std::int32_t column = side == Edge::Right ? origin.Column + span.Columns : origin.Column - 1;
    for (std::int32_t i = 0; i < span.Rows; ++i) {
      const Key position{origin.Row + i, column};
      const auto covering = covering_.find(position);
      if (covering == covering_.end() || covering->second == origin || !spans_.contains(covering->second) ||
          Overrides(covering->second, Facing(side))) {
        continue;
      }
      Hide(Facing(side), position, origin);
    }
  }

  std::int32_t look_;
  const NativeTableLayout& layout_;
  const NativeTableStyleDefaults& defaults_;
  std::int32_t headerRows_;
  pdf::PdfTableCellMap<const word::WordTableCellBorder*> direct_;
  pdf::PdfTableCellBorderMap borders_;
  std::vector<Key> origins_;
  pdf::PdfTableCellMap<Span> spans_;
  pdf::PdfTableCellMap<Key> covering_;
};

}  // namespace

void ReconcileNativeSharedBorders(std::int32_t look, const NativeTableLayout& layout,
                                  WordPdfExportOptions* options, const NativeDirectCellBorders& direct,
                                  const NativeTableStyleDefaults& defaults, pdf::PdfTableStyle& style) {
  // Without hidden sides, direct borders or conditional borders there is nothing to settle, and
  // the style is left as it is, PaintSharedBordersOnce included.
  const bool hiddenSides = std::any_of(style.CellBorders().begin(), style.CellBorders().end(),
                                       [](const auto& entry) { return HasHiddenSide(*entry.second); });
  if (!hiddenSides && direct.empty() && !HasNativeConditionalCellBorders(look, defaults)) return;
  SharedEdges edges(look, layout, direct, defaults, style);
  if (!edges.CollectSpans()) {
    // With hidden sides, the neighbours' facing borders would still be drawn, so the table fails;
    // otherwise the overlaps merely stay, with a warning when there are options to hold it.
    if (hiddenSides)
      throw core::InvalidDataError(
          "The table's collapsed-border grid exceeds the supported reconciliation limit.");
    if (options != nullptr) {
      AddNativeExportWarning(*options, "native-table-border-conflict-approximation", "table",
                             "The large table retains overlapping borders because its collapsed-border grid "
                             "exceeds the supported reconciliation limit.");
    }
    return;
  }
  edges.PropagateNil();
  edges.ReconcileCells();
  edges.StoreInto(style);
  style.PaintSharedBordersOnce = true;
}

}  // namespace marlune::convert
