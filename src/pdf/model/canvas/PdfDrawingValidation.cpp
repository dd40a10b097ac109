/*
 * Checks shapes, drawing styles and whole scenes before blocks are made from them, and throws at
 * the first rule that is broken. CreateDrawingBlock takes the longest path: it tests the scene,
 * sends its shapes through ValidateShapeDescriptor, and builds and checks a style before it makes
 * the block. ValidateShapeDescriptor settles the width and height first, because the geometry
 * checks measure points and radii against them. The functions keep no state, and a caller's base
 * style is cloned rather than changed.
 */
#include "pdf/model/canvas/PdfDrawingValidation.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf::PdfDrawingValidation {

namespace {

using core::OfficePathCommandKind;
using core::OfficePoint;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

// Points are in the shape's own frame, from 0 to its width and height, edges included. In a 100 by
// 50 shape (100, 50) passes and (100.5, 10) throws. The finite test must stay, since NaN compares
// false with everything and would slip past the size test.
void ValidatePointInsideShape(const OfficeShape& shape, const OfficePoint& point) {
  if (!PdfArgument::IsNonNegativeFinite(point.X) || !PdfArgument::IsNonNegativeFinite(point.Y))
    throw core::ArgumentOutOfRangeError("Points", PdfArgument::NonNegativeMessage("Points"));
  if (point.X > shape.Width() || point.Y > shape.Height())
    throw core::ArgumentOutOfRangeError("shape", "Shape points must fit inside the shape width and height.");
}

// Relies on a width and height that were already checked. The handled kinds return or throw inside
// the switch, so the error after it is reached only by a kind without a case; a new kind needs one
// here.
void ValidateGeometry(const OfficeShape& shape) {
  switch (shape.Kind()) {
    case OfficeShapeKind::Rectangle:
    case OfficeShapeKind::Ellipse:
      return;
    case OfficeShapeKind::Line: {
      const auto& points = shape.Points();
      // The count is tested first, so points[0] and points[1] are read only when both exist.
      if (points.size() != 2 || (points[0].X == points[1].X && points[0].Y == points[1].Y))
        throw core::ArgumentError("Line shapes require exactly two different points.", "shape");
      for (const OfficePoint& point : points) ValidatePointInsideShape(shape, point);
      return;
    }
    case OfficeShapeKind::RoundedRectangle:
      PdfArgument::NonNegative(shape.CornerRadius(), "CornerRadius");
      // Half of the shorter side is the limit, and the limit itself passes: a 100 by 40 rectangle
      // takes a radius of 20 but not 21.
      if (shape.CornerRadius() > std::min(shape.Width(), shape.Height()) / 2)
        throw core::ArgumentOutOfRangeError(
            "shape", "Rounded rectangle corner radius cannot exceed half of the shape width or height.");
      return;
    case OfficeShapeKind::Polygon:
      if (shape.Points().size() < 3)
        throw core::ArgumentError("Polygon shapes require at least three points.", "shape");
      for (const OfficePoint& point : shape.Points()) {
        // Same bounds as ValidatePointInsideShape, repeated so that the size error can speak of
        // polygons.
        if (!PdfArgument::IsNonNegativeFinite(point.X) || !PdfArgument::IsNonNegativeFinite(point.Y))
          throw core::ArgumentOutOfRangeError("Points", PdfArgument::NonNegativeMessage("Points"));
        if (point.X > shape.Width() || point.Y > shape.Height())
          throw core::ArgumentOutOfRangeError("shape",
                                              "Polygon points must fit inside the shape width and height.");
      }
      return;
    case OfficeShapeKind::Path: {
      const auto& commands = shape.PathCommands();
      // The empty test must come first, because front() on an empty list is undefined.
      if (commands.empty() || commands.front().Kind() != OfficePathCommandKind::MoveTo)
        throw core::ArgumentError("Path shapes require commands starting with MoveTo.", "shape");
      for (const core::OfficePathCommand& command : commands) {
        const auto kind = command.Kind();
        if (static_cast<std::int32_t>(kind) < 0 || static_cast<std::int32_t>(kind) > 4)
          throw core::ArgumentOutOfRangeError("shape", "Unsupported path command kind.");
        // Close is skipped, as it has no point of its own to test.
        if (kind == OfficePathCommandKind::Close) continue;
        ValidatePointInsideShape(shape, command.Point());
        // Control points must lie in the box as well, even where the curve itself would stay
        // inside. A quadratic curve has one, a cubic curve two.
        if (kind == OfficePathCommandKind::QuadraticBezierTo || kind == OfficePathCommandKind::CubicBezierTo)
          ValidatePointInsideShape(shape, command.Control1());
        if (kind == OfficePathCommandKind::CubicBezierTo) ValidatePointInsideShape(shape, command.Control2());
      }
      return;
    }
  }
  throw core::NotSupportedError(
      "Vantrelox.Pdf currently supports Line, Rectangle, RoundedRectangle, Ellipse, Polygon, and Path shapes "
      "only.");
}

PdfAlign DrawingAlign(PdfAlign align, const std::string& subject, const char* parameter) {
  return ValidateBoxAlign(align, subject, parameter);
}

void ValidateSpacing(double points, const std::string& subject, const char* which, const char* parameter) {
  if (!PdfArgument::IsNonNegativeFinite(points))
    throw core::ArgumentError(subject + " spacing " + which + " must be a non-negative finite value.",
                              parameter);
}

}  // namespace

void ValidateOpacity(const std::string& parameter, const std::optional<double>& opacity) {
  // Written as a negated range so that NaN is refused too. An empty opacity passes.
  if (opacity && !(std::isfinite(*opacity) && *opacity >= 0 && *opacity <= 1))
    throw core::ArgumentOutOfRangeError(parameter, "Opacity must be a finite number between 0 and 1.");
}

void ValidateShapeDescriptor(const OfficeShape& shape, const std::optional<std::u16string>& linkUri) {
  // A level line from (0, 0) to (80, 0) has a height of 0, so lines may be flat in one direction.
  // Flat in both cannot pass, as ValidateGeometry asks for two different points inside the box.
  if (shape.Kind() == OfficeShapeKind::Line) {
    PdfArgument::NonNegative(shape.Width(), "Width");
    PdfArgument::NonNegative(shape.Height(), "Height");
  } else {
    PdfArgument::Positive(shape.Width(), "Width");
    PdfArgument::Positive(shape.Height(), "Height");
  }
  PdfArgument::NonNegative(shape.StrokeWidth, "StrokeWidth");
  PdfImageValidation::ValidateLinkUri(linkUri);
  ValidateOpacity("FillOpacity", shape.FillOpacity);
  ValidateOpacity("StrokeOpacity", shape.StrokeOpacity);
  PdfImageValidation::ValidateClipPathInside(shape.ClipPath, "shape",
                                             "Clip paths must fit inside the shape width and height.",
                                             shape.Width(), shape.Height());
  ValidateGeometry(shape);
}

PdfDrawingStylePtr CreateDrawingStyle(const PdfDrawingStylePtr& base, const std::string& subject,
                                      std::optional<PdfAlign> align, std::optional<double> spacingBefore,
                                      std::optional<double> spacingAfter) {
  // Null here means that no style was asked for. ValidateDrawingStyle throws on null, so callers
  // test the result before they pass it on.
  if (!base && !align && !spacingBefore && !spacingAfter) return nullptr;
  PdfDrawingStylePtr style = base ? base->Clone() : std::make_shared<PdfDrawingStyle>();
  if (align) style->SetAlign(DrawingAlign(*align, subject, "align"));
  if (spacingBefore) {
    // The plain number is checked before it becomes a length, so the error names the caller's
    // parameter and not the style's field.
    ValidateSpacing(*spacingBefore, subject, "before", "spacingBefore");
    style->SetSpacingBefore(core::OfficeLength::FromPoints(*spacingBefore));
  }
  if (spacingAfter) {
    ValidateSpacing(*spacingAfter, subject, "after", "spacingAfter");
    style->SetSpacingAfter(core::OfficeLength::FromPoints(*spacingAfter));
  }
  return style;
}

void ValidateDrawingStyle(const PdfDrawingStyle* style, const std::string& subject) {
  if (!style) PdfArgument::ThrowNull("style");
  DrawingAlign(style->Align(), subject, "Align");
  ValidateSpacing(style->SpacingBefore().ToPoints(), subject, "before", "style");
  ValidateSpacing(style->SpacingAfter().ToPoints(), subject, "after", "style");
  // The style's setters take the two settings separately and in any order, so the clash can only
  // be seen once the style is complete.
  if (style->IsArtifact() && style->AlternativeText() && !core::text::IsBlank(*style->AlternativeText()))
    throw core::ArgumentError(subject + " style cannot be both decorative and alternate-text bearing.",
                              "style");
}

std::shared_ptr<DrawingBlock> CreateDrawingBlock(
    const core::drawing::OfficeDrawing& drawing, const PdfDrawingStylePtr& base,
    std::optional<PdfAlign> align, std::optional<double> spacingBefore, std::optional<double> spacingAfter,
    std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents, bool unchecked) {
  PdfArgument::Positive(drawing.Width(), "Width");
  PdfArgument::Positive(drawing.Height(), "Height");
  PdfImageValidation::ValidateLinkUri(linkUri);
  if (drawing.Elements().empty())
    throw core::ArgumentError("Drawing scenes require at least one shape or text element.", "drawing");
  for (const auto& placed : drawing.ShapeElements()) {
    if (!placed) PdfArgument::ThrowNull("Shapes");
    // The unchecked flag lifts only the position and fit rules. The shape's own size, opacities,
    // clip and geometry are still checked.
    if (!unchecked) {
      PdfArgument::NonNegative(placed->X(), "Shapes");
      PdfArgument::NonNegative(placed->Y(), "Shapes");
    }
    ValidateShapeDescriptor(placed->Shape(), std::nullopt);
    // Compares the far edges: in a scene 200 wide, a shape 50 wide at x 150 ends at 200 and
    // passes, while one 60 wide ends at 210 and throws. The shape's transform plays no part.
    if (!unchecked && (placed->X() + placed->Shape().Width() > drawing.Width() ||
                       placed->Y() + placed->Shape().Height() > drawing.Height()))
      throw core::ArgumentOutOfRangeError(
          "drawing", "Drawing scene shapes must fit inside the drawing width and height.");
  }
  const PdfDrawingStylePtr style = CreateDrawingStyle(base, "Drawing", align, spacingBefore, spacingAfter);
  if (style) ValidateDrawingStyle(style.get(), "Drawing");
  return std::make_shared<DrawingBlock>(drawing, style, std::move(linkUri), std::move(linkContents));
}

}  // namespace marlune::pdf::PdfDrawingValidation
