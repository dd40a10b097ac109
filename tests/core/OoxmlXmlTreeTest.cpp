#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"

namespace marlune::core::ooxml {
namespace {

namespace w = names::w;

std::unique_ptr<XmlTree> ParseText(const std::string& text) {
  return XmlTree::Parse(std::vector<std::uint8_t>(text.begin(), text.end()));
}

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

TEST(OoxmlXmlTree, AnyPrefixOrDefaultNamespaceMatchesLikeTheUsualForm) {
  const std::string forms[] = {
      std::string("<w:document xmlns:w=\"") + kW +
          "\"><w:body><w:p><w:r><w:t> </w:t></w:r></w:p></w:body></w:document>",
      std::string("<document xmlns=\"") + kW + "\"><body><p><r><t> </t></r></p></body></document>",
      std::string("<x:document xmlns:x=\"") + kW + "\"><x:body><p xmlns=\"" + kW +
          "\"><x:r><x:t> </x:t></x:r></p></x:body></x:document>",
      // "w" rebound to something else inside; the real namespace under another prefix.
      std::string("<q:document xmlns:q=\"") + kW +
          "\" xmlns:w=\"urn:other\"><q:body><q:p><q:r><q:t> </q:t></q:r></q:p><w:p/></q:body></q:document>",
  };
  for (const std::string& text : forms) {
    SCOPED_TRACE(text);
    auto tree = ParseText(text);
    pugi::xml_node root = tree->Root();
    ASSERT_TRUE(Is(root, w::document));
    pugi::xml_node body = FirstChild(root, w::body);
    ASSERT_TRUE(body);
    EXPECT_EQ(ElementChildCount(body), Is(LastElement(body), w::p) ? 1 : 2);
    pugi::xml_node t = FirstDescendant(root, w::t);
    ASSERT_TRUE(t);
    EXPECT_EQ(Text(t), " ");
    EXPECT_EQ(NamespaceOf(t), Ns::W);
  }
}

TEST(OoxmlXmlTree, ForeignElementUnderACanonicalPrefixIsNotWordprocessingMl) {
  auto tree = ParseText(std::string("<q:body xmlns:q=\"") + kW + "\" xmlns:w=\"urn:other\"><w:p/></q:body>");
  pugi::xml_node child = FirstElement(tree->Root());
  EXPECT_FALSE(Is(child, w::p));
  EXPECT_EQ(NamespaceOf(child), Ns::Other);
  EXPECT_EQ(LocalName(child), "p");
}

TEST(OoxmlXmlTree, RefusesWhatXmlForbids) {
  const std::string w = std::string(" xmlns:w=\"") + kW + "\"";
  const std::string bad[] = {
      "<!DOCTYPE a [<!ENTITY x \"y\">]><a/>",
      "<a/><b/>",
      "<a/>junk",
      "<w:a" + w + " w:v=\"1\" w:v=\"2\"/>",
      "<w:a" + w + " xmlns:x=\"" + kW + "\" w:v=\"1\" x:v=\"2\"/>",
      "<z:a/>",
      "<a z:b=\"1\"/>",
      "<a><b></a>",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ParseText(text), XmlError);
  }
}

TEST(OoxmlXmlTree, EmptyPartHasNoRoot) {
  EXPECT_FALSE(ParseText("")->Root());
  EXPECT_FALSE(ParseText("<?xml version=\"1.0\"?>  ")->Root());
}

TEST(OoxmlXmlTree, IndentationIsDroppedAndUtf16IsRead) {
  auto tree = ParseText(std::string("<w:p xmlns:w=\"") + kW + "\">\n  <w:r/>\n</w:p>");
  EXPECT_EQ(tree->Root().first_child().type(), pugi::node_element);
  const std::u16string text = u"\uFEFF<a>\u00e7</a>";
  std::vector<std::uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  EXPECT_EQ(Text(XmlTree::Parse(bytes)->Root()), "\xc3\xa7");
}

TEST(OoxmlXmlTree, CreatedElementsAndCopiesUseTheCanonicalPrefix) {
  auto tree = ParseText(std::string("<document xmlns=\"") + kW + "\"><body/></document>");
  pugi::xml_node body = FirstChild(tree->Root(), w::body);
  pugi::xml_node p = AppendElement(body, w::p);
  PrependElement(p, w::pPr);
  SetAttribute(p, w::rsidR, "00AB");
  auto other = XmlTree::Empty();
  pugi::xml_node otherRoot = other->CreateRoot(w::body);
  AppendCopy(otherRoot, p);
  EXPECT_EQ(OuterXml(FirstElement(otherRoot)), "<w:p w:rsidR=\"00AB\"><w:pPr/></w:p>");
  auto reparsed = ParseText(OuterXml(tree->Root()));
  EXPECT_TRUE(Is(FirstElement(FirstDescendant(reparsed->Root(), w::p)), w::pPr));
}

TEST(OoxmlXmlTree, InsertInOrderPlacesBeforeTheFirstLaterSibling) {
  auto tree = ParseText(std::string("<w:pPr xmlns:w=\"") + kW + "\"><w:keepNext/><w:foo/><w:jc/></w:pPr>");
  constexpr QName keepNext{"w:keepNext"}, spacing{"w:spacing"}, jc{"w:jc"};
  InsertElementInOrder(tree->Root(), spacing, {keepNext, spacing, jc});
  EXPECT_EQ(OuterXml(tree->Root()).find("<w:foo/><w:spacing/><w:jc/>") != std::string::npos, true);
}

TEST(OoxmlXmlTree, WalkDescendantsPrunesAndSurvivesDeepNesting) {
  std::string text = std::string("<w:body xmlns:w=\"") + kW + "\">";
  constexpr int kDepth = 100000;
  for (int i = 0; i < kDepth; ++i) text += "<w:sdt>";
  text += "<w:t>x</w:t>";
  for (int i = 0; i < kDepth; ++i) text += "</w:sdt>";
  text += "<w:pPr><w:t>hidden</w:t></w:pPr></w:body>";
  auto tree = ParseText(text);
  int texts = 0;
  WalkDescendants(tree->Root(), [&](pugi::xml_node e) {
    if (Is(e, w::t)) ++texts;
    return !Is(e, w::pPr);
  });
  EXPECT_EQ(texts, 1);
}

// Named child look-ups agree with a test of every child: text, a foreign
// element under the same local name and a like-named instruction are passed
// over, wherever they stand.
TEST(OoxmlXmlTree, NamedChildLookupsPassOverTextForeignNamesAndInstructions) {
  auto tree = ParseText(std::string("<w:p xmlns:w=\"") + kW +
                        "\" xmlns:x=\"urn:other\"> <x:rPr/><w:rPr>1</w:rPr><w:pPr/> <w:rPr>2</w:rPr></w:p>");
  pugi::xml_node p = tree->Root();
  p.insert_child_before(pugi::node_pi, p.first_child()).set_name("w:rPr");
  p.insert_child_after(pugi::node_pi, p.child("w:pPr")).set_name("w:rPr");
  p.append_child(pugi::node_pi).set_name("w:rPr");
  std::vector<pugi::xml_node> expected;
  for (pugi::xml_node child : p.children()) {
    if (Is(child, w::rPr)) expected.push_back(child);
  }
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(FirstChild(p, w::rPr), expected.front());
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node child : ElementChildren(p, w::rPr)) found.push_back(child);
  EXPECT_EQ(found, expected);
  EXPECT_FALSE(FirstChild(p, w::jc));
  EXPECT_FALSE(FirstChild(pugi::xml_node(), w::rPr));
  RemoveChildren(p, w::rPr);
  EXPECT_FALSE(FirstChild(p, w::rPr));
  int instructions = 0;
  int foreign = 0;
  for (pugi::xml_node child : p.children()) {
    instructions += child.type() == pugi::node_pi;
    foreign += child.type() == pugi::node_element && LocalName(child) == "rPr";
  }
  EXPECT_EQ(instructions, 3);
  EXPECT_EQ(foreign, 1);
}

}  // namespace
}  // namespace marlune::core::ooxml
