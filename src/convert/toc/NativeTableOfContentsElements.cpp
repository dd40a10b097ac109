/*
 * Flattens a section into a list of elements in their original order, replacing each block content
 * control by its content and collapsing paragraph pieces both outside and inside the control.
 */
#include "convert/toc/NativeTableOfContentsElements.h"

#include "convert/controls/NativeBuiltInProperties.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"
#include "word/sections/WordBlockContent.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

NativeElementList EnumerateNativeTableOfContentsElements(const word::WordSection& section) {
  NativeElementList result;
  for (auto& element : CollapseNativeParagraphElements(section.GetWordElements())) {
    if (element->Kind() != word::WordElementKind::StructuredDocumentTag) {
      result.push_back(std::move(element));
      continue;
    }
    // The kind test above is what makes this cast valid.
    const auto& control = static_cast<const word::WordStructuredDocumentTag&>(*element);
    if (TryGetNativeStructuredBlockPropertyValue(control.Document(), control.Element())) continue;
    // Inner elements are added without a kind test, so a control nested in this one stays a single
    // element.
    for (auto& inner : CollapseNativeParagraphElements(
             word::WordDocumentTraversal::GetBlockContentElements(control.Document(), control.Element())))
      result.push_back(std::move(inner));
  }
  return result;
}

}  // namespace marlune::convert
