/*
 * Reads the items of a repeating section and their texts, and rejects null elements when an inline
 * control is built. ReadItemTexts builds on GetItems, which sorts out the children with
 * IsRepeatingSectionItem, and on GetItemText.
 */
#include "word/fields/WordContentControls.h"

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kRepeatingSectionItem{"w15:repeatingSectionItem"};

}  // namespace

WordInlineContentControl::WordInlineContentControl(WordDocument& document, pugi::xml_node paragraph,
                                                   pugi::xml_node control)
    : document_(&document), paragraph_(paragraph), control_(control) {
  // Tested first, so two null elements are reported as "paragraph".
  if (!paragraph) throw core::ArgumentNullError("paragraph");
  if (!control) throw core::ArgumentNullError("sdtRun");
}

bool WordRepeatingSection::IsRepeatingSectionItem(pugi::xml_node element) {
  if (ox::Is(element, w::sdt)) {
    if (ox::FirstChild(ox::FirstChild(element, w::sdtPr), kRepeatingSectionItem)) return true;
  }
  // Compares the local name alone, so the prefix does not matter here.
  return ox::LocalName(element) == "repeatingSectionItem";
}

std::vector<pugi::xml_node> WordRepeatingSection::GetItems(pugi::xml_node control) {
  std::vector<pugi::xml_node> items;
  // Looks at direct children only: items of a section nested inside an item are not listed as
  // items of this one.
  for (const pugi::xml_node child : ox::ChildElementList(ox::FirstChild(control, w::sdtContent))) {
    if (IsRepeatingSectionItem(child)) items.push_back(child);
  }
  return items;
}

std::string WordRepeatingSection::GetItemText(pugi::xml_node item) {
  std::string text;
  ox::WalkDescendants(item, [&](pugi::xml_node node) {
    // Only w:t adds text, with nothing put between: "Hel" and "lo" give "Hello".
    if (ox::Is(node, w::t)) text += node.text().get();
    return true;
  });
  return text;
}

std::vector<std::string> WordRepeatingSection::ReadItemTexts(pugi::xml_node control) {
  std::vector<std::string> texts;
  for (const pugi::xml_node item : GetItems(control)) texts.push_back(GetItemText(item));
  return texts;
}

}  // namespace marlune::word
