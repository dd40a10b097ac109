#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::xml {
namespace {

constexpr std::string_view kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kOther = "urn:other";

std::string Decl(const char* standalone = nullptr) {
  std::string d = "<?xml version=\"1.0\" encoding=\"utf-8\"";
  if (standalone != nullptr) d += std::string(" standalone=\"") + standalone + "\"";
  return d + "?>";
}

TEST(XmlPart, RoundTripKeepsContentAndWritesOwnDeclaration) {
  const struct {
    const char* label;
    std::string input;
    std::string output;
  } cases[] = {
      {"standalone yes",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<a><b>x</b></a>\r\n",
       Decl("yes") + "<a><b>x</b></a>"},
      {"standalone no", "<?xml version='1.0' standalone='no'?><a/>", Decl("no") + "<a/>"},
      {"no declaration", "<a/>", Decl() + "<a/>"},
      {"byte-order mark dropped", "\xEF\xBB\xBF<a>\xC3\xA7</a>", Decl() + "<a>\xC3\xA7</a>"},
      {"white-space text kept", "<a>\n  <t xml:space=\"preserve\"> </t>\t<t>\t</t>\n</a>",
       Decl() + "<a>\n  <t xml:space=\"preserve\"> </t>\t<t>\t</t>\n</a>"},
      {"escapes", "<a v=\"&quot;&lt;&amp;\">&lt;&amp;&gt;</a>",
       Decl() + "<a v=\"&quot;&lt;&amp;\">&lt;&amp;&gt;</a>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlPart::Parse(c.input).Serialize(), c.output) << c.label;
  }
}

TEST(XmlPart, PartWithoutRootParses) {
  for (const char* text : {"", "   \n", "<!-- only a comment -->", "<?xml version=\"1.0\"?>\r\n"}) {
    const XmlPart part = XmlPart::Parse(text);
    EXPECT_FALSE(part.HasRoot()) << text;
    EXPECT_FALSE(part.Root()) << text;
  }
}

TEST(XmlPart, RefusesWhatIsNotNamespaceWellFormed) {
  const struct {
    const char* label;
    const char* text;
    const char* message;
  } cases[] = {
      {"undeclared element prefix", "<w:document/>", "prefix 'w' is not declared"},
      {"undeclared attribute prefix", "<a xmlns:w=\"urn:w\"><b v:x=\"1\"/></a>",
       "prefix 'v' is not declared"},
      {"prefix out of scope", "<a><b xmlns:w=\"urn:w\"/><w:c/></a>", "prefix 'w' is not declared"},
      {"two roots", "<a/><b/>", "more than one root"},
      {"duplicate attribute", "<a x=\"1\" y=\"2\" x=\"3\"/>", "Duplicate attribute 'x'"},
      {"same attribute by two prefixes", "<a xmlns:p=\"urn:p\" xmlns:q=\"urn:p\" p:x=\"1\" q:x=\"2\"/>",
       "Duplicate attribute"},
      {"DOCTYPE", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "DOCTYPE"},
      {"misplaced declaration", "<a/><?xml version=\"1.0\"?>", "declaration"},
      {"text after the root", "<a/>\r\njunk", "outside the root"},
      {"text without a root", "junk", "outside the root"},
      {"bad qualified name", "<a:b:c xmlns:a=\"urn:a\"/>", "qualified name"},
      {"mismatched tags", "<a>\n<b></a>", "(line 2, position"},
  };
  for (const auto& c : cases) {
    try {
      XmlPart::Parse(c.text);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const XmlError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.label << ": " << error.what();
    }
  }
}

// The same document written with a prefix, with the default namespace, and
// with a generated prefix; plus an element of another namespace with the same
// local name that must never match.
const char* const kSpellings[] = {
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:o=\"urn:other\">"
    "<w:body><w:p w:val=\"1\"/><o:p/><w:p o:val=\"x\"/></w:body></w:document>",
    "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<body><p xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" w:val=\"1\"/>"
    "<p xmlns=\"urn:other\"/><p xmlns:o=\"urn:other\" o:val=\"x\"/></body></document>",
    "<ns0:document xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<ns0:body><ns0:p ns0:val=\"1\"/><ns0:p xmlns:ns0=\"urn:other\"/>"
    "<ns0:p xmlns:x=\"urn:other\" x:val=\"x\"/></ns0:body></ns0:document>",
};

TEST(XmlPart, NamesMatchByNamespaceNotPrefix) {
  for (const char* text : kSpellings) {
    XmlPart part = XmlPart::Parse(text);
    const pugi::xml_node root = part.Root();
    ASSERT_TRUE(IsElement(root, kW, "document")) << text;
    const pugi::xml_node body = FirstChild(root, kW, "body");
    ASSERT_TRUE(body) << text;
    const auto paragraphs = Descendants(root, kW, "p");
    ASSERT_EQ(paragraphs.size(), 2u) << text;
    EXPECT_EQ(Descendants(root, kOther, "p").size(), 1u) << text;
    EXPECT_STREQ(FindAttribute(paragraphs[0], kW, "val").value(), "1") << text;
    EXPECT_FALSE(FindAttribute(paragraphs[1], kW, "val")) << text;
    EXPECT_STREQ(FindAttribute(paragraphs[1], kOther, "val").value(), "x") << text;
    EXPECT_EQ(NearestAncestor(paragraphs[1], kW, "document"), root) << text;
    EXPECT_FALSE(NearestAncestor(paragraphs[1], kOther, "document")) << text;
  }
}

TEST(XmlPart, LastDescendantIsTheLastInDocumentOrder) {
  const struct {
    const char* text;
    const char* expectedMark;  // the w:m attribute of the match; null when none
  } cases[] = {
      // The nested match follows its ancestor in document order.
      {"<w:b xmlns:w=\"urn:w\"><w:s w:m=\"1\"/><w:p><w:s w:m=\"2\"><w:c><w:s w:m=\"3\"/></w:c></w:s></w:p>"
       "<w:t/></w:b>",
       "3"},
      {"<w:b xmlns:w=\"urn:w\"><w:s w:m=\"1\"/><x:s xmlns:x=\"urn:x\" w:m=\"2\"/></w:b>", "1"},
      {"<w:b xmlns:w=\"urn:w\"><p xmlns=\"urn:w\"><s w:m=\"1\"/></p>text</w:b>", "1"},
      {"<w:s xmlns:w=\"urn:w\" w:m=\"root\"/>", nullptr},
      {"<w:b xmlns:w=\"urn:w\"><w:t>x</w:t></w:b>", nullptr},
  };
  for (const auto& c : cases) {
    XmlPart part = XmlPart::Parse(c.text);
    const pugi::xml_node found = LastDescendant(part.Root(), "urn:w", "s");
    const auto all = Descendants(part.Root(), "urn:w", "s");
    EXPECT_EQ(found, all.empty() ? pugi::xml_node() : all.back()) << c.text;
    if (c.expectedMark == nullptr) {
      EXPECT_FALSE(found) << c.text;
    } else {
      EXPECT_STREQ(FindAttribute(found, "urn:w", "m").value(), c.expectedMark) << c.text;
    }
  }
}

TEST(XmlPart, NewNodesTakeThePrefixInScope) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<w:r xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:t/></w:r>",
       "<w:r xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:rPr/><w:t "
       "w:val=\"1\"/>"
       "<w:br/></w:r>"},
      {"<r xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><t/></r>",
       "<r xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><rPr/><t xmlns:ns0=\""
       "http://schemas.openxmlformats.org/wordprocessingml/2006/main\" ns0:val=\"1\"/><br/></r>"},
      {"<ns0:r xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><ns0:t/></ns0:r>",
       "<ns0:r xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><ns0:rPr/>"
       "<ns0:t ns0:val=\"1\"/><ns0:br/></ns0:r>"},
      {"<r><t/></r>",
       "<r><rPr xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/><t xmlns:ns0=\""
       "http://schemas.openxmlformats.org/wordprocessingml/2006/main\" ns0:val=\"1\"/>"
       "<br xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/></r>"},
  };
  for (const auto& c : cases) {
    XmlPart part = XmlPart::Parse(c.text);
    const pugi::xml_node t = part.Root().first_child();
    PrependElement(part.Root(), kW, "rPr");
    SetAttribute(t, kW, "val", "1");
    InsertElementAfter(t, kW, "br");
    const std::string written = part.Serialize();
    EXPECT_EQ(written, Decl() + c.expected);
    // What was written reads back with the names in the right namespace.
    XmlPart reread = XmlPart::Parse(written);
    EXPECT_TRUE(FirstChild(reread.Root(), kW, "rPr")) << c.text;
    EXPECT_TRUE(FirstChild(reread.Root(), kW, "br")) << c.text;
  }
}

TEST(XmlPart, SetAttributeReplacesInPlaceOrAppends) {
  XmlPart part = XmlPart::Parse(
      "<w:pgMar xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" w:top=\"1\" "
      "w:bottom=\"2\"/>");
  SetAttribute(part.Root(), kW, "top", "380");
  SetAttribute(part.Root(), kW, "header", "10");
  SetAttribute(part.Root(), kXmlNamespace, "space", "preserve");
  EXPECT_EQ(
      part.Serialize(),
      Decl() +
          "<w:pgMar xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" w:top=\"380\" "
          "w:bottom=\"2\" w:header=\"10\" xml:space=\"preserve\"/>");
}

TEST(XmlPart, DeepEqualsComparesNamesAttributesInOrderAndContent) {
  XmlPart part = XmlPart::Parse(
      "<r xmlns:w=\"urn:w\" xmlns:v=\"urn:w\">"
      "<w:m w:a=\"1\" w:b=\"2\"><w:c>t</w:c></w:m>"        // 0
      "<v:m v:a=\"1\" w:b=\"2\"><w:c>t</w:c></v:m>"        // 1: other prefix, same namespace
      "<w:m w:b=\"2\" w:a=\"1\"><w:c>t</w:c></w:m>"        // 2: attribute order
      "<w:m w:a=\"1\" w:b=\"3\"><w:c>t</w:c></w:m>"        // 3: value
      "<w:m w:a=\"1\" w:b=\"2\"><w:c>u</w:c></w:m>"        // 4: text
      "<w:m w:a=\"1\" w:b=\"2\"><w:c>t</w:c><w:d/></w:m>"  // 5: extra child
      "<w:m w:a=\"1\"><w:c>t</w:c></w:m>"                  // 6: missing attribute
      "</r>");
  std::vector<pugi::xml_node> m;
  for (pugi::xml_node child : part.Root().children()) m.push_back(child);
  EXPECT_TRUE(DeepEquals(m[0], m[0]));
  EXPECT_TRUE(DeepEquals(m[0], m[1]));
  for (int i = 2; i <= 6; ++i) {
    EXPECT_FALSE(DeepEquals(m[0], m[i])) << i;
    EXPECT_FALSE(DeepEquals(m[i], m[0])) << i;
  }
}

TEST(XmlPart, CopyRedeclaresPrefixesItTakesAlong) {
  XmlPart part = XmlPart::Parse(
      "<w:body xmlns:w=\"urn:w\"><w:sectPr xmlns:r=\"urn:r\"><w:ref r:id=\"rId1\"/></w:sectPr>"
      "<w:sectPr xmlns:r=\"urn:elsewhere\"/><w:sectPr/></w:body>");
  const pugi::xml_node first = part.Root().first_child();
  const pugi::xml_node ref = first.first_child();
  const pugi::xml_node second = first.next_sibling();
  const pugi::xml_node third = second.next_sibling();
  PrependCopy(second, ref);
  InsertCopyBefore(third, ref);
  PrependCopy(first, ref);  // same scope: nothing to declare

  XmlPart reread = XmlPart::Parse(part.Serialize());
  const auto refs = Descendants(reread.Root(), "urn:w", "ref");
  ASSERT_EQ(refs.size(), 4u);
  for (const pugi::xml_node r : refs) EXPECT_STREQ(FindAttribute(r, "urn:r", "id").value(), "rId1");
  EXPECT_STREQ(refs[0].first_attribute().name(), "r:id");
}

TEST(XmlPart, DeeplyNestedPartNeedsNoStack) {
  constexpr int kDepth = 100000;
  std::string text = "<w:d xmlns:w=\"urn:w\">";
  for (int i = 0; i < kDepth; ++i) text += "<w:e>";
  text += "<w:leaf w:v=\"1\"/>";
  for (int i = 0; i < kDepth; ++i) text += "</w:e>";
  text += "</w:d>";

  XmlPart part = XmlPart::Parse(text);
  EXPECT_EQ(Descendants(part.Root(), "urn:w", "e").size(), static_cast<std::size_t>(kDepth));
  const auto leaves = Descendants(part.Root(), "urn:w", "leaf");
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(NearestAncestor(leaves[0], "urn:w", "d"), part.Root());
  EXPECT_STREQ(FindAttribute(leaves[0], "urn:w", "v").value(), "1");
  XmlPart same = XmlPart::Parse(text);
  EXPECT_TRUE(DeepEquals(part.Root(), same.Root()));
  EXPECT_EQ(part.Serialize(), Decl() + text);
  EXPECT_THROW(XmlPart::Parse(text + "<w:x/>"), XmlError);
}

}  // namespace
}  // namespace marlune::core::xml
