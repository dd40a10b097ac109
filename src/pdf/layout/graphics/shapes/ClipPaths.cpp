/*
 * Writes a shape's outline or a clip region as PDF path operators, then the clip operator and an
 * end of path. The four public functions only pick a frame: the page forms measure down from the
 * box's top with y flipped, the local forms take the default frame. Both then share one of two
 * switches over the kind. The builder and the direct appends write to the same string, so
 * statement order is operator order.
 */
#include "pdf/layout/graphics/shapes/ClipPaths.h"

#include "pdf/layout/graphics/shapes/ShapePaths.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

namespace {

using core::drawing::OfficeClipPath;
using core::drawing::OfficeClipPathKind;
using core::drawing::OfficeFillRule;
using core::drawing::OfficeShape;
using core::drawing::OfficeShapeKind;

// A PDF clip takes effect only at the operator that ends its path, so this must follow each clip
// operator; n ends the path without painting it.
constexpr const char* kEndPath = " n\n";

// Where a clip is drawn: the box's left, its top and the direction of y
// (-1 on the page, 1 in a local frame).
struct ClipFrame {
  double Left = 0;
  double Top = 0;
  // The defaults are the local frame. Bottom gives the edge with the smaller y, where a rectangle
  // of positive height starts: Top 100 and height 30 give 70 on the page, while the local frame
  // gives Top itself.
  double YScale = 1;
  // The y of a box of the height hanging from the top.
  double Bottom(double height) const noexcept { return YScale < 0 ? Top - height : Top; }
};

void ClipShape(std::string& content, const OfficeShape& shape, const ClipFrame& frame) {
  ContentStreamBuilder builder(content);
  const double w = shape.Width();
  const double h = shape.Height();
  const double bottom = frame.Bottom(h);
  const bool nonZero = shape.FillRule == OfficeFillRule::NonZero;
  switch (shape.Kind()) {
    case OfficeShapeKind::Rectangle:
      builder.Rectangle(frame.Left, bottom, w, h).ClipPath();
      break;
    case OfficeShapeKind::Ellipse:
      AppendEllipsePath(builder, frame.Left, bottom, w, h);
      builder.ClipPath();
      break;
    case OfficeShapeKind::Polygon:
      AppendPathCommandsCore(builder, ConvertPolygonToPath(shape.Points()), frame.Left, frame.Top,
                             frame.YScale);
      // ConvertPolygonToPath leaves its contour open, so the close is written here, before the
      // clip operator.
      content.append(" h");
      builder.ClipPath(nonZero);
      break;
    case OfficeShapeKind::Path:
      AppendPathCommandsCore(builder, shape.PathCommands(), frame.Left, frame.Top, frame.YScale);
      builder.ClipPath(nonZero);
      break;
    case OfficeShapeKind::RoundedRectangle:
      if (shape.CornerRadius() > 0) {
        AppendRoundedPath(builder, frame.Left, bottom, w, h, shape.CornerRadius());
        content.append(" h");
      } else {
        builder.Rectangle(frame.Left, bottom, w, h);
      }
      builder.ClipPath();
      break;
    default:
      // Returning before the end of path leaves the content untouched for a kind that drew
      // nothing.
      return;
  }
  content.append(kEndPath);
}

void ClipRegion(std::string& content, const OfficeClipPath& clip, const ClipFrame& frame) {
  ContentStreamBuilder builder(content);
  const double w = clip.Width();
  const double h = clip.Height();
  switch (clip.Kind()) {
    case OfficeClipPathKind::Rectangle:
      builder.Rectangle(frame.Left, frame.Bottom(h), w, h).ClipPath();
      break;
    case OfficeClipPathKind::RoundedRectangle:
      if (clip.CornerRadius() > 0) {
        AppendRoundedPath(builder, frame.Left, frame.Bottom(h), w, h, clip.CornerRadius());
        content.append(" h");
      } else {
        builder.Rectangle(frame.Left, frame.Bottom(h), w, h);
      }
      builder.ClipPath();
      break;
    case OfficeClipPathKind::Path:
      AppendPathCommandsCore(builder, clip.Commands(), frame.Left, frame.Top, frame.YScale);
      builder.ClipPath(clip.FillRule() == OfficeFillRule::NonZero);
      break;
    case OfficeClipPathKind::Empty:
      // The empty rectangle has to be written: without it the earlier clip would stay in force and
      // the content would show.
      builder.Rectangle(frame.Left, frame.Top, 0, 0).ClipPath();
      break;
    default:
      return;
  }
  content.append(kEndPath);
}

}  // namespace

void AppendShapeClipPath(std::string& content, const OfficeShape& shape, double x, double y) {
  ClipShape(content, shape, {x, y + shape.Height(), -1});
}

void AppendLocalShapeClipPath(std::string& content, const OfficeShape& shape) {
  ClipShape(content, shape, {});
}

void AppendClipPath(std::string& content, const OfficeClipPath& clip, double x, double y, double boxHeight) {
  // The top comes from the box, not from the clip. With y 20, a box height of 100 and a clip 30
  // high, the top is 120 and a rectangular clip starts at 90.
  ClipRegion(content, clip, {x, y + boxHeight, -1});
}

void AppendLocalClipPath(std::string& content, const OfficeClipPath& clip) {
  ClipRegion(content, clip, {});
}

std::vector<core::OfficePathCommand> ConvertPolygonToPath(std::span<const core::OfficePoint> points) {
  std::vector<core::OfficePathCommand> commands;
  commands.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    commands.push_back(i == 0 ? core::OfficePathCommand::MoveTo(points[i])
                              : core::OfficePathCommand::LineTo(points[i]));
  }
  return commands;
}

}  // namespace marlune::pdf
