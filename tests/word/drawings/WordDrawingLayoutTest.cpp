/*
 * Checks how the layout of a w:drawing is read: its size, position, wrapping and flags. Anchor
 * builds the markup of an anchored drawing; ReadDrawing puts a drawing into a one-run document,
 * loads that and keeps the reader's result. The tests then compare the fields of that result,
 * which is empty when the drawing gives no layout. Lengths are held in EMU, 12700 to a point, and
 * the points methods convert them.
 */
#include <gtest/gtest.h>

#include <string>

#include "../WordFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordDrawingLayout.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

const std::string kNamespaces =
    " xmlns:w=\"" + fixture::kW +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";

const std::string kPictureData =
    "<a:graphic><a:graphicData "
    "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/></a:graphic>";
const std::string kGroupData =
    "<a:graphic><a:graphicData "
    "uri=\"http://schemas.microsoft.com/office/word/2010/WordprocessingGroup\"/></a:graphic>";

// Loads a body with one drawing and reads its layout.
struct ReadDrawing {
  std::unique_ptr<WordDocument> document;
  std::optional<WordDrawingLayoutInfo> info;

  // Loads first, then reads, as the reader works on the loaded tree. The argument must be a
  // complete w:drawing element, since it is placed straight into the run.
  explicit ReadDrawing(const std::string& drawing) {
    document = fixture::LoadBytes(fixture::Docx("<w:document" + kNamespaces + "><w:body><w:p><w:r>" +
                                                drawing + "</w:r></w:p></w:body></w:document>"));
    info = WordDrawingLayoutReader::TryRead(ox::FirstDescendant(document->BodyRoot(), ox::names::w::drawing));
  }
};

// The defaults give a picture of 914400 by 457200 EMU, one inch by half an inch. A test passes its
// own extent or data when it needs another size or a group.
std::string Anchor(const std::string& attributes, const std::string& children,
                   const std::string& extent = "cx=\"914400\" cy=\"457200\"",
                   const std::string& data = kPictureData) {
  return "<w:drawing><wp:anchor " + attributes + "><wp:extent " + extent + "/>" + children +
         "<wp:docPr id=\"1\" name=\"Logo\"/>" + data + "</wp:anchor></w:drawing>";
}

TEST(WordDrawingLayoutTest, AnInlineDrawingHasItsExtentAndTheInlineDefaults) {
  const ReadDrawing read(
      "<w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/>"
      "<wp:docPr id=\"1\" name=\"Chart 1\"/>" +
      kPictureData + "</wp:inline></w:drawing>");
  ASSERT_TRUE(read.info);
  const WordDrawingLayoutInfo& info = *read.info;
  EXPECT_EQ(info.PlacementKind, WordDrawingPlacementKind::Inline);
  EXPECT_EQ(info.Name, "Chart 1");
  EXPECT_EQ(info.WidthEmu, 914400);
  EXPECT_EQ(info.HeightEmu, 457200);
  EXPECT_EQ(info.WrapKind, WordDrawingWrapKind::Inline);
  EXPECT_TRUE(info.LayoutInCell);
  // Overlap is off for an inline drawing, yet on for an anchor that does not state it, as the next
  // test shows.
  EXPECT_FALSE(info.AllowOverlap);
  EXPECT_FALSE(info.IsGroup);
  EXPECT_FALSE(info.HorizontalOffsetPoints());
  EXPECT_FALSE(info.HorizontalRelativeFrom);
  EXPECT_FALSE(info.VerticalRelativeFrom);
}

TEST(WordDrawingLayoutTest, AnAnchorReadsItsFramesOffsetsAlignmentsAndFlags) {
  const ReadDrawing read(
      Anchor("behindDoc=\"1\" relativeHeight=\"251658240\" layoutInCell=\"0\"",
             "<wp:positionH relativeFrom=\"margin\"><wp:posOffset> 635000 "
             "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
             "<wp:align>top</wp:align></wp:positionV><wp:wrapSquare wrapText=\"bothSides\"/>"));
  ASSERT_TRUE(read.info);
  const WordDrawingLayoutInfo& info = *read.info;
  EXPECT_EQ(info.PlacementKind, WordDrawingPlacementKind::Anchor);
  EXPECT_EQ(info.Name, "Logo");
  EXPECT_EQ(info.HorizontalRelativeFrom, "margin");
  EXPECT_EQ(info.VerticalRelativeFrom, "paragraph");
  // The spaces around the offset text are dropped: 635000 / 12700 = 50 points.
  EXPECT_EQ(info.HorizontalOffsetPoints(), 50.0);
  // Each position element here gives either an offset or an alignment, and the one not given stays
  // empty.
  EXPECT_FALSE(info.VerticalOffsetEmu);
  EXPECT_FALSE(info.HorizontalAlignment);
  EXPECT_EQ(info.VerticalAlignment, "top");
  EXPECT_EQ(info.WrapKind, WordDrawingWrapKind::Square);
  EXPECT_TRUE(info.BehindDocument);
  EXPECT_FALSE(info.LayoutInCell);
  EXPECT_TRUE(info.AllowOverlap);
  EXPECT_EQ(info.RelativeHeight, 251658240u);
}

TEST(WordDrawingLayoutTest, ASimplePositionOverridesThePositionElements) {
  const ReadDrawing read(
      Anchor("simplePos=\"1\"",
             "<wp:simplePos x=\"12700\" y=\"-25400\"/><wp:positionH relativeFrom=\"column\">"
             "<wp:align>center</wp:align></wp:positionH><wp:wrapNone/>"));
  ASSERT_TRUE(read.info);
  // With simplePos on, both offsets count from the page: 12700 EMU is 1 point and -25400 is -2.
  // The column frame and the centre alignment of positionH are ignored.
  EXPECT_EQ(read.info->HorizontalRelativeFrom, "page");
  EXPECT_EQ(read.info->VerticalRelativeFrom, "page");
  EXPECT_EQ(read.info->HorizontalOffsetPoints(), 1.0);
  EXPECT_EQ(read.info->VerticalOffsetPoints(), -2.0);
  EXPECT_FALSE(read.info->HorizontalAlignment);
}

TEST(WordDrawingLayoutTest, UnreadableOffsetsAndFramesAreLeftOut) {
  for (const char* text : {"1.5", "abc", ""}) {
    const ReadDrawing read(Anchor("", std::string("<wp:positionH relativeFrom=\"  \"><wp:posOffset>") + text +
                                          "</wp:posOffset></wp:positionH>"));
    // An offset that is not a whole number costs just that field, and the layout is still read. A
    // relativeFrom made of spaces counts as missing.
    ASSERT_TRUE(read.info) << text;
    EXPECT_FALSE(read.info->HorizontalOffsetEmu) << text;
    EXPECT_FALSE(read.info->HorizontalRelativeFrom) << text;
  }
}

TEST(WordDrawingLayoutTest, TheFirstWrapKindInFixedOrderWinsAndNoneIsUnspecified) {
  struct Case {
    const char* children;
    WordDrawingWrapKind kind;
  };
  // The order of the elements does not decide: wrapNone wins over a wrapSquare before it, and
  // wrapTight over a wrapTopAndBottom before it.
  const Case cases[] = {
      {"<wp:wrapSquare wrapText=\"bothSides\"/><wp:wrapNone/>", WordDrawingWrapKind::None},
      {"<wp:wrapTopAndBottom/><wp:wrapTight/>", WordDrawingWrapKind::Tight},
      {"<wp:wrapThrough/>", WordDrawingWrapKind::Through},
      {"<wp:wrapTopAndBottom/>", WordDrawingWrapKind::TopAndBottom},
      {"", WordDrawingWrapKind::Unspecified},
  };
  for (const Case& c : cases) {
    const ReadDrawing read(Anchor("", c.children));
    ASSERT_TRUE(read.info) << c.children;
    EXPECT_EQ(read.info->WrapKind, c.kind) << c.children;
    EXPECT_FALSE(read.info->BehindDocument);
  }
}

TEST(WordDrawingLayoutTest, AnIncompleteExtentGivesNoLayoutAndAGroupIsRecognised) {
  // The extent lacks cy, and a size known by half gives no layout at all.
  EXPECT_FALSE(ReadDrawing(Anchor("", "<wp:wrapNone/>", "cx=\"914400\"")).info);
  // The inline comes first and lacks cx, so nothing is read; the complete anchor after it is not
  // used instead.
  EXPECT_FALSE(ReadDrawing("<w:drawing><wp:inline><wp:extent cy=\"1\"/></wp:inline>"
                           "<wp:anchor><wp:extent cx=\"1\" cy=\"1\"/></wp:anchor></w:drawing>")
                   .info);
  const ReadDrawing group(Anchor("", "<wp:wrapNone/>", "cx=\"1\" cy=\"1\"", kGroupData));
  ASSERT_TRUE(group.info);
  EXPECT_TRUE(group.info->IsGroup);
}

}  // namespace
}  // namespace marlune::word
