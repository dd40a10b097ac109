/*
 * Finds the picture shown by one content control. Image() first gathers the paragraph's runs in
 * document order, then asks the field visibility tracker about each one and searches what stays
 * visible inside the control for a w:drawing. The result is empty when no visible run of the
 * control holds one.
 */
#include "word/fields/WordPictureControl.h"

#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordImage.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool HasAncestor(pugi::xml_node node, pugi::xml_node ancestor) {
  for (pugi::xml_node parent = ox::ParentElement(node); parent; parent = ox::ParentElement(parent)) {
    if (parent == ancestor) return true;
  }
  return false;
}

// The first w:drawing among the elements, each itself first, then its descendants.
pugi::xml_node FirstDrawing(const std::vector<pugi::xml_node>& elements) {
  for (pugi::xml_node element : elements) {
    if (ox::Is(element, w::drawing)) return element;
    if (pugi::xml_node drawing = ox::FirstDescendant(element, w::drawing)) return drawing;
  }
  return {};
}

}  // namespace

std::optional<WordImage> WordPictureControl::Image() const {
  WordComplexFieldRunVisibility visibility = WordComplexFieldRunVisibility::ForParagraph(paragraph_);
  std::vector<pugi::xml_node> runs;
  ox::WalkDescendants(paragraph_, [&](pugi::xml_node node) {
    // The nearest-paragraph test drops the runs of paragraphs nested in this one, which the
    // descendant walk reaches too.
    if (ox::Is(node, w::r) && ox::NearestAncestor(node, w::p) == paragraph_) runs.push_back(node);
    return true;
  });
  for (pugi::xml_node run : runs) {
    // The tracker is asked before the control test, so it also gets the runs outside the control;
    // swapping the two would hide part of the paragraph from it.
    const WordComplexFieldRunVisibility::VisibleRun visible =
        visibility.GetVisibleRun(run, document_->Scratch());
    if (!visible.Run || !HasAncestor(run, control_)) continue;
    const std::vector<pugi::xml_node> children =
        visible.CopiedChildren ? *visible.CopiedChildren : ox::ChildElementList(run);
    if (pugi::xml_node drawing = FirstDrawing(children)) return WordImage(*document_, drawing);
  }
  return std::nullopt;
}

}  // namespace marlune::word
