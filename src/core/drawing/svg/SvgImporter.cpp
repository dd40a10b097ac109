/*
 * Turns SVG bytes into a drawing measured in points, or into a short reason for refusing them.
 * ImportSvg checks encoding, XML and root element, then the importer indexes ids and style sheets,
 * sizes the scene and walks the tree. The walk uses its own stack of frames, which carry style,
 * transform, viewport and opacity down to the shapes and text. A clipped group draws into its own
 * scene, which joins the enclosing one when its frame closes. Whatever cannot be drawn throws
 * Refused from any depth, and ImportSvg turns that into the result's refusal.
 */
#include "core/drawing/svg/SvgImporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/Errors.h"
#include "core/drawing/svg/SvgComputedStyle.h"
#include "core/drawing/svg/SvgPathData.h"
#include "core/drawing/svg/SvgStyleSheet.h"
#include "core/drawing/svg/SvgTextChunks.h"
#include "core/drawing/svg/SvgTextFonts.h"
#include "core/drawing/svg/SvgValues.h"
#include "core/images/OfficeImageReader.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::drawing::svg {
namespace {

constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
// CSS counts 96 pixels to the inch and points are 72, so 96 pixels become 72 points.
constexpr double kPointsPerPixel = 0.75;
// Line box height in font sizes for placed text. Of the 1.32, one size is the font box and half of
// the remaining 0.32 lies above it; 0.16 plus the baseline depth of 0.84 makes exactly 1.
constexpr double kRasterLineBoxSizes = 1.32;

using Commands = std::vector<OfficePathCommand>;

// Thrown inside the walk; turned into the result's refusal.
struct Refused {
  std::string Reason;
};

// Marked noreturn because callers count on it: switch cases and lookups carry on with no return of
// their own after calling it.
[[noreturn]] void Refuse(std::string reason) {
  throw Refused{std::move(reason)};
}

// The name without its prefix, so svg:rect and rect are handled alike. It says nothing about the
// namespace, which IsSvgElement has to check.
std::string_view Name(pugi::xml_node element) {
  return xml::LocalName(element);
}

// Elements in no namespace are accepted too, so a document that leaves out the xmlns declaration
// still draws.
bool IsSvgElement(pugi::xml_node node) {
  if (node.type() != pugi::node_element) return false;
  const std::string_view ns = xml::NamespaceUri(node);
  return ns.empty() || ns == kSvgNamespace;
}

// A missing attribute and an empty one both give an empty view, so callers test for emptiness
// alone. The view points into the parsed document and is valid while that lives.
std::string_view Attribute(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  return attribute ? std::string_view(attribute.value()) : std::string_view();
}

// href or xlink:href, whatever prefix the document gave the xlink namespace.
std::string_view Reference(pugi::xml_node element) {
  // A plain href wins over the xlink form whenever it is present, even with an empty value.
  if (const pugi::xml_attribute plain = element.attribute("href")) return plain.value();
  if (const pugi::xml_attribute link = xml::FindAttribute(element, kXlinkNamespace, "href"))
    return link.value();
  return {};
}

// The box in the commands' own units. A cubic adds its two control points and then falls through
// to add its end point; Close has no point to add. An empty list leaves the infinities in place
// with minimum above maximum, so callers check for geometry first.
OfficeTransform::Bounds CommandBounds(const Commands& commands) {
  OfficeTransform::Bounds b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  auto include = [&](const OfficePoint& p) {
    b.minX = std::min(b.minX, p.X);
    b.minY = std::min(b.minY, p.Y);
    b.maxX = std::max(b.maxX, p.X);
    b.maxY = std::max(b.maxY, p.Y);
  };
  for (const OfficePathCommand& c : commands) {
    switch (c.Kind()) {
      case OfficePathCommandKind::CubicBezierTo:
        include(c.Control1());
        include(c.Control2());
        [[fallthrough]];
      case OfficePathCommandKind::MoveTo:
      case OfficePathCommandKind::LineTo:
        include(c.Point());
        break;
      default:
        break;
    }
  }
  return b;
}

// Control points can be mapped like end points because an affine transform of a cubic is the cubic
// of its transformed points. Close is copied as it stands.
Commands TransformCommands(const Commands& commands, const OfficeTransform& t) {
  Commands result;
  result.reserve(commands.size());
  for (const OfficePathCommand& c : commands) {
    if (c.Kind() == OfficePathCommandKind::Close) {
      result.push_back(c);
    } else if (c.Kind() == OfficePathCommandKind::CubicBezierTo) {
      const OfficePoint a = t.TransformPoint(c.Control1()), b = t.TransformPoint(c.Control2()),
                        p = t.TransformPoint(c.Point());
      result.push_back(OfficePathCommand::CubicBezierTo(a.X, a.Y, b.X, b.Y, p.X, p.Y));
    } else {
      result.emplace_back(c.Kind(), t.TransformPoint(c.Point()));
    }
  }
  return result;
}

// Two half arcs, from the right end to the left and back, because an SVG arc whose start and end
// coincide draws nothing and so cannot make a full turn.
void AppendEllipse(Commands& out, double cx, double cy, double rx, double ry) {
  out.push_back(OfficePathCommand::MoveTo({cx + rx, cy}));
  AppendSvgArc(out, cx + rx, cy, rx, ry, 0, false, true, cx - rx, cy);
  AppendSvgArc(out, cx - rx, cy, rx, ry, 0, false, true, cx + rx, cy);
  out.push_back(OfficePathCommand::Close());
}

// The mapping of a view box onto a viewport under preserveAspectRatio.
OfficeTransform ViewBoxTransform(const std::vector<double>& box, std::string_view aspect, double width,
                                 double height) {
  // The box must hold four numbers with positive width and height, which the callers check, as
  // both sizes are divisors here. A box 0 0 100 50 in a 200 by 200 viewport gives scales of 2 and
  // 4.
  double sx = width / box[2], sy = height / box[3];
  std::string_view align = TrimSvg(aspect);
  if (align.substr(0, 5) == "defer") align = TrimSvg(align.substr(5));
  // Looked up before the text is cut to its first word, since meet or slice is the second word.
  const bool slice = align.find("slice") != std::string_view::npos;
  align = align.substr(0, align.find(' '));
  if (align != "none") {
    // Meet takes the smaller scale so the box fits, slice the larger so it covers. With scales 2
    // and 4, meet uses 2 and leaves 100 units free vertically; slice uses 4 and overshoots by 200
    // horizontally.
    const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
    sx = sy = s;
  }
  double tx = -box[0] * sx, ty = -box[1] * sy;
  const double freeX = width - box[2] * sx, freeY = height - box[3] * sy;
  // The free space is shared out by the alignment, and an empty value counts as xMidYMid. For the
  // meet example the offset down is 50; for slice the free width is negative and the content moves
  // 100 to the left. With none both free sizes are zero.
  if (align.find("xMid") != std::string_view::npos || align.empty()) tx += freeX / 2;
  if (align.find("xMax") != std::string_view::npos) tx += freeX;
  if (align.find("YMid") != std::string_view::npos || align.empty()) ty += freeY / 2;
  if (align.find("YMax") != std::string_view::npos) ty += freeY;
  return {sx, 0, 0, sy, tx, ty};
}

// One open element of the walk. Next is the child still to be visited, Ctm maps user units to
// scene points, and Opacity is the product of the opacities from the root down to here. Scene and
// Clip are set together or not at all, so whoever finds a Scene may dereference Clip.
struct Frame {
  pugi::xml_node Node;
  pugi::xml_node Next;
  bool SingleChild = false;  // a use frame: its one child is the referenced element
  SvgComputedStyle Style;
  OfficeTransform Ctm;
  SvgViewport Viewport;
  double Opacity = 1;
  int UseDepth = 0;
  std::unique_ptr<OfficeDrawing> Scene;
  std::optional<OfficeClipPath> Clip;
};

// Holds the state of one import, with limits that count across the whole document. Run is meant to
// be called once, since the index, the counters and the stack are never reset.
class Importer {
 public:
  Importer(pugi::xml_node root, const CancellationToken* cancellation)
      : root_(root), cancellation_(cancellation) {}

  std::unique_ptr<OfficeDrawing> Run() {
    // Has to come first: computing any style needs the sheets, and use, gradient and clip
    // references need the ids, which may be defined after the element that names them.
    Index();
    double widthPx = 0, heightPx = 0;
    std::vector<double> viewBox;
    const bool hasViewBox = ParseSvgNumberList(Attribute(root_, "viewBox"), viewBox) && viewBox.size() == 4 &&
                            viewBox[2] > 0 && viewBox[3] > 0;
    // A view box with a wrong count of numbers or no area is treated as absent, which also keeps a
    // zero divisor out of ViewBoxTransform.
    if (!hasViewBox) viewBox.clear();
    ResolveRootSide(Attribute(root_, "width"), hasViewBox ? viewBox[2] : 0, widthPx);
    ResolveRootSide(Attribute(root_, "height"), hasViewBox ? viewBox[3] : 0, heightPx);
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(widthPx > 0) || !(heightPx > 0)) Refuse("an SVG image without a size");
    width_ = widthPx * kPointsPerPixel;
    height_ = heightPx * kPointsPerPixel;
    auto scene = std::make_unique<OfficeDrawing>(width_, height_);
    OfficeTransform base = OfficeTransform::Scale(kPointsPerPixel, kPointsPerPixel);
    SvgViewport viewport{widthPx, heightPx};
    if (hasViewBox) {
      // View box units go to pixels first and then to points. A box 0 0 100 50 shown at 200 by 100
      // pixels has scale 2, so with 0.75 points per pixel the user point (10, 10) lands at (15,
      // 15).
      base = ViewBoxTransform(viewBox, Attribute(root_, "preserveAspectRatio"), widthPx, heightPx).Then(base);
      // Percentages inside the picture refer to the view box, so the viewport is kept in user
      // units and not in pixels.
      viewport = {viewBox[2], viewBox[3]};
    }
    Frame top;
    top.Node = root_;
    top.Next = root_.first_child();
    top.Style = ComputeStyle(SvgComputedStyle(), root_, viewport);
    // A root with display none is a valid picture with nothing in it, so the empty scene is
    // returned and not a refusal.
    if (!top.Style.Displayed) return scene;
    OfficeTransform own;
    if (ParseSvgTransformList(Attribute(root_, "transform"), own)) base = own.Then(base);
    top.Ctm = base;
    top.Viewport = viewport;
    top.Opacity = top.Style.Opacity;
    OpenClip(top);
    stack_.push_back(std::move(top));
    Walk(*scene);
    return scene;
  }

 private:
  // A percentage has no container to refer to at the root, so it counts as missing, as does an
  // unreadable length. With width="100%" and a view box 200 wide the width is 200 pixels, or 150
  // points. With no view box the fallback is 0, which Run refuses.
  void ResolveRootSide(std::string_view text, double fromViewBox, double& pixels) {
    text = TrimSvg(text);
    if (!text.empty() && text.back() != '%' && images::OfficeImageReader::TryParseSvgLength(text, pixels))
      return;
    pixels = fromViewBox;
  }

  // Ids, style sheets, and the element and depth bounds of the document itself.
  void Index() {
    std::size_t count = 0;
    int depth = 0;
    pugi::xml_node node = root_;
    while (node) {
      if (node.type() == pugi::node_element) {
        if (++count > SvgImportLimits::kMaximumElements)
          Refuse("more than " + std::to_string(SvgImportLimits::kMaximumElements) + " elements");
        if (depth > SvgImportLimits::kMaximumDepth)
          Refuse("elements nested more than " + std::to_string(SvgImportLimits::kMaximumDepth) +
                 " levels deep");
        // try_emplace keeps the first element when an id is repeated. Elements of other
        // vocabularies are indexed as well, so whoever looks up an id must check what kind of
        // element it got.
        if (const pugi::xml_attribute id = node.attribute("id")) ids_.try_emplace(id.value(), node);
        if (IsSvgElement(node) && Name(node) == "style") {
          const std::string_view type = TrimSvg(Attribute(node, "type"));
          if (!type.empty() && type != "text/css") Refuse("a style sheet of type " + std::string(type));
          std::string css;
          // The sheet may be split over several text and CDATA nodes, so they are joined before
          // parsing.
          for (pugi::xml_node text = node.first_child(); text; text = text.next_sibling())
            css += text.value();
          std::string refusal;
          if (!sheet_.Add(css, refusal)) Refuse(refusal);
        }
      }
      if (node.type() == pugi::node_element && node.first_child()) {
        node = node.first_child();
        ++depth;
        continue;
      }
      // Climbs until an ancestor has a next sibling, taking one off depth per step. Stopping at
      // the root keeps the walk from leaving the svg element.
      while (node && node != root_ && !node.next_sibling()) {
        node = node.parent();
        --depth;
      }
      if (!node || node == root_) break;
      node = node.next_sibling();
    }
  }

  // Counts elements as they are drawn, which can far exceed those in the file: ten uses of a group
  // of ten that themselves hold uses multiply quickly. Index has bounded the document; this bounds
  // the expansion. Cancellation is polled at every 256th count to keep it cheap.
  void Tick() {
    if (++visited_ > SvgImportLimits::kMaximumElements)
      Refuse("more than " + std::to_string(SvgImportLimits::kMaximumElements) +
             " elements after use expansion");
    if (cancellation_ && (visited_ & 255) == 0) cancellation_->ThrowIfCancellationRequested();
  }

  // The order of the three passes is the cascade: attributes, then matching sheet rules, then the
  // style attribute, with later ones overwriting earlier ones. The root takes the given style
  // unchanged, while other elements start from its inheritable part.
  SvgComputedStyle ComputeStyle(const SvgComputedStyle& parent, pugi::xml_node element,
                                const SvgViewport& viewport) {
    SvgComputedStyle style = element == root_ ? parent : parent.Inherited();
    std::string refusal;
    auto apply = [&](std::string_view name, std::string_view value) {
      if (!style.Apply(name, value, viewport, refusal)) Refuse(refusal);
    };
    for (const pugi::xml_attribute attribute : element.attributes()) {
      if (IsSvgPresentationAttribute(attribute.name())) apply(attribute.name(), attribute.value());
    }
    if (!sheet_.Empty()) {
      for (const SvgDeclaration* declaration :
           sheet_.Match(Name(element), Attribute(element, "id"), Attribute(element, "class")))
        apply(declaration->Name, declaration->Value);
    }
    if (const pugi::xml_attribute inline_ = element.attribute("style")) {
      for (const SvgDeclaration& declaration : ParseSvgDeclarations(inline_.value()))
        apply(declaration.Name, declaration.Value);
    }
    return style;
  }

  // Searches from the innermost frame outwards for one that has its own scene, so content lands in
  // the nearest enclosing clip. With no clipped group open it is the root scene.
  OfficeDrawing& CurrentScene(OfficeDrawing& root) {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
      if (it->Scene) return *it->Scene;
    }
    return root;
  }

  // Depth first, one child per turn. A visited group pushes a frame, so its children are drawn
  // before the next sibling, which preserves the painting order of the document.
  void Walk(OfficeDrawing& root) {
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      pugi::xml_node child = frame.Next;
      if (!child) {
        Close(root);
        continue;
      }
      // Next must be moved on before Visit: a push there may reallocate the stack and leave this
      // reference dangling. A use frame has no next child, since the siblings of the referenced
      // element belong to another place in the document.
      frame.Next = frame.SingleChild ? pugi::xml_node() : child.next_sibling();
      // Text, comments and elements of other vocabularies draw nothing.
      if (IsSvgElement(child)) Visit(root, child);
    }
  }

  // The frame is taken off before its scene is handed over, so the lookup finds the enclosing
  // scene. A scene that stayed empty is dropped and adds no element.
  void Close(OfficeDrawing& root) {
    Frame done = std::move(stack_.back());
    stack_.pop_back();
    if (done.Scene && !done.Scene->Elements().empty()) {
      OfficeDrawing& parent = CurrentScene(root);
      parent.AddClippedDrawingCore(std::move(done.Scene), *done.Clip, 0, 0, 0, 0, std::nullopt);
    }
  }

  void Visit(OfficeDrawing& root, pugi::xml_node element) {
    Tick();
    // The stack can grow past the depth of the document because uses open frames too, so the limit
    // tested in Index is tested again here.
    if (static_cast<int>(stack_.size()) > SvgImportLimits::kMaximumDepth)
      Refuse("elements nested more than " + std::to_string(SvgImportLimits::kMaximumDepth) + " levels deep");
    const std::string_view name = Name(element);
    // Definitions and descriptions draw nothing where they stand. Gradients, clip paths and
    // symbols are reached through their ids instead, so this return comes before their style is
    // computed.
    if (name == "title" || name == "desc" || name == "metadata" || name == "defs" || name == "style" ||
        name == "linearGradient" || name == "radialGradient" || name == "clipPath" || name == "symbol" ||
        name == "stop")
      return;
    const Frame& parent = stack_.back();
    SvgComputedStyle style = ComputeStyle(parent.Style, element, parent.Viewport);
    // Skips the whole subtree, as display none cannot be undone by a descendant. Visibility can
    // be, so it is tested where things are painted.
    if (!style.Displayed) return;
    OfficeTransform ctm = parent.Ctm;
    OfficeTransform own;
    // The element's own transform applies to its content first and the parent's afterwards.
    // Without a readable transform the parent's matrix is used as it is.
    if (ParseSvgTransformList(Attribute(element, "transform"), own)) ctm = own.Then(ctm);
    if (name == "g" || name == "a") {
      PushGroup(element, std::move(style), ctm, parent.Viewport, parent.UseDepth, element.first_child(),
                false);
    } else if (name == "svg") {
      PushViewport(element, element, std::move(style), ctm, parent.UseDepth, Attribute(element, "width"),
                   Attribute(element, "height"));
    } else if (name == "use") {
      ExpandUse(element, std::move(style), ctm);
    } else if (name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
               name == "polyline" || name == "polygon") {
      PaintShape(root, element, style, ctm);
    } else if (name == "text") {
      PaintText(root, element, style, ctm);
    } else {
      Refuse("the <" + std::string(name) + "> element");
    }
  }

  // Opens a frame for the walk to continue in. Nothing is pushed when the clip hides all content,
  // so a caller that goes on working with the new frame has to check that it is there.
  void PushGroup(pugi::xml_node element, SvgComputedStyle style, const OfficeTransform& ctm,
                 const SvgViewport& viewport, int useDepth, pugi::xml_node first, bool single) {
    Frame frame;
    frame.Node = element;
    frame.Next = first;
    frame.SingleChild = single;
    // Read before the style is moved into the frame on the next line. Shapes multiply this by
    // their own opacity: 0.5 on the outer group and 0.5 on the inner one give 0.25.
    frame.Opacity = stack_.back().Opacity * style.Opacity;
    frame.Style = std::move(style);
    frame.Ctm = ctm;
    frame.Viewport = viewport;
    frame.UseDepth = useDepth;
    if (!OpenClip(frame)) return;
    stack_.push_back(std::move(frame));
  }

  // A nested svg, or a symbol drawn by a use: a new viewport, clipped to
  // its box as overflow is hidden there by default.
  void PushViewport(pugi::xml_node element, pugi::xml_node styleSource, SvgComputedStyle style,
                    OfficeTransform ctm, int useDepth, std::string_view width, std::string_view height) {
    const SvgViewport& outer = stack_.back().Viewport;
    double x = 0, y = 0, w = outer.Width, h = outer.Height;
    // Position is read for a nested svg. For a symbol the two nodes differ, and ExpandUse has
    // already moved the transform by the x and y of the use.
    if (styleSource == element) {
      ParseSvgUserLength(Attribute(element, "x"), SvgAxis::X, outer, x);
      ParseSvgUserLength(Attribute(element, "y"), SvgAxis::Y, outer, y);
    }
    // A missing or unreadable size means the full size of the outer viewport. A size of zero or
    // less draws nothing.
    if (!TrimSvg(width).empty() && !ParseSvgUserLength(width, SvgAxis::X, outer, w)) w = outer.Width;
    if (!TrimSvg(height).empty() && !ParseSvgUserLength(height, SvgAxis::Y, outer, h)) h = outer.Height;
    if (!(w > 0) || !(h > 0)) return;
    SvgViewport inner{w, h};
    OfficeTransform local = OfficeTransform::Translate(x, y);
    std::vector<double> box;
    if (ParseSvgNumberList(Attribute(element, "viewBox"), box) && box.size() == 4 && box[2] > 0 &&
        box[3] > 0) {
      // The box is fitted into the viewport at the origin and then moved to x, y. Lengths inside
      // are measured in box units from here on, so 50% in a box 100 wide is 50 whatever width the
      // element has.
      local = ViewBoxTransform(box, Attribute(element, "preserveAspectRatio"), w, h).Then(local);
      inner = {box[2], box[3]};
    }
    const OfficeTransform viewportCtm = ctm;
    const std::string overflow(TrimSvg(Attribute(element, "overflow")));
    const bool clips = overflow.empty() || overflow == "hidden" || overflow == "scroll";
    if (clips && style.ClipPathId.empty()) {
      // The viewport rectangle as the group's clip.
      Commands rect{OfficePathCommand::MoveTo({x, y}), OfficePathCommand::LineTo({x + w, y}),
                    OfficePathCommand::LineTo({x + w, y + h}), OfficePathCommand::LineTo({x, y + h}),
                    OfficePathCommand::Close()};
      // The rectangle is in the parent's units, before the view box mapping, so it goes through
      // the transform without local. PushGroup has no parameter for a clip; OpenClip picks it up
      // from this field.
      viewportClip_ = TransformCommands(rect, viewportCtm);
    }
    PushGroup(element, std::move(style), local.Then(ctm), inner, useDepth, element.first_child(), false);
    // Cleared at once, or the next group without a clip path of its own would be cut to this
    // viewport.
    viewportClip_.reset();
  }

  void ExpandUse(pugi::xml_node use, SvgComputedStyle style, OfficeTransform ctm) {
    const std::string_view href = TrimSvg(Reference(use));
    // An empty reference, or one to an id that does not exist, draws nothing and is no reason to
    // refuse.
    if (href.empty()) return;
    if (href.front() != '#') Refuse("a use reference outside the document");
    const auto found = ids_.find(std::string(href.substr(1)));
    if (found == ids_.end()) return;
    const pugi::xml_node target = found->second;
    // Counts uses inside uses along the current branch. Uses side by side do not add up here; Tick
    // limits those.
    const int depth = stack_.back().UseDepth + 1;
    if (depth > SvgImportLimits::kMaximumUseChain)
      Refuse("use references nested more than " + std::to_string(SvgImportLimits::kMaximumUseChain) +
             " deep");
    // A target being drawn already, or holding the use itself, expands forever.
    for (const Frame& frame : stack_) {
      if (frame.Node == target) Refuse("a use reference cycle");
    }
    // Starts at the use itself, which is not on the stack yet, so a use that names itself or one
    // of its ancestors is caught before anything is expanded.
    for (pugi::xml_node up = use; up; up = up.parent()) {
      if (up == target) Refuse("a use reference cycle");
    }
    const SvgViewport& viewport = stack_.back().Viewport;
    double x = 0, y = 0;
    ParseSvgUserLength(Attribute(use, "x"), SvgAxis::X, viewport, x);
    ParseSvgUserLength(Attribute(use, "y"), SvgAxis::Y, viewport, y);
    // The x and y shift the target inside the use's own transform, which is already part of ctm.
    ctm = OfficeTransform::Translate(x, y).Then(ctm);
    if (!IsSvgElement(target)) return;
    if (Name(target) == "symbol") {
      // The symbol's own style and transform apply inside the use.
      SvgComputedStyle useStyle = style;
      // The use gets a frame for its style, opacity and clip, with no child to visit. The symbol's
      // frame is then put on top of it by PushViewport.
      PushGroup(use, std::move(useStyle), ctm, viewport, depth, pugi::xml_node(), true);
      // If the clip of the use hides everything, no frame was pushed and the top one belongs to
      // somebody else.
      if (stack_.empty() || stack_.back().Node != use) return;
      SvgComputedStyle symbolStyle = ComputeStyle(stack_.back().Style, target, viewport);
      // The use frame stays on the stack here. It has no next child, so the walk closes it on its
      // next turn.
      if (!symbolStyle.Displayed) return;
      // A size on the use wins over the one on the symbol. If neither has one, PushViewport takes
      // the full outer viewport.
      std::string_view width = Attribute(use, "width"), height = Attribute(use, "height");
      if (TrimSvg(width).empty()) width = Attribute(target, "width");
      if (TrimSvg(height).empty()) height = Attribute(target, "height");
      OfficeTransform symbolCtm = ctm;
      OfficeTransform own;
      if (ParseSvgTransformList(Attribute(target, "transform"), own)) symbolCtm = own.Then(ctm);
      PushViewport(target, use, std::move(symbolStyle), symbolCtm, depth, width, height);
      return;
    }
    // The target is visited as the one child of this frame, so it gets its own style and transform
    // the normal way and inherits from the use, not from its place in the document.
    PushGroup(use, std::move(style), ctm, viewport, depth, target, true);
  }

  // Starts the frame's own scene when it carries a clip path; false when
  // the clip leaves nothing visible.
  bool OpenClip(Frame& frame) {
    std::optional<Commands> clip;
    OfficeFillRule rule = OfficeFillRule::NonZero;
    if (!frame.Style.ClipPathId.empty()) {
      clip = BuildClip(frame.Style.ClipPathId, frame.Ctm, nullptr, rule);
      // Returning true without a scene lets the content draw into the enclosing scene, unclipped.
      if (!clip) return true;  // a reference to nothing: no clipping
      if (clip->empty()) return false;
    } else if (viewportClip_) {
      clip = *viewportClip_;
    }
    if (!clip) return true;
    // The scene has the size of the whole picture, so content keeps its coordinates and no offset
    // is needed when it is added to its parent.
    frame.Scene = std::make_unique<OfficeDrawing>(width_, height_);
    frame.Clip = OfficeClipPath::Path(*clip, rule, width_, height_);
    return true;
  }

  // The clip path's outline in scene coordinates for content drawn under
  // `ctm`; none when the id names no clipPath, empty when it clips all.
  std::optional<Commands> BuildClip(const std::string& id, const OfficeTransform& ctm,
                                    const OfficeTransform::Bounds* objectBox, OfficeFillRule& rule) {
    const auto found = ids_.find(id);
    // The id may belong to any element, so its kind is checked. Nothing is returned for a wrong
    // one, which callers treat as no clipping, unlike an empty outline, which hides everything.
    if (found == ids_.end() || !IsSvgElement(found->second) || Name(found->second) != "clipPath")
      return std::nullopt;
    const pugi::xml_node clipPath = found->second;
    SvgComputedStyle base = ComputeStyle(SvgComputedStyle(), clipPath, stack_.back().Viewport);
    if (!base.ClipPathId.empty()) Refuse("a clip path that is clipped itself");
    OfficeTransform space = ctm;
    OfficeTransform own;
    if (ParseSvgTransformList(Attribute(clipPath, "transform"), own)) space = own.Then(space);
    if (TrimSvg(Attribute(clipPath, "clipPathUnits")) == "objectBoundingBox") {
      // Groups and text pass no box, so box units can be resolved for shapes only.
      if (objectBox == nullptr) Refuse("a group clip path in object bounding box units");
      const double w = objectBox->maxX - objectBox->minX, h = objectBox->maxY - objectBox->minY;
      // Box fractions are scaled to the object before the clip path's own transform and ctm apply.
      // For an object from (10, 20) to (110, 70) the point (0.5, 0.5) becomes (60, 45).
      space = OfficeTransform(w, 0, 0, h, objectBox->minX, objectBox->minY).Then(space);
    }
    Commands outline;
    bool ruleSet = false;
    for (pugi::xml_node child : clipPath.children()) {
      if (!IsSvgElement(child)) continue;
      Tick();
      pugi::xml_node shape = child;
      OfficeTransform childSpace = space;
      // For a plain shape this is the whole mapping. For a use, the offset and then the target's
      // own transform are put inside it further down, so the innermost one acts on the geometry
      // first.
      if (ParseSvgTransformList(Attribute(child, "transform"), own)) childSpace = own.Then(childSpace);
      if (Name(child) == "use") {
        const std::string_view href = TrimSvg(Reference(child));
        if (href.empty() || href.front() != '#') Refuse("a clip path use reference outside the document");
        const auto target = ids_.find(std::string(href.substr(1)));
        if (target == ids_.end()) continue;
        shape = target->second;
        double x = 0, y = 0;
        ParseSvgUserLength(Attribute(child, "x"), SvgAxis::X, stack_.back().Viewport, x);
        ParseSvgUserLength(Attribute(child, "y"), SvgAxis::Y, stack_.back().Viewport, y);
        childSpace = OfficeTransform::Translate(x, y).Then(childSpace);
        if (ParseSvgTransformList(Attribute(shape, "transform"), own)) childSpace = own.Then(childSpace);
      }
      const std::string_view name = Name(shape);
      if (name == "title" || name == "desc") continue;
      SvgComputedStyle style = ComputeStyle(base, shape, stack_.back().Viewport);
      if (!style.Displayed || !style.Visible) continue;
      if (!style.ClipPathId.empty()) Refuse("a clip path child with its own clip path");
      Commands geometry;
      // Geometry says false for anything but a basic shape or path. Leaving such a child out would
      // clip away content that should show, so the picture is refused.
      if (!Geometry(shape, geometry)) Refuse("the <" + std::string(name) + "> element in a clip path");
      // All shapes are joined into one outline, which can have one fill rule; the first child that
      // is drawn decides it.
      if (!ruleSet) {
        rule = style.ClipRule;
        ruleSet = true;
      }
      Commands placed = TransformCommands(geometry, childSpace);
      outline.insert(outline.end(), placed.begin(), placed.end());
    }
    // Still empty if no child gave an outline. That means everything is clipped, so callers skip
    // the content.
    return outline;
  }

  // The outline of a basic shape or path in user units; false for an
  // element that is not one.
  bool Geometry(pugi::xml_node element, Commands& out) {
    const std::string_view name = Name(element);
    const SvgViewport& v = stack_.back().Viewport;
    // An absent, blank or unreadable attribute gives the fallback. The axis decides what a
    // percentage refers to.
    auto length = [&](const char* attribute, SvgAxis axis, double fallback = 0) {
      double value = fallback;
      const std::string_view text = Attribute(element, attribute);
      if (!TrimSvg(text).empty() && !ParseSvgUserLength(text, axis, v, value)) value = fallback;
      return value;
    };
    auto spend = [&](std::size_t count) {
      // Compared before subtracting, because the budget is unsigned and would wrap round to a huge
      // number. It is shared by the whole picture, clip paths included.
      if (count > pathBudget_)
        Refuse("more than " + std::to_string(SvgImportLimits::kMaximumPathCommands) + " path commands");
      pathBudget_ -= count;
    };
    if (name == "path") {
      if (!ParseSvgPathData(Attribute(element, "d"), out, pathBudget_))
        Refuse("more than " + std::to_string(SvgImportLimits::kMaximumPathCommands) + " path commands");
    } else if (name == "rect") {
      const double x = length("x", SvgAxis::X), y = length("y", SvgAxis::Y);
      const double w = length("width", SvgAxis::X), h = length("height", SvgAxis::Y);
      if (!(w > 0) || !(h > 0)) return true;
      const bool hasRx = !TrimSvg(Attribute(element, "rx")).empty(),
                 hasRy = !TrimSvg(Attribute(element, "ry")).empty();
      // The fallback of -1 marks a radius that could not be read, which the next two lines treat
      // like a missing one. A missing radius copies the other, and with neither given the corners
      // are square.
      double rx = length("rx", SvgAxis::X, -1), ry = length("ry", SvgAxis::Y, -1);
      if (!hasRx || rx < 0) rx = hasRy && ry >= 0 ? ry : 0;
      if (!hasRy || ry < 0) ry = rx;
      // Radii are cut to half the side after one has been copied to the other. A box 100 by 20
      // with rx 30 alone gets ry 30, then keeps rx 30 and ends with ry 10.
      rx = std::min(rx, w / 2);
      ry = std::min(ry, h / 2);
      if (rx > 0 && ry > 0) {
        // Starts on the top edge after the first corner and runs along each side followed by its
        // corner arc. The last arc ends at the starting point, so Close adds no visible line.
        out.push_back(OfficePathCommand::MoveTo({x + rx, y}));
        out.push_back(OfficePathCommand::LineTo({x + w - rx, y}));
        AppendSvgArc(out, x + w - rx, y, rx, ry, 0, false, true, x + w, y + ry);
        out.push_back(OfficePathCommand::LineTo({x + w, y + h - ry}));
        AppendSvgArc(out, x + w, y + h - ry, rx, ry, 0, false, true, x + w - rx, y + h);
        out.push_back(OfficePathCommand::LineTo({x + rx, y + h}));
        AppendSvgArc(out, x + rx, y + h, rx, ry, 0, false, true, x, y + h - ry);
        out.push_back(OfficePathCommand::LineTo({x, y + ry}));
        AppendSvgArc(out, x, y + ry, rx, ry, 0, false, true, x + rx, y);
        out.push_back(OfficePathCommand::Close());
      } else {
        out = {OfficePathCommand::MoveTo({x, y}), OfficePathCommand::LineTo({x + w, y}),
               OfficePathCommand::LineTo({x + w, y + h}), OfficePathCommand::LineTo({x, y + h}),
               OfficePathCommand::Close()};
      }
      spend(out.size());
    } else if (name == "circle" || name == "ellipse") {
      const double cx = length("cx", SvgAxis::X), cy = length("cy", SvgAxis::Y);
      // A circle's radius has no direction, so its percentage is taken along the diagonal and one
      // value serves both axes.
      const double rx = name == "circle" ? length("r", SvgAxis::Diagonal) : length("rx", SvgAxis::X);
      const double ry = name == "circle" ? rx : length("ry", SvgAxis::Y);
      if (!(rx > 0) || !(ry > 0)) return true;
      AppendEllipse(out, cx, cy, rx, ry);
      spend(out.size());
    } else if (name == "line") {
      out = {OfficePathCommand::MoveTo({length("x1", SvgAxis::X), length("y1", SvgAxis::Y)}),
             OfficePathCommand::LineTo({length("x2", SvgAxis::X), length("y2", SvgAxis::Y)})};
      spend(out.size());
    } else if (name == "polyline" || name == "polygon") {
      std::vector<double> numbers;
      // Points are read up to the first error, as SVG renders them.
      SvgNumberReader reader(Attribute(element, "points"));
      double value = 0;
      while (reader.ReadNumber(value)) numbers.push_back(value);
      // A single number at the end has no partner and is dropped. Fewer than two points make no
      // line.
      if (numbers.size() % 2 == 1) numbers.pop_back();
      if (numbers.size() < 4) return true;
      // Charged before the commands are added: three points cost 4, one per point and one for a
      // closing command.
      spend(numbers.size() / 2 + 1);
      out.push_back(OfficePathCommand::MoveTo({numbers[0], numbers[1]}));
      for (std::size_t i = 2; i + 1 < numbers.size(); i += 2)
        out.push_back(OfficePathCommand::LineTo({numbers[i], numbers[i + 1]}));
      if (name == "polygon") out.push_back(OfficePathCommand::Close());
    } else {
      return false;
    }
    return true;
  }

  // The result of following an href chain. Attributes holds the merged values of all elements met,
  // while Radial comes from the first element alone, because a linear gradient may borrow from a
  // radial one.
  struct GradientData {
    bool Radial = false;
    pugi::xml_node StopsFrom;
    std::unordered_map<std::string, std::string> Attributes;
  };

  // The gradient's attributes along its href chain (nearer ones win) and
  // the first element of the chain that has stops.
  std::optional<GradientData> ReadGradient(const std::string& id) {
    const auto found = ids_.find(id);
    // An id that is missing or names no gradient returns nothing, and ResolvePaint then uses the
    // fallback colour. A pattern, mask or filter is a paint or effect that cannot be drawn and
    // refuses.
    if (found == ids_.end()) return std::nullopt;
    pugi::xml_node node = found->second;
    if (!IsSvgElement(node)) return std::nullopt;
    const std::string_view name = Name(node);
    if (name == "pattern" || name == "mask" || name == "filter")
      Refuse("the <" + std::string(name) + "> element");
    if (name != "linearGradient" && name != "radialGradient") return std::nullopt;
    GradientData data;
    data.Radial = name == "radialGradient";
    std::unordered_set<const void*> seen;
    for (int step = 0; node; ++step) {
      // Node identity shows a cycle as soon as an element comes up twice; the step limit bounds
      // long chains that have no cycle.
      if (step > SvgImportLimits::kMaximumReferenceChain || !seen.insert(node.internal_object()).second)
        Refuse("a gradient reference chain longer than " +
               std::to_string(SvgImportLimits::kMaximumReferenceChain) + " or a cycle");
      for (const pugi::xml_attribute attribute : node.attributes())
        data.Attributes.try_emplace(attribute.name(), attribute.value());
      if (!data.StopsFrom && node.child("stop")) data.StopsFrom = node;
      // The quick lookup above matches the plain tag name. This loop also finds stops written with
      // a namespace prefix.
      if (!data.StopsFrom) {
        for (pugi::xml_node child : node.children()) {
          if (IsSvgElement(child) && Name(child) == "stop") {
            data.StopsFrom = node;
            break;
          }
        }
      }
      const std::string_view href = TrimSvg(Reference(node));
      if (href.empty()) break;
      if (href.front() != '#') Refuse("a gradient reference outside the document");
      const auto next = ids_.find(std::string(href.substr(1)));
      if (next == ids_.end() || !IsSvgElement(next->second)) break;
      const std::string_view nextName = Name(next->second);
      if (nextName != "linearGradient" && nextName != "radialGradient") break;
      node = next->second;
    }
    return data;
  }

  std::vector<OfficeGradientStop> ReadStops(pugi::xml_node gradient) {
    std::vector<OfficeGradientStop> stops;
    double last = 0;
    for (pugi::xml_node stop : gradient.children()) {
      if (!IsSvgElement(stop) || Name(stop) != "stop") continue;
      Tick();
      SvgComputedStyle style = ComputeStyle(SvgComputedStyle(), stop, stack_.back().Viewport);
      double offset = 0;
      std::string_view text = TrimSvg(Attribute(stop, "offset"));
      const bool percent = !text.empty() && text.back() == '%';
      if (percent) text.remove_suffix(1);
      SvgNumberReader reader(text);
      if (reader.ReadNumber(offset) && percent) offset /= 100;
      // Offsets may not go backwards: 0.5 followed by 0.3 is read as 0.5 and 0.5, which makes a
      // hard edge.
      offset = std::max(last, std::clamp(offset, 0.0, 1.0));
      last = offset;
      OfficeColor color(0, 0, 0);
      if (TrimSvg(style.StopColor) == "currentColor")
        color = style.Color;
      else
        ParseSvgColor(style.StopColor, color);
      // The colour's own alpha and stop-opacity are multiplied into one. Alpha 128 with a
      // stop-opacity of 0.5 gives 64.
      const double alpha = color.A() / 255.0 * style.StopOpacity;
      stops.emplace_back(offset, OfficeColor(color.R(), color.G(), color.B(),
                                             static_cast<std::uint8_t>(std::lround(alpha * 255))));
    }
    return stops;
  }

  // A gradient paint on a shape whose box is the scene: fill is the
  // solid colour for gradients that paint one colour.
  struct ResolvedPaint {
    // At most one of the three is set. With none set nothing is painted, which is how PaintShape
    // decides whether a fill or stroke exists.
    std::optional<OfficeColor> Color;
    std::optional<OfficeLinearGradient> Linear;
    std::optional<OfficeRadialGradient> Radial;
  };

  // Turns a paint into a colour or a gradient in scene fractions. Box is the shape's own box in
  // user units before ctm, because box-relative gradients are stretched to it there and
  // transformed along with the shape.
  ResolvedPaint ResolvePaint(const SvgPaint& paint, const SvgComputedStyle& style, const OfficeTransform& ctm,
                             const OfficeTransform::Bounds& box) {
    ResolvedPaint result;
    switch (paint.Type) {
      case SvgPaint::Kind::None:
        return result;
      case SvgPaint::Kind::Color:
        result.Color = paint.Color;
        return result;
      case SvgPaint::Kind::CurrentColor:
        result.Color = style.Color;
        return result;
      case SvgPaint::Kind::Reference:
        break;
    }
    const std::optional<GradientData> gradient = ReadGradient(paint.ReferenceId);
    if (!gradient) {
      result.Color = paint.Fallback;
      return result;
    }
    std::vector<OfficeGradientStop> stops =
        gradient->StopsFrom ? ReadStops(gradient->StopsFrom) : std::vector<OfficeGradientStop>();
    // A gradient without stops paints nothing, and one stop is the same as a solid colour; real
    // gradients go on with two or more.
    if (stops.empty()) return result;
    if (stops.size() == 1) {
      result.Color = stops.front().Color();
      return result;
    }
    // Ends are filled in with the nearest colour so the stops span 0 to 1: offsets 0.2 and 0.8
    // become 0, 0.2, 0.8 and 1.
    if (stops.front().Offset() > 0) stops.insert(stops.begin(), OfficeGradientStop(0, stops.front().Color()));
    if (stops.back().Offset() < 1) stops.emplace_back(1, stops.back().Color());
    auto attribute = [&](const char* name) -> std::string_view {
      const auto found = gradient->Attributes.find(name);
      return found == gradient->Attributes.end() ? std::string_view() : std::string_view(found->second);
    };
    const bool userSpace = TrimSvg(attribute("gradientUnits")) == "userSpaceOnUse";
    const SvgViewport& viewport = stack_.back().Viewport;
    // In box units the value is a plain fraction and "25%" equals 0.25. In user space it is a
    // length, and the default is that fraction of the viewport: for a viewport of 300 by 400 the
    // diagonal is 500 / sqrt(2), about 353.6, so a default r of 0.5 is about 176.8.
    auto coordinate = [&](const char* name, SvgAxis axis, double fallbackFraction) {
      std::string_view text = TrimSvg(attribute(name));
      double value = fallbackFraction;
      if (userSpace) {
        const double side = axis == SvgAxis::X ? viewport.Width
                            : axis == SvgAxis::Y
                                ? viewport.Height
                                : std::hypot(viewport.Width, viewport.Height) / std::numbers::sqrt2;
        value = fallbackFraction * side;
        if (!text.empty()) ParseSvgUserLength(text, axis, viewport, value);
      } else if (!text.empty()) {
        const bool percent = text.back() == '%';
        if (percent) text.remove_suffix(1);
        SvgNumberReader reader(text);
        double number = 0;
        if (reader.ReadNumber(number)) value = percent ? number / 100 : number;
      }
      return value;
    };
    OfficeTransform toUser;
    ParseSvgTransformList(attribute("gradientTransform"), toUser);
    if (!userSpace) {
      const double w = box.maxX - box.minX, h = box.maxY - box.minY;
      if (!(w > 0) || !(h > 0)) return result;  // no box to span: nothing painted
      // The gradient's transform works in box fractions, so it has to act before the box mapping.
      toUser = toUser.Then(OfficeTransform(w, 0, 0, h, box.minX, box.minY));
    }
    // Shapes are built with the full scene as their frame, so gradient coordinates are wanted as
    // fractions of the scene. In a scene of 300 by 200 the point (30, 40) becomes (0.1, 0.2).
    const OfficeTransform toBox = toUser.Then(ctm).Then(OfficeTransform::Scale(1 / width_, 1 / height_));
    const std::string_view spread = TrimSvg(attribute("spreadMethod"));
    try {
      if (!gradient->Radial) {
        if (spread == "reflect" || spread == "repeat") Refuse("a repeating linear gradient");
        const double x1 = coordinate("x1", SvgAxis::X, 0), y1 = coordinate("y1", SvgAxis::Y, 0);
        const double x2 = coordinate("x2", SvgAxis::X, 1), y2 = coordinate("y2", SvgAxis::Y, 0);
        // With both ends on one point there is no direction to run in, and the last stop's colour
        // fills the shape.
        if (x1 == x2 && y1 == y2) {
          result.Color = stops.back().Color();
          return result;
        }
        result.Linear =
            OfficeLinearGradient::Imported(stops, x1, y1, x2, y2, true).TransformCoordinates(toBox);
      } else {
        const double cx = coordinate("cx", SvgAxis::X, 0.5), cy = coordinate("cy", SvgAxis::Y, 0.5);
        const double r = coordinate("r", SvgAxis::Diagonal, 0.5);
        // A missing focus falls back to the centre the gradient resolved to, not to the default of
        // 50%.
        double fx = attribute("fx").empty() ? cx : coordinate("fx", SvgAxis::X, 0.5);
        double fy = attribute("fy").empty() ? cy : coordinate("fy", SvgAxis::Y, 0.5);
        if (!(r > 0)) {
          result.Color = stops.back().Color();
          return result;
        }
        // A focus outside the end circle moves onto it, as SVG renders it.
        const double distance = std::hypot(fx - cx, fy - cy);
        if (distance > r * 0.999) {
          // Moves the focus along its line from the centre to just inside the circle. With centre
          // 0, radius 10 and focus 20 it ends at 9.99. The distance is above zero in this branch,
          // so the division is sound.
          fx = cx + (fx - cx) * r * 0.999 / distance;
          fy = cy + (fy - cy) * r * 0.999 / distance;
        }
        OfficeRadialGradient radial(stops, fx, fy, 0, cx, cy, r);
        if (spread == "reflect") radial = radial.WithSpreadMode(OfficeGradientSpreadMode::Reflect);
        if (spread == "repeat") radial = radial.WithSpreadMode(OfficeGradientSpreadMode::Repeat);
        result.Radial = radial.TransformCoordinates(toBox);
      }
    } catch (const ArgumentError&) {
      Refuse("a degenerate gradient");
    }
    return result;
  }

  // Paints one shape into the innermost open scene. Geometry, box and paints are worked out in
  // user units, and the outline is mapped to scene points only when the shape is built.
  void PaintShape(OfficeDrawing& root, pugi::xml_node element, const SvgComputedStyle& style,
                  const OfficeTransform& ctm) {
    if (!style.Visible) return;
    Commands geometry;
    Geometry(element, geometry);
    // A single command is at most a starting point, with nothing to fill or stroke.
    if (geometry.size() < 2) return;
    const OfficeTransform::Bounds box = CommandBounds(geometry);
    const double opacity = stack_.back().Opacity * style.Opacity;
    const bool isLine = Name(element) == "line" || Name(element) == "polyline";
    // A line has no inside, so its fill is not even resolved and a paint it cannot use refuses
    // nothing. A polyline is filled like an open polygon.
    const ResolvedPaint fill =
        isLine && Name(element) == "line" ? ResolvedPaint() : ResolvePaint(style.Fill, style, ctm, box);
    const ResolvedPaint stroke =
        style.StrokeWidth > 0 ? ResolvePaint(style.Stroke, style, ctm, box) : ResolvedPaint();
    const bool fills = fill.Color || fill.Linear || fill.Radial;
    const bool strokes = stroke.Color || stroke.Linear || stroke.Radial;
    if (!fills && !strokes) return;
    std::optional<OfficeClipPath> clip;
    if (!style.ClipPathId.empty()) {
      OfficeFillRule rule = OfficeFillRule::NonZero;
      const std::optional<Commands> outline = BuildClip(style.ClipPathId, ctm, &box, rule);
      // An empty outline hides the shape; no outline at all means the id named no clip path, and
      // the shape is drawn whole.
      if (outline && outline->empty()) return;
      if (outline) clip = OfficeClipPath::Path(*outline, rule, width_, height_);
    }
    std::optional<OfficeShape> built;
    try {
      built = OfficeShape::Path(TransformCommands(geometry, ctm), width_, height_);
    } catch (const ArgumentError&) {
      Refuse("coordinates out of range");
    }
    OfficeShape& shape = *built;
    shape.FillRule = style.FillRule;
    shape.CrispEdges = style.CrispEdges;
    if (fills) {
      double alpha = opacity * style.FillOpacity;
      if (fill.Color) {
        // The colour's alpha moves into the opacity and the colour itself is stored opaque, so it
        // does not count twice. Colour alpha 51, group opacity 0.5 and fill-opacity 1 give 0.2
        // times 0.5, which is 0.1.
        alpha *= fill.Color->A() / 255.0;
        shape.FillColor = OfficeColor(fill.Color->R(), fill.Color->G(), fill.Color->B());
      }
      shape.FillGradient = fill.Linear;
      shape.FillRadialGradient = fill.Radial;
      if (alpha < 1) shape.FillOpacity = alpha;
    }
    if (strokes) {
      // One width has to stand for both axes, so the root of the area factor is used. A transform
      // with scales 2 and 8 gives 4, and at the basic 0.75 a stroke of 2 becomes 1.5 points.
      const double scale = std::sqrt(std::fabs(ctm.m11() * ctm.m22() - ctm.m12() * ctm.m21()));
      double alpha = opacity * style.StrokeOpacity;
      if (stroke.Color) {
        alpha *= stroke.Color->A() / 255.0;
        shape.StrokeColor = OfficeColor(stroke.Color->R(), stroke.Color->G(), stroke.Color->B());
      }
      shape.StrokeGradient = stroke.Linear;
      shape.StrokeRadialGradient = stroke.Radial;
      if (alpha < 1) shape.StrokeOpacity = alpha;
      shape.StrokeWidth = style.StrokeWidth * scale;
      shape.StrokeLineCap = style.LineCap;
      shape.StrokeLineJoin = style.LineJoin;
      shape.SetStrokeMiterLimit(style.MiterLimit);
      if (!style.DashArray.empty()) {
        std::vector<double> dashes = style.DashArray;
        // Dash lengths and their offset scale with the stroke width, or the pattern would not
        // match the transformed outline. The style is const, hence the copy.
        for (double& dash : dashes) dash *= scale;
        shape.SetStrokeDashArray(&dashes, style.DashOffset * scale);
      }
    } else {
      // Set explicitly so that a shape without stroke paint does not keep a default line width.
      shape.StrokeWidth = 0;
    }
    shape.ClipPath = clip;
    CurrentScene(root).AppendShape(std::make_shared<OfficeDrawingShape>(std::move(shape), 0, 0));
  }

  // Each chunk of the text as a positioned text element: its anchor point
  // and size carried through the transform, which may move, scale evenly
  // and turn the text but not skew or mirror it.
  void PaintText(OfficeDrawing& root, pugi::xml_node element, const SvgComputedStyle& style,
                 const OfficeTransform& ctm) {
    std::vector<SvgTextChunk> chunks;
    std::string refusal;
    // Lets the text collector run the same cascade for nested elements and counts each of them
    // against the element limit.
    const SvgElementStyle styleOf = [&](const SvgComputedStyle& parent, pugi::xml_node child) {
      Tick();
      return ComputeStyle(parent, child, stack_.back().Viewport);
    };
    if (!CollectSvgTextChunks(element, style, stack_.back().Viewport, styleOf, chunks, refusal))
      Refuse(refusal);
    if (chunks.empty()) return;
    const double determinant = ctm.m11() * ctm.m22() - ctm.m12() * ctm.m21();
    const double scale = std::sqrt(std::fabs(determinant));
    // Allows for rounding in long chains of transforms. The second term grows with the scale, so
    // large pictures get the same relative leeway.
    const double tolerance = 1e-9 + scale * 1e-6;
    if (determinant < 0) Refuse("mirrored text");
    // A turn with even scaling has equal diagonal entries and opposite off-diagonal ones. A
    // quarter turn has 0 and 0 on the diagonal and 1 and -1 beside it and passes; scales of 2 and
    // 1 fail.
    if (std::fabs(ctm.m11() - ctm.m22()) > tolerance || std::fabs(ctm.m12() + ctm.m21()) > tolerance)
      Refuse("text under a skewing or uneven scaling transform");
    // The angle of the transformed x axis. For a quarter turn this is atan2(1, 0), or 90 degrees.
    const double degrees = std::atan2(ctm.m12(), ctm.m11()) * 180 / std::numbers::pi;
    OfficeDrawing* scene = &CurrentScene(root);
    std::unique_ptr<OfficeDrawing> clipped;
    std::optional<OfficeClipPath> clip;
    if (!style.ClipPathId.empty()) {
      OfficeFillRule rule = OfficeFillRule::NonZero;
      const std::optional<Commands> outline = BuildClip(style.ClipPathId, ctm, nullptr, rule);
      if (outline && outline->empty()) return;
      if (outline) {
        clip = OfficeClipPath::Path(*outline, rule, width_, height_);
        // The chunks are gathered in a scene of their own so that the one clip covers them
        // together; it is added to the current scene afterwards if anything was placed.
        clipped = std::make_unique<OfficeDrawing>(width_, height_);
        scene = clipped.get();
      }
    }
    for (const SvgTextChunk& chunk : chunks) PlaceTextChunk(*scene, chunk, ctm, scale, degrees);
    if (clipped && !clipped->Elements().empty())
      CurrentScene(root).AddClippedDrawingCore(std::move(clipped), *clip, 0, 0, 0, 0, std::nullopt);
  }

  void PlaceTextChunk(OfficeDrawing& scene, const SvgTextChunk& chunk, const OfficeTransform& ctm,
                      double scale, double degrees) {
    const SvgComputedStyle& style = chunk.Style;
    // These would change where the glyphs stand, and the positioned line built here cannot express
    // them, so the picture is refused and not drawn wrongly placed.
    if (style.VerticalWritingMode) Refuse("vertical text");
    if (style.LetterSpaced) Refuse("letter-spaced text");
    if (style.ShiftedBaseline) Refuse("text on a shifted or other baseline");
    if (style.RightToLeft) Refuse("right-to-left text");
    if (!style.Visible) return;
    if (style.Stroke.Type != SvgPaint::Kind::None && style.StrokeWidth > 0) Refuse("stroked text");
    OfficeColor color(0, 0, 0);
    switch (style.Fill.Type) {
      case SvgPaint::Kind::None:
        return;
      case SvgPaint::Kind::Color:
        color = style.Fill.Color;
        break;
      case SvgPaint::Kind::CurrentColor:
        color = style.Color;
        break;
      case SvgPaint::Kind::Reference:
        Refuse("text filled with a paint server");
    }
    // Even scaling is certain by now, so one factor is enough to bring the font size to scene
    // points.
    const double size = style.FontSize * scale;
    if (!(size > 0)) return;
    const double alpha = stack_.back().Opacity * style.Opacity * style.FillOpacity * color.A() / 255.0;
    const OfficePoint anchor = ctm.TransformPoint({chunk.X, chunk.Y});
    // The frame only anchors the line: wider than any line of these
    // characters can be, aligned so that its anchored edge or centre
    // stands on the anchor, with its first baseline one size below its top.
    const double width = std::max(1.0, 1.5 * static_cast<double>(chunk.Text.size())) * size;
    OfficeDrawingTextSettings settings;
    settings.Text = chunk.Text;
    settings.Width = width;
    settings.Height = 2 * size;
    // PDF text stands one size below the frame top. Pixels centre the font
    // box, whose baseline is 0.84 size below its top, in the line box: a
    // line box of 1.32 sizes puts that baseline on the same spot. A line
    // here is never followed by another, so nothing else uses it.
    settings.LineHeight = kRasterLineBoxSizes * size;
    // Puts the baseline, which lies one size below the frame top, on the anchor's y.
    settings.Y = anchor.Y - size;
    switch (style.TextAnchor) {
      case SvgTextAnchor::Start:
        settings.X = anchor.X;
        settings.Alignment = text::OfficeTextAlignment::Left;
        break;
      case SvgTextAnchor::Middle:
        // The frame is moved back by half its width here, and by all of it for End, so the
        // alignment point stays on the anchor whatever the line's real width.
        settings.X = anchor.X - width / 2;
        settings.Alignment = text::OfficeTextAlignment::Center;
        break;
      case SvgTextAnchor::End:
        settings.X = anchor.X - width;
        settings.Alignment = text::OfficeTextAlignment::Right;
        break;
    }
    const std::int32_t fontStyle =
        (style.Bold ? text::OfficeFontStyle::Bold : 0) | (style.Italic ? text::OfficeFontStyle::Italic : 0);
    settings.Font = fonts::OfficeFontInfo{ResolveSvgFontFamily(style.FontFamily), size, fontStyle,
                                          fonts::OfficeFontFaceDescriptor::FromStyle(fontStyle)};
    settings.Color = OfficeColor(color.R(), color.G(), color.B(),
                                 static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
    // Angles that are only rounding noise become an exact 0, so upright text is not treated as
    // turned.
    settings.RotationDegrees = std::fabs(degrees) > 1e-9 ? degrees : 0;
    // Turning about the anchor leaves the start, middle or end of the baseline where the transform
    // put it.
    settings.RotationCenterX = anchor.X;
    settings.RotationCenterY = anchor.Y;
    settings.OverflowBehavior = OfficeTextOverflowBehavior::Clip;
    if (style.Underline) settings.UnderlineStyle = text::OfficeTextDecorationStyle::Single;
    if (style.LineThrough) settings.StrikethroughStyle = text::OfficeTextDecorationStyle::Single;
    try {
      // The frame's width is a guess made for alignment, so clipping to it is switched off and
      // glyphs may reach past its edges.
      scene.AddPositionedTextWithResolvedDirection(std::move(settings)).ClipToFrame = false;
    } catch (const ArgumentError&) {
      Refuse("text coordinates out of range");
    }
  }

  pugi::xml_node root_;
  const CancellationToken* cancellation_;
  // Id to element, filled by Index before the walk and not changed afterwards.
  std::unordered_map<std::string, pugi::xml_node> ids_;
  SvgStyleSheet sheet_;
  std::vector<Frame> stack_;
  // Set for the length of one PushGroup call to pass a viewport rectangle to OpenClip, and empty
  // otherwise.
  std::optional<Commands> viewportClip_;
  std::size_t visited_ = 0;
  std::size_t pathBudget_ = SvgImportLimits::kMaximumPathCommands;
  // Scene size in points, set by Run before any clip or shape is built, as both are created with
  // it.
  double width_ = 0;
  double height_ = 0;
};

// Recognises the two byte order marks and also text without one: in UTF-16 or UTF-32 the "<" that
// starts a document has a zero byte beside it, as in 3C 00. UTF-8 markup has no zero there. Input
// shorter than two bytes is left to the XML parser.
bool StartsWithUtf16Or32(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) ||
                               (bytes[0] == 0xFE && bytes[1] == 0xFF) || bytes[0] == 0 || bytes[1] == 0);
}

}  // namespace

// Sets either Drawing or Refusal. Exceptions other than the ones caught below pass through to the
// caller.
SvgImportResult ImportSvg(std::span<const std::uint8_t> bytes, const CancellationToken* cancellation) {
  SvgImportResult result;
  if (StartsWithUtf16Or32(bytes)) {
    result.Refusal = "text not encoded in UTF-8";
    return result;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The UTF-8 byte order mark is not part of the markup, so it is cut off before parsing.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // Declared outside the try block because the importer's nodes and text views point into it, so
  // it must live until Run has finished.
  std::optional<xml::XmlPart> part;
  try {
    part.emplace(xml::XmlPart::Parse(text));
  } catch (const XmlError& error) {
    result.Refusal = std::string("malformed XML: ") + error.what();
    return result;
  }
  if (!part->HasRoot() || !IsSvgElement(part->Root()) || Name(part->Root()) != "svg") {
    result.Refusal = "a document without an svg root element";
    return result;
  }
  try {
    Importer importer(part->Root(), cancellation);
    result.Drawing = importer.Run();
  } catch (const Refused& refused) {
    result.Refusal = refused.Reason;
  } catch (const ArgumentError&) {
    // A transform or coordinate the scene cannot hold (an overflow to
    // infinity, a singular mapping): the picture is refused, not the file.
    result.Refusal = "coordinates out of range";
  }
  return result;
}

}  // namespace marlune::core::drawing::svg
