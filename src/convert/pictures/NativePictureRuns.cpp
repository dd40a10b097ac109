/*
 * Sorts a paragraph's VML shapes, content controls and runs by their XML, so that callers can
 * choose how a picture is drawn. The VML tests narrow step by step: a w:pict is reduced to its
 * lone v:shape, which must then pass checks on its type, children and style. Picture controls are
 * gathered in one walk that feeds the runs to a field state, because whether a control counts
 * depends on the runs before it. The hidden-text test goes the other way, from a picture up to the
 * run that holds it.
 */
#include "convert/pictures/NativePictureRuns.h"

#include <string_view>

#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeInlineNesting.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "word/drawings/ImageShapeStyleHelper.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordVmlImageGeometry.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/fields/WordPictureControl.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;
using core::text::EqualsIgnoringAsciiCase;

// Compares names without their prefix, so "r:id" and "o:title" pass as "id" and "title", while
// "o:spid" becomes "spid" and fails unless listed. An element without attributes passes.
bool AttributesAreAmong(pugi::xml_node element, std::initializer_list<std::string_view> names) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    std::string_view name = attribute.name();
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
      name.remove_prefix(colon + 1);
    bool known = false;
    for (std::string_view allowed : names) known = known || name == allowed;
    if (!known) return false;
  }
  return true;
}

// An ArgumentError from reading the style counts as a no, so it does not reach the caller. An
// empty style passes here; the caller has already asked for a width and a height.
bool HasOnlySizeInStyle(pugi::xml_node shape) {
  try {
    for (const auto& [name, value] : word::ImageShapeStyleHelper::GetStyle(shape)) {
      if (EqualsIgnoringAsciiCase(name, "width") || EqualsIgnoringAsciiCase(name, "height")) continue;
      if (EqualsIgnoringAsciiCase(name, "mso-wrap-style") && EqualsIgnoringAsciiCase(value, "square"))
        continue;
      return false;
    }
  } catch (const core::ArgumentError&) {
    return false;
  }
  return true;
}

// A dimension that is absent fails just as one of zero or less does.
bool PositiveDimension(pugi::xml_node shape, std::string_view name) {
  const std::optional<double> value =
      word::WordVmlImageGeometry::ReadDimension(shape.attribute("style").value(), name);
  return value && *value > 0;
}

// The one v:shape child of a w:pict whose other children are all shape
// types; none otherwise.
pugi::xml_node LoneVmlShape(pugi::xml_node pict) {
  pugi::xml_node shape;
  for (pugi::xml_node child = ox::FirstElement(pict); child; child = ox::NextElement(child)) {
    if (ox::Is(child, dn::v::shapetype)) continue;
    // A second shape, or an element that is neither shape nor shape type, ends the search with a
    // null node. A w:pict with shape types alone gives a null node too.
    if (!ox::Is(child, dn::v::shape) || shape) return {};
    shape = child;
  }
  return shape;
}

// Depth first in document order, with an explicit stack: the fields state
// sees every run in order, and the nesting of controls, fields, hyperlinks,
// custom XML and smart tags is bounded as the visible runs bound it.
void CollectPictureControls(pugi::xml_node paragraph, word::WordComplexFieldRunVisibility& fields,
                            pugi::xml_document& scratch, std::vector<pugi::xml_node>& controls) {
  namespace w = ox::names::w;
  // One open container: the child to visit next, and how many containers lie between it and the
  // paragraph.
  struct Frame {
    pugi::xml_node next;
    int depth;
  };
  std::vector<Frame> stack{{ox::FirstElement(paragraph), 0}};
  const auto enter = [&](pugi::xml_node container, int depth) {
    // The check comes before the push, so a container beyond the limit is refused before its
    // children are walked. Containers directly in the paragraph are checked with depth 0, and
    // their children get depth 1.
    EnsureNativeInlineContainerDepth(depth);
    stack.push_back({ox::FirstElement(container), depth + 1});
  };
  while (!stack.empty()) {
    const pugi::xml_node child = stack.back().next;
    const int depth = stack.back().depth;
    if (!child) {
      stack.pop_back();
      continue;
    }
    // The frame moves on before the child is handled: entering a container pushes onto the vector,
    // which may move its frames, and on return the same child must not be visited again.
    stack.back().next = ox::NextElement(child);
    if (ox::Is(child, w::r)) {
      // Called for its effect on the field state; the run it returns is not needed.
      fields.GetVisibleRun(child, scratch);
    } else if (ox::Is(child, w::sdt)) {
      // A control is entered whether or not it was collected, since its runs still move the field
      // state and it may hold further picture controls.
      if (fields.IsVisible() && IsNativePictureControl(child)) controls.push_back(child);
      enter(ox::FirstChild(child, w::sdtContent), depth);
    } else if (ox::Is(child, w::fldSimple)) {
      if (fields.IsVisible()) {
        enter(child, depth);
      } else {
        // Inside hidden field content the runs still have to reach the state, but no controls are
        // collected there.
        fields.ObserveDescendantRuns(child);
      }
    } else if (ox::Is(child, w::hyperlink) || ox::Is(child, w::customXml) || ox::Is(child, w::smartTag)) {
      enter(child, depth);
    }
  }
}

}  // namespace

std::vector<pugi::xml_node> GetNativePictureControls(const word::WordParagraph& paragraph) {
  std::vector<pugi::xml_node> controls;
  if (!paragraph.Paragraph()) return controls;
  word::WordComplexFieldRunVisibility fields =
      word::WordComplexFieldRunVisibility::ForParagraph(paragraph.Paragraph());
  CollectPictureControls(paragraph.Paragraph(), fields, paragraph.Document().Scratch(), controls);
  return controls;
}

bool NativeRunCarriesPicture(const word::WordParagraph& run) {
  return !run.EnumerateImages().empty();
}

bool IsNativeInlineVmlPicture(pugi::xml_node shape) {
  if (!shape || !ox::Is(ox::ParentElement(shape), ox::names::w::pict)) return false;
  if (std::string_view(shape.attribute("type").value()) != "#_x0000_t75") return false;
  // The parent is known to be a w:pict by now, so this finds a group further out, around the
  // w:pict itself.
  if (ox::NearestAncestor(shape, dn::v::group)) return false;
  const std::vector<pugi::xml_node> children = ox::ChildElementList(shape);
  if (children.size() != 1 || !ox::Is(children.front(), dn::v::imagedata)) return false;
  if (!PositiveDimension(shape, "width") || !PositiveDimension(shape, "height")) return false;
  if (!AttributesAreAmong(shape, {"id", "type", "style", "alt"})) return false;
  if (!AttributesAreAmong(children.front(), {"id", "title"})) return false;
  return HasOnlySizeInStyle(shape);
}

bool IsNativeRunningVmlPicture(pugi::xml_node pict) {
  return IsNativeInlineVmlPicture(LoneVmlShape(pict));
}

// Looser than the inline test: size, other attributes and further style entries are not looked at.
// A style of "position:absolute;margin-left:10pt" passes here and fails there.
bool IsNativePositionedRunningVmlPicture(pugi::xml_node pict) {
  const pugi::xml_node shape = LoneVmlShape(pict);
  // Without a lone shape the null node gives an empty type, so that case is turned away here as
  // well.
  if (std::string_view(shape.attribute("type").value()) != "#_x0000_t75") return false;
  const std::vector<pugi::xml_node> children = ox::ChildElementList(shape);
  if (children.size() != 1 || !ox::Is(children.front(), dn::v::imagedata)) return false;
  // The first position entry decides. A style without one, or one that raises an ArgumentError,
  // gives false.
  try {
    for (const auto& [name, value] : word::ImageShapeStyleHelper::GetStyle(shape))
      if (EqualsIgnoringAsciiCase(name, "position")) return EqualsIgnoringAsciiCase(value, "absolute");
  } catch (const core::ArgumentError&) {
  }
  return false;
}

bool IsNativePictureControl(pugi::xml_node control) {
  return ox::FirstChild(ox::FirstChild(control, ox::names::w::sdtPr), ox::QName{"w:picture"});
}

// The kind is tested first, so the picture is looked up only for picture controls.
bool IsNativePictureControlWithImage(const word::WordParagraph& paragraph, pugi::xml_node control) {
  return IsNativePictureControl(control) &&
         word::WordPictureControl(paragraph.Document(), paragraph.Paragraph(), control).Image().has_value();
}

bool IsInsideNativePictureControl(pugi::xml_node element) {
  // Only the nearest control counts: an element in a text control that itself sits in a picture
  // control gives false.
  return IsNativePictureControl(ox::NearestAncestor(element, ox::names::w::sdt));
}

bool IsNativeHiddenImageContent(const word::WordImage& picture, const word::WordParagraph& paragraph) {
  // The run is found from the picture's own anchor, because the paragraph passed in may hold
  // several runs of which only some are hidden.
  const pugi::xml_node run = ox::NearestAncestor(picture.AnchorElement(), ox::names::w::r);
  if (!run) return IsNativeHiddenTextRun(paragraph);
  return IsNativeHiddenTextRun(word::WordParagraph::ForRun(paragraph.Document(), paragraph.Paragraph(), run),
                               &paragraph);
}

}  // namespace marlune::convert
