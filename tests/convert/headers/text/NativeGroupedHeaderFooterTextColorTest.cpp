// White text of a grouped text box in a footer takes the group's colour.
#include <gtest/gtest.h>

#include <string>

#include "convert/headers/HeaderFooterFixture.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// The text box is written only for non-empty text, so Shape("FFFFFF") has a fill but no
// w:txbxContent. The test relies on this: it reads the first text box in document order, and a
// shape that only lends its fill must not be found in place of the one with the run.
std::string Shape(const std::string& fill, const std::string& text = "") {
  std::string shape =
      "<wps:wsp><wps:spPr><a:solidFill><a:srgbClr val=\"" + fill + "\"/></a:solidFill></wps:spPr>";
  if (!text.empty()) shape += "<wps:txbx><w:txbxContent><w:p>" + text + "</w:p></w:txbxContent></wps:txbx>";
  return shape + "</wps:wsp>";
}

// A paragraph holding an anchored drawing whose graphic data is the content.
std::string Drawing(const std::string& content) {
  // The a, wpg and wps prefixes are declared here, so what Shape and Group return is well-formed
  // only inside this wrapper. The uri names a group even when the content is a lone shape, which
  // leaves the wpg:wgp element as the only difference in the row for a text box outside a group.
  return "<w:p><w:r><w:drawing><wp:anchor "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><a:graphic "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
         "xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\" "
         "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\">" +
         content + "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>";
}

std::string Group(const std::string& shapes) {
  return "<wpg:wgp>" + shapes + "</wpg:wgp>";
}

std::string ColoredRun(const std::string& color) {
  return "<w:r><w:rPr><w:color w:val=\"" + color + "\"/></w:rPr><w:t>x</w:t></w:r>";
}

// A near-white run gives way to a fill of its group that is not itself near white. F2F2F2 in a box
// filled F0F0F0 takes C00000 from the sibling shape, while a group with only FFFFFF fills has
// nothing to offer and the run stays FFFFFF. The other rows each drop one condition: the footer,
// the light text or the group.
TEST(NativeGroupedHeaderFooterTextColor, NearWhiteTextOfAGroupedFooterTextBoxTakesTheGroupFill) {
  const struct Case {
    const char* name;
    std::string drawing;
    bool inFooter;
    std::string expected;
  } cases[] = {
      {"white text in a footer group",
       Drawing(Group(Shape("FFFFFF") + Shape("1F4E79", ColoredRun("FFFFFF")))), true, "1F4E79"},
      {"near-white text in a footer group",
       Drawing(Group(Shape("F0F0F0", ColoredRun("F2F2F2")) + Shape("C00000"))), true, "C00000"},
      {"the same text in the body", Drawing(Group(Shape("1F4E79", ColoredRun("FFFFFF")))), false, "FFFFFF"},
      {"grey text keeps its colour", Drawing(Group(Shape("1F4E79", ColoredRun("808080")))), true, "808080"},
      {"a group of white shapes", Drawing(Group(Shape("FFFFFF", ColoredRun("FFFFFF")))), true, "FFFFFF"},
      {"a text box outside a group", Drawing(Shape("1F4E79", ColoredRun("FFFFFF"))), true, "FFFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The part not under test gets an empty paragraph, so the body row and the footer rows load
    // the same kind of document and differ only in where the drawing stands.
    const auto document = headerfooter::Load(c.inFooter ? "<w:p/>" : c.drawing,
                                             {{"footer", "default", c.inFooter ? c.drawing : "<w:p/>"}});
    const pugi::xml_node root =
        c.inFooter ? document->Sections().at(0)->ResolveFooter("default")->Root() : document->BodyRoot();
    const pugi::xml_node box = ox::FirstDescendant(root, ox::names::w::txbxContent);
    const pugi::xml_node paragraph = ox::FirstChild(box, ox::names::w::p);
    const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
    ASSERT_TRUE(run);
    // The facade stands for the single run and the context for its whole paragraph; both are built
    // on nodes of the same document.
    const word::WordParagraph facade = word::WordParagraph::ForRun(*document, paragraph, run);
    const word::WordParagraph context(*document, paragraph);
    const NativeResolvedTextStyle style =
        ResolveNativeTextRunStyle(facade, &context, GetNativeDocumentDefaults(*document), nullptr);
    ASSERT_TRUE(style.Color);
    EXPECT_EQ(style.Color->ToRgbHex(), c.expected);
    // The marker colour has to follow the replacement as well, not keep the colour written in the
    // run.
    EXPECT_EQ(style.MarkerColor, style.Color);
  }
}

}  // namespace
}  // namespace marlune::convert
