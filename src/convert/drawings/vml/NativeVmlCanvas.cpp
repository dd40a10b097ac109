/*
 * Draws VML drawings onto a PDF page canvas by finding the drawable elements under a container,
 * sorting them by effective z-index and drawing them in that order. A group turns its box and
 * coordinate size into a new frame and sends its children back through the same ordering, so
 * nesting is plain recursion; a shape resolves its own box in the frame it is given. Within a
 * shape the picture goes first, then the outline, then the text, so later parts lie on top. The
 * context is passed down unchanged, and the returned flags tell the caller whether anything was
 * drawn.
 */
#include "convert/drawings/vml/NativeVmlCanvas.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>

#include "convert/drawings/vml/NativeVmlImageParts.h"
#include "convert/drawings/vml/NativeVmlPaths.h"
#include "convert/drawings/vml/NativeVmlShapeStyle.h"
#include "convert/drawings/vml/NativeVmlText.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "core/Errors.h"
#include "core/drawing/effects/OfficeClipPath.h"
#include "core/images/export/OfficeImageExportErrors.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"
#include "pdf/model/canvas/PdfCanvasImageResource.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
using core::OfficeLength;
using core::drawing::OfficeShape;

constexpr int kMaxGroupDepth = 32;
constexpr double kPageTolerance = 0.01;
constexpr std::array<std::string_view, 6> kDrawable = {"group", "shape", "rect", "line", "oval", "roundrect"};
// The mere presence of one of these in a style counts as positioning, whatever its value, so
// left:0 counts too.
constexpr std::array<std::string_view, 6> kOffsets = {
    "mso-left-percent", "mso-top-percent", "margin-left", "margin-top", "left", "top"};

bool IsVml(pugi::xml_node node) {
  return ox::NamespaceOf(node) == ox::Ns::V;
}

bool IsVml(pugi::xml_node node, std::string_view name) {
  return IsVml(node) && ox::LocalName(node) == name;
}

// Looks at direct children only and returns the first match; without one the empty node converts
// to false, which is how the callers test for it.
pugi::xml_node VmlChild(pugi::xml_node element, std::string_view name) {
  for (pugi::xml_node child : ox::ElementChildren(element)) {
    if (IsVml(child) && core::text::EqualsIgnoringAsciiCase(ox::LocalName(child), name)) return child;
  }
  return {};
}

int GroupAncestors(pugi::xml_node group) {
  int count = 0;
  for (pugi::xml_node node = group.parent(); node; node = node.parent()) {
    if (IsVml(node, "group")) ++count;
  }
  return count;
}

OfficeLength Emu(double points) {
  return OfficeLength::FromPoints(points);
}

// Adds the items directly when the box lies inside the page, else cut to
// the page.
void AddOnPage(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context, const NativeVmlBox& box,
               const pdf::PdfPageCanvas::Build& build) {
  if (IsNativeVmlBoxInsidePage(box, context.PageWidth, context.PageHeight)) {
    build(canvas);
    return;
  }
  // Here the build receives the clipped canvas, so it must draw to its argument and not to the
  // canvas its caller holds.
  canvas.Clip(core::drawing::OfficeClipPath::Rectangle(context.PageWidth, context.PageHeight), OfficeLength(),
              OfficeLength(), build);
}

// A picture the PDF cannot take is left out, as a missing one is.
pdf::PdfCanvasImageResourcePtr AdmitPicture(const core::images::ImageBytes& bytes) {
  try {
    return pdf::PdfCanvasImageResource::Create(bytes);
  } catch (const core::NotSupportedError&) {
  } catch (const core::ArgumentError&) {
  } catch (const core::images::OfficeImageExportLimitException&) {
  }
  return nullptr;
}

// False covers three cases alike: no imagedata, a box off the page, and bytes that are missing or
// not accepted. RenderNativeVmlShape therefore tests for imagedata again to tell a shape without a
// picture from one whose picture failed.
bool TryRenderPicture(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context, pugi::xml_node shape,
                      const NativeVmlBox& box) {
  if (!VmlChild(shape, "imagedata") ||
      !IsNativeVmlBoxVisibleOnPage(box, context.PageWidth, context.PageHeight))
    return false;
  const std::optional<core::images::ImageBytes> bytes =
      TryGetNativeVmlImageBytes(context.Document, shape, context.Cancellation);
  if (!bytes) return false;
  const pdf::PdfCanvasImageResourcePtr resource = AdmitPicture(*bytes);
  if (!resource) return false;
  pdf::PdfCanvasImageTurn turn;
  // VML turns clockwise, the canvas counter-clockwise.
  turn.RotationAngle = -GetNativeVmlRotationDegrees(shape).value_or(0);
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(shape, "style"));
  // The style's flip wins over the attribute: a style value of y with an attribute of x sets
  // FlipVertical alone.
  const std::string flip(
      FindNativeVmlStyleValue(style, "flip").value_or(GetNativeOpenXmlAttribute(shape, "flip").value_or("")));
  turn.FlipHorizontal = flip.find_first_of("xX") != std::string::npos;
  turn.FlipVertical = flip.find_first_of("yY") != std::string::npos;
  AddOnPage(canvas, context, box, [&](pdf::PdfPageCanvas& target) {
    target.ImageShared(resource, Emu(box.X), Emu(box.Y), Emu(box.Width), Emu(box.Height),
                       std::make_shared<pdf::PdfImageStyle>(), std::nullopt, std::nullopt, std::nullopt,
                       turn);
  });
  return true;
}

// The shape is later placed at its box, so both ends are made relative to it: with the box at (10,
// 20), ends at (10, 50) and (110, 20) become (0, 30) and (100, 0). Ends that meet give no line.
std::optional<OfficeShape> CreateLine(pugi::xml_node line, const NativeVmlFrame& frame,
                                      const NativeVmlBox& box) {
  const core::OfficePoint from =
      ParseNativeVmlFramePoint(GetNativeOpenXmlAttribute(line, "from").value_or("0,0"), frame);
  const core::OfficePoint to =
      ParseNativeVmlFramePoint(GetNativeOpenXmlAttribute(line, "to").value_or("0,0"), frame);
  if (from == to) return std::nullopt;
  try {
    return OfficeShape::Line(core::OfficePoint{from.X - box.X, from.Y - box.Y},
                             core::OfficePoint{to.X - box.X, to.Y - box.Y});
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

// The outline of the element at its box; none for a text path, whose
// words are its drawing.
std::optional<OfficeShape> CreateGeometry(pugi::xml_node element, pugi::xml_node shapeType,
                                          const NativeVmlFrame& frame, const NativeVmlBox& box) {
  const std::string_view kind = ox::LocalName(element);
  if (kind == "line") return CreateLine(element, frame, box);
  if (kind == "oval") return OfficeShape::Ellipse(box.Width, box.Height);
  if (kind == "roundrect")
    return OfficeShape::RoundedRectangle(box.Width, box.Height,
                                         GetNativeVmlRoundRectCornerRadius(element, box.Width, box.Height));
  // A path outline is tried before a built-in shape type; when neither gives one, the shape falls
  // through to the plain rectangle that a rect gets.
  if (kind == "shape") {
    if (VmlChild(element, "textpath")) return std::nullopt;
    if (auto path = TryCreateNativeVmlPathShape(element, shapeType, box.Width, box.Height)) return path;
    if (auto builtIn = TryCreateNativeVmlBuiltInShapeType(element, box.Width, box.Height)) return builtIn;
  }
  return OfficeShape::Rectangle(box.Width, box.Height);
}

bool HasStroke(const OfficeShape& shape) {
  return shape.StrokeWidth > 0 && (shape.StrokeColor || shape.StrokeGradient || shape.StrokeRadialGradient);
}

// Neither filled nor outlined nor shadowed, a shape shows nothing; a text
// box shape is then its text alone.
bool Paints(const OfficeShape& shape) {
  return shape.FillColor || shape.FillGradient || shape.FillRadialGradient || HasStroke(shape) ||
         shape.Shadow;
}

// Closes the recursion: RenderNativeVmlGroup reaches its children through RenderNativeVmlChildren,
// which comes back here. The element must already be a drawable, since anything that is not a
// group is drawn as a shape.
bool RenderDrawable(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context, pugi::xml_node element,
                    const NativeVmlFrame& frame) {
  return ox::LocalName(element) == "group" ? RenderNativeVmlGroup(canvas, context, element, frame)
                                           : RenderNativeVmlShape(canvas, context, element, frame);
}

}  // namespace

bool IsNativeVmlDrawable(pugi::xml_node element) {
  return IsVml(element) && std::ranges::find(kDrawable, ox::LocalName(element)) != kDrawable.end();
}

NativeVmlFrame CreateNativeVmlPageFrame(double pageWidth, double pageHeight) {
  NativeVmlFrame frame;
  frame.ParentWidth = frame.CoordWidth = pageWidth;
  frame.ParentHeight = frame.CoordHeight = pageHeight;
  return frame;
}

std::vector<pugi::xml_node> EnumerateNativeVmlDrawables(pugi::xml_node element) {
  std::vector<pugi::xml_node> found;
  if (IsNativeVmlDrawable(element)) return {element};
  if (IsVml(element)) return found;
  // The returned value decides whether the walk goes on below the node, so a found drawable or
  // another VML element ends its branch, while a node from another namespace is searched through.
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (IsNativeVmlDrawable(node)) found.push_back(node);
    return !IsVml(node);
  });
  return found;
}

std::optional<double> GetNativeVmlZIndex(pugi::xml_node element) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style"));
  const auto value = FindNativeVmlStyleValue(style, "z-index");
  return value ? ParseNativeVmlDouble(*value) : std::nullopt;
}

// For a group without its own value, positioned drawables at 5 and -3 give 5; one at 9 that has no
// absolute position or offset is passed over. When nothing is found the result is none, which the
// sorting reads as 0.
std::optional<double> GetNativeVmlEffectiveZIndex(pugi::xml_node element) {
  if (auto own = GetNativeVmlZIndex(element)) return own;
  std::optional<double> highest;
  // Through nested groups, not into a shape's text box.
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (!IsNativeVmlDrawable(node)) return !IsVml(node);
    if (IsNativeVmlPositionedCoverElement(node)) {
      if (const auto z = GetNativeVmlZIndex(node); z && (!highest || *z > *highest)) highest = z;
    }
    return ox::LocalName(node) == "group";
  });
  return highest;
}

// The clamp must come before the cast, since converting a double outside the 64-bit range is
// undefined. The cast drops the fraction toward zero: 2.9 gives 2 and -0.5 gives 0.
std::int64_t ToNativeVmlStackingOrder(double zIndex) {
  constexpr double kLimit = 9007199254740992.0;
  return static_cast<std::int64_t>(std::clamp(zIndex, -kLimit, kLimit));
}

bool IsNativeVmlPositionedCoverElement(pugi::xml_node element) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style"));
  const auto position = FindNativeVmlStyleValue(style, "position");
  if (position && core::text::EqualsIgnoringAsciiCase(*position, "absolute")) return true;
  for (std::string_view name : kOffsets) {
    if (FindNativeVmlStyleValue(style, name)) return true;
  }
  return false;
}

std::vector<pugi::xml_node> OrderNativeVmlDrawables(pugi::xml_node container) {
  std::vector<pugi::xml_node> drawables;
  for (pugi::xml_node child : ox::ElementChildren(container)) {
    std::vector<pugi::xml_node> found = EnumerateNativeVmlDrawables(child);
    drawables.insert(drawables.end(), found.begin(), found.end());
  }
  if (drawables.size() < 2) return drawables;
  std::vector<std::pair<double, pugi::xml_node>> keyed;
  keyed.reserve(drawables.size());
  for (pugi::xml_node node : drawables)
    keyed.emplace_back(GetNativeVmlEffectiveZIndex(node).value_or(0), node);
  // Comparing the key alone, with a stable sort, keeps document order among equals: z-indexes 2,
  // none, -1, none come out as -1, the first none, the second none, 2.
  std::ranges::stable_sort(keyed, {}, &std::pair<double, pugi::xml_node>::first);
  for (std::size_t i = 0; i < keyed.size(); ++i) drawables[i] = keyed[i].second;
  return drawables;
}

bool RenderNativeVmlChildren(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                             pugi::xml_node container, const NativeVmlFrame& frame) {
  bool drawn = false;
  for (pugi::xml_node element : OrderNativeVmlDrawables(container)) {
    context.Cancellation.ThrowIfCancellationRequested();
    // The call stands left of the or: the other way round, the first element that drew would stop
    // the later ones from being drawn.
    drawn = RenderDrawable(canvas, context, element, frame) || drawn;
  }
  return drawn;
}

bool RenderNativeVmlGroup(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                          pugi::xml_node group, const NativeVmlFrame& frame) {
  // The group itself counts, so 31 enclosing groups give 32 and pass, while 32 give 33 and throw.
  // The test runs before any child is drawn and bounds the recursion.
  if (GroupAncestors(group) + 1 > kMaxGroupDepth)
    throw core::InvalidDataError("Word shape group nesting exceeds the PDF export limit of 32 levels.");
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(group, "style"));
  const std::optional<NativeVmlBox> box =
      TryGetNativeVmlBox(group, style, frame, context.PageWidth, context.PageHeight);
  if (!box) return RenderNativeVmlChildren(canvas, context, group, frame);
  NativeVmlFrame own;
  own.ParentX = box->X;
  own.ParentY = box->Y;
  own.ParentWidth = box->Width;
  own.ParentHeight = box->Height;
  // The children's bare numbers are read in these units: in a box 200 points wide with a
  // coordinate width of 1000, 500 units are 100 points.
  std::tie(own.CoordWidth, own.CoordHeight) = GetNativeVmlCoordSize(group, box->Width, box->Height);
  std::tie(own.OriginX, own.OriginY) = GetNativeVmlCoordOrigin(group);
  return RenderNativeVmlChildren(canvas, context, group, own);
}

bool RenderNativeVmlShape(pdf::PdfPageCanvas& canvas, const NativeVmlCanvasContext& context,
                          pugi::xml_node shape, const NativeVmlFrame& frame) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(shape, "style"));
  if (IsNativeVmlHidden(style)) return false;
  const std::optional<NativeVmlBox> box =
      TryGetNativeVmlBox(shape, style, frame, context.PageWidth, context.PageHeight);
  if (!box) return false;
  const bool visible = IsNativeVmlBoxVisibleOnPage(*box, context.PageWidth, context.PageHeight);
  bool drawn = false;
  const bool picture = TryRenderPicture(canvas, context, shape, *box);
  // A shape whose picture could not be drawn skips its outline here but still reaches its text
  // below.
  if (picture || !VmlChild(shape, "imagedata")) {
    const pugi::xml_node shapeType = context.ShapeTypes.Find(shape);
    std::optional<OfficeShape> geometry = CreateGeometry(shape, shapeType, frame, *box);
    if (geometry) {
      ApplyNativeVmlShapeStyle(*geometry, shape, shapeType);
      ApplyNativeVmlShapeTransform(*geometry, shape);
      if (picture) {
        // The outline is painted after the picture, so a fill would cover it; stroke and shadow
        // stay, and with neither of them there is no outline left to draw.
        geometry->FillColor.reset();
        geometry->FillGradient.reset();
        geometry->FillRadialGradient.reset();
        if (!HasStroke(*geometry) && !geometry->Shadow && ox::LocalName(shape) != "line") geometry.reset();
      }
    }
    if (geometry && visible && Paints(*geometry)) {
      // As an artifact the outline is kept out of the document's logical structure, so assistive
      // readers pass over it; the text box below is added without this mark.
      auto decorative = std::make_shared<pdf::PdfDrawingStyle>();
      decorative->SetIsArtifact(true);
      AddOnPage(canvas, context, *box, [&](pdf::PdfPageCanvas& target) {
        target.Shape(*geometry, Emu(box->X), Emu(box->Y), decorative);
      });
      drawn = true;
    }
  }
  drawn = picture || drawn;
  const pdf::PdfRunList runs =
      GetNativeVmlTextRuns(context.Document, shape, context.Defaults, context.FontMap);
  if (runs.empty() || !visible) return drawn;
  // The padding sums tested next must be strictly smaller than the box: at 100 points wide, insets
  // of 50 and 50 leave no room. The sizes go through Emu as they do for TextBox, so the same
  // converted lengths are compared.
  const pdf::PdfCanvasTextBoxStylePtr textStyle = CreateNativeVmlTextBoxStyle(shape, runs);
  // Insets that leave the text no room leave it out.
  if (textStyle->EffectivePaddingLeft() + textStyle->EffectivePaddingRight() < Emu(box->Width).ToPoints() &&
      textStyle->EffectivePaddingTop() + textStyle->EffectivePaddingBottom() < Emu(box->Height).ToPoints()) {
    // Turned clockwise like its outline.
    const double rotation = -GetNativeVmlRotationDegrees(shape).value_or(0);
    AddOnPage(canvas, context, *box, [&](pdf::PdfPageCanvas& target) {
      target.TextBox(runs, Emu(box->X), Emu(box->Y), Emu(box->Width), Emu(box->Height), textStyle, rotation);
    });
    drawn = true;
  }
  return drawn;
}

// Touching an edge is not enough: a box at X -50 with width 50 ends at 0 and counts as off the
// page.
bool IsNativeVmlBoxVisibleOnPage(const NativeVmlBox& box, double pageWidth, double pageHeight) {
  return box.Width > 0 && box.Height > 0 && box.X < pageWidth && box.Y < pageHeight &&
         box.X + box.Width > 0 && box.Y + box.Height > 0;
}

// The tolerance applies to the right and bottom edges only: on a page 612 wide, a box ending at
// 612.005 is inside, while one starting at -0.001 is not and gets clipped.
bool IsNativeVmlBoxInsidePage(const NativeVmlBox& box, double pageWidth, double pageHeight) {
  return box.X >= 0 && box.Y >= 0 && box.Width > 0 && box.Height > 0 &&
         box.X + box.Width <= pageWidth + kPageTolerance && box.Y + box.Height <= pageHeight + kPageTolerance;
}

}  // namespace marlune::convert
