/*
 * Checks how a Word paragraph's tab stops and alignment become the values that the PDF model
 * takes. The resolver tests write a small body as WordprocessingML text, load it through the
 * fixtures, wrap a paragraph in a WordParagraph and compare what comes back, while the token maps
 * are called directly with strings. The last test goes on to a saved PDF and measures where the
 * text lands. Markup positions are twentieths of a point and results are points, so 1440 going in
 * is 72 coming out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../PdfFixture.h"
#include "../SavedPdf.h"
#include "../StyleSheetFixture.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;
using testing::ParagraphStyle;

// The part of a PdfTabStop the precedence cases compare. With the defaulted equality a whole
// vector goes into one EXPECT_EQ, so the number and order of the stops are checked along with
// their values. The decimal separator is not carried here; it has its own test below.
struct Stop {
  double position;
  pdf::PdfTabAlignment alignment;
  pdf::PdfTabLeaderStyle leader;
  friend bool operator==(const Stop&, const Stop&) = default;
};

std::string Tabs(const std::string& tabs) {
  return "<w:tabs>" + tabs + "</w:tabs>";
}
// The position is in twentieths of a point. An empty leader leaves the attribute out instead of
// writing an empty one, so the default stands for a stop that names no leader.
std::string Tab(const std::string& val, int pos, const std::string& leader = "") {
  return "<w:tab w:val=\"" + val + "\" w:pos=\"" + std::to_string(pos) + "\"" +
         (leader.empty() ? "" : " w:leader=\"" + leader + "\"") + "/>";
}

TEST(NativeTabStops, PdfStopsByPrecedenceFromTheLeftIndent) {
  using A = pdf::PdfTabAlignment;
  using L = pdf::PdfTabLeaderStyle;
  // The style's stops are at 36 pt and 72 pt. The cases replace or clear the first one, and the
  // second must still be inherited, which shows that stops are merged one by one and not as a
  // whole list.
  const std::string styles =
      ParagraphStyle("Tabbed", "", "<w:pPr>" + Tabs(Tab("center", 720) + Tab("left", 1440)) + "</w:pPr>");
  // The 1,100 stops stand 20 twentieths apart, each at its own position, so a smaller count below
  // cannot come from stops merging at the same place.
  std::string many;
  for (int i = 0; i < 1100; ++i) many += Tab("left", 20 * (i + 1));
  struct Case {
    const char* name;
    std::string properties;
    // Both indents are in points and go straight to the resolver; the markup of the cases does not
    // set them. A negative first line hangs: with -18 and 36 the text starts 18 pt before the
    // indent, and the added stop is at 0, the indent itself.
    double firstLine;
    double left;
    // Listed in ascending position and measured from the left indent: the decimal stop at 2880 is
    // 144 pt, and less the indent of 36 pt it is expected at 108.
    std::vector<Stop> expected;
  } const cases[] = {
      {"the paragraph's stop beats the style's at the same position",
       "<w:pStyle w:val=\"Tabbed\"/>" + Tabs(Tab("right", 720, "dot")),
       0,
       0,
       {{36, A::Right, L::Dots}, {72, A::Left, L::None}}},
      {"a clear stop removes the style's",
       "<w:pStyle w:val=\"Tabbed\"/>" + Tabs(Tab("clear", 720)),
       0,
       0,
       {{72, A::Left, L::None}}},
      {"positions count from the left indent",
       Tabs(Tab("decimal", 2880, "hyphen")),
       0,
       36,
       {{108, A::DecimalSeparator, L::Hyphens}}},
      {"a hanging first line adds a stop at the indent", "", -18, 36, {{0, A::Left, L::None}}},
      {"bar stops stay as bars", Tabs(Tab("bar", 1440)), 0, 0, {{72, A::Bar, L::None}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document =
        LoadWithStyles(styles, "<w:p><w:pPr>" + c.properties + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>");
    const word::WordParagraph paragraph(*document, document->Sections()[0]->ParagraphElements().front());
    std::vector<Stop> stops;
    for (const pdf::PdfTabStop& stop : ResolveNativeParagraphTabStops(paragraph, c.firstLine, c.left)) {
      stops.push_back({stop.Position().ToPoints(), stop.Alignment(), stop.Leader()});
    }
    EXPECT_EQ(stops, c.expected);
  }
  // This call takes no indents, so no hanging stop can add to the count.
  auto document = LoadWithStyles("", "<w:p><w:pPr>" + Tabs(many) + "</w:pPr></w:p>");
  const word::WordParagraph paragraph(*document, document->Sections()[0]->ParagraphElements().front());
  EXPECT_EQ(GetNativeParagraphEffectiveTabStops(paragraph).size(), 1024u) << "only 1,024 w:tab are read";
}

// The place that names the list decides the rank of the level's stop. Named by the paragraph
// itself, the level goes over the style; named by the style, the level goes under the style's own
// stops. Both candidates sit at 720, so the alignment alone tells which one won.
TEST(NativeTabStops, ALevelStopRanksBelowTheStylesWhenTheListComesFromTheStyle) {
  using A = pdf::PdfTabAlignment;
  using L = pdf::PdfTabLeaderStyle;
  // The list level and the style both set a stop at 720: the level's is
  // centred, the style's right-aligned.
  const std::string numbering =
      "<w:numbering xmlns:w=\"" + word::fixture::kW +
      "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
      "<w:lvlText w:val=\"%1.\"/><w:pPr>" +
      Tabs(Tab("center", 720)) +
      "</w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
      "</w:numbering>";
  const std::string numPr = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
  // Tabbed has the right-aligned stop without a list, Listed has the same stop and names the list,
  // so the two cases differ only in where the numbering comes from.
  const std::string styles =
      ParagraphStyle("Tabbed", "", "<w:pPr>" + Tabs(Tab("right", 720)) + "</w:pPr>") +
      ParagraphStyle("Listed", "", "<w:pPr>" + numPr + Tabs(Tab("right", 720)) + "</w:pPr>");
  struct Case {
    const char* name;
    std::string properties;
    A expected;
  } const cases[] = {
      {"the paragraph names the list", "<w:pStyle w:val=\"Tabbed\"/>" + numPr, A::Center},
      {"the style names the list", "<w:pStyle w:val=\"Listed\"/>", A::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The numbering part is passed beside the styles, so the package parts are spelled out here,
    // each with its relationship type and id.
    auto document = word::fixture::LoadBody(
        "<w:p><w:pPr>" + c.properties + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p>",
        {{"word/styles.xml", "<w:styles " + testing::kStylesNamespaces + ">" + styles + "</w:styles>",
          "styles", "rIdStyles"},
         {"word/numbering.xml", numbering, "numbering", "rIdN"}});
    const word::WordParagraph paragraph(*document, document->Sections()[0]->ParagraphElements().front());
    const std::vector<pdf::PdfTabStop> stops = ResolveNativeParagraphTabStops(paragraph, 0, 0);
    // One stop, not two: at an equal position the loser is dropped. The assertion also guards the
    // indexing below.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Alignment(), c.expected);
    EXPECT_EQ(stops[0].Leader(), L::None);
  }
}

TEST(NativeTabStops, StopsTakeTheSettingsDecimalSymbol) {
  auto document = LoadWithStyles(
      "", "<w:p><w:pPr>" + Tabs(Tab("decimal", 1440) + Tab("left", 2880)) + "</w:pPr></w:p><w:p/>");
  // The symbol is set on the loaded document before the stops are resolved, so the resolver has to
  // pick it up from the settings at that point.
  word::WordSettings::GetSettings(*document).append_child("w:decimalSymbol").append_attribute("w:val") = ",";
  const auto elements = document->Sections()[0]->ParagraphElements();
  const std::vector<pdf::PdfTabStop> stops =
      ResolveNativeParagraphTabStops(word::WordParagraph(*document, elements[0]), 0, 0);
  ASSERT_EQ(stops.size(), 2u);
  // The left-aligned stop carries the comma too: the separator is given to the paragraph's stops
  // whatever their alignment.
  for (const pdf::PdfTabStop& stop : stops) EXPECT_EQ(stop.DecimalSeparator(), u',');
  // A paragraph without stops gets only the hanging indent's, which marks none.
  const std::vector<pdf::PdfTabStop> hanging =
      ResolveNativeParagraphTabStops(word::WordParagraph(*document, elements[1]), -18, 36);
  ASSERT_EQ(hanging.size(), 1u);
  EXPECT_FALSE(hanging[0].DecimalSeparator());
}

TEST(NativeTabStops, TokenMaps) {
  EXPECT_EQ(MapNativeTabLeader("middleDot"), pdf::PdfTabLeaderStyle::Dots);
  EXPECT_EQ(MapNativeTabLeader("underscore"), pdf::PdfTabLeaderStyle::Underscores);
  EXPECT_EQ(MapNativeTabLeader("none"), pdf::PdfTabLeaderStyle::None);
  EXPECT_EQ(MapNativeTabAlignment("end"), pdf::PdfTabAlignment::Left);
  // The first argument says whether justified text is allowed: with it "thaiDistribute" is
  // justified, without it "both" falls back to left. A missing token gives left as well.
  EXPECT_EQ(MapNativeParagraphAlign(true, "thaiDistribute", false), pdf::PdfAlign::Justify);
  EXPECT_EQ(MapNativeParagraphAlign(false, "both", false), pdf::PdfAlign::Left);
  EXPECT_EQ(MapNativeParagraphAlign(true, std::nullopt, false), pdf::PdfAlign::Left);
  EXPECT_FALSE(IsNativeRenderableTextTabStop("bar"));
  EXPECT_FALSE(IsNativeRenderableTextTabStop("clear"));
  EXPECT_TRUE(IsNativeRenderableTextTabStop("decimal"));
}

// Without a w:jc the text goes to the start side, which is the right in a bidi paragraph. A stated
// centre has no side and is kept.
TEST(NativeTabStops, RightToLeftParagraphWithoutJustificationIsRightAligned) {
  auto document =
      LoadWithStyles("",
                     "<w:p><w:pPr><w:bidi/></w:pPr></w:p><w:p><w:pPr><w:bidi/><w:jc w:val=\"center\"/>"
                     "</w:pPr></w:p>");
  const auto elements = document->Sections()[0]->ParagraphElements();
  EXPECT_EQ(ResolveNativeParagraphAlign(word::WordParagraph(*document, elements[0]), true),
            pdf::PdfAlign::Right);
  EXPECT_EQ(ResolveNativeParagraphAlign(word::WordParagraph(*document, elements[1]), true),
            pdf::PdfAlign::Center);
}

// A paragraph's text may be justified, the objects standing in it never are
// (they keep to the start side); "left" and "right" of a right-to-left
// paragraph are its start and end, like "start" and "end".
TEST(NativeTabStops, TextAndObjectAlignmentsFromOneLookUp) {
  struct Case {
    const char* properties;
    pdf::PdfAlign text;
    pdf::PdfAlign objects;
  };
  const Case cases[] = {
      {"<w:jc w:val=\"both\"/>", pdf::PdfAlign::Justify, pdf::PdfAlign::Left},
      {"<w:jc w:val=\"distribute\"/>", pdf::PdfAlign::Justify, pdf::PdfAlign::Left},
      {"<w:jc w:val=\"center\"/>", pdf::PdfAlign::Center, pdf::PdfAlign::Center},
      {"<w:bidi/>", pdf::PdfAlign::Right, pdf::PdfAlign::Right},
      {"<w:bidi/><w:jc w:val=\"both\"/>", pdf::PdfAlign::Justify, pdf::PdfAlign::Right},
      {"<w:bidi/><w:jc w:val=\"left\"/>", pdf::PdfAlign::Right, pdf::PdfAlign::Right},
      {"<w:bidi/><w:jc w:val=\"right\"/>", pdf::PdfAlign::Left, pdf::PdfAlign::Left},
      {"<w:bidi/><w:jc w:val=\"start\"/>", pdf::PdfAlign::Right, pdf::PdfAlign::Right},
      {"<w:bidi/><w:jc w:val=\"end\"/>", pdf::PdfAlign::Left, pdf::PdfAlign::Left},
      {"<w:jc w:val=\"end\"/>", pdf::PdfAlign::Right, pdf::PdfAlign::Right},
      {"<w:jc w:val=\"start\"/>", pdf::PdfAlign::Left, pdf::PdfAlign::Left},
      {"", pdf::PdfAlign::Left, pdf::PdfAlign::Left},
  };
  for (const Case& c : cases) {
    auto document = LoadWithStyles("", std::string("<w:p><w:pPr>") + c.properties + "</w:pPr></w:p>");
    const word::WordParagraph paragraph(*document, document->Sections()[0]->ParagraphElements()[0]);
    const NativeParagraphAlignments alignments = ResolveNativeParagraphAlignments(paragraph);
    // The markup of the row is printed on failure, since this loop sets no trace of its own.
    EXPECT_EQ(alignments.Text, c.text) << c.properties;
    EXPECT_EQ(alignments.Objects, c.objects) << c.properties;
  }
}

// The text before a decimal stop advances as its glyphs are shaped in the
// whole text: kerned, "AV.5" keeps the kerning of V before the full stop, so it
// starts (620 + 555) / 1000 of 11 pt before the stop, where measuring "AV"
// alone would give 14.34 pt.
TEST(NativeTabStops, DecimalStopSumsTheShapedGlyphsBeforeTheSeparator) {
  // The expected advance is that of DejaVu Sans, and the position is read with the poppler tools,
  // so a machine lacking either skips the test and does not fail it.
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler tools are not installed";
  // Font sizes are in half-points, so 22 is 11 pt. The w:kern value of 2 switches kerning on from
  // 1 pt upwards; without it the pairs would not be kerned and the expected start would not hold.
  const auto document =
      testing::LoadLetter("<w:p><w:pPr>" + Tabs(Tab("decimal", 4320)) +
                          "</w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"DejaVu Sans\" w:hAnsi=\"DejaVu "
                          "Sans\"/><w:sz w:val=\"22\"/><w:kern w:val=\"2\"/>"
                          "</w:rPr><w:tab/><w:t>AV.5</w:t></w:r></w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "decimal-anchor.pdf");
  ASSERT_FALSE(path.empty());
  // The text area starts at 72 pt and the stop is 4320 / 20 = 216 pt further, at 288. The glyphs
  // before the full stop take 1.175 x 11 = 12.925 pt, so the box starts at 275.075. Measuring "AV"
  // alone would miss by about 1.4 pt, far more than the tolerance.
  EXPECT_NEAR(testing::BoxOf(testing::WordBoxes(path), "AV.5").X1, 72 + 216 - 12.925, 0.01);
}

}  // namespace
}  // namespace marlune::convert
