/*
 * Builds small Word lists from XML strings, renders the body into a flow and checks what reaches
 * it. A recording flow turns calls into strings such as "Numbered 1 items 3 before 0", which show
 * where one block ends and the next begins. A capturing flow keeps list blocks, styles and
 * paragraphs, so that markers, text and geometry can be read back. A paragraph arrives either as
 * an item of a native list block or as a plain paragraph with its marker written into the text,
 * and the tests fix where that border runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/lists/ListDocument.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::ListDocument;
using word::fixture::Abstract;
using word::fixture::Item;
using word::fixture::Level;
using word::fixture::Num;

// Word counts indents in twentieths of a point: 720 and 360 are 36 pt and 18 pt, so text starts at
// 36 and the marker hangs at 18.
const std::string kIndent = "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>";
// Defines levels 0 and 1 and no others. The geometry test puts items on level 2 to reach the
// indents that apply when a level brings none.
const std::string kNumbered = Abstract(
    1, Level(0, "decimal", "%1.", kIndent) +
           Level(1, "lowerLetter", "%2)", "<w:pPr><w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr>"));
// The level text is the private-use character U+F0B7, a bullet in the Symbol font's encoding; the
// geometry test expects it back as U+2022.
const std::string kBullets =
    Abstract(2, "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xB7\"/>" +
                    kIndent + "<w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\"/></w:rPr></w:lvl>");

// The document stays alive in this function until rendering is done; the result holds plain
// strings, so it does not depend on the document.
std::vector<std::string> Render(const ListDocument& document) {
  auto loaded = testing::Load(document);
  testing::RecordingFlow flow;
  testing::RenderListBody(*loaded, flow);
  return flow.Calls;
}

TEST(NativeListBlocks, ConsecutiveItemsOfOneKindFormOneBlock) {
  // Num 3 shares abstract list 1 with Num 1 but restarts level 0 at 5, so their items look alike
  // and differ in their count alone.
  const std::string numbering =
      kNumbered + kBullets + Num(1, 1) + Num(2, 2) +
      Num(3, 1, "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"5\"/></w:lvlOverride>");
  struct Case {
    const char* name;
    std::string body;
    // The figure after "Numbered" is the value of the block's first item. It shows that a split
    // does not reset the count: when alignment changes at b, the second block starts at 2.
    std::vector<std::string> calls;
  } cases[] = {
      {"three items", Item(1, 0, "a") + Item(1, 0, "b") + Item(1, 0, "c"), {"Numbered 1 items 3 before 0"}},
      {"a restart at 5 ends the block",
       Item(1, 0, "a") + Item(3, 0, "b") + Item(3, 0, "c"),
       {"Numbered 1 items 1 before 0", "Numbered 5 items 2 before 0"}},
      {"a level change ends it",
       Item(1, 0, "a") + Item(1, 1, "b"),
       {"Numbered 1 items 1 before 0", "Numbered 1 items 1 before 0"}},
      {"alignment ends it",
       Item(1, 0, "a") + Item(1, 0, "b", "<w:jc w:val=\"center\"/>"),
       {"Numbered 1 items 1 before 0", "Numbered 2 items 1 before 0"}},
      {"justified items join left-aligned ones",
       Item(1, 0, "a") + Item(1, 0, "b", "<w:jc w:val=\"both\"/>"),
       {"Numbered 1 items 2 before 0"}},
      {"kind ends it",
       Item(1, 0, "a") + Item(2, 0, "b"),
       {"Numbered 1 items 1 before 0", "Bullets items 1 before 0"}},
      {"marker colour ends it",
       Item(1, 0, "a") + Item(1, 0, "b", "<w:pStyle w:val=\"Red\"/>"),
       {"Numbered 1 items 1 before 0", "Numbered 2 items 1 before 0"}},
      {"a kept first item stands alone",
       Item(1, 0, "a", "<w:keepLines/>") + Item(1, 0, "b"),
       {"Numbered 1 items 1 before 0", "Numbered 2 items 1 before 0"}},
      {"a table between starts a new block",
       Item(1, 0, "a") + "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" + Item(1, 0, "b"),
       {"Numbered 1 items 1 before 0", "Numbered 2 items 1 before 0"}},
  };
  // The colour sits on the paragraph style, not on the numbering level. The marker follows it, so
  // two items of the same list and level can still need different markers.
  const std::string red =
      "<w:style w:type=\"paragraph\" w:styleId=\"Red\"><w:rPr><w:color w:val=\"C00000\"/></w:rPr></w:style>";
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    // rfind with position 0 is a prefix test. Other calls, such as those for the table, are
    // dropped, so a case lists its blocks alone.
    for (const std::string& call : Render({numbering, c.body, red}))
      if (call.rfind("Numbered", 0) == 0 || call.rfind("Bullets", 0) == 0) calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.name;
  }
}

TEST(NativeListBlocks, AHiddenMarkDoesNotJoinAListItemAwayFromItsMarker) {
  // The item's mark is hidden, so the paragraph would run on into the next;
  // joined, it would lose its number. It stays a list item instead.
  auto document = testing::Load({kNumbered + Num(1, 1), Item(1, 0, "a", "<w:rPr><w:vanish/></w:rPr>") +
                                                            "<w:p><w:r><w:t>b</w:t></w:r></w:p>"});
  CapturingFlow flow;
  WordPdfExportOptions options;
  testing::WalkListSectionBody(*document, flow, options);
  ASSERT_EQ(flow.Lists.size(), 1u);
  EXPECT_EQ(flow.Lists[0].Block->Items()[0]->Marker(), u"1.");
  EXPECT_EQ(flow.Lists[0].Block->Items()[0]->Text(), u"a");
  // A separate paragraph holding just b shows that the following text was not pulled into the list
  // item either.
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  EXPECT_EQ(flow.Text(0), u"b");
}

TEST(NativeListBlocks, ItemsCarryTheirMarkersAndTheirLevelsGeometry) {
  // Item d sets its own indents, 18 pt left and 36 pt hanging. The change of list and then of list
  // and level divides the four items into three blocks: a with b, then c, then d.
  auto document = testing::Load({kNumbered + kBullets + Num(1, 1) + Num(2, 2),
                                 Item(1, 0, "a") + Item(1, 0, "b") + Item(2, 0, "c") +
                                     Item(1, 2, "d", "<w:ind w:left=\"360\" w:hanging=\"720\"/>")});
  CapturingFlow flow;
  testing::RenderListBody(*document, flow);
  ASSERT_EQ(flow.Lists.size(), 3u);
  const auto& numbered = *flow.Lists[0].Block;
  EXPECT_EQ(numbered.Items()[0]->Marker(), u"1.");
  EXPECT_EQ(numbered.Items()[1]->Marker(), u"2.");
  EXPECT_EQ(numbered.Items()[1]->Text(), u"b");
  // The style's left indent is where the marker starts, 36 - 18 = 18, not where the text starts.
  // Text begins at left indent plus marker width, here 36.
  EXPECT_NEAR(flow.Lists[0].Style->LeftIndent().ToPoints(), 18, 1e-9);
  EXPECT_NEAR(flow.Lists[0].Style->MarkerWidth()->ToPoints(), 18, 1e-9);
  EXPECT_EQ(flow.Lists[1].Block->Items()[0]->Marker(), u"\u2022");
  // Level 2 without indents of its own: 108 less 18; a hanging indent beyond the left one hangs at 0.
  EXPECT_NEAR(flow.Lists[2].Style->LeftIndent().ToPoints(), 0, 1e-9);
  // The text stays at 18 pt and the marker cannot go left of 0, so the marker gets 18 pt of room
  // and not the 36 pt asked for.
  EXPECT_NEAR(flow.Lists[2].Style->MarkerWidth()->ToPoints(), 18, 1e-9);

  // With no indents on the level or the item, text moves in 36 pt per level: level 2 is the third,
  // so 3 x 36 = 108.
  auto unindented = testing::Load({kNumbered + Num(1, 1), Item(1, 2, "x")});
  CapturingFlow deep;
  testing::RenderListBody(*unindented, deep);
  ASSERT_EQ(deep.Lists.size(), 1u);
  EXPECT_NEAR(deep.Lists[0].Style->LeftIndent().ToPoints(), 90, 1e-9);
  EXPECT_NEAR(deep.Lists[0].Style->MarkerWidth()->ToPoints(), 18, 1e-9);
}

TEST(NativeListBlocks, ParagraphsThePdfListCannotPlaceCarryTheirMarkerInline) {
  // 2880 is 144 pt. The case that uses this style must stay native: an indent coming from the
  // paragraph style does not turn the item into a plain paragraph.
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"ListParagraph\"><w:pPr><w:ind "
      "w:left=\"2880\"/></w:pPr></w:style>";
  // Each case below departs from "plain" in one respect, so a failure points at that property.
  const auto level = [](const std::string& extra, const std::string& text = "%1.") {
    return Abstract(1, Level(0, "decimal", text, kIndent + extra)) + Num(1, 1);
  };
  struct Case {
    const char* name;
    std::string numbering;
    std::string body;
    bool native;
  } cases[] = {
      {"plain", level(""), Item(1, 0), true},
      {"space suffix", level("<w:suff w:val=\"space\"/>"), Item(1, 0), false},
      {"nothing suffix", level("<w:suff w:val=\"nothing\"/>"), Item(1, 0), false},
      {"larger marker", level("<w:rPr><w:sz w:val=\"40\"/></w:rPr>"), Item(1, 0), false},
      {"bold marker", level("<w:rPr><w:b/></w:rPr>"), Item(1, 0), false},
      {"other font", level("<w:rPr><w:rFonts w:ascii=\"Courier New\"/></w:rPr>"), Item(1, 0), false},
      {"page break before", level(""), Item(1, 0, "x", "<w:pageBreakBefore/>"), false},
      {"wider than the hanging indent", level("", "Article %1."), Item(1, 0), false},
      {"list paragraph style", level(""), Item(1, 0, "x", "<w:pStyle w:val=\"ListParagraph\"/>"), true},
      {"picture", level(""),
       "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r><w:t>x</w:t>"
       "</w:r><w:r><w:drawing/></w:r></w:p>",
       false},
  };
  for (const Case& c : cases) {
    auto document = testing::Load({c.numbering, c.body, styles});
    CapturingFlow flow;
    testing::RenderListBody(*document, flow);
    EXPECT_EQ(flow.Lists.size(), c.native ? 1u : 0u) << c.name;
    if (!c.native) {
      // Stops the test before Text(0) is read when no paragraph was captured.
      ASSERT_EQ(flow.Paragraphs.size(), 1u) << c.name;
      // Falling back must not lose the number: the wide level has to show "Article 1." in its
      // text, the others "1.".
      EXPECT_NE(flow.Text(0).find(c.numbering.find("Article") != std::string::npos ? u"Article 1." : u"1."),
                std::u16string::npos)
          << c.name;
    }
  }
}

TEST(NativeListBlocks, ContextualSpacingAndItemSpacing) {
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:styleId=\"Items\"><w:pPr><w:spacing w:before=\"120\" w:after=\"200\"/>"
      "</w:pPr></w:style><w:style w:type=\"paragraph\" w:styleId=\"Tight\"><w:pPr><w:spacing "
      "w:after=\"240\"/>"
      "<w:contextualSpacing/></w:pPr></w:style>";
  const std::string numbering = kNumbered + Num(1, 1);
  {
    auto document = testing::Load(
        {numbering,
         Item(1, 0, "a", "<w:pStyle w:val=\"Items\"/>") + Item(1, 0, "b", "<w:pStyle w:val=\"Items\"/>"),
         styles});
    CapturingFlow flow;
    testing::RenderListBody(*document, flow);
    ASSERT_EQ(flow.Lists.size(), 1u);
    // The 10 pt after a and the 6 pt before b collapse to the larger one; added up they would give
    // 16.
    EXPECT_NEAR(flow.Lists[0].Style->ItemSpacing()->ToPoints(), 10, 1e-9);
  }
  const std::string tight = "<w:pStyle w:val=\"Tight\"/>";
  // The closing paragraph shares the items' style because contextual spacing drops the space
  // between neighbours of one style. Both the gap between the items and the space after the list
  // therefore become 0 instead of 12 pt.
  auto document = testing::Load({numbering,
                                 Item(1, 0, "a", tight) + Item(1, 0, "b", tight) + "<w:p><w:pPr>" + tight +
                                     "</w:pPr><w:r><w:t>after</w:t></w:r></w:p>",
                                 styles});
  testing::RecordingFlow recorder;
  // The recorder lives on the stack, so the shared pointer gets a deleter that does nothing. The
  // recorder must be declared first to outlive the flow that points to it.
  NativeSpacingCollapseFlow flow(std::shared_ptr<INativePdfFlow>(&recorder, [](INativePdfFlow*) {}));
  CapturingFlow capture;
  testing::RenderListBody(*document, capture);
  ASSERT_EQ(capture.Lists.size(), 1u);
  EXPECT_EQ(capture.Lists[0].Style->ItemSpacing()->ToPoints(), 0);
  EXPECT_EQ(capture.Lists[0].Style->SpacingAfter()->ToPoints(), 0);
  testing::RenderListBody(*document, flow);
  // The paragraph after the list collapses against the list's own spacing after (12 pt).
  ASSERT_EQ(recorder.Calls.size(), 2u);
  EXPECT_EQ(recorder.Calls[1], "Paragraph before 0");
}

}  // namespace
}  // namespace marlune::convert
