/*
 * Answers yes-or-no questions about paragraphs, drawings and content controls by walking the XML,
 * and keeps no state between calls. The drawing tests rest on whether a picture also exists as
 * VML, because a cover's canvas draws from the VML. The two sibling scans at the end use the
 * empty-paragraph and page-break tests to tell whether other content shares a page with a block
 * control.
 */
#include "convert/controls/NativeCoverPages.h"

#include "convert/drawings/vml/NativeVmlCanvas.h"
#include "convert/drawings/vml/NativeVmlCoverPages.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kPageBreakBefore{"w:pageBreakBefore"};

// A drawing of an alternate content whose fallback holds VML.
bool HasVmlCopy(pugi::xml_node drawing) {
  // A drawing that stands in no alternate content has no fallback to search, so the answer stays
  // false.
  const pugi::xml_node alternate = ox::NearestAncestor(drawing, ox::names::mc::AlternateContent);
  bool found = false;
  for (pugi::xml_node fallback : ox::ElementChildren(alternate)) {
    if (!ox::Is(fallback, ox::names::mc::Fallback)) continue;
    ox::WalkDescendantsUntil(fallback, [&](pugi::xml_node node) {
      found = ox::NamespaceOf(node) == ox::Ns::V;
      return found ? ox::WalkStep::Stop : ox::WalkStep::Descend;
    });
  }
  return found;
}

// Whether a page break stands after the paragraph's last text or drawing,
// so that what follows begins a page.
bool EndsWithPageBreak(pugi::xml_node paragraph) {
  // The flag follows document order and the last relevant node wins: text then break gives true,
  // break then text gives false. Blank text after the break does not reset it.
  bool broken = false;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (ox::Is(node, w::br) && ox::Attribute(node, w::type) == "page")
      broken = true;
    else if (ox::Is(node, w::drawing) || ox::Is(node, w::pict) ||
             (ox::Is(node, w::t) && !core::text::IsBlankUtf8(node.text().get())))
      broken = false;
    return true;
  });
  return broken;
}

// A section break that starts a new page after the paragraph.
bool EndsWithPageSection(pugi::xml_node paragraph) {
  // A section without a w:type counts as starting a page, as next page is the format's default;
  // only "continuous" answers no.
  const pugi::xml_node properties = ox::FirstChild(ox::FirstChild(paragraph, w::pPr), w::sectPr);
  return properties && ox::Attribute(ox::FirstChild(properties, w::type), w::val) != "continuous";
}

}  // namespace

bool IsNativeEmptyParagraph(pugi::xml_node paragraph) {
  bool empty = true;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    // The pict element is matched by local name alone, whatever its namespace, and any VML element
    // counts even outside one.
    if (ox::Is(node, w::drawing) || ox::LocalName(node) == "pict" || ox::NamespaceOf(node) == ox::Ns::V ||
        (ox::Is(node, w::t) && !core::text::IsBlankUtf8(node.text().get())))
      empty = false;
    // The flag only goes from true to false, so nodes visited later cannot turn the answer back.
    return empty;
  });
  return empty;
}

bool IsNativePageBreakSeparator(pugi::xml_node paragraph) {
  if (ox::ReadOnOffElement(ox::FirstChild(ox::FirstChild(paragraph, w::pPr), kPageBreakBefore))) return true;
  bool found = false;
  ox::WalkDescendants(paragraph, [&](pugi::xml_node node) {
    if (ox::Is(node, w::br) && ox::Attribute(node, w::type) == "page") found = true;
    return !found;
  });
  return found;
}

bool IsNativeCanvasOnlyVmlParagraph(pugi::xml_node paragraph) {
  if (!HasNativeVmlCoverDrawing(paragraph)) return false;
  // Text counts as the drawing's when it stands in VML or a text box; a
  // DrawingML drawing only when its VML copy stands beside it, so that
  // leaving the paragraph out loses no picture.
  return ox::WalkDescendantsUntil(paragraph, [](pugi::xml_node node) {
    // Skipping keeps the walk out of the drawing's own text, which would otherwise stop it and
    // make the answer no.
    if (ox::NamespaceOf(node) == ox::Ns::V || ox::LocalName(node) == "txbxContent") return ox::WalkStep::Skip;
    if (ox::Is(node, w::t) && !core::text::IsBlankUtf8(node.text().get())) return ox::WalkStep::Stop;
    if (ox::Is(node, w::drawing) && !HasVmlCopy(node)) return ox::WalkStep::Stop;
    return ox::WalkStep::Descend;
  });
}

bool IsNativeCoverCanvasDrawing(pugi::xml_node drawing) {
  // A w:drawing qualifies through its VML copy; anything else must itself be a drawable and
  // positioned VML element.
  const bool drawn = ox::Is(drawing, w::drawing)
                         ? HasVmlCopy(drawing)
                         : IsNativeVmlDrawable(drawing) && IsNativeVmlPositionedCoverElement(drawing);
  if (!drawn) return false;
  // The climb goes on through outer controls, since a cover's drawing may sit in a nested one: an
  // inner control without a gallery is passed, and the "Cover Pages" control around it still
  // matches.
  for (pugi::xml_node sdt = ox::NearestAncestor(drawing, w::sdt); sdt;
       sdt = ox::NearestAncestor(sdt, w::sdt)) {
    const pugi::xml_node gallery =
        ox::FirstChild(ox::FirstChild(ox::FirstChild(sdt, w::sdtPr), w::docPartObj), w::docPartGallery);
    if (ox::Attribute(gallery, w::val) == "Cover Pages" &&
        HasNativeVmlCoverDrawing(ox::FirstChild(sdt, w::sdtContent)))
      return true;
  }
  return false;
}

bool HasNativeStructuredBlockContentAfter(pugi::xml_node sdt) {
  for (pugi::xml_node next = ox::NextElement(sdt); next; next = ox::NextElement(next)) {
    if (ox::Is(next, w::sectPr)) continue;
    if (!ox::Is(next, w::p)) return true;
    // This test comes before the one for emptiness, because a paragraph holding just a page break
    // is also empty and would let the scan run on into the next page.
    if (IsNativePageBreakSeparator(next)) return false;
    if (!IsNativeEmptyParagraph(next)) return true;
  }
  return false;
}

bool HasNativeStructuredBlockContentBefore(pugi::xml_node sdt) {
  for (pugi::xml_node previous = ox::PreviousElement(sdt); previous;
       previous = ox::PreviousElement(previous)) {
    if (ox::Is(previous, w::tbl) || ox::Is(previous, w::sdt)) return true;
    // Siblings that are no paragraph, table or control, such as bookmarks, are passed over.
    if (!ox::Is(previous, w::p)) continue;
    // The break is tested before the text: a paragraph with text and then a page break leaves that
    // text on the earlier page, so it does not count.
    if (EndsWithPageSection(previous) || EndsWithPageBreak(previous)) return false;
    if (!IsNativeEmptyParagraph(previous)) return true;
  }
  return false;
}

}  // namespace marlune::convert
