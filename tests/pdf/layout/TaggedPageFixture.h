#pragma once

// One page of a document's blocks laid out tagged or not, with a section
// element in force as the parent of what its content registers, and
// readers of the structure and the content it wrote.
#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/PdfDocument.h"

namespace marlune::pdf::taggedpagetest {

using Element = std::shared_ptr<const PdfWriter::PageStructElement>;

struct TaggedPage {
  TaggedPage(const PdfDocument& document, bool tagged)
      : context(Inputs(document)), section(std::make_shared<PdfWriter::PageStructElement>()) {
    context.tagged = tagged;
    StartPage(context, document.Options());
    context.currentStructureElement = section;
    ProcessBlocks(context, document.Blocks(), nullptr);
  }
  static LayoutContextInputs Inputs(const PdfDocument& document) {
    LayoutContextInputs inputs;
    inputs.Options = document.Options();
    return inputs;
  }
  const std::vector<Element>& Elements() const { return context.currentPage->StructElements; }
  // The elements registered right under the parent, in order.
  std::vector<Element> ChildrenOf(const Element& parent) const {
    std::vector<Element> children;
    for (const Element& element : Elements())
      if (element->Parent == parent) children.push_back(element);
    return children;
  }
  // Their types, for the section.
  std::vector<std::u16string> SectionChildren() const {
    std::vector<std::u16string> types;
    for (const Element& element : ChildrenOf(section)) types.push_back(element->StructureType);
    return types;
  }
  // Whether the content opens marked content of the element's tag and id.
  bool Marks(const Element& element) const {
    if (!element->MarkedContentId) return false;
    std::string tag;
    for (const char16_t c : element->StructureType) tag.push_back(static_cast<char>(c));
    return context.content.find("/" + tag + " <</MCID " + std::to_string(*element->MarkedContentId) +
                                ">> BDC") != std::string::npos;
  }
  LayoutContext context;
  Element section;
};

}  // namespace marlune::pdf::taggedpagetest
