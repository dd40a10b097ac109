/*
 * Turns a Word shape, DrawingML or VML, into a drawable shape and puts it into the PDF flow, at
 * its anchor or into a collector. RenderNativeShape decides where the shape goes and calls
 * CreateNativeShape, which builds the geometry, then applies the style, then the VML effects.
 * Sizes are in points, and a scale factor passes through the geometry step, so a shape too large
 * for the page is built a second time from its markup. Failure travels as an empty optional:
 * unusable markup yields no shape, and the render call returns false.
 */
#include "convert/drawings/NativeShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/NativeUnits.h"
#include "convert/anchors/NativeAnchoredShapes.h"
#include "convert/anchors/NativeVmlAnchorLayout.h"
#include "convert/controls/NativeCoverPages.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/drawings/NativeFlowFit.h"
#include "convert/drawings/NativeShapeStyle.h"
#include "convert/drawings/vml/NativeVmlPaths.h"
#include "convert/drawings/vml/NativeVmlShapeStyle.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "core/Errors.h"
#include "core/drawing/presets/OfficeShapePresets.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordShape.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;
using core::drawing::OfficeShape;

constexpr ox::QName kTextPath{"v:textpath"};

// The fallback stands in for a missing attribute; one that is present but empty is returned as it
// is.
std::string_view VmlAttribute(pugi::xml_node element, std::string_view name, std::string_view fallback) {
  return GetNativeOpenXmlAttribute(element, name).value_or(fallback);
}

}  // namespace

// A shape anchored to the page (a cover's backdrop) stands at a page
// position, not in the text: a header zone sets it there too, rather than
// beside its text.
bool IsNativePageAnchoredShape(const word::WordShape& shape) {
  const auto page = [](const std::optional<std::string>& from) { return from && *from == "page"; };
  if (shape.DrawingElement()) {
    // Word writes the position twice inside alternate content: either copy tells.
    bool anchored = false;
    // The walk starts at wp:anchor, so an inline drawing is never page anchored. Returning false
    // at a:graphic keeps positions within the shape's own content from counting.
    ox::WalkDescendants(ox::FirstChild(shape.DrawingElement(), dn::wp::anchor), [&](pugi::xml_node node) {
      if (ox::Is(node, dn::a::graphic)) return false;
      if (ox::Is(node, dn::wp::positionH) || ox::Is(node, dn::wp::positionV))
        anchored = anchored || page(std::string(node.attribute("relativeFrom").value()));
      return true;
    });
    return anchored;
  }
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(shape.VmlElement(), "style"));
  const auto pageRelative = [&](std::string_view name) {
    const auto value = FindNativeVmlStyleValue(style, name);
    return value && core::text::EqualsIgnoringAsciiCase(*value, "page");
  };
  // A page-relative axis is not enough for VML: without position:absolute the shape stands in the
  // text. One page-relative axis of the two suffices.
  return FindNativeVmlStyleValue(style, "position") == "absolute" &&
         (pageRelative("mso-position-horizontal-relative") || pageRelative("mso-position-vertical-relative"));
}

namespace {

// A VML shape counts as out of line whatever its style says. A DrawingML shape whose layout cannot
// be read counts as inline.
bool IsPlacedOutOfLine(const word::WordShape& shape) {
  if (!shape.DrawingElement()) return true;
  const auto layout = word::WordDrawingLayoutReader::TryRead(shape.DrawingElement());
  return layout && layout->PlacementKind == word::WordDrawingPlacementKind::Anchor;
}

std::optional<OfficeShape> CreateLine(core::OfficePoint from, core::OfficePoint to) {
  // Equal ends give no line; Word shows nothing for one either.
  if (from == to) return std::nullopt;
  // Ends the shape class refuses are treated as no line, so bad markup drops one shape instead of
  // ending the export.
  try {
    return OfficeShape::Line(from, to);
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

// The DrawingML extent in points when both sides read as finite and not
// negative.
std::optional<std::pair<double, double>> ReadExtent(const word::WordShape& shape) {
  const pugi::xml_node extent = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(shape.WordprocessingShape(), dn::wps::spPr), dn::a::xfrm), dn::a::ext);
  const auto cx = ParseNativeDouble(ox::Attribute(extent, ox::QName{"cx"}));
  const auto cy = ParseNativeDouble(ox::Attribute(extent, ox::QName{"cy"}));
  // The finite test must come before the casts below, as converting NaN or infinity to an integer
  // is undefined. An extent of 914400 EMUs, one inch, gives 72 points.
  if (!cx || !cy || !std::isfinite(*cx) || !std::isfinite(*cy) || *cx < 0 || *cy < 0) return std::nullopt;
  return std::pair{ConvertNativeEmusToPoints(static_cast<std::int64_t>(*cx)),
                   ConvertNativeEmusToPoints(static_cast<std::int64_t>(*cy))};
}

// A straight line drawn as a preset has no height when horizontal and no
// width when vertical: its extent may be 0 on one side.
std::optional<std::pair<double, double>> ReadLineExtent(const word::WordShape& shape) {
  const auto extent = ReadExtent(shape);
  // One side may be 0, but both together leave a line without length.
  if (!extent || (extent->first == 0 && extent->second == 0)) return std::nullopt;
  return extent;
}

// Across the middle of the box, or down it when the box has no width.
std::optional<OfficeShape> CreateLineAcross(double width, double height) {
  // A box of 100 by 20 gives a line from (0, 10) to (100, 10); a box of 0 by 20 gives one from (0,
  // 0) to (0, 20).
  if (width == 0) return CreateLine({0, 0}, {0, height});
  return CreateLine({0, height / 2}, {width, height / 2});
}

core::OfficePoint Scaled(core::OfficePoint point, double scale) {
  return {point.X * scale, point.Y * scale};
}

// Tries the kinds of geometry from the most specific to the plain rectangle, and the first that
// applies wins. Lines, polylines and line presets come before the size check because they take
// their points or extent from elsewhere and may lack a box with two positive sides.
std::optional<OfficeShape> CreateGeometry(const word::WordShape& shape, pugi::xml_node vmlShapeType,
                                          double scale) {
  if (const pugi::xml_node line = shape.VmlLine()) {
    return CreateLine(Scaled(ParseNativeShapePoint(VmlAttribute(line, "from", "0pt,0pt")), scale),
                      Scaled(ParseNativeShapePoint(VmlAttribute(line, "to", "0pt,0pt")), scale));
  }
  if (const pugi::xml_node polyline = shape.VmlPolyLine()) {
    // A points list that does not read falls through, and the polyline ends as a rectangle if it
    // has a size.
    if (auto polygon = TryCreateNativePolygonShape(VmlAttribute(polyline, "points", ""), scale))
      return polygon;
  }
  // WordArt is its words along a path, not a box in the fill colour.
  if (ox::FirstChild(shape.VmlShape(), kTextPath)) return std::nullopt;
  // Has to precede GetNativeShapeDimensions, which refuses an extent of 100 by 0, the normal size
  // of a horizontal line. When the extent is unusable too, the steps below still get their try.
  if (const auto preset = TryGetNativeDrawingPreset(shape); preset && IsNativeDrawingLinePreset(*preset)) {
    if (const auto extent = ReadLineExtent(shape))
      return CreateLineAcross(extent->first * scale, extent->second * scale);
  }
  const auto dimensions = GetNativeShapeDimensions(shape);
  if (!dimensions) return std::nullopt;
  const double width = dimensions->first * scale;
  const double height = dimensions->second * scale;
  if (shape.VmlOval()) return OfficeShape::Ellipse(width, height);
  if (shape.VmlRoundRectangle()) {
    // The arc is a share of half the shorter side: 100 by 40 with the default 0.25 gives a radius
    // of 5, and 1 gives 20, fully round ends.
    const double arc = std::clamp(shape.ArcSize().value_or(0.25), 0.0, 1.0);
    return OfficeShape::RoundedRectangle(width, height, arc * std::min(width, height) * 0.5);
  }
  // A preset the table does not know gives no shape; it does not become a rectangle.
  if (const auto preset = TryGetNativeDrawingPreset(shape))
    return CreateNativeDrawingPresetShape(*preset, width, height);
  // Applies when the v:shape is itself the shape's VML element. Its own path is tried first, then
  // its built-in type, and if both fail the rectangle below is used.
  if (const pugi::xml_node freeform = shape.VmlShape(); freeform && freeform == shape.VmlElement()) {
    if (auto path = TryCreateNativeVmlPathShape(freeform, vmlShapeType, width, height, scale)) return path;
    if (auto builtIn = TryCreateNativeVmlBuiltInShapeType(freeform, width, height)) return builtIn;
  }
  return OfficeShape::Rectangle(width, height);
}

}  // namespace

// Each early false means nothing was written, so the caller can tell an empty result from a drawn
// one. What is to be drawn in the flow is first wrapped as an action, so that writing now and
// gathering for later share one path.
bool RenderNativeShape(INativePdfFlow& flow, const word::WordShape& shape, double spacingAfter,
                       NativeObjectParagraphSpacing* collector, const NativeDrawingThemeColors& themeColors,
                       NativeVmlShapeTypeIndex& shapeTypes, WordPdfExportOptions* options,
                       const word::WordSection* runningSection) {
  const pugi::xml_node drawing = shape.DrawingElement();
  // A cover page's canvas draws the shape, or its VML copy.
  if (IsNativeCoverCanvasDrawing(drawing ? drawing : shape.VmlElement())) return false;
  const bool outOfLine = IsPlacedOutOfLine(shape);
  // Two different questions: outOfLine is what the collector is told and is true for VML in
  // general, while anchored, which for VML needs absolute positioning, decides whether a fixed
  // placement is tried.
  const bool anchored = drawing ? outOfLine : IsNativeVmlAbsolutelyPositioned(shape.VmlElement());
  NativeObjectParagraphSpacing::ObjectAction action;
  if (shape.Hidden().value_or(false)) {
    const auto dimensions = GetNativeShapeDimensions(shape);
    // Written as a negated comparison so that a height that is not a number is refused as well. A
    // hidden shape without a size leaves no gap.
    if (!dimensions || !(dimensions->second > 0)) return false;
    const double height = dimensions->second + spacingAfter;
    action = [height](INativePdfFlow& target) { target.Spacer(height); };
  } else {
    const pugi::xml_node type = shapeTypes.Find(shape.VmlElement());
    // Built at its own size first, because the anchored placement takes it unscaled and the fit
    // below is measured from it.
    std::optional<OfficeShape> built = CreateNativeShape(shape, themeColors, type, 1);
    if (!built) return false;
    // An anchored shape stands where Word puts it when its placement is
    // resolved; otherwise it takes the flow, and says so.
    if (options != nullptr && anchored) {
      // A placed shape is finished here and skips the collector, since it takes no room in the
      // flow.
      if (TryAddNativeAnchoredShape(flow, shape, *built, *options, runningSection)) return true;
      AddNativeExportWarning(*options, "native-anchored-shape-flowed", "body paragraph shape",
                             "The shape's wrap or anchor is outside the fixed-placement contract; it was "
                             "placed in document flow.");
    }
    // Too large for the text area, it is drawn smaller rather than failing
    // the page.
    const double scale = GetNativeFlowFitScale(flow, built->Width(), built->Height(), spacingAfter);
    // Rebuilding from the markup shrinks the geometry alone: the style step gets no scale, so the
    // outline keeps its weight.
    if (scale < 1) built = CreateNativeShape(shape, themeColors, type, scale);
    if (!built) return false;
    // The action owns the shape and the spacing by value, because a collector may run it after
    // this call has returned.
    action = [built = std::move(*built), spacingAfter](INativePdfFlow& target) {
      target.Shape(built, pdf::PdfAlign::Left, std::nullopt, spacingAfter, nullptr, std::nullopt,
                   std::nullopt);
    };
  }
  if (collector != nullptr) {
    collector->Add(std::move(action), outOfLine);
  } else {
    action(flow);
  }
  return true;
}

// The order matters: style and effects both write to the built geometry, and the effects come last
// so that they meet a painted shape. A VML copy beside a DrawingML shape also supplies effects.
std::optional<OfficeShape> CreateNativeShape(const word::WordShape& shape,
                                             const NativeDrawingThemeColors& themeColors,
                                             pugi::xml_node vmlShapeType, double scale) {
  if (shape.Hidden().value_or(false)) return std::nullopt;
  std::optional<OfficeShape> built = CreateGeometry(shape, vmlShapeType, scale);
  if (!built) return built;
  ApplyNativeShapeStyle(*built, shape, themeColors);
  if (const pugi::xml_node vml = shape.VmlElement()) ApplyNativeVmlShapeEffects(*built, vml, vmlShapeType);
  return built;
}

std::optional<std::pair<double, double>> GetNativeShapeDimensions(const word::WordShape& shape) {
  const double width = shape.WidthPoints();
  const double height = shape.HeightPoints();
  // The two sources are not mixed: a style of 120 by 0 with an extent of 100 by 50 gives 100 by
  // 50, not 120 by 50.
  if (width > 0 && height > 0) return std::pair{width, height};
  const auto extent = ReadExtent(shape);
  if (!extent || !(extent->first > 0) || !(extent->second > 0)) return std::nullopt;
  return extent;
}

std::optional<std::string> TryGetNativeDrawingPreset(const word::WordShape& shape) {
  const pugi::xml_node geometry =
      ox::FirstChild(ox::FirstChild(shape.WordprocessingShape(), dn::wps::spPr), dn::a::prstGeom);
  const std::optional<std::string_view> name = ox::Attribute(geometry, ox::QName{"prst"});
  if (!name || core::text::IsBlankUtf8(*name)) return std::nullopt;
  // The name is returned untrimmed; IsNativeDrawingLinePreset trims for its own comparison.
  return std::string(*name);
}

bool IsNativeDrawingLinePreset(std::string_view name) {
  return core::text::EqualsIgnoringAsciiCase(core::text::TrimAsciiWhiteSpace(name), "line");
}

std::optional<OfficeShape> CreateNativeDrawingPresetShape(std::string_view name, double width,
                                                          double height) {
  if (IsNativeDrawingLinePreset(name)) return CreateLineAcross(width, height);
  return core::drawing::OfficeShapePresets::TryCreate(name, width, height, false, false);
}

// With a scale of 2, "0,0 10,0;10,5" gives the points (0, 0), (20, 0) and (20, 10). One bad piece
// rejects the whole list instead of drawing a shape with a corner missing.
std::optional<OfficeShape> TryCreateNativePolygonShape(std::string_view text, double scale) {
  if (core::text::IsBlankUtf8(text)) return std::nullopt;
  std::vector<core::OfficePoint> points;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" ;", start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    // Steps past the separator. After the last piece this lies beyond the end and stops the loop.
    start = end + 1;
    // Runs of separators, such as "; ", leave empty pieces that are not errors.
    if (piece.empty()) continue;
    const std::size_t comma = piece.find(',');
    // Exactly one comma is required, so "1,2,3" is refused.
    if (comma == std::string_view::npos || piece.find(',', comma + 1) != std::string_view::npos)
      return std::nullopt;
    const auto x = ParseNativeDouble(piece.substr(0, comma));
    const auto y = ParseNativeDouble(piece.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    points.push_back({*x * scale, *y * scale});
  }
  if (points.size() <= 2) return std::nullopt;
  try {
    return OfficeShape::Polygon(points);
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

core::OfficePoint ParseNativeShapePoint(std::string_view text) {
  const std::size_t comma = text.find(',');
  // A missing or second comma gives the origin. A line with both ends malformed thus has equal
  // ends and is not drawn.
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
  return {ParseNativeShapePointPart(text.substr(0, comma)),
          ParseNativeShapePointPart(text.substr(comma + 1))};
}

double ParseNativeShapePointPart(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  if (text.empty()) return 0;
  // The zero sizes mean that no group frame takes part. Text that is no length is then tried as a
  // bare number.
  if (const auto length = ResolveNativeVmlLength(text, 0, 0)) return *length;
  return ParseNativeDouble(text).value_or(0);
}

}  // namespace marlune::convert
