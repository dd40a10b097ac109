/*
 * Draws the shape groups found in a paragraph's runs: DrawingML groups, canvases that hold
 * pictures, and legacy VML groups. ProjectGroups collects them and decides for each DrawingML one
 * whether it stands at a fixed position behind the text or in the flow; fixed and legacy groups go
 * to a PlaceCanvas callback, flowing ones to a drawing callback, and the entry points supply these
 * callbacks. Children are mapped from the group's own coordinates onto a box in points, and a
 * child of an unsupported kind fails its whole group. The image count is passed by reference
 * through all these steps, so it runs on from group to group.
 */
#include "convert/drawings/NativeShapeGroups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "convert/NativeExportWarnings.h"
#include "convert/NativeUnits.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/drawings/NativeFlowFit.h"
#include "convert/drawings/NativeGroupAxis.h"
#include "convert/drawings/NativeGroupCanvas.h"
#include "convert/drawings/NativeShapeStyle.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/drawings/vml/NativeVmlCanvas.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/pictures/NativeImageStyle.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/textboxes/running/NativeRunningTextBoxFrame.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/images/OfficeImageProjection.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "word/drawings/WordDrawingLayout.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordShape.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;
using core::drawing::OfficeShape;

// The outermost group has depth 0, so 32 levels (0 to 31) are drawn and a further one is refused.
constexpr int kMaxGroupDepth = 32;
constexpr double kFitTolerance = 0.001;
constexpr const char* kSource = "body paragraph shape group";
constexpr const char* kUnsupported = "native-shape-group-unsupported";
constexpr ox::QName kSizeRelH{"wp14:sizeRelH"};
constexpr ox::QName kSizeRelV{"wp14:sizeRelV"};
constexpr ox::QName kCanvas{"wpc:wpc"};
constexpr const char* kPictureSource = "body image";

// The prefix and namespace play no part in the match, and the first match wins; the null node says
// there is none.
pugi::xml_node ChildByLocalName(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node child : ox::ElementChildren(parent)) {
    if (ox::LocalName(child) == name) return child;
  }
  return {};
}

std::optional<double> Number(pugi::xml_node element, const char* name) {
  return ParseNativeDouble(ox::Attribute(element, ox::QName{name}));
}

// An offset (a:off, a:chOff) in EMU, also written as a universal measure.
std::optional<double> Coordinate(pugi::xml_node element, const char* name) {
  // A plain number is taken as EMU before the measure parser is tried. None means that neither
  // could read the text, and the callers then count the offset as 0.
  const auto text = ox::Attribute(element, ox::QName{name});
  if (const std::optional<double> number = ParseNativeDouble(text)) return number;
  const std::optional<std::int64_t> emus = ParseNativeEmus(text);
  return emus ? std::optional(static_cast<double>(*emus)) : std::nullopt;
}

// The comparison is exact, so an absent attribute or another spelling, such as "True", counts as
// false.
bool IsTrue(pugi::xml_node element, const char* name) {
  const auto value = ox::Attribute(element, ox::QName{name});
  return value && (*value == "1" || *value == "true");
}

// Children are mapped by shifting and scaling alone, which cannot express a turn or a mirror, so
// the callers refuse such a frame. A missing rotation counts as 0.
bool TurnsOrMirrors(pugi::xml_node transform) {
  return Number(transform, "rot").value_or(0) != 0 || IsTrue(transform, "flipH") ||
         IsTrue(transform, "flipV");
}

// Without options there is nowhere to keep the warning, so it is dropped and the group is handled
// as it would be otherwise.
void Warn(const WordPdfExportOptions* options, const char* code, const char* message) {
  if (options != nullptr)
    AddNativeExportWarning(const_cast<WordPdfExportOptions&>(*options), code, kSource, message);
}

void ThrowIfCancelled(const WordPdfExportOptions* options) {
  if (options != nullptr) options->CancellationToken.ThrowIfCancellationRequested();
}

// The outline is built at the size the child has in the drawing, not at its size in the file. A
// shape with a custom geometry has no a:prstGeom, gives none here, and so fails its group.
std::optional<OfficeShape> ChildGeometry(pugi::xml_node shape, double width, double height) {
  const pugi::xml_node geometry = ox::FirstChild(ox::FirstChild(shape, dn::wps::spPr), dn::a::prstGeom);
  const std::optional<std::string_view> preset = ox::Attribute(geometry, ox::QName{"prst"});
  if (!preset) return std::nullopt;
  return CreateNativeDrawingPresetShape(*preset, width, height);
}

// Whether a drawing canvas draws as a group: it holds pictures and no text
// box. A canvas of shapes alone draws as a shape, and one with a text box
// as text boxes.
bool IsPictureCanvas(pugi::xml_node canvas) {
  return ox::FirstChild(canvas, dn::pic::pic) && !ox::FirstDescendant(canvas, ox::names::wps::txbx);
}

// What a drawing draws as a group: its DrawingML group, else its canvas of
// pictures; null for any other drawing.
pugi::xml_node FindGroupElement(pugi::xml_node drawingElement) {
  const pugi::xml_node graphicData = ox::FirstDescendant(drawingElement, dn::a::graphicData);
  if (const pugi::xml_node group = ox::FirstChild(graphicData, ox::names::wpg::wgp)) return group;
  const pugi::xml_node canvas = ox::FirstChild(graphicData, kCanvas);
  return IsPictureCanvas(canvas) ? canvas : pugi::xml_node();
}

}  // namespace

bool HasNativeParagraphShapeGroups(const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    if (!run.HasGraphicCandidate()) continue;
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      const auto group = [](pugi::xml_node node) {
        return ox::Is(node, ox::names::wpg::wgp) || ox::Is(node, dn::v::group) ||
               (ox::Is(node, kCanvas) && IsPictureCanvas(node));
      };
      // The walk below starts at the descendants, so the element itself has to be tested first.
      // The walk returns false when it was stopped, which here means that a group was found.
      if (group(element)) return true;
      const bool found = !ox::WalkDescendantsUntil(element, [&](pugi::xml_node node) {
        return group(node) ? ox::WalkStep::Stop : ox::WalkStep::Descend;
      });
      if (found) return true;
    }
  }
  return false;
}

bool HoldsNativeFixedShapeGroup(const word::WordParagraph& run, const pdf::PdfPageSize& page,
                                const WordPdfExportOptions* options) {
  if (!run.HasGraphicCandidate()) return false;
  // Stops at a group that stands fixed; the rest of a group is not looked into.
  const auto visit = [&](pugi::xml_node node) {
    // Stop is the positive answer and Skip closes the branch. A group that is not behind the text
    // therefore does not end the search in the rest of the run.
    if (ox::Is(node, dn::v::group))
      return IsNativeLegacyGroupBehindText(node) ? ox::WalkStep::Stop : ox::WalkStep::Skip;
    if (!ox::Is(node, ox::names::w::drawing)) return ox::WalkStep::Descend;
    if (!FindGroupElement(node)) return ox::WalkStep::Skip;
    const auto layout = word::WordDrawingLayoutReader::TryRead(node);
    // No margins are passed, as there is no flow to ask; where the position depends on them,
    // TryGetNativeGroupPosition reads those of the paragraph's section.
    const bool fixed = layout && layout->PlacementKind != word::WordDrawingPlacementKind::Inline &&
                       TryGetNativeGroupPosition(ox::NearestAncestor(node, ox::names::w::p), run.Document(),
                                                 *layout, page, std::nullopt, options);
    return fixed ? ox::WalkStep::Stop : ox::WalkStep::Skip;
  };
  for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
    // The element may itself be the drawing or the legacy group, so it is visited before its
    // descendants; when it answers Skip, the walk below it is not started.
    const ox::WalkStep step = visit(element);
    if (step == ox::WalkStep::Stop) return true;
    if (step == ox::WalkStep::Descend && !ox::WalkDescendantsUntil(element, visit)) return true;
  }
  return false;
}

// Gives a position when the group has no text wrapping and lies behind the text, both axes
// resolve, and its box fits the page. On none, HoldsNativeFixedShapeGroup treats the group as not
// fixed and ProjectGroups tries it in the flow.
std::optional<NativeGroupPosition> TryGetNativeGroupPosition(
    pugi::xml_node paragraph, word::WordDocument& document, const word::WordDrawingLayoutInfo& layout,
    const pdf::PdfPageSize& page, const std::optional<pdf::PdfPageMargins>& pageMargins,
    const WordPdfExportOptions* options) {
  NativeGroupPosition position;
  position.ParagraphAnchored = layout.VerticalRelativeFrom == "paragraph";
  if (layout.WrapKind != word::WordDrawingWrapKind::None || !layout.BehindDocument) return std::nullopt;
  const bool marginX = layout.HorizontalRelativeFrom == "margin";
  const bool marginY = layout.VerticalRelativeFrom == "margin";
  double left = 0, top = 0, right = 0, bottom = 0;
  // Margins are fetched just for an axis that is relative to them, so a group placed against the
  // page alone needs neither a section nor options.
  if (marginX || marginY) {
    const word::WordSection* section = word::WordParagraph::FindBodySection(document, paragraph);
    if (section == nullptr || options == nullptr) return std::nullopt;
    // The argument of value_or is evaluated even when the caller passed margins, so the section
    // and the options must exist in that case too.
    const pdf::PdfPageMargins margins = pageMargins.value_or(GetNativeMargins(*section, *options, 0, 0));
    left = margins.Left().ToPoints();
    top = margins.Top().ToPoints();
    right = margins.Right().ToPoints();
    bottom = margins.Bottom().ToPoints();
  }
  // X below already includes the left margin. This keeps the margin's share on its own, so that
  // Wrap can mark the items as anchored to the margin.
  if (marginX) position.MarginOffset = left;
  const double pageWidth = page.Width().ToPoints();
  const double pageHeight = page.Height().ToPoints();
  // A point is 12700 EMU, so an extent of 914400 EMU is 72 points, one inch.
  const double width = layout.WidthEmu / 12700.0;
  const double height = layout.HeightEmu / 12700.0;
  const auto x = TryGetNativeGroupAxis(layout.HorizontalRelativeFrom, layout.HorizontalAlignment,
                                       layout.HorizontalOffsetPoints(), pageWidth, left, right, width, false);
  const auto y = TryGetNativeGroupAxis(layout.VerticalRelativeFrom, layout.VerticalAlignment,
                                       layout.VerticalOffsetPoints(), pageHeight, top, bottom, height, true);
  if (!x || !y) return std::nullopt;
  position.X = *x;
  position.Y = *y;
  // The left and top edges get no tolerance; the right edge may pass the page by 0.001 point.
  if (position.X < 0 || position.Y < 0 || pageWidth + kFitTolerance < width + position.X) return std::nullopt;
  // With a paragraph anchor, Y counts from the paragraph, whose height on the page is not known
  // here, so the bottom edge cannot be tested.
  if (!position.ParagraphAnchored && pageHeight + kFitTolerance < height + position.Y) return std::nullopt;
  return position;
}

namespace {

// A child's box in the drawing, from the a:off and a:ext of its frame
// mapped from the parent's child frame (origin and size, EMU) onto the
// parent's box at (x, y, width, height); none when its extent is not
// positive or the box leaves the drawing beyond the tolerance. Within the
// tolerance it is kept inside the drawing.
using ChildBox = core::images::OfficeImageRectangle;
std::optional<ChildBox> MapChildBox(const core::drawing::OfficeDrawing& drawing, pugi::xml_node frame,
                                    const ChildBox& from, double x, double y, double width, double height) {
  const pugi::xml_node offset = ChildByLocalName(frame, "off");
  const pugi::xml_node extent = ChildByLocalName(frame, "ext");
  const std::optional<double> cx = Number(extent, "cx");
  const std::optional<double> cy = Number(extent, "cy");
  // The negated comparisons refuse NaN as well as zero and negative values. A straight line whose
  // extent is 0 on one axis is refused here too.
  if (!cx || !cy || !(*cx > 0) || !(*cy > 0)) return std::nullopt;
  ChildBox box;
  // With a child frame that starts at 1000 and is 2000 wide, mapped onto a box 100 points wide at
  // x = 10, an offset of 1500 gives 500 * 100 / 2000 + 10 = 35, and an extent of 400 gives a width
  // of 20.
  box.X = (Coordinate(offset, "x").value_or(0) - from.X) * width / from.Width + x;
  box.Y = (Coordinate(offset, "y").value_or(0) - from.Y) * height / from.Height + y;
  box.Width = *cx * width / from.Width;
  box.Height = *cy * height / from.Height;
  // NaN makes each of the range comparisons here false and would pass as a valid place, so
  // finiteness is tested on its own.
  if (!std::isfinite(box.X) || !std::isfinite(box.Y) || box.X < 0 || box.Y < 0) return std::nullopt;
  if (box.X + box.Width > drawing.Width() + kFitTolerance ||
      box.Y + box.Height > drawing.Height() + kFitTolerance)
    return std::nullopt;
  // Trims what the tolerance let through: a box at 90 with a width of 10.0005 in a drawing 100
  // wide becomes exactly 10 wide.
  box.Width = std::min(box.Width, drawing.Width() - box.X);
  box.Height = std::min(box.Height, drawing.Height() - box.Y);
  return box;
}

// A wps:wsp child in its box; false when it turns or mirrors, holds text
// or has no preset geometry.
bool AddShapeChild(core::drawing::OfficeDrawing& drawing, word::WordDocument& document, pugi::xml_node shape,
                   pugi::xml_node frame, const ChildBox& box, const NativeDrawingThemeColors& themeColors) {
  // This path draws an outline and its style but no words, so a shape with text is refused instead
  // of appearing without it.
  if (TurnsOrMirrors(frame) || ox::FirstDescendant(shape, ox::names::w::txbxContent)) return false;
  std::optional<OfficeShape> built = ChildGeometry(shape, box.Width, box.Height);
  if (!built) return false;
  // The style has to be applied before the next statement moves the shape into the drawing.
  ApplyNativeShapeStyle(*built, word::WordShape::ForDrawingShape(document, shape), themeColors);
  drawing.AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(std::move(*built), box.X, box.Y));
  return true;
}

}  // namespace

// Maps the children from the frame given by a:chOff and a:chExt onto the box passed in, which is
// in the drawing's points; a nested group is drawn by recursion with its own mapped box. Children
// added before a failure stay in the drawing, so a caller that gets false has to discard it.
bool TryAddNativeGroupChildren(core::drawing::OfficeDrawing& drawing, word::WordDocument& document,
                               pugi::xml_node group, double x, double y, double width, double height,
                               const NativeDrawingThemeColors& themeColors,
                               const WordPdfExportOptions* options, int depth) {
  // Nesting that is too deep throws instead of returning false, so the VML copy is not tried for
  // it. The check comes first, before a level does any work.
  if (depth >= kMaxGroupDepth)
    throw core::InvalidDataError("Word shape group nesting exceeds the PDF export limit of 32 levels.");
  const pugi::xml_node transform = ChildByLocalName(ChildByLocalName(group, "grpSpPr"), "xfrm");
  if (!transform || TurnsOrMirrors(transform)) return false;
  const pugi::xml_node childExtent = ChildByLocalName(transform, "chExt");
  const pugi::xml_node childOffset = ChildByLocalName(transform, "chOff");
  const std::optional<double> frameWidth = Number(childExtent, "cx");
  const std::optional<double> frameHeight = Number(childExtent, "cy");
  // MapChildBox divides by these two sizes, so they must be above zero.
  if (!frameWidth || !frameHeight || !(*frameWidth > 0) || !(*frameHeight > 0)) return false;
  // A missing or unreadable child offset counts as 0, which puts the origin of the child frame at
  // the corner of the box.
  const ChildBox from{Coordinate(childOffset, "x").value_or(0), Coordinate(childOffset, "y").value_or(0),
                      *frameWidth, *frameHeight};
  bool drawn = false;
  for (pugi::xml_node child : ox::ElementChildren(group)) {
    ThrowIfCancelled(options);
    const std::string_view name = ox::LocalName(child);
    // These elements hold properties or extensions and have nothing to draw, so they must not
    // reach the test for unsupported kinds below.
    if (name == "cNvPr" || name == "cNvGrpSpPr" || name == "grpSpPr" || name == "extLst") continue;
    const bool nested = ox::Is(child, ox::names::wpg::grpSp);
    // Kinds other than a nested group or a shape end the attempt; a picture directly in the group
    // is one example. The group is thus drawn whole or not at all.
    if (!nested && !ox::Is(child, dn::wps::wsp)) return false;
    // A nested group keeps its transform under grpSpPr and a shape under spPr. For both, this is
    // the outer box in the parent's coordinates; a group's inner frame is read in the recursion.
    const pugi::xml_node frame =
        ChildByLocalName(ChildByLocalName(child, nested ? "grpSpPr" : "spPr"), "xfrm");
    const std::optional<ChildBox> box = MapChildBox(drawing, frame, from, x, y, width, height);
    if (!box) return false;
    // The conditional chooses the drawing step by kind, and the negation sits inside each branch,
    // so the body runs when the chosen step failed.
    if (nested ? !TryAddNativeGroupChildren(drawing, document, child, box->X, box->Y, box->Width, box->Height,
                                            themeColors, options, depth + 1)
               : !AddShapeChild(drawing, document, child, frame, *box, themeColors))
      return false;
    drawn = true;
  }
  // A group that holds nothing but properties gives false, which the callers treat like a group
  // they cannot draw.
  return drawn;
}

namespace {

// The pictures and shapes of a canvas of that extent at their places in
// the drawing (the canvas scaled to it); false when a child lies outside
// the canvas, turns or mirrors, is of another kind, or nothing was drawn.
bool TryAddCanvasChildren(core::drawing::OfficeDrawing& drawing, word::WordDocument& document,
                          pugi::xml_node drawingElement, pugi::xml_node canvas, double extentWidthEmu,
                          double extentHeightEmu, const NativeDrawingThemeColors& themeColors,
                          WordPdfExportOptions* options, std::int32_t& imageCount) {
  // A canvas places its children at their own offsets from its corner.
  const ChildBox from{0, 0, extentWidthEmu, extentHeightEmu};
  const std::int32_t limit = ResolveNativeImageLimit(options);
  bool drawn = false;
  for (pugi::xml_node child : ox::ElementChildren(canvas)) {
    ThrowIfCancelled(options);
    const std::string_view name = ox::LocalName(child);
    // The first two names hold formatting of the canvas itself, not a child with a place of its
    // own; they are passed over and leave no mark in the drawing.
    if (name == "bg" || name == "whole" || name == "extLst") continue;
    const bool picture = ox::Is(child, dn::pic::pic);
    // A group nested in the canvas is among the kinds refused here, unlike in
    // TryAddNativeGroupChildren, which recurses into one.
    if (!picture && !ox::Is(child, dn::wps::wsp)) return false;
    const pugi::xml_node frame = ChildByLocalName(ChildByLocalName(child, "spPr"), "xfrm");
    // The canvas extent in EMU is the source frame. In a canvas of 1270000 EMU (100 points) drawn
    // 50 points wide, a child 254000 EMU wide becomes 10 points wide instead of 20.
    const std::optional<ChildBox> box =
        MapChildBox(drawing, frame, from, 0, 0, drawing.Width(), drawing.Height());
    if (!box) return false;
    if (!picture) {
      if (!AddShapeChild(drawing, document, child, frame, *box, themeColors)) return false;
      drawn = true;
      continue;
    }
    if (TurnsOrMirrors(frame)) return false;
    // The picture is counted before its bytes are prepared, so one that is then left out counts as
    // well. With a limit of 10 the eleventh picture throws.
    if (++imageCount > limit) ThrowNativeImageLimitExceeded();
    // A picture whose bytes cannot be drawn is left out with the warning
    // of a body picture; the rest of the canvas still stands.
    const word::WordImage image = word::WordImage::ForCanvasPicture(document, drawingElement, child);
    pdf::PreparedImage prepared;
    // A failure here leaves the drawn flag as it was, so a canvas in which no picture could be
    // prepared and no shape stands gives false at the end.
    if (!TryPrepareNativeBodyImage(image, options, {}, "NativeBodyImageUnsupported", prepared,
                                   kPictureSource))
      continue;
    // Its crop and description as a body picture's: a crop outside the
    // supported profile fits the whole source, with that warning.
    const pdf::PdfImageStylePtr style = CreateNativeImageStyle(&image, options, kPictureSource);
    drawing.AddImageCore(
        prepared.Data, prepared.Info.MimeType(),
        core::images::OfficeImageProjection(*box, style->OfficeSourceCrop(), 0, std::nullopt, std::nullopt,
                                            false, false),
        style->AltText(), 1, false, false);
    drawn = true;
  }
  return drawn;
}

// The children of the drawing's group, or of its canvas, drawn into the
// drawing of its extent.
bool TryAddGroupElementChildren(core::drawing::OfficeDrawing& drawing, word::WordDocument& document,
                                pugi::xml_node group, pugi::xml_node drawingElement,
                                const word::WordDrawingLayoutInfo& layout,
                                const NativeDrawingThemeColors& themeColors, WordPdfExportOptions* options,
                                std::int32_t& imageCount) {
  // The extent of the layout and the size of the drawing can differ: in the flow the drawing may
  // have been shrunk while the layout is still as read. The canvas needs the extent as its source
  // frame, whereas a group brings its own.
  if (ox::Is(group, kCanvas))
    return TryAddCanvasChildren(drawing, document, drawingElement, group,
                                static_cast<double>(layout.WidthEmu), static_cast<double>(layout.HeightEmu),
                                themeColors, options, imageCount);
  return TryAddNativeGroupChildren(drawing, document, group, 0, 0, drawing.Width(), drawing.Height(),
                                   themeColors, options, 0);
}

// What the VML drawings of one paragraph's groups are drawn with; the
// document's defaults are read only once a VML drawing needs them, where
// the caller has none of the conversion's.
class VmlSources {
 public:
  VmlSources(word::WordDocument& document, const NativeDocumentDefaults* defaults,
             const NativeFontMap* fontMap)
      : document_(document), defaults_(defaults), fontMap_(fontMap) {}

  NativeVmlCanvasContext Context(const INativePdfFlow& flow, NativeVmlShapeTypeIndex& shapeTypes,
                                 const WordPdfExportOptions* options) {
    const pdf::PdfPageSize page = flow.PageSize();
    // The pointer is set to the stored copy, so the defaults are read at most once for this
    // object. It then points into the object itself, and a copy of the object would still refer to
    // the first one.
    if (defaults_ == nullptr) defaults_ = &own_.emplace(GetNativeDocumentDefaults(document_, fontMap_));
    return NativeVmlCanvasContext{document_,
                                  shapeTypes,
                                  page.Width().ToPoints(),
                                  page.Height().ToPoints(),
                                  options != nullptr ? options->CancellationToken : core::CancellationToken(),
                                  *defaults_,
                                  fontMap_};
  }

 private:
  word::WordDocument& document_;
  const NativeDocumentDefaults* defaults_;
  const NativeFontMap* fontMap_;
  std::optional<NativeDocumentDefaults> own_;
};

// The layout of a group anchored at a fixed place with its relative sizes
// applied against the page and the margins of its paragraph's section;
// the layout as read when it has none or they cannot be applied.
word::WordDrawingLayoutInfo SizeRelatively(word::WordDrawingLayoutInfo layout, pugi::xml_node drawingElement,
                                           pugi::xml_node paragraph, word::WordDocument& document,
                                           const pdf::PdfPageSize& page,
                                           const WordPdfExportOptions* options) {
  const pugi::xml_node anchor = ox::FirstChild(drawingElement, dn::wp::anchor);
  // One of the two elements is enough to go on. The layout was passed by value, so the changes
  // below do not reach the caller's layout, which ProjectGroups still needs for a group that
  // flows.
  if (!ox::FirstChild(anchor, kSizeRelH) && !ox::FirstChild(anchor, kSizeRelV)) return layout;
  const word::WordSection* section = word::WordParagraph::FindBodySection(document, paragraph);
  if (section == nullptr || options == nullptr) return layout;
  double width = layout.WidthEmu / 12700.0;
  double height = layout.HeightEmu / 12700.0;
  // The width and height go in as points and are changed in place. They are rounded on the way
  // back to whole EMU: 100.5 points become 1276350.
  if (!TryApplyNativeRelativeExtents(anchor, page.Width().ToPoints(), page.Height().ToPoints(),
                                     GetNativeMargins(*section, *options, 0, 0), width, height))
    return layout;
  layout.WidthEmu = std::llround(width * 12700);
  layout.HeightEmu = std::llround(height * 12700);
  return layout;
}

// Takes the items of a group placed at its fixed position, in the stack
// of the order key.
using PlaceCanvas = std::function<void(pdf::PdfCanvasItemList items, const NativeGroupPosition& position,
                                       std::int64_t orderKey)>;

// The VML copy of a group drawn in the box of its anchor, in its own
// coordinate size and origin; false when it drew nothing.
bool PlaceVmlFallback(const INativePdfFlow& flow, const PlaceCanvas& place, VmlSources& sources,
                      pugi::xml_node fallback, const word::WordDrawingLayoutInfo& layout,
                      const NativeGroupPosition& position, NativeVmlShapeTypeIndex& shapeTypes,
                      const WordPdfExportOptions* options, std::int32_t& imageCount) {
  // Counted before anything is drawn, so a copy with too many pictures throws without being
  // rendered.
  CountNativeVmlGroupImages(fallback, options, imageCount);
  const double width = layout.WidthEmu / 12700.0;
  const double height = layout.HeightEmu / 12700.0;
  // The parent box is the position and extent of the DrawingML anchor, so the copy stands where
  // the group would have stood. Its coordinate size and origin serve to map its children into that
  // box.
  NativeVmlFrame frame;
  frame.ParentX = position.X;
  frame.ParentY = position.Y;
  frame.ParentWidth = width;
  frame.ParentHeight = height;
  std::tie(frame.CoordWidth, frame.CoordHeight) = GetNativeVmlCoordSize(fallback, width, height);
  std::tie(frame.OriginX, frame.OriginY) = GetNativeVmlCoordOrigin(fallback);
  pdf::PdfPageCanvas canvas;
  if (!RenderNativeVmlChildren(canvas, sources.Context(flow, shapeTypes, options), fallback, frame))
    return false;
  place(canvas.Items(), position, static_cast<std::int64_t>(layout.RelativeHeight));
  return true;
}

// An anchored group at its fixed position, behind the text; a group
// whose children cannot be drawn is drawn from its VML copy, else left
// out with a warning. False when nothing was placed.
bool PlaceGroup(const INativePdfFlow& flow, const PlaceCanvas& place, word::WordDocument& document,
                pugi::xml_node group, pugi::xml_node drawingElement,
                const word::WordDrawingLayoutInfo& layout, const NativeGroupPosition& position,
                const NativeDrawingThemeColors& themeColors, NativeVmlShapeTypeIndex& shapeTypes,
                VmlSources& sources, WordPdfExportOptions* options, std::int32_t& imageCount) {
  const double width = layout.WidthEmu / 12700.0;
  const double height = layout.HeightEmu / 12700.0;
  // Written so that NaN fails too. The test stands before the drawing is created with these sizes
  // and before a fallback is looked for, so a group without an extent is left out even when it has
  // a VML copy.
  if (!(width > 0) || !(height > 0)) {
    Warn(options, kUnsupported, "The shape group has no renderable extent.");
    return false;
  }
  // A failed attempt may leave some children in this drawing. It is then not used any further, and
  // the fallback draws on a canvas of its own.
  core::drawing::OfficeDrawing drawing(width, height);
  if (TryAddGroupElementChildren(drawing, document, group, drawingElement, layout, themeColors, options,
                                 imageCount)) {
    using core::OfficeLength;
    pdf::PdfPageCanvas canvas;
    canvas.AddDrawing(drawing, OfficeLength::FromPoints(position.X), OfficeLength::FromPoints(position.Y),
                      OfficeLength::FromPoints(width), OfficeLength::FromPoints(height), nullptr);
    // The order key is the relative height of the anchor, the same as in PlaceVmlFallback, so the
    // stacking does not depend on which of the two copies was drawn.
    place(canvas.Items(), position, static_cast<std::int64_t>(layout.RelativeHeight));
    return true;
  }
  const pugi::xml_node fallback = FindNativeGroupVmlFallback(drawingElement);
  if (!fallback) {
    Warn(options, kUnsupported,
         "The shape group contains unsupported geometry or transforms and has no VML fallback.");
    return false;
  }
  if (!PlaceVmlFallback(flow, place, sources, fallback, layout, position, shapeTypes, options, imageCount)) {
    Warn(options, kUnsupported, "The shape group's VML fallback produced no visible content.");
    return false;
  }
  // The group is visible at this point, but it comes from the other copy, so this is reported
  // under a code of its own and the result is still true.
  Warn(options, "native-shape-group-vml-fallback",
       "The shape group was rendered through its VML fallback because its DrawingML geometry or "
       "transforms are unsupported.");
  return true;
}

// A legacy group behind the text at its page position (its vertical
// position counted from its paragraph unless it is relative to the
// page), stacked by its z-index; the others are reported, hidden ones
// skipped. False when it drew nothing.
bool PlaceLegacyGroup(const INativePdfFlow& flow, const PlaceCanvas& place, VmlSources& sources,
                      pugi::xml_node group, NativeVmlShapeTypeIndex& shapeTypes,
                      const WordPdfExportOptions* options, std::int32_t& imageCount) {
  // This test comes before those that warn, because a hidden group shows nothing and its anchor
  // does not matter.
  if (IsNativeVmlHidden(group)) return false;
  if (!IsNativeLegacyGroupBehindText(group)) {
    Warn(options, kUnsupported,
         "The legacy shape group's anchor is outside the non-wrapping behind-text placement contract.");
    return false;
  }
  // Just groups that will be drawn reach the count, so a hidden group or one refused for its
  // anchor does not use up the image limit.
  CountNativeVmlGroupImages(group, options, imageCount);
  const NativeVmlCanvasContext context = sources.Context(flow, shapeTypes, options);
  pdf::PdfPageCanvas canvas;
  if (!RenderNativeVmlGroup(canvas, context, group,
                            CreateNativeVmlPageFrame(context.PageWidth, context.PageHeight))) {
    Warn(options, kUnsupported, "The legacy shape group produced no visible content.");
    return false;
  }
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(group, "style"));
  const auto vertical = FindNativeVmlStyleValue(style, "mso-position-vertical-relative");
  // X and Y keep their defaults: the group was rendered in a frame of the page's size, so its
  // items already have their coordinates, and the place callbacks read just the anchoring and the
  // margin offset.
  NativeGroupPosition position;
  // A missing value counts from the paragraph, as "text" does. The check in
  // IsNativeLegacyGroupBehindText has left no values but "page", "text" and none.
  position.ParagraphAnchored = !vertical || !core::text::EqualsIgnoringAsciiCase(*vertical, "page");
  place(canvas.Items(), position, ToNativeVmlStackingOrder(GetNativeVmlZIndex(group).value_or(0)));
  return true;
}

// The callback refers to the style without owning it, so it must not be kept longer than the style
// lives.
PlaceCanvas PlaceOnStyle(pdf::PdfParagraphStyle& style) {
  return [&style](pdf::PdfCanvasItemList items, const NativeGroupPosition& position, std::int64_t orderKey) {
    AddNativeGroupCanvas(style, items, position.ParagraphAnchored, orderKey, position.MarginOffset);
  };
}

// The groups of the runs: those that stand in the flow handed to
// inlineDrawing (when given), those placed at their fixed positions to
// place.
NativeShapeGroupsRendered ProjectGroups(
    const INativePdfFlow& flow, const std::vector<word::WordParagraph>& runs, WordPdfExportOptions* options,
    const NativeGroupDrawingCallback& inlineDrawing, const PlaceCanvas& place,
    const NativeDrawingThemeColors& themeColors, NativeVmlShapeTypeIndex& shapeTypes,
    std::int32_t& imageCount, const NativeDocumentDefaults* defaults, const NativeFontMap* fontMap) {
  // Two separate answers: Placed for groups set at a fixed position, legacy ones included, and
  // Handed for those that take room in the flow. One paragraph can set both.
  NativeShapeGroupsRendered rendered;
  // The document is taken from the first run below, so an empty list has to leave here.
  if (runs.empty()) return rendered;
  VmlSources sources(runs.front().Document(), defaults, fontMap);
  for (const word::WordParagraph& run : runs) {
    if (!run.HasGraphicCandidate()) continue;
    // Legacy groups are gathered over the whole run and placed after its DrawingML groups, so the
    // order of the place calls can differ from the order in the run.
    std::vector<pugi::xml_node> legacyGroups;
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      std::vector<pugi::xml_node> drawings;
      const auto collect = [&](pugi::xml_node node) {
        if (ox::Is(node, ox::names::w::drawing)) drawings.push_back(node);
        // A v:group inside another belongs to the outer one and is reached when that is drawn;
        // collecting it here as well would treat it as a second group.
        if (ox::Is(node, dn::v::group) && !ox::NearestAncestor(node, dn::v::group))
          legacyGroups.push_back(node);
      };
      // The walk covers the descendants without the element itself, which may already be a
      // w:drawing or a v:group.
      collect(element);
      ox::WalkDescendants(element, [&](pugi::xml_node node) {
        collect(node);
        return true;
      });
      for (pugi::xml_node drawingElement : drawings) {
        const pugi::xml_node group = FindGroupElement(drawingElement);
        if (!group) continue;
        const auto layout = word::WordDrawingLayoutReader::TryRead(drawingElement);
        if (!layout) continue;
        ThrowIfCancelled(options);
        const bool anchored = layout->PlacementKind != word::WordDrawingPlacementKind::Inline;
        const pugi::xml_node paragraph = ox::NearestAncestor(drawingElement, ox::names::w::p);
        // The relative sizes matter for the fixed position and for what is drawn there. A group
        // that ends up in the flow is measured with the layout as read.
        const word::WordDrawingLayoutInfo sized =
            anchored
                ? SizeRelatively(*layout, drawingElement, paragraph, run.Document(), flow.PageSize(), options)
                : *layout;
        const std::optional<NativeGroupPosition> position =
            anchored ? TryGetNativeGroupPosition(paragraph, run.Document(), sized, flow.PageSize(),
                                                 flow.PageMargins(), options)
                     : std::nullopt;
        // Once a position was found the group does not return to the flow: if PlaceGroup cannot
        // draw it, it has been warned about and is left out.
        if (position) {
          // The call stands to the left of the ||, so it runs even when an earlier group has set
          // the flag. The other way round, short-circuiting would skip each group after the first
          // one placed.
          rendered.Placed = PlaceGroup(flow, place, run.Document(), group, drawingElement, sized, *position,
                                       themeColors, shapeTypes, sources, options, imageCount) ||
                            rendered.Placed;
          continue;
        }
        double width = layout->WidthEmu / 12700.0;
        double height = layout->HeightEmu / 12700.0;
        if (!(width > 0) || !(height > 0)) {
          Warn(options, kUnsupported, "The shape group has no renderable extent.");
          continue;
        }
        // Too large for the text area, the group is drawn smaller: its
        // children follow the extent.
        const double scale = GetNativeFlowFitScale(flow, width, height, 0);
        width *= scale;
        height *= scale;
        auto drawing = std::make_shared<core::drawing::OfficeDrawing>(width, height);
        // In the flow no VML copy is tried; the group is reported with a message that depends on
        // whether it was anchored, and the loop goes on with the next one.
        if (!TryAddGroupElementChildren(*drawing, run.Document(), group, drawingElement, *layout, themeColors,
                                        options, imageCount)) {
          Warn(options, kUnsupported,
               anchored ? "The shape group's geometry and anchor could not be mapped."
                        : "The inline shape group contains unsupported geometry or transforms.");
          continue;
        }
        // Reported after the children were drawn, so an anchored group that fails gets the warning
        // above and not a second one saying that it was placed.
        if (anchored)
          Warn(options, "native-shape-group-flowed",
               "The shape group's anchor is outside the fixed-placement contract; it was placed in document "
               "flow.");
        // The flag is set even when no callback was given, so a caller can learn that a group
        // stands in the flow without receiving its drawing.
        if (inlineDrawing) inlineDrawing(drawing);
        rendered.Handed = true;
      }
    }
    for (pugi::xml_node group : legacyGroups) {
      ThrowIfCancelled(options);
      // The call comes first for the same reason as above: each legacy group has to be tried,
      // whatever the flag already says.
      rendered.Placed =
          PlaceLegacyGroup(flow, place, sources, group, shapeTypes, options, imageCount) || rendered.Placed;
    }
  }
  return rendered;
}

}  // namespace

// Writes into the flow itself. Groups at a fixed position become canvas blocks at once, while
// groups in the flow are drawn at once or left to the collector when there is one.
NativeShapeGroupsRendered RenderNativeParagraphShapeGroups(
    INativePdfFlow& flow, const std::vector<word::WordParagraph>& runs, pdf::PdfAlign alignment,
    WordPdfExportOptions* options, NativeObjectParagraphSpacing* collector,
    const NativeDrawingThemeColors& themeColors, NativeVmlShapeTypeIndex& shapeTypes,
    std::int32_t& imageCount, const NativeDocumentDefaults* defaults, const NativeFontMap* fontMap) {
  const NativeGroupDrawingCallback handOn =
      [&](const std::shared_ptr<core::drawing::OfficeDrawing>& drawing) {
        // The action may run after this function has returned, so it holds the shared drawing and
        // the alignment by value and takes the flow as an argument instead of capturing it.
        NativeObjectParagraphSpacing::ObjectAction action = [drawing, alignment](INativePdfFlow& target) {
          target.Drawing(*drawing, alignment, std::nullopt, 0.0, nullptr, std::nullopt, std::nullopt);
        };
        if (collector != nullptr) {
          collector->Add(std::move(action), false);
        } else {
          action(flow);
        }
      };
  // Each placed group is a canvas block of its own, bound to the block
  // that follows it: the paragraph's first object when it has one before
  // its text (a group in line, a picture). Word measures a group placed
  // against the paragraph from the paragraph's top, which is that object's;
  // on the paragraph's style it would stand at the text below it.
  const PlaceCanvas toFlow = [&](pdf::PdfCanvasItemList items, const NativeGroupPosition& position,
                                 std::int64_t orderKey) {
    flow.Canvas(CreateNativeGroupCanvas(std::move(items), position, orderKey));
  };
  return ProjectGroups(flow, runs, options, handOn, toFlow, themeColors, shapeTypes, imageCount, defaults,
                       fontMap);
}

// The flow is const here and is read for its page size and margins; placed groups go onto the
// style's anchored canvas. The result tells whether a group stands in the flow, so a paragraph
// with nothing but placed groups gives false.
bool ProjectNativeParagraphShapeGroups(const INativePdfFlow& page,
                                       const std::vector<word::WordParagraph>& runs,
                                       WordPdfExportOptions* options, pdf::PdfParagraphStyle& style,
                                       const NativeGroupDrawingCallback& inlineDrawing,
                                       const NativeDrawingThemeColors& themeColors,
                                       NativeVmlShapeTypeIndex& shapeTypes, std::int32_t& imageCount,
                                       const NativeDocumentDefaults* defaults, const NativeFontMap* fontMap) {
  return ProjectGroups(page, runs, options, inlineDrawing, PlaceOnStyle(style), themeColors, shapeTypes,
                       imageCount, defaults, fontMap)
      .Handed;
}

// Places a single legacy group that the caller already has, without collecting from runs. The
// result is not passed on: a failure for another reason than being hidden has already been warned
// about.
void RenderNativeLegacyBodyGroup(const INativePdfFlow& page, word::WordDocument& document,
                                 pugi::xml_node group, WordPdfExportOptions* options,
                                 pdf::PdfParagraphStyle& style, NativeVmlShapeTypeIndex& shapeTypes,
                                 std::int32_t& imageCount, const NativeDocumentDefaults* defaults,
                                 const NativeFontMap* fontMap) {
  VmlSources sources(document, defaults, fontMap);
  PlaceLegacyGroup(page, PlaceOnStyle(style), sources, group, shapeTypes, options, imageCount);
}

// Adds the VML pictures of the group to the running count and throws once it goes over the limit.
// It draws nothing, so the callers run it ahead of the rendering.
void CountNativeVmlGroupImages(pugi::xml_node group, const WordPdfExportOptions* options,
                               std::int32_t& imageCount) {
  const std::int32_t limit = ResolveNativeImageLimit(options);
  if (IsNativeVmlHidden(group)) return;
  // A picture of a hidden shape or group shows nothing and is not counted.
  ox::WalkDescendants(group, [&](pugi::xml_node node) {
    // The answer says whether to go down into the node. Elements of other namespaces are passed
    // through, since VML may lie deeper inside them, and a hidden VML element closes its branch.
    if (ox::NamespaceOf(node) != ox::Ns::V) return true;
    if (ox::Is(node, dn::v::imagedata)) {
      ThrowIfCancelled(options);
      // The count goes up before the comparison, so a count equal to the limit is still allowed
      // and the next picture throws.
      if (++imageCount > limit) ThrowNativeImageLimitExceeded();
      return false;
    }
    return !IsNativeVmlHidden(node);
  });
}

// The anchor is read from the style attribute alone. It has to give a negative whole z-index and a
// horizontal position relative to the page; what is missing or cannot be read there makes the
// group count as not behind the text.
bool IsNativeLegacyGroupBehindText(pugi::xml_node group) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(group, "style"));
  const std::string_view zIndex =
      core::text::TrimAsciiWhiteSpace(FindNativeVmlStyleValue(style, "z-index").value_or(""));
  // A sign of + says the order is not negative.
  if (zIndex.starts_with('+')) return false;
  std::int64_t order = 0;
  // The number has to use up the whole text: "-5" passes, while "-5a" stops before the end and
  // fails. Zero, an empty text and a value beyond 64 bits fail as well.
  const auto [end, error] = std::from_chars(zIndex.data(), zIndex.data() + zIndex.size(), order);
  if (zIndex.empty() || error != std::errc() || end != zIndex.data() + zIndex.size() || order >= 0)
    return false;
  const auto relative = [&](std::string_view name) { return FindNativeVmlStyleValue(style, name); };
  const auto horizontal = relative("mso-position-horizontal-relative");
  const auto vertical = relative("mso-position-vertical-relative");
  const auto is = [](std::optional<std::string_view> value, std::string_view name) {
    return value && core::text::EqualsIgnoringAsciiCase(*value, name);
  };
  // The horizontal reference must be given, but the vertical one may be missing, which
  // PlaceLegacyGroup then reads as counted from the paragraph.
  return is(horizontal, "page") && (!vertical || is(vertical, "page") || is(vertical, "text"));
}

}  // namespace marlune::convert
