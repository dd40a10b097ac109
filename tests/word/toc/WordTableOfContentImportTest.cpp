// Bare TOC and INDEX fields moved into a table-of-contents control, and
// the paragraphs they shared with other text split around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"
#include "word/WordFixture.h"
#include "word/toc/WordTableOfContentImport.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace fixture = word::fixture;
using WordTableOfContentImport::ConvertStdBlockToTableOfContent;

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string Char(const std::string& type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"/></w:r>";
}
std::string Instruction(const std::string& text) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + text + "</w:instrText></w:r>";
}
const std::string kCentred = "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
const std::string kControl =
    "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj></w:sdtPr>"
    "<w:sdtContent><w:p>" +
    TextRun("Contents") + "</w:p></w:sdtContent></w:sdt>";

// Each body child as "p:<text>" or "sdt[<its paragraphs' texts>]".
std::vector<std::string> BodyShape(WordDocument& document) {
  const auto text = [](pugi::xml_node p) {
    std::string joined;
    ox::WalkDescendants(p, [&](pugi::xml_node node) {
      if (ox::LocalName(node) == "t" || ox::LocalName(node) == "instrText") joined += node.text().get();
      if (ox::LocalName(node) == "fldSimple")
        joined += "{" + std::string(node.attribute("w:instr").value()) + "}";
      return ox::LocalName(node) != "fldSimple";
    });
    return joined;
  };
  std::vector<std::string> shape;
  for (const pugi::xml_node child : ox::ChildElementList(document.BodyRoot())) {
    if (ox::LocalName(child) == "p") {
      shape.push_back("p:" + text(child));
    } else if (ox::LocalName(child) == "sdt") {
      std::string inner = "sdt[";
      for (const pugi::xml_node p : ox::ChildElementList(child.child("w:sdtContent")))
        inner += (inner.size() > 4 ? "|" : "") + text(p);
      shape.push_back(inner + "]");
    }
  }
  return shape;
}

std::vector<pugi::xml_node> Blocks(WordDocument& document) {
  std::vector<pugi::xml_node> blocks;
  for (const pugi::xml_node child : ox::ChildElementList(document.BodyRoot()))
    if (ox::LocalName(child) == "sdt") blocks.push_back(child);
  return blocks;
}

TEST(WordTableOfContentImport, AnExistingControlIsReturnedAndTheBodyIsNotChanged) {
  auto document = fixture::LoadBody(kControl + "<w:p><w:fldSimple w:instr=\" TOC \\o &quot;1-3&quot; \">" +
                                    TextRun("x") + "</w:fldSimple></w:p>");
  const std::string before = ox::OuterXml(document->BodyRoot());
  const auto table = ConvertStdBlockToTableOfContent(*document, Blocks(*document));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Element(), document->BodyRoot().child("w:sdt"));
  EXPECT_EQ(ox::OuterXml(document->BodyRoot()), before);
}

TEST(WordTableOfContentImport, ASimpleFieldSharingItsParagraphIsSplitIntoThreeParagraphs) {
  auto document = fixture::LoadBody(
      "<w:p>" + kCentred + TextRun("Before") + "<w:fldSimple w:instr=\" TOC \\o \">" + TextRun("Stored") +
      "</w:fldSimple>" + TextRun("After") + "</w:p><w:p>" + TextRun("Next") + "</w:p>");
  const auto table = ConvertStdBlockToTableOfContent(*document, {});
  ASSERT_TRUE(table);
  EXPECT_EQ(BodyShape(*document),
            (std::vector<std::string>{"p:Before", "sdt[{ TOC \\o }]", "p:After", "p:Next"}));
  // Every part keeps the paragraph's properties; the control has an id
  // and names its gallery.
  for (const pugi::xml_node p : {document->BodyRoot().first_child(),
                                 document->BodyRoot().child("w:sdt").child("w:sdtContent").first_child(),
                                 document->BodyRoot().child("w:sdt").next_sibling()})
    EXPECT_STREQ(p.child("w:pPr").child("w:jc").attribute("w:val").value(), "center");
  const pugi::xml_node properties = table->Element().child("w:sdtPr");
  EXPECT_STRNE(properties.child("w:id").attribute("w:val").value(), "");
  EXPECT_STREQ(properties.child("w:docPartObj").child("w:docPartGallery").attribute("w:val").value(),
               "Table of Contents");
  EXPECT_TRUE(properties.child("w:docPartObj").child("w:docPartUnique"));
  // A second call finds the control and changes nothing.
  const std::string after = ox::OuterXml(document->BodyRoot());
  const auto again = ConvertStdBlockToTableOfContent(*document, Blocks(*document));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Element(), table->Element());
  EXPECT_EQ(ox::OuterXml(document->BodyRoot()), after);
}

TEST(WordTableOfContentImport, ComplexFieldsMoveFromBeginToEnd) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> shape;
  };
  const std::string toc = Char("begin") + Instruction(" TOC \\o \"1-3\" ") + Char("separate");
  const std::vector<Case> cases = {
      {"five paragraphs",
       "<w:p>" + TextRun("Title") + "</w:p><w:p>" + toc + TextRun("A") + "</w:p><w:p>" + TextRun("B") +
           "</w:p><w:p>" + TextRun("C") + "</w:p><w:p>" + TextRun("D") + "</w:p><w:p>" + TextRun("E") +
           Char("end") + "</w:p><w:p>" + TextRun("Body") + "</w:p>",
       {"p:Title", "sdt[ TOC \\o \"1-3\" A|B|C|D|E]", "p:Body"}},
      {"text before the begin in its run and after the end",
       "<w:p><w:r><w:t>Lead</w:t><w:fldChar w:fldCharType=\"begin\"/></w:r>" + Instruction(" TOC \\h ") +
           Char("separate") + TextRun("A") + "</w:p><w:p>" + TextRun("B") +
           "<w:r><w:fldChar w:fldCharType=\"end\"/><w:t>Tail</w:t></w:r></w:p>",
       {"p:Lead", "sdt[ TOC \\h A|B]", "p:Tail"}},
      {"a field without end is passed over; an INDEX field is imported",
       "<w:p>" + toc + TextRun("Open") + "</w:p><w:p>" + Char("begin") + Instruction(" INDEX \\e ") +
           Char("separate") + TextRun("Index") + Char("end") + "</w:p>",
       {"p: TOC \\o \"1-3\" Open", "sdt[ INDEX \\e Index]"}},
      {"a field nested in the table's own instruction ends with it",
       "<w:p>" + toc + Char("begin") + Instruction(" PAGEREF a ") + Char("separate") + TextRun("3") +
           Char("end") + Char("end") + "</w:p><w:p>" + TextRun("After") + "</w:p>",
       {"sdt[ TOC \\o \"1-3\"  PAGEREF a 3]", "p:After"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody(c.body);
    EXPECT_TRUE(ConvertStdBlockToTableOfContent(*document, {}));
    EXPECT_EQ(BodyShape(*document), c.shape);
  }
}

TEST(WordTableOfContentImport, ABodyWithoutTocFieldsGivesNone) {
  auto document =
      fixture::LoadBody("<w:p>" + Char("begin") + Instruction(" PAGE ") + Char("separate") + TextRun("1") +
                        Char("end") + "</w:p><w:p><w:fldSimple w:instr=\" DATE \"/></w:p>");
  EXPECT_FALSE(ConvertStdBlockToTableOfContent(*document, {}));
  EXPECT_TRUE(WordTableOfContentImport::IsTocOrIndexInstruction(" INDEX \\c \"2\" "));
  EXPECT_FALSE(WordTableOfContentImport::IsTocOrIndexInstruction(" TC \"a\" "));
}

}  // namespace
}  // namespace marlune::word
