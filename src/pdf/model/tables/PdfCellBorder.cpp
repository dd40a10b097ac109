/*
 * Works out which stroke each edge of a table cell gets. A border holds uniform settings plus
 * optional sides for single edges; ShownSide first asks Shows, then takes the edge's own side, and
 * last the uniform side that UniformSide builds and caches. The setters of the uniform settings
 * drop that cache, so the next lookup uses current values.
 */
#include "pdf/model/tables/PdfCellBorder.h"

#include <algorithm>

#include "core/Errors.h"

namespace marlune::pdf {

namespace {

// Throws before the caller assigns, so a refused width leaves the old one, and a cached uniform
// side, in place.
core::OfficeLength CheckedBorderWidth(core::OfficeLength value) {
  if (value.Emu() < 0) {
    throw core::ArgumentError("Table cell border widths must be non-negative finite values.", "Width");
  }
  return value;
}

}  // namespace

void PdfCellBorderSide::SetWidth(core::OfficeLength value) {
  width_ = CheckedBorderWidth(value);
}

bool PdfCellBorderSide::IsRenderable() const noexcept {
  return Color.has_value() && width_.Emu() > 0;
}

double PdfCellBorderSide::PaintThickness() const noexcept {
  if (!IsRenderable()) return 0;
  const double width = width_.ToPoints();
  return IsDouble() ? width + std::max(1.0, 2 * width) : width;
}

std::shared_ptr<PdfCellBorderSide> PdfCellBorderSide::Clone() const {
  auto copy = std::make_shared<PdfCellBorderSide>(*this);
  copy->SetWidth(width_);
  return copy;
}

void PdfCellBorder::SetWidth(core::OfficeLength value) {
  width_ = CheckedBorderWidth(value);
  uniformSide_.reset();
}

void PdfCellBorder::SetColor(const std::optional<core::OfficeColor>& value) {
  color_ = value;
  uniformSide_.reset();
}

void PdfCellBorder::SetDashStyle(PdfCellBorderDashStyle value) {
  dashStyle_ = value;
  uniformSide_.reset();
}

void PdfCellBorder::SetLineStyle(PdfCellBorderLineStyle value) {
  lineStyle_ = value;
  uniformSide_.reset();
}

// The outer optional tells whether the side has been worked out, the inner pointer whether there
// is one: an engaged null means "none" and is not computed again. The returned reference points
// into the cache, so it must not be used after a setter has reset it.
const std::shared_ptr<const PdfCellBorderSide>& PdfCellBorder::UniformSide() const {
  if (!uniformSide_) {
    std::shared_ptr<PdfCellBorderSide> side;
    if (color_ && width_.Emu() > 0) {
      side = std::make_shared<PdfCellBorderSide>();
      side->SetWidth(width_);
      side->Color = color_;
      side->DashStyle = dashStyle_;
      side->LineStyle = lineStyle_;
    }
    uniformSide_ = std::move(side);
  }
  return *uniformSide_;
}

bool PdfCellBorder::HasHiddenSegments() const noexcept {
  return !HiddenTopSegments.empty() || !HiddenRightSegments.empty() || !HiddenBottomSegments.empty() ||
         !HiddenLeftSegments.empty();
}

// DiagonalDown leaves the switch so that the function ends in a return; a value outside the enum
// gets the same side.
const PdfCellBorderSidePtr& PdfCellBorder::OwnSide(PdfCellBorderEdge edge) const noexcept {
  switch (edge) {
    case PdfCellBorderEdge::Top:
      return Top;
    case PdfCellBorderEdge::Right:
      return Right;
    case PdfCellBorderEdge::Bottom:
      return Bottom;
    case PdfCellBorderEdge::Left:
      return Left;
    case PdfCellBorderEdge::DiagonalUp:
      return DiagonalUp;
    case PdfCellBorderEdge::DiagonalDown:
      break;
  }
  return DiagonalDown;
}

bool PdfCellBorder::Shows(PdfCellBorderEdge edge) const noexcept {
  switch (edge) {
    case PdfCellBorderEdge::Top:
      return ShowTop;
    case PdfCellBorderEdge::Right:
      return ShowRight;
    case PdfCellBorderEdge::Bottom:
      return ShowBottom;
    case PdfCellBorderEdge::Left:
      return ShowLeft;
    case PdfCellBorderEdge::DiagonalUp:
      return ShowDiagonalUp;
    case PdfCellBorderEdge::DiagonalDown:
      break;
  }
  return ShowDiagonalDown;
}

const PdfCellBorderSegments& PdfCellBorder::HiddenSegments(PdfCellBorderEdge edge) const noexcept {
  // The diagonals have no hidden segments. The empty set is static because a reference to it is
  // returned.
  static const PdfCellBorderSegments kNone;
  switch (edge) {
    case PdfCellBorderEdge::Top:
      return HiddenTopSegments;
    case PdfCellBorderEdge::Right:
      return HiddenRightSegments;
    case PdfCellBorderEdge::Bottom:
      return HiddenBottomSegments;
    case PdfCellBorderEdge::Left:
      return HiddenLeftSegments;
    default:
      return kNone;
  }
}

const PdfCellBorderSide* PdfCellBorder::ShownSide(PdfCellBorderEdge edge) const {
  if (!Shows(edge)) return nullptr;
  // An own side wins even when it has no colour or is 0 wide, so it can blank one edge while the
  // uniform side still paints the others.
  if (const PdfCellBorderSidePtr& own = OwnSide(edge)) return own.get();
  return UniformSide().get();
}

// Starts from a default border, so a field added to the class must be copied here too. Sides are
// cloned rather than shared, so changing one in the copy does not reach this border.
std::shared_ptr<PdfCellBorder> PdfCellBorder::Clone() const {
  auto copy = std::make_shared<PdfCellBorder>();
  copy->SetColor(color_);
  copy->SetWidth(width_);
  const auto cloneSide = [](const PdfCellBorderSidePtr& side) { return side ? side->Clone() : nullptr; };
  copy->Top = cloneSide(Top);
  copy->Right = cloneSide(Right);
  copy->Bottom = cloneSide(Bottom);
  copy->Left = cloneSide(Left);
  copy->DiagonalUp = cloneSide(DiagonalUp);
  copy->DiagonalDown = cloneSide(DiagonalDown);
  copy->SetDashStyle(dashStyle_);
  copy->SetLineStyle(lineStyle_);
  copy->InsetIntoCell = InsetIntoCell;
  copy->InsetTop = InsetTop;
  copy->ShowTop = ShowTop;
  copy->ShowRight = ShowRight;
  copy->ShowBottom = ShowBottom;
  copy->ShowLeft = ShowLeft;
  copy->ShowDiagonalUp = ShowDiagonalUp;
  copy->ShowDiagonalDown = ShowDiagonalDown;
  copy->HiddenTopSegments = HiddenTopSegments;
  copy->HiddenRightSegments = HiddenRightSegments;
  copy->HiddenBottomSegments = HiddenBottomSegments;
  copy->HiddenLeftSegments = HiddenLeftSegments;
  copy->TopPriority = TopPriority;
  copy->BottomPriority = BottomPriority;
  return copy;
}

}  // namespace marlune::pdf
