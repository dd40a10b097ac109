/*
 * Checks the height a text box reports and whether it grows with its text, for DrawingML and VML
 * shapes. Drawing and Vml build one run's content, and a table pairs each variant with the
 * expected values. The loop loads every row as its own document, finds the element that stands for
 * the box and asks WordTextBox for both answers.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/drawings/WordTextBox.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

// Written on the shape markup itself, since LoadBody is given body content only.
const std::string kNamespaces =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// Width and height differ widely, so reading cx by mistake would show.
std::string Drawing(const std::string& placement, const std::string& bodyProperties) {
  return "<w:drawing><wp:" + placement + kNamespaces +
         "><wp:extent cx=\"100\" cy=\"914400\"/><a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent/>"
         "</wps:txbx>" +
         bodyProperties + "</wps:wsp></a:graphicData></a:graphic></wp:" + placement + "></w:drawing>";
}

std::string Vml(const std::string& shapeStyle, const std::string& boxStyle) {
  return "<w:pict><v:rect" + kNamespaces + " style=\"" + shapeStyle + "\"><v:textbox style=\"" + boxStyle +
         "\"><w:txbxContent/></v:textbox></v:rect></w:pict>";
}

TEST(WordTextBoxSize, HeightAndGrowthFollowTheShape) {
  struct Case {
    const char* name;
    std::string run;
    std::int64_t height;
    // Only a:spAutoFit makes a DrawingML box grow. In VML, t and true both switch growth on, even
    // with blanks around them. 36pt is half an inch, 457200 EMU; a missing height gives 0.
    bool grows;
  } const cases[] = {
      {"anchored, no body properties", Drawing("anchor", ""), 914400, false},
      {"inline, fitted to its text", Drawing("inline", "<wps:bodyPr><a:spAutoFit/></wps:bodyPr>"), 914400,
       true},
      {"no autofit", Drawing("anchor", "<wps:bodyPr><a:noAutofit/></wps:bodyPr>"), 914400, false},
      {"text shrunk on overflow keeps the size",
       Drawing("anchor", "<wps:bodyPr><a:normAutofit/></wps:bodyPr>"), 914400, false},
      {"VML in inches", Vml("position:absolute;height:1in;width:2in", ""), 914400, false},
      {"VML fitted to its text", Vml("height:36pt", "mso-fit-shape-to-text:t"), 457200, true},
      {"VML switched off", Vml("height:36pt", "mso-fit-shape-to-text:f"), 457200, false},
      {"VML without a height", Vml("width:2in", " mso-fit-shape-to-text : true "), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody("<w:p><w:r>" + c.run + "</w:r></w:p>");
    const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
    const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
    pugi::xml_node element = ox::FirstChild(run, ox::names::w::drawing);
    // For VML the box is found through its v:textbox, although the height stands in the style of
    // the enclosing v:rect.
    if (!element) element = ox::FirstDescendant(run, ox::names::v::textbox);
    const WordTextBox box(*document, run, paragraph, element);
    EXPECT_EQ(box.Height(), c.height);
    EXPECT_EQ(box.GrowsWithText(), c.grows);
  }
}

}  // namespace
}  // namespace marlune::word
