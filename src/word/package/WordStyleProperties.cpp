#include "word/package/WordStyleProperties.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraphPropertyOrder.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The children of w:rPr in schema order.
const std::initializer_list<ooxml::QName> kRunPropertyOrder = {
    {"w:rStyle"}, {"w:rFonts"},    {"w:b"},         {"w:bCs"},       {"w:i"},          {"w:iCs"},
    {"w:caps"},   {"w:smallCaps"}, {"w:strike"},    {"w:dstrike"},   {"w:outline"},    {"w:shadow"},
    {"w:emboss"}, {"w:imprint"},   {"w:noProof"},   {"w:snapToGrid"}, {"w:vanish"},    {"w:webHidden"},
    {"w:color"},  {"w:spacing"},   {"w:w"},         {"w:kern"},      {"w:position"},   {"w:sz"},
    {"w:szCs"},   {"w:highlight"}, {"w:u"},         {"w:effect"},    {"w:bdr"},        {"w:shd"},
    {"w:fitText"}, {"w:vertAlign"}, {"w:rtl"},      {"w:cs"},        {"w:em"},         {"w:lang"},
    {"w:eastAsianLayout"}, {"w:specVanish"}, {"w:oMath"}, {"w:rPrChange"},
};

std::initializer_list<ooxml::QName> SchemaOrder(pugi::xml_node properties) {
  if (ooxml::Is(properties, w::rPr)) return kRunPropertyOrder;
  if (ooxml::Is(properties, w::pPr)) return WordParagraphPropertyOrder::kChildren;
  return {};
}

// A new, empty element of the kind at its place among the existing ones,
// which are left for the caller to remove once it is filled.
pugi::xml_node PlaceBeside(pugi::xml_node properties, ooxml::QName kind) {
  return ooxml::InsertElementInOrder(properties, kind, SchemaOrder(properties));
}

void RemoveOthers(pugi::xml_node properties, pugi::xml_node kept) {
  for (pugi::xml_node child = ooxml::FirstElement(properties); child;) {
    const pugi::xml_node next = ooxml::NextElement(child);
    if (child != kept && std::strcmp(child.name(), kept.name()) == 0) ooxml::RemoveElement(child);
    child = next;
  }
}

}  // namespace

void RemoveStyleProperties(pugi::xml_node properties, ooxml::QName kind) {
  ooxml::RemoveChildren(properties, kind);
}

pugi::xml_node ReplaceStyleProperty(pugi::xml_node properties, pugi::xml_node element) {
  // Filled before the old ones go: the element may be one of them.
  const std::string name = element.name();
  pugi::xml_node placed = PlaceBeside(properties, ooxml::QName{name.c_str()});
  // Namespace declarations stay with the source's tree; the part's root declares its own.
  for (const pugi::xml_attribute attribute : element.attributes())
    if (std::strncmp(attribute.name(), "xmlns", 5) != 0) placed.append_copy(attribute);
  for (const pugi::xml_node child : element.children()) placed.append_copy(child);
  RemoveOthers(properties, placed);
  return placed;
}

void ReplaceStyleOnOffProperty(pugi::xml_node properties, ooxml::QName kind, bool value, bool writeFalse) {
  if (!value && !writeFalse) return;
  const pugi::xml_node placed = PlaceBeside(properties, kind);
  if (!value) ooxml::SetAttribute(placed, w::val, "false");
  RemoveOthers(properties, placed);
}

}  // namespace marlune::word
