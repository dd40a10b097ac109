/*
 * Imports small SVG pictures from memory and checks the text elements that come out: their frames
 * in points, fonts, colours and alignment, and the refusals for text that cannot be placed. Import
 * wraps a body in an svg root, TextAt picks one element as text, and ExpectAnchoredAt compares its
 * frame with the expected baseline start. Lengths go in as CSS pixels and come out as points, so
 * expected values carry a factor of 0.75. The last test calls the font family resolver directly,
 * without a picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/drawing/svg/SvgImporter.h"
#include "core/drawing/svg/SvgTextFonts.h"
#include "core/text/Utf.h"

namespace marlune::core::drawing::svg {
namespace svg_text_import_test {
namespace {

using text::Utf16ToUtf8;

// Whether a family list starts with these names, before the stand-ins it
// adds after them.
bool ListsFirst(std::u16string_view list, std::u16string_view names) {
  // What follows the names must open with a comma and a space, so a longer name such as "Arial
  // Black" does not pass for "Arial".
  return list.starts_with(names) &&
         (list.size() == names.size() || list.substr(names.size()).starts_with(u", "));
}

// The default root has no viewBox, so one user unit is one pixel. A test that needs another scale
// passes its own root attributes.
SvgImportResult Import(const std::string& body,
                       const std::string& attributes = R"X(width="200" height="100")X") {
  const std::string text =
      R"X(<svg xmlns="http://www.w3.org/2000/svg" )X" + attributes + ">" + body + "</svg>";
  // The span only views the local string, which therefore has to stay alive until the import
  // returns.
  return ImportSvg(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), nullptr);
}

// The returned reference points into the drawing, so the import result must be kept in a variable
// while the text is in use. The kind is checked first because the static_cast itself checks
// nothing.
const OfficeDrawingText& TextAt(const OfficeDrawing& drawing, std::size_t index) {
  const OfficeDrawingElement& element = *drawing.Elements().at(index);
  EXPECT_EQ(element.Kind(), OfficeDrawingElementKind::Text);
  return static_cast<const OfficeDrawingText&>(element);
}

// The baseline start of a left-aligned line: the frame's left edge, one
// size above the baseline.
void ExpectAnchoredAt(const OfficeDrawingText& text, double x, double baseline) {
  // Y is the top of the frame, so adding the font size gives the baseline: a 15 pt text on a
  // baseline of 30 has its Y at 15.
  const OfficeDrawingTextSettings& s = text.Settings();
  EXPECT_NEAR(s.X, x, 1e-9);
  EXPECT_NEAR(s.Y + text.Font().Size, baseline, 1e-9);
  // The text turns about its anchor, not about the frame's centre, so a rotation leaves the
  // baseline start where it was. Both centre values must be set, even for text that is not
  // rotated.
  EXPECT_NEAR(*s.RotationCenterX, x, 1e-9);
  EXPECT_NEAR(*s.RotationCenterY, baseline, 1e-9);
}

TEST(SvgTextImportTest, TextIsAPositionedElementInPointsWithItsStyle) {
  const SvgImportResult result = Import(
      R"X(<g font-family="Helvetica, sans-serif" fill="#336699" opacity="0.5"><text x="10" y="40" )X"
      R"X(font-size="20" font-weight="700" font-style="italic" text-decoration="underline">Total</text></g>)X");
  // Stops the test before the drawing is dereferenced; on failure the refusal text says why there
  // is none.
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  ASSERT_EQ(result.Drawing->Elements().size(), 1u);
  const OfficeDrawingText& text = TextAt(*result.Drawing, 0);
  EXPECT_EQ(text.Text(), u"Total");
  EXPECT_DOUBLE_EQ(text.Font().Size, 15);  // 20 px
  // The point (10, 40) in pixels becomes (7.5, 30) in points.
  ExpectAnchoredAt(text, 7.5, 30);
  EXPECT_TRUE(ListsFirst(text.Font().FamilyName, u"Helvetica, Arial")) << Utf16ToUtf8(text.Font().FamilyName);
  EXPECT_EQ(text.Font().Style, text::OfficeFontStyle::Bold | text::OfficeFontStyle::Italic);
  // The group's opacity ends up in the alpha of the text colour: 0.5 × 255 = 127.5, rounded to
  // 128.
  EXPECT_EQ(*text.Settings().Color, OfficeColor(0x33, 0x66, 0x99, 128));
  EXPECT_EQ(text.Settings().UnderlineStyle, text::OfficeTextDecorationStyle::Single);
  EXPECT_EQ(text.Settings().Alignment, text::OfficeTextAlignment::Left);
  EXPECT_FALSE(text.ClipToFrame);
  EXPECT_FALSE(text.HasFrameTransform());
}

// The enclosing group is bold, which tells two cases apart: a valid shorthand resets the weight it
// leaves out, while an invalid one changes nothing and lets the inherited bold through.
TEST(SvgTextImportTest, TheFontShorthandSetsSlantWeightSizeAndFamily) {
  const SvgImportResult result = Import(
      R"X(<g font-weight="bold"><text style="font: italic 12px/1.5 'Courier New', monospace">a</text>)X"
      R"X(<text style="font: 20px serif">b</text><text font-size="8" style="font: bold">c</text></g>)X");
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  const fonts::OfficeFontInfo& first = TextAt(*result.Drawing, 0).Font();
  // 12 px × 0.75; the line height after the slash does not affect the size.
  EXPECT_DOUBLE_EQ(first.Size, 9);
  EXPECT_TRUE(ListsFirst(first.FamilyName, u"Courier New"));
  EXPECT_EQ(first.Style, text::OfficeFontStyle::Italic) << "the weight left out is normal again";
  EXPECT_TRUE(ListsFirst(TextAt(*result.Drawing, 1).Font().FamilyName, u"Times New Roman"));
  // The size comes from the font-size attribute instead: 8 px is 6 pt.
  EXPECT_DOUBLE_EQ(TextAt(*result.Drawing, 2).Font().Size, 6) << "a value without a size is ignored";
  EXPECT_EQ(TextAt(*result.Drawing, 2).Font().Style, text::OfficeFontStyle::Bold);
}

// The width of the text is not asserted, only how the frame relates to the anchor: its middle or
// its right edge must lie on the point, whatever width the importer chose.
TEST(SvgTextImportTest, AnchorsCentreOrEndTheFrameOnThePoint) {
  const SvgImportResult result =
      Import(R"X(<text x="100" y="20" text-anchor="middle">Mid</text>)X"
             R"X(<text x="0" y="90" style="text-anchor:end;font-size:8px">End</text>)X");
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  const OfficeDrawingTextSettings& middle = TextAt(*result.Drawing, 0).Settings();
  EXPECT_EQ(middle.Alignment, text::OfficeTextAlignment::Center);
  // The anchor at 100 px is 75 pt, and half the frame lies on either side of it.
  EXPECT_NEAR(middle.X + middle.Width / 2, 75, 1e-9);
  const OfficeDrawingTextSettings& end = TextAt(*result.Drawing, 1).Settings();
  EXPECT_EQ(end.Alignment, text::OfficeTextAlignment::Right);
  EXPECT_NEAR(end.X + end.Width, 0, 1e-9) << "the frame may stand outside the picture";
  // The 8 px font is 6 pt high, and the baseline at 90 px is 67.5 pt.
  EXPECT_NEAR(end.Y + 6, 67.5, 1e-9);
}

// Spans that continue the line join its text, while a span with its own x starts a new element.
// White space between two such spans yields no element, and xml:space="preserve" keeps the blanks
// as written.
TEST(SvgTextImportTest, CollapsesWhiteSpaceAndSplitsChunksAtPositionedSpans) {
  const struct {
    std::string Body;
    // One entry for each expected element, in order. An empty list means the import succeeds with
    // no elements, which is not a refusal.
    std::vector<std::u16string> Texts;
  } cases[] = {
      {"<text>\n   Net \t  total\n</text>", {u"Net total"}},
      {"<text>a<tspan> b </tspan> c</text>", {u"a b c"}},
      {R"X(<text xml:space="preserve">  a  b</text>)X", {u"  a  b"}},
      {R"X(<text x="5" y="10">   <tspan x="5" dy="1.2em">one</tspan> <tspan x="5" dy="1.2em">two</tspan> </text>)X",
       {u"one", u"two"}},
      {"<text>   </text>", {}},
      {R"X(<text><tspan display="none">gone</tspan>kept</text>)X", {u"kept"}},
  };
  for (const auto& c : cases) {
    const SvgImportResult result = Import(c.Body);
    ASSERT_TRUE(result.Drawing) << c.Body << ": " << result.Refusal;
    // An ASSERT, because the loop below indexes the elements by the expected count.
    ASSERT_EQ(result.Drawing->Elements().size(), c.Texts.size()) << c.Body;
    for (std::size_t i = 0; i < c.Texts.size(); ++i) EXPECT_EQ(TextAt(*result.Drawing, i).Text(), c.Texts[i]);
  }
}

TEST(SvgTextImportTest, SpansMoveTheLineAndRelativeSizesFollowTheParent) {
  const SvgImportResult result = Import(
      R"X(<text x="10" y="20" font-size="10"><tspan dx="4" dy="-2">up</tspan></text>)X"
      R"X(<text x="10" y="60" font-size="10"><tspan x="10" dy="2em" font-size="150%">big</tspan></text>)X"
      R"X(<text opacity="0.5"><tspan fill-opacity="0.5">faint</tspan></text>)X");
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  // dx and dy add to the text's own position: (10 + 4, 20 − 2) = (14, 18) px, which is (10.5,
  // 13.5) pt.
  ExpectAnchoredAt(TextAt(*result.Drawing, 0), 10.5, 13.5);
  const OfficeDrawingText& big = TextAt(*result.Drawing, 1);
  // 150% is taken of the parent's 10 px, giving 15 px.
  EXPECT_DOUBLE_EQ(big.Font().Size, 11.25);  // 15 px
  // The em has to use the span's new size: 60 + 2 × 15 = 90 px is 67.5 pt, while the parent's 10
  // px would give 60 pt.
  ExpectAnchoredAt(big, 7.5, 67.5);          // 2 em of the tspan's own 15 px below 60 px
  // The two opacities multiply: 0.5 × 0.5 × 255 = 63.75, rounded to 64.
  EXPECT_EQ(TextAt(*result.Drawing, 2).Settings().Color->A(), 64) << "the text's opacity under the span's";
}

// The view box is twice the picture's size, so it halves what the group transform produces. The
// scale goes into the font size and the turn into the rotation, leaving no separate transform to
// apply.
TEST(SvgTextImportTest, GroupTransformsMoveScaleAndTurnTheText) {
  const SvgImportResult result = Import(
      R"X(<g transform="translate(100 50) scale(2)"><text transform="rotate(90)" font-size="10">Up</text></g>)X",
      R"X(width="200" height="100" viewBox="0 0 400 200")X");
  ASSERT_TRUE(result.Drawing) << result.Refusal;
  const OfficeDrawingText& text = TextAt(*result.Drawing, 0);
  EXPECT_DOUBLE_EQ(text.Font().Size, 7.5);  // 10 px × 2 × half a view box × 0.75
  EXPECT_NEAR(text.Settings().RotationDegrees, 90, 1e-9);
  // The text has no x or y, so its anchor is the group's origin: (100, 50) halved is (50, 25) px,
  // or (37.5, 18.75) pt.
  ExpectAnchoredAt(text, 37.5, 18.75);
}

// One unsupported feature refuses the whole picture, rather than dropping the text or drawing it
// in the wrong place. The wording is compared exactly, so changing a refusal message means
// changing this table.
TEST(SvgTextImportTest, TextItCannotPlaceRefusesThePicture) {
  const struct {
    std::string Body;
    std::string Refusal;
  } cases[] = {
      {R"X(<text><textPath href="#p">Around</textPath></text>)X", "the <textPath> element in text"},
      {R"X(<text x="1 2 3">abc</text>)X", "per-character text positions"},
      {R"X(<text rotate="30">abc</text>)X", "per-character rotation of text"},
      {R"X(<text textLength="50">abc</text>)X", "the textLength attribute"},
      {R"X(<text writing-mode="tb">abc</text>)X", "vertical text"},
      {R"X(<text letter-spacing="2">abc</text>)X", "letter-spaced text"},
      {R"X(<text>a<tspan dy="5">b</tspan></text>)X", "text placed after other text of an unknown width"},
      {R"X(<text>a <tspan font-weight="bold">b</tspan></text>)X", "one line of text in more than one style"},
      {R"X(<text transform="skewX(20)">abc</text>)X", "text under a skewing or uneven scaling transform"},
      {R"X(<text transform="scale(1 2)">abc</text>)X", "text under a skewing or uneven scaling transform"},
      {R"X(<text transform="scale(-1 1)">abc</text>)X", "mirrored text"},
      {R"X(<text stroke="red">abc</text>)X", "stroked text"},
      {R"X(<text dominant-baseline="middle">abc</text>)X", "text on a shifted or other baseline"},
      {R"X(<g direction="rtl"><text>abc</text></g>)X", "right-to-left text"},
      {R"X(<defs><linearGradient id="g"/></defs><text fill="url(#g)">abc</text>)X",
       "text filled with a paint server"},
  };
  for (const auto& c : cases) {
    const SvgImportResult result = Import(c.Body);
    EXPECT_FALSE(result.Drawing) << c.Body;
    EXPECT_EQ(result.Refusal, c.Refusal) << c.Body;
  }
}

// An empty family falls back to the serif names, quotes around a name are dropped, and generic
// names match in any case.
TEST(SvgTextImportTest, FamilyListsNameInstalledFacesForTheGenericFamilies) {
  const struct {
    std::string_view Family;
    std::u16string_view Names;
    std::u16string_view StandIn;
  } cases[] = {
      {"", u"Times New Roman", u"Liberation Serif"},
      {"monospace", u"Courier New", u"Liberation Mono"},
      {"'Open Sans', Arial, SANS-SERIF", u"Open Sans, Arial", u"Liberation Sans"},
  };
  for (const auto& c : cases) {
    const std::u16string list = ResolveSvgFontFamily(c.Family);
    EXPECT_TRUE(ListsFirst(list, c.Names)) << Utf16ToUtf8(list);
    EXPECT_NE(list.find(c.StandIn, c.Names.size()), std::u16string::npos)
        << "the installed stand-in follows the names: " << Utf16ToUtf8(list);
  }
}

}  // namespace
}  // namespace svg_text_import_test
}  // namespace marlune::core::drawing::svg
