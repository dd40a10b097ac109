// Paragraph borders written through the model, saved, opened again and read back.
#include <gtest/gtest.h>

#include <functional>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/XmlTree.h"
#include "word/WordFixture.h"
#include "word/WordPackageSave.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/WordParagraphBorders.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// Runs the edit on the first paragraph, then saves and loads the package again, so the returned
// XML is what the file holds and not merely what the tree in memory looked like.
std::string BordersAfter(const std::string& paragraph,
                         const std::function<void(WordParagraphBorders&)>& edit) {
  auto document = LoadBody(paragraph);
  WordParagraph facade(*document, ooxml::FirstChild(document->BodyRoot(), w::p));
  WordParagraphBorders borders(facade);
  edit(borders);
  auto reopened = LoadBytes(SavePackage(document->Package()));
  return ooxml::OuterXml(ooxml::FirstChild(reopened->BodyRoot(), w::p));
}

TEST(WordParagraphBorders, EachSetterWritesItsSideAndAttribute) {
  using Side = WordParagraphBorders::Side;
  struct Case {
    const char* name;
    std::string paragraph;
    std::function<void(WordParagraphBorders&)> edit;
    std::string expected;
  };
  // Sizes are stored in eighths of a point, so 1 point becomes w:sz="8". Spacing is stored in
  // whole points, so 2.5 is rounded up to 3.
  const Case cases[] = {
      {"a size makes the properties, the borders and the side", "<w:p><w:r/></w:p>",
       [](WordParagraphBorders& b) { b.SetTopSize(core::OfficeLength::FromPoints(1)); },
       "<w:p><w:pPr><w:pBdr><w:top w:sz=\"8\"/></w:pBdr></w:pPr><w:r/></w:p>"},
      {"a colour loses its sign and is upper-cased; auto, the one word a colour may be, stays lower-case",
       "<w:p/>",
       [](WordParagraphBorders& b) {
         b.SetLeftColorValue("#a1b2c3");
         b.SetRightColorValue("Auto");
         b.SetTopColorValue("#AUTO");
       },
       "<w:p><w:pPr><w:pBdr><w:top w:color=\"auto\"/><w:left w:color=\"A1B2C3\"/><w:right "
       "w:color=\"auto\"/></w:pBdr></w:pPr></w:p>"},
      {"no style clears the token and keeps the side",
       "<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\" w:sz=\"4\"/></w:pBdr></w:pPr></w:p>",
       [](WordParagraphBorders& b) { b.SetBottomStyle(std::nullopt); },
       "<w:p><w:pPr><w:pBdr><w:bottom w:sz=\"4\"/></w:pBdr></w:pPr></w:p>"},
      {"existing borders keep what is not touched; sides and w:pBdr go in schema order",
       "<w:p><w:pPr><w:pStyle w:val=\"x\"/><w:jc w:val=\"left\"/><w:pBdr><w:bottom w:val=\"dotted\"/>"
       "</w:pBdr></w:pPr></w:p>",
       [](WordParagraphBorders& b) {
         // The setters run right, top, left, while the saved sides come out as top, left, bottom,
         // right: a new side is placed by schema position, not by call order. The w:pBdr that was
         // already there stays behind w:jc.
         b.SetRightStyle(WordBorderStyle::Double);
         b.SetTopSpace(core::OfficeLength::FromPoints(4));
         b.SetSpace(Side::Left, core::OfficeLength::FromPoints(2.5));
         // The bottom side has no size, so clearing it changes nothing and w:val="dotted"
         // survives.
         b.SetBottomSize(std::nullopt);
       },
       "<w:p><w:pPr><w:pStyle w:val=\"x\"/><w:jc w:val=\"left\"/><w:pBdr><w:top w:space=\"4\"/><w:left "
       "w:space=\"3\"/><w:bottom w:val=\"dotted\"/><w:right w:val=\"double\"/></w:pBdr></w:pPr></w:p>"},
      {"new borders stand before the spacing", "<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:p>",
       [](WordParagraphBorders& b) { b.SetBottomStyle(WordBorderStyle::Single); },
       "<w:p><w:pPr><w:pBdr><w:bottom w:val=\"single\"/></w:pBdr><w:spacing w:after=\"0\"/></w:pPr></w:p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BordersAfter(c.paragraph, c.edit), c.expected);
  }
}

TEST(WordParagraphBorders, NegativeLengthsFailBeforeTheTreeIsTouched) {
  auto document = LoadBody("<w:p/>");
  WordParagraph facade(*document, ooxml::FirstChild(document->BodyRoot(), w::p));
  WordParagraphBorders borders(facade);
  // One unit is a tiny fraction of a point and would round to 0 in the attribute, so the sign has
  // to be checked on the length itself, before rounding.
  const core::OfficeLength negative(-1);
  EXPECT_THROW(borders.SetTopSize(negative), core::ArgumentOutOfRangeError);
  EXPECT_THROW(borders.SetRightSpace(negative), core::ArgumentOutOfRangeError);
  // A setter that created w:pPr or w:pBdr before checking its argument would leave them behind
  // here.
  EXPECT_EQ(ooxml::OuterXml(facade.Paragraph()), "<w:p/>");
  // The paragraph's own borders may be handed back: they are copied first.
  borders.SetLeftStyle(WordBorderStyle::Single);
  // The argument is the very element about to be replaced. Removing it before taking the copy
  // would lose the left side.
  const pugi::xml_node placed = borders.SetParagraphBorders(borders.GetOrCreateParagraphBorders());
  EXPECT_EQ(ooxml::OuterXml(facade.Paragraph()),
            "<w:p><w:pPr><w:pBdr><w:left w:val=\"single\"/></w:pBdr></w:pPr></w:p>");
  // The returned node is the one now in the tree. Use it after the call instead of the node that
  // was passed in.
  EXPECT_EQ(placed, borders.GetOrCreateParagraphBorders());
}

}  // namespace
}  // namespace marlune::word
