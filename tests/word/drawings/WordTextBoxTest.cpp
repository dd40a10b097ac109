/*
 * Builds run markup as strings, loads it as a document body and checks what WordTextBox reads from
 * DrawingML and VML text boxes. The tests walk from the body to the paragraph and the run, look
 * there for the w:drawing or v:textbox, and hand those nodes to the constructor together with the
 * document. An empty node in the call stands for a part that the box does not have or has to find
 * from the run by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/drawings/WordTextBox.h"

namespace marlune::word {
namespace word_text_box_test {
namespace {

namespace ox = core::ooxml;

// The leading blank lets the string follow an element name directly. The w prefix is not bound
// here, so it is left to the body markup around the run.
const std::string kNamespaces =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\"";

// The placement word, "anchor" or "inline", names both the opening and the closing wp element, so
// the two cannot drift apart. The body properties go in as ready XML after wps:txbx, and an empty
// string leaves them out. The extent is 914400 EMU high, which is one inch.
std::string Drawing(const std::string& placement, const std::string& bodyProperties) {
  return "<w:drawing><wp:" + placement + kNamespaces +
         "><wp:extent cx=\"100\" cy=\"914400\"/><a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent/>"
         "</wps:txbx>" +
         bodyProperties + "</wps:wsp></a:graphicData></a:graphic></wp:" + placement + "></w:drawing>";
}

// The two styles go to different elements: size and position belong to the v:rect, the fit-to-text
// switch to the v:textbox inside it. The shape gets no other size, so a style without a height
// leaves none to read.
std::string Vml(const std::string& shapeStyle, const std::string& boxStyle) {
  return "<w:pict><v:rect" + kNamespaces + " style=\"" + shapeStyle + "\"><v:textbox style=\"" + boxStyle +
         "\"><w:txbxContent/></v:textbox></v:rect></w:pict>";
}

// Heights are in EMU, whatever the source: 1in is 914400 and 36pt is 36 x 12700 = 457200. Of the
// DrawingML autofit elements only a:spAutoFit lets the box grow; a:normAutofit shrinks the text
// and leaves the box alone. The last row also shows that blanks around the VML name and value are
// ignored, that "true" counts like "t", and that a missing height reads as 0.
TEST(WordTextBox, HeightAndGrowthFollowTheShape) {
  struct Case {
    const char* name;
    std::string run;
    std::int64_t height;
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
    // Names the row in a failure message, as the rows share the same expectations.
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody("<w:p><w:r>" + c.run + "</w:r></w:p>");
    const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
    const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
    const pugi::xml_node drawing = ox::FirstChild(run, ox::names::w::drawing);
    // Searched at any depth, since the v:textbox lies inside w:pict and v:rect, while w:drawing is
    // a direct child of the run. Each row has one of the two, so the other node is empty and the
    // box must read the one that is set.
    const pugi::xml_node vml = ox::FirstDescendant(run, ox::names::v::textbox);
    const WordTextBox box(*document, drawing, vml, {}, run, paragraph);
    EXPECT_EQ(box.Height(), c.height);
    EXPECT_EQ(box.GrowsWithText(), c.grows);
  }
}

// The box's side comes from the anchor's wp:align word; an inline or VML box,
// or a word Word does not write, stands centred.
TEST(WordTextBox, HorizontalAlignmentReadsTheAnchorsAlignWord) {
  using Align = WordTextBoxHorizontalAlignment;
  // Puts the wp:positionH in front of the only wp:extent, inside the anchor. The word goes in
  // untouched, so a row can test padding and capitals: " RIGHT\t" must still read as Right.
  const auto aligned = [](const std::string& word) {
    std::string run = Drawing("anchor", "");
    run.insert(run.find("<wp:extent"),
               "<wp:positionH relativeFrom=\"margin\"><wp:align>" + word + "</wp:align></wp:positionH>");
    return run;
  };
  struct Case {
    const char* name;
    std::string run;
    Align alignment;
  } const cases[] = {
      {"left", aligned("left"), Align::Left},
      {"right, padded and in capitals", aligned(" RIGHT\t"), Align::Right},
      {"inside", aligned("inside"), Align::Inside},
      {"outside", aligned("Outside"), Align::Outside},
      {"unknown word", aligned("middle"), Align::Center},
      {"no positionH", Drawing("anchor", ""), Align::Center},
      {"inline", Drawing("inline", ""), Align::Center},
      {"VML", Vml("width:2in", ""), Align::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody("<w:p><w:r>" + c.run + "</w:r></w:p>");
    const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
    const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
    const pugi::xml_node drawing = ox::FirstChild(run, ox::names::w::drawing);
    const pugi::xml_node vml = ox::FirstDescendant(run, ox::names::v::textbox);
    EXPECT_EQ(WordTextBox(*document, drawing, vml, {}, run, paragraph).HorizontalAlignment(), c.alignment);
  }
  // An absent word gives the same answer as an unknown one.
  EXPECT_EQ(WordTextBoxHorizontalAlignmentSerializer::FromString(std::nullopt), Align::Center);
}

// The stacking order an anchored box states; other boxes have none.
TEST(WordTextBox, ZOrderIsTheAnchorsRelativeHeight) {
  // The attribute has to land right behind the element name: 4 is the length of "<wp:", so for
  // "anchor" the text goes in 10 characters after the match. The blank that opens the namespace
  // string then keeps it apart from the next attribute.
  const auto stacked = [](const std::string& placement, const std::string& height) {
    std::string run = Drawing(placement, "");
    run.insert(run.find("<wp:" + placement) + 4 + placement.size(), " relativeHeight=\"" + height + "\"");
    return run;
  };
  struct Case {
    const char* name;
    std::string run;
    // A 32-bit value. 251659264 fits, while 4294967295 is above the maximum of 2147483647 and must
    // read as 0, not wrap round to -1. The inline row carries the attribute as well, which shows
    // that the placement decides and not the attribute alone.
    std::int32_t order;
  } const cases[] = {
      {"anchored", stacked("anchor", "251659264"), 251659264},
      {"anchored without the attribute", Drawing("anchor", ""), 0},
      {"beyond 32 bits", stacked("anchor", "4294967295"), 0},
      {"inline", stacked("inline", "5"), 0},
      {"VML", Vml("z-index:7", ""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody("<w:p><w:r>" + c.run + "</w:r></w:p>");
    const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
    const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
    const WordTextBox box(*document, ox::FirstChild(run, ox::names::w::drawing),
                          ox::FirstDescendant(run, ox::names::v::textbox), {}, run, paragraph);
    EXPECT_EQ(box.ZOrder(), c.order);
  }
}

// Built from kNamespaces, so it must stay below it: objects in one source file are initialised in
// the order of their definitions.
const std::string kAlternateNamespaces =
    kNamespaces + " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// A run with a DrawingML box in the choice (text "modern") and a VML box in
// the fallback (text "legacy").
std::string AlternateRun() {
  // The namespaces sit on mc:AlternateContent so that both branches can use them. Only the choice
  // states a size, 100 x 200, and the two texts differ, so each value read tells which branch it
  // came from.
  return "<w:r><mc:AlternateContent" + kAlternateNamespaces +
         " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\">"
         "<mc:Choice Requires=\"wps\"><w:drawing><wp:anchor><wp:extent cx=\"100\" cy=\"200\"/>"
         "<a:graphic><a:graphicData><wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>modern</w:t></w:r></w:p>"
         "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></"
         "mc:Choice>"
         "<mc:Fallback><w:pict><v:rect><v:textbox><w:txbxContent><w:p><w:r><w:t>legacy</w:t></w:r></w:p>"
         "</w:txbxContent></v:textbox></v:rect></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
}

// Reads the first w:t at any depth and ignores later ones, which is enough for content of one run.
std::string FirstText(pugi::xml_node content) {
  return std::string(ox::Text(ox::FirstDescendant(content, ox::names::w::t)));
}

TEST(WordTextBox, AlternateContentGivesTheChoiceAndTheFallbacksVmlBox) {
  auto document = fixture::LoadBody("<w:p>" + AlternateRun() + "</w:p>");
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
  const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
  // The search from the run reaches into the fallback, which holds the only v:textbox.
  const pugi::xml_node vml = ox::FirstDescendant(run, ox::names::v::textbox);

  // Only the run and paragraph: the VML box is found, the rest comes from
  // the choice.
  const WordTextBox found(*document, {}, {}, {}, run, paragraph);
  // Nodes compare by identity, so this asks for the very same element and not for an equal one.
  EXPECT_EQ(found.VmlTextBox(), vml);
  EXPECT_TRUE(ox::Is(found.AlternateContentChoice(), ox::names::mc::Choice));
  EXPECT_TRUE(ox::Is(found.Drawing(), ox::names::w::drawing));
  EXPECT_TRUE(found.WordprocessingShape());
  EXPECT_EQ(FirstText(found.GetTextBoxContent()), "modern");
  EXPECT_EQ(found.Width(), 100);
  EXPECT_EQ(found.Height(), 200);

  // Made from the VML element: no choice, no drawing, the VML content.
  const WordTextBox legacy(*document, {}, vml, {}, run, paragraph);
  EXPECT_FALSE(legacy.AlternateContentChoice());
  EXPECT_FALSE(legacy.Drawing());
  EXPECT_EQ(FirstText(legacy.GetTextBoxContent()), "legacy");
  // The fallback's v:rect has no style, so a width of 100 here would mean that the choice had
  // leaked into a box made from the VML element.
  EXPECT_EQ(legacy.Width(), 0);
}

// The first wps:wsp in the group has only shape properties. Taking the first shape without looking
// for a wps:txbx would give a box without text.
TEST(WordTextBox, AGroupsShapeIsItsFirstShapeWithText) {
  auto document = fixture::LoadBody(
      "<w:p><w:r><w:drawing><wp:inline" + kNamespaces +
      " xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/"
      "wordprocessingGroup\"><a:graphic><a:graphicData>"
      "<wpg:wgp><wps:wsp><wps:spPr/></wps:wsp><wps:wsp><wps:txbx><w:txbxContent><w:p><w:r><w:t>second</w:t>"
      "</w:r></w:p></w:txbxContent></wps:txbx></wps:wsp></wpg:wgp></a:graphicData></a:graphic></wp:inline>"
      "</w:drawing></w:r></w:p>");
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
  const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
  const WordTextBox box(*document, ox::FirstChild(run, ox::names::w::drawing), {}, {}, run, paragraph);
  EXPECT_TRUE(ox::FirstChild(box.WordprocessingShape(), ox::names::wps::txbx));
  EXPECT_EQ(FirstText(box.GetTextBoxContent()), "second");
}

// The bookmark between the table and the last paragraph gives no element. The paragraph inside the
// table cell is not listed either, as it belongs to the table; otherwise there would be four kinds
// and not three.
TEST(WordTextBox, ContentElementsAreParagraphsAndTablesInOrder) {
  auto document = fixture::LoadBody(
      "<w:p><w:r><w:pict><v:rect" + kNamespaces +
      "><v:textbox><w:txbxContent><w:p><w:r><w:t>a</w:t></w:r></w:p><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr>"
      "</w:tbl><w:bookmarkStart w:id=\"1\" w:name=\"x\"/><w:p><w:r><w:t>b</w:t></w:r></w:p></w:txbxContent>"
      "</v:textbox></v:rect></w:pict></w:r></w:p>");
  const pugi::xml_node paragraph = ox::FirstChild(document->BodyRoot(), ox::names::w::p);
  const pugi::xml_node run = ox::FirstChild(paragraph, ox::names::w::r);
  const WordTextBox box(*document, {}, ox::FirstDescendant(run, ox::names::v::textbox), {}, run, paragraph);
  const auto elements = box.GetWordElements();
  std::vector<WordElementKind> kinds;
  for (const auto& element : elements) kinds.push_back(element->Kind());
  EXPECT_EQ(kinds, (std::vector<WordElementKind>{WordElementKind::Paragraph, WordElementKind::Table,
                                                 WordElementKind::Paragraph}));
  // With no drawing, no VML box and an empty run there is no content to find. The result is an
  // empty list, not an error, even though a paragraph is given.
  const WordTextBox empty(*document, {}, {}, {}, pugi::xml_node(), paragraph);
  EXPECT_TRUE(empty.GetWordElements().empty());
}

}  // namespace
}  // namespace word_text_box_test
}  // namespace marlune::word
