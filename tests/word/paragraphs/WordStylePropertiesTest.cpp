/*
 * Runs a table of edits on the run, paragraph and table properties of a style and compares the XML
 * that results. Each case parses its own small style, passes the properties element to a replace
 * or remove function and checks the serialised text. The elements to insert come from a second
 * tree, which has to stay alive while the cases run.
 */
#include "word/package/WordStyleProperties.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../WordFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

constexpr ox::QName kItalic{"w:i"};

std::unique_ptr<ox::XmlTree> Parse(const std::string& xml) {
  return ox::XmlTree::Parse(std::vector<std::uint8_t>(xml.begin(), xml.end()));
}

// The children of the properties element after the edit, without namespace declarations.
std::string Edited(const std::string& properties, const std::function<void(pugi::xml_node)>& edit) {
  // Only the style declares the prefix, so its children serialise without a declaration. The
  // result is the whole properties element, its own tags included.
  auto tree = Parse("<w:style xmlns:w=\"" + fixture::kW + "\">" + properties + "</w:style>");
  const pugi::xml_node element = tree->Root();
  edit(element);
  std::string children;
  for (pugi::xml_node child : ox::ElementChildren(element)) children += ox::OuterXml(child);
  return children;
}

TEST(WordStyleProperties, EditsKeepTheSchemaOrderOfTheirPropertiesElement) {
  // pugixml cannot move a node from one document into another, so the edits have to insert copies
  // of these elements.
  auto sources = Parse("<w:x xmlns:w=\"" + fixture::kW +
                       "\"><w:b/><w:sz w:val=\"48\"/><w:jc w:val=\"center\"/><w:tblW w:w=\"0\"/></w:x>");
  const auto source = [&](const char* name) { return ox::FirstChild(sources->Root(), ox::QName{name}); };
  const std::string run = "<w:rPr><w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"24\"/><w:lang w:val=\"tr-TR\"/></w:rPr>";
  struct Case {
    const char* name;
    std::string properties;
    std::function<void(pugi::xml_node)> edit;
    std::string expected;
  };
  // The third case passes an element that already stands in the properties: w:sz must survive
  // being its own replacement. The last three cover on/off values: true writes a bare w:i over
  // val="false", false alone leaves the existing w:i untouched, and false with the extra flag
  // writes val="false".
  const Case cases[] = {
      {"a new run property at its place", run, [&](pugi::xml_node p) { ReplaceStyleProperty(p, source("w:b")); },
       "<w:rFonts w:ascii=\"Arial\"/><w:b/><w:sz w:val=\"24\"/><w:lang w:val=\"tr-TR\"/>"},
      {"a run property replaced where it stood", run,
       [&](pugi::xml_node p) { ReplaceStyleProperty(p, source("w:sz")); },
       "<w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"48\"/><w:lang w:val=\"tr-TR\"/>"},
      {"an element of the properties themselves", run,
       [&](pugi::xml_node p) { ReplaceStyleProperty(p, ox::FirstChild(p, w::sz)); },
       "<w:rFonts w:ascii=\"Arial\"/><w:sz w:val=\"24\"/><w:lang w:val=\"tr-TR\"/>"},
      {"a paragraph property", "<w:pPr><w:spacing w:after=\"0\"/><w:jc w:val=\"left\"/><w:rPr/></w:pPr>",
       [&](pugi::xml_node p) { ReplaceStyleProperty(p, source("w:jc")); },
       "<w:spacing w:after=\"0\"/><w:jc w:val=\"center\"/><w:rPr/>"},
      {"appended where no order is known", "<w:tblPr><w:jc w:val=\"left\"/></w:tblPr>",
       [&](pugi::xml_node p) { ReplaceStyleProperty(p, source("w:tblW")); },
       "<w:jc w:val=\"left\"/><w:tblW w:w=\"0\"/>"},
      {"every element of the kind removed", "<w:rPr><w:color w:val=\"FF0000\"/><w:b/><w:color/></w:rPr>",
       [](pugi::xml_node p) { RemoveStyleProperties(p, w::color); }, "<w:b/>"},
      {"on", "<w:rPr><w:i w:val=\"false\"/><w:sz w:val=\"24\"/></w:rPr>",
       [](pugi::xml_node p) { ReplaceStyleOnOffProperty(p, kItalic, true); }, "<w:i/><w:sz w:val=\"24\"/>"},
      {"off, not written", "<w:rPr><w:i/></w:rPr>",
       [](pugi::xml_node p) { ReplaceStyleOnOffProperty(p, kItalic, false); }, "<w:i/>"},
      {"off, written", "<w:rPr><w:i/><w:sz w:val=\"24\"/></w:rPr>",
       [](pugi::xml_node p) { ReplaceStyleOnOffProperty(p, kItalic, false, true); },
       "<w:i w:val=\"false\"/><w:sz w:val=\"24\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wraps the expected children in the case's own tags: the text up to the first '>' is
    // "<w:rPr>", the text from the last '<' is "</w:rPr>".
    EXPECT_EQ(Edited(c.properties, [&](pugi::xml_node style) { c.edit(ox::FirstElement(style)); }),
              c.properties.substr(0, c.properties.find('>') + 1) + c.expected +
                  c.properties.substr(c.properties.rfind('<')));
  }
}

}  // namespace
}  // namespace marlune::word
