// How a paragraph facade finds its section and its parent container.
#include <memory>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/drawings/WordTextBox.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

bool HasTextBoxDescendant(pugi::xml_node run) {
  bool found = false;
  ox::WalkDescendants(run, [&](pugi::xml_node node) {
    if (ox::Is(node, names::wps::txbx) || ox::Is(node, names::v::textbox)) found = true;
    return !found;
  });
  return found;
}

template <typename Story, typename Stories>
Story* FindStory(WordDocument& document, pugi::xml_node root, Stories (WordSection::*slots)() const) {
  if (!root) return nullptr;
  for (const std::unique_ptr<WordSection>& section : document.Sections()) {
    const auto& set = ((*section).*slots)();
    for (WordHeaderFooterSlot slot :
         {WordHeaderFooterSlot::Default, WordHeaderFooterSlot::Even, WordHeaderFooterSlot::First}) {
      Story* story = set.Get(slot);
      if (story && story->Root() == root) return story;
    }
  }
  return nullptr;
}

}  // namespace

const WordParagraphParent& WordParagraph::Parent() const {
  if (!parentResolved_) RefreshParent();
  return *parent_;
}

void WordParagraph::RefreshParent() const {
  parent_ = std::make_shared<const WordParagraphParent>(paragraph_ ? ResolveParent(*document_, paragraph_)
                                                                   : WordParagraphParent{});
  parentResolved_ = true;
}

WordParagraphParent WordParagraph::ResolveParent(WordDocument& document, pugi::xml_node paragraph) {
  WordParagraphParent parent;
  if ((parent.textBox = FindTextBox(document, paragraph))) return parent;
  if (pugi::xml_node cell = ox::NearestAncestor(paragraph, names::w::tc)) {
    parent.cell = CreateWordTableCell(document, cell);
    if (parent.cell) return parent;
  }
  pugi::xml_node top = GetTopLevelContainer(paragraph);
  if (ox::Is(top, names::w::hdr)) {
    parent.story = FindHeader(document, top);
  } else if (ox::Is(top, names::w::ftr)) {
    parent.story = FindFooter(document, top);
  } else if (ox::Is(top, names::w::body)) {
    parent.section = FindSection(document, paragraph);
  }
  return parent;
}

std::shared_ptr<WordTextBox> WordParagraph::FindTextBox(WordDocument& document, pugi::xml_node paragraph) {
  pugi::xml_node hostRun;
  for (pugi::xml_node a = ox::ParentElement(paragraph); a && !hostRun; a = ox::ParentElement(a)) {
    if (ox::Is(a, names::w::r) && HasTextBoxDescendant(a)) hostRun = a;
  }
  if (!hostRun) return nullptr;
  pugi::xml_node hostParagraph = ox::NearestAncestor(hostRun, names::w::p);
  if (!hostParagraph || hostParagraph == paragraph) return nullptr;
  pugi::xml_node box = ox::NearestAncestor(paragraph, {names::wps::txbx, names::v::textbox});
  const pugi::xml_node vml = ox::Is(box, names::v::textbox) ? box : pugi::xml_node();
  const pugi::xml_node drawing =
      ox::Is(box, names::wps::txbx) ? ox::NearestAncestor(box, names::w::drawing) : pugi::xml_node();
  return std::make_shared<WordTextBox>(document, drawing, vml, pugi::xml_node(), hostRun, hostParagraph);
}

std::shared_ptr<WordTableCell> WordParagraph::CreateWordTableCell(WordDocument& document,
                                                                  pugi::xml_node cell) {
  pugi::xml_node row = ox::NearestAncestor(cell, names::w::tr);
  pugi::xml_node table = ox::NearestAncestor(cell, names::w::tbl);
  if (!row || !table) return nullptr;
  auto tableFacade = std::make_shared<WordTable>(document, table, false, false);
  WordTableCell& facade = tableFacade->GetOrCreateRow(row, false).GetOrCreateCell(cell, false);
  return std::shared_ptr<WordTableCell>(tableFacade, &facade);
}

WordHeader* WordParagraph::FindHeader(WordDocument& document, pugi::xml_node headerRoot) {
  return FindStory<WordHeader>(document, headerRoot, &WordSection::Headers);
}

WordFooter* WordParagraph::FindFooter(WordDocument& document, pugi::xml_node footerRoot) {
  return FindStory<WordFooter>(document, footerRoot, &WordSection::Footers);
}

WordSection* WordParagraph::FindSection(WordDocument& document, pugi::xml_node element) {
  if (WordSection* section = FindBodySection(document, element)) return section;
  const auto& sections = document.Sections();
  if (pugi::xml_node properties = GetSectionPropertiesForElement(element)) {
    for (const auto& section : sections) {
      if (section->SectionProperties() == properties) return section.get();
    }
    for (const auto& section : sections) {
      if (AreSectionsEquivalent(section->SectionProperties(), properties)) return section.get();
    }
  }
  return sections.size() == 1 ? sections.front().get() : nullptr;
}

WordSection* WordParagraph::FindBodySection(WordDocument& document, pugi::xml_node element) {
  const auto& sections = document.Sections();
  if (sections.empty()) return nullptr;
  pugi::xml_node child = GetBodyChildContainer(element);
  pugi::xml_node body = ox::ParentElement(child);
  if (!child || !ox::Is(body, names::w::body)) return nullptr;
  if (sections.size() == 1) return sections.front().get();
  std::size_t count = 0;
  for (pugi::xml_node sibling : ox::ElementChildren(body)) {
    if (sibling == child) return sections[count].get();
    if (ox::Is(sibling, names::w::p) &&
        ox::FirstChild(ox::FirstChild(sibling, names::w::pPr), names::w::sectPr) &&
        count < sections.size() - 1) {
      ++count;
    }
  }
  return nullptr;
}

pugi::xml_node WordParagraph::GetBodyChildContainer(pugi::xml_node element) {
  for (pugi::xml_node node = element; node; node = ox::ParentElement(node)) {
    if (ox::Is(ox::ParentElement(node), names::w::body)) return node;
  }
  return {};
}

pugi::xml_node WordParagraph::GetTopLevelContainer(pugi::xml_node element) {
  pugi::xml_node last = element;
  for (pugi::xml_node node = element; node; node = ox::ParentElement(node)) {
    if (ox::Is(node, names::w::body) || ox::Is(node, names::w::hdr) || ox::Is(node, names::w::ftr))
      return node;
    last = node;
  }
  return last;
}

pugi::xml_node WordParagraph::GetSectionBoundaryProperties(pugi::xml_node element) {
  if (ox::Is(element, names::w::p))
    return ox::FirstChild(ox::FirstChild(element, names::w::pPr), names::w::sectPr);
  if (ox::Is(element, names::w::sectPr)) return element;
  return {};
}

pugi::xml_node WordParagraph::GetSectionPropertiesForBodyChild(pugi::xml_node body, pugi::xml_node child) {
  if (pugi::xml_node own = GetSectionBoundaryProperties(child)) return own;
  for (pugi::xml_node next = ox::NextElement(child); next; next = ox::NextElement(next)) {
    if (pugi::xml_node boundary = GetSectionBoundaryProperties(next)) return boundary;
  }
  pugi::xml_node last;
  for (pugi::xml_node properties : ox::ElementChildren(body, names::w::sectPr)) last = properties;
  return last;
}

pugi::xml_node WordParagraph::GetLastSectionProperties(pugi::xml_node body) {
  for (pugi::xml_node child = ox::LastElement(body); child; child = ox::PreviousElement(child)) {
    if (pugi::xml_node boundary = GetSectionBoundaryProperties(child)) return boundary;
  }
  return {};
}

pugi::xml_node WordParagraph::GetSectionPropertiesForElement(pugi::xml_node element) {
  pugi::xml_node top = GetTopLevelContainer(element);
  if (ox::Is(top, names::w::body)) {
    pugi::xml_node child = GetBodyChildContainer(element);
    if (child && ox::ParentElement(child) == top) return GetSectionPropertiesForBodyChild(top, child);
    return GetLastSectionProperties(top);
  }
  pugi::xml_node parent = ox::ParentElement(top);
  if (ox::Is(parent, names::w::body)) return GetSectionPropertiesForBodyChild(parent, top);
  return {};
}

bool WordParagraph::AreSectionsEquivalent(pugi::xml_node a, pugi::xml_node b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  if (a == b) return true;
  return ox::OuterXml(a) == ox::OuterXml(b);
}

}  // namespace marlune::word
