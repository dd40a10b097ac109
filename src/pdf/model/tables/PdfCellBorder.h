#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// The painter hands these to the stroke operations value for value as
// OfficeStrokeDashStyle (Solid 0 ... DashDot 3).
enum class PdfCellBorderDashStyle : std::int32_t { Solid = 0, Dashed = 1, Dotted = 2, DashDot = 3 };
enum class PdfCellBorderLineStyle : std::int32_t { Single = 0, Double = 1 };
// Whether the source gave a top or bottom edge (Specified) or removed it
// (ExplicitNone, a conflict the collapsed-border resolution still settles).
// The collapsed-border collector takes the value as its kind: 0 ordinary,
// 1 strong, 2 suppress only.
enum class PdfCellBorderPriority : std::int32_t { Unspecified = 0, Specified = 1, ExplicitNone = 2 };
// The four sides in the order side indexes use, then the two diagonals.
enum class PdfCellBorderEdge : std::int32_t {
  Top = 0,
  Right = 1,
  Bottom = 2,
  Left = 3,
  DiagonalUp = 4,    // top right to bottom left
  DiagonalDown = 5,  // top left to bottom right
};

// One side of a cell border. A side without colour, or 0 wide, paints
// nothing.
class PdfCellBorderSide {
 public:
  PdfCellBorderDashStyle DashStyle = PdfCellBorderDashStyle::Solid;
  PdfCellBorderLineStyle LineStyle = PdfCellBorderLineStyle::Single;
  // A double side between two cells straddles the grid line: its outer
  // stroke lies half the stroke gap outside the cell edge.
  bool ExtendsOutward = false;
  std::optional<core::OfficeColor> Color;

  core::OfficeLength Width() const noexcept { return width_; }
  // A negative width is an ArgumentError "Width".
  void SetWidth(core::OfficeLength value);

  // Coloured and wider than 0.
  bool IsRenderable() const noexcept;
  bool IsDouble() const noexcept { return LineStyle == PdfCellBorderLineStyle::Double; }
  // Points of ink across the side: 0 when it does not paint, else the
  // width, plus max(1, 2 × width) for a double line (two strokes and the gap).
  double PaintThickness() const noexcept;

  std::shared_ptr<PdfCellBorderSide> Clone() const;

 private:
  core::OfficeLength width_{core::OfficeLength::kEmuPerHalfPoint};
};

using PdfCellBorderSidePtr = std::shared_ptr<PdfCellBorderSide>;
// Grid segment indexes of a spanning cell's side: columns for the top and
// bottom, rows for the left and right, counted from the cell's first one.
using PdfCellBorderSegments = std::set<std::int32_t>;

// The border of one cell: a uniform width, colour, dash and line style, and
// optional sides of its own that replace the uniform side where present.
class PdfCellBorder {
 public:
  PdfCellBorderSidePtr Top, Right, Bottom, Left, DiagonalUp, DiagonalDown;
  bool ShowTop = true, ShowRight = true, ShowBottom = true, ShowLeft = true;
  bool ShowDiagonalUp = false, ShowDiagonalDown = false;
  PdfCellBorderSegments HiddenTopSegments, HiddenRightSegments, HiddenBottomSegments, HiddenLeftSegments;
  PdfCellBorderPriority TopPriority = PdfCellBorderPriority::Unspecified;
  PdfCellBorderPriority BottomPriority = PdfCellBorderPriority::Unspecified;
  // Drawn inside the cell frame: each side moves inward by its paint
  // thickness, the top by InsetTop points more.
  bool InsetIntoCell = false;
  double InsetTop = 0;

  // Changing any of the four forgets the uniform side.
  core::OfficeLength Width() const noexcept { return width_; }
  // A negative width is an ArgumentError "Width".
  void SetWidth(core::OfficeLength value);
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  void SetColor(const std::optional<core::OfficeColor>& value);
  PdfCellBorderDashStyle DashStyle() const noexcept { return dashStyle_; }
  void SetDashStyle(PdfCellBorderDashStyle value);
  PdfCellBorderLineStyle LineStyle() const noexcept { return lineStyle_; }
  void SetLineStyle(PdfCellBorderLineStyle value);

  // A side of the border's width, colour, dash and line style; none when the
  // colour is unset or the width 0. Made on first use and kept.
  const std::shared_ptr<const PdfCellBorderSide>& UniformSide() const;
  bool HasHiddenSegments() const noexcept;

  const PdfCellBorderSidePtr& OwnSide(PdfCellBorderEdge edge) const noexcept;
  bool Shows(PdfCellBorderEdge edge) const noexcept;
  const PdfCellBorderSegments& HiddenSegments(PdfCellBorderEdge edge) const noexcept;
  // A shown edge's own side, else the uniform side; null for an edge that is
  // not shown or has neither.
  const PdfCellBorderSide* ShownSide(PdfCellBorderEdge edge) const;

  // Sides cloned, segment sets copied; the uniform side is made again.
  std::shared_ptr<PdfCellBorder> Clone() const;

 private:
  core::OfficeLength width_{core::OfficeLength::kEmuPerHalfPoint};
  std::optional<core::OfficeColor> color_ = core::OfficeColor(204, 204, 204);
  PdfCellBorderDashStyle dashStyle_ = PdfCellBorderDashStyle::Solid;
  PdfCellBorderLineStyle lineStyle_ = PdfCellBorderLineStyle::Single;
  mutable std::optional<std::shared_ptr<const PdfCellBorderSide>> uniformSide_;
};

using PdfCellBorderPtr = std::shared_ptr<PdfCellBorder>;

}  // namespace marlune::pdf
