/*
 * Checks how the text of Word runs becomes PDF text runs, with tabs and line breaks as runs of
 * their own. Some tests render whole paragraphs into a CapturingFlow and read back the runs it
 * collected, while others call the projection functions directly. Describe turns a run list into
 * short strings, so that an expected sequence can be written as a plain list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CapturingFlow.h"
#include "../StyleSheetFixture.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/tables/styles/NativeTableStyleDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::LoadWithStyles;
using testing::RenderBody;

// Runs as text, with "<tab R.>" style marks for tabs: alignment letter and
// "." for a dot leader.
std::vector<std::string> Describe(const std::vector<pdf::PdfTextRunPtr>& runs) {
  std::vector<std::string> out;
  for (const auto& run : runs) {
    if (run->Text() == u"\t") {
      // Any alignment but Right reads as L, and any leader but dots leaves no mark.
      const char* align = run->TabAlignment() == pdf::PdfTabAlignment::Right ? "R" : "L";
      out.push_back(std::string("<tab ") + align +
                    (run->TabLeader() == pdf::PdfTabLeaderStyle::Dots ? "." : "") + ">");
    } else if (run->Text() == u"\n") {
      out.push_back("<br>");
    } else {
      out.push_back(core::text::Utf16ToUtf8(run->Text()));
    }
  }
  return out;
}

TEST(NativeRunProjection, TextIsCutAtTabsAndLineBreaks) {
  // A carriage return with its line feed counts as one break and a lone carriage return as one
  // too, while two line feeds give two. Empty text adds no runs.
  struct Case {
    std::u16string text;
    std::vector<std::string> expected;
  } const cases[] = {
      {u"a\r\nb", {"a", "<br>", "b"}},
      {u"a\rb", {"a", "<br>", "b"}},
      {u"a\n\nb", {"a", "<br>", "<br>", "b"}},
      {u"\tx", {"<tab L>", "x"}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::text::Utf16ToUtf8(c.text));
    pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
    // A fresh count for each case, so that the tabs of one text cannot bear on the next.
    int counter = 0;
    AddNativeRunText(target, c.text, {}, counter);
    EXPECT_EQ(Describe(*target.Runs()), c.expected);
  }
}

TEST(NativeRunProjection, TabsCountAcrossRunsAndRestartAfterALineBreak) {
  // One right stop with dots: the first tab of a line takes it, and a second tab on the same line
  // finds no stop left and reads as a plain left tab.
  const std::string stops =
      "<w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9000\"/></w:tabs></w:pPr>";
  auto document =
      LoadWithStyles("", "<w:p>" + stops +
                             "<w:r><w:t>a</w:t><w:tab/><w:tab/><w:t>b</w:t></w:r></w:p>"
                             "<w:p>" +
                             stops +
                             "<w:r><w:tab/><w:t>c</w:t></w:r><w:r><w:tab/><w:t>d</w:t></w:r></w:p>"
                             "<w:p>" +
                             stops + "<w:r><w:tab/><w:br/><w:tab/><w:t>e</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 3u);
  EXPECT_EQ(Describe(flow.Runs(0)), (std::vector<std::string>{"a", "<tab R.>", "<tab L>", "b"}));
  EXPECT_EQ(Describe(flow.Runs(1)), (std::vector<std::string>{"<tab R.>", "c", "<tab L>", "d"}));
  EXPECT_EQ(Describe(flow.Runs(2)), (std::vector<std::string>{"<tab R.>", "<br>", "<tab R.>", "e"}));
  // The stop itself reaches the paragraph style, measured from the indent.
  const auto& tabStops = flow.Paragraphs[0].Style->TabStops();
  ASSERT_EQ(tabStops.size(), 1u);
  // 9000 twips / 20 = 450 pt; the paragraph has no indent, so nothing is taken off.
  EXPECT_DOUBLE_EQ(tabStops[0].Position().ToPoints(), 450);
  EXPECT_EQ(tabStops[0].Leader(), pdf::PdfTabLeaderStyle::Dots);
}

TEST(NativeRunProjection, EveryRunCarriesASize) {
  // The run names no size of its own, so it has to come from the document defaults: 20 half points
  // are 10 pt.
  auto document = LoadWithStyles(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"20\"/></w:rPr></w:rPrDefault></w:docDefaults>",
      "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 1u);
  ASSERT_TRUE(flow.Runs(0).at(0)->FontSize());
  EXPECT_DOUBLE_EQ(flow.Runs(0).at(0)->FontSize()->ToPoints(), 10);
}

TEST(NativeRunProjection, AClosingLineBreakKeepsItsLastLine) {
  // A break that ends a paragraph is followed by an empty strut run, which gives the last line its
  // height; the mark's 28 half points make it 14 pt. In the second paragraph text follows the
  // break, so no strut is expected.
  auto document = LoadWithStyles(
      "",
      "<w:p><w:pPr><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr><w:r><w:t>a</w:t><w:br/></w:r></w:p>"
      "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t></w:r></w:p>");
  CapturingFlow flow;
  RenderBody(*document, flow);
  ASSERT_EQ(flow.Paragraphs.size(), 2u);
  const auto& runs = flow.Runs(0);
  ASSERT_EQ(Describe(runs), (std::vector<std::string>{"a", "<br>", ""}));
  EXPECT_TRUE(runs.back()->IsLineBoxStrut());
  EXPECT_DOUBLE_EQ(runs.back()->FontSize()->ToPoints(), 14) << "the strut has the paragraph mark's size";
  EXPECT_FALSE(flow.Runs(1).back()->IsLineBoxStrut());
}

// A positional tab stands at its fraction of the room between the margins,
// measured from where the line starts: a numbered paragraph's level indent,
// a cell paragraph's indent with its table style's below its own.
TEST(NativeRunProjection, PositionalTabsMeasureFromTheIndentTheLineStartsAt) {
  // The level's left indent of 720 twips is 36 pt. Its hanging part of 18 pt does not enter the
  // expected offset.
  const std::string numbering =
      "<w:numbering xmlns:w=\"" + word::fixture::kW +
      "\"><w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
      "<w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
      "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num></w:numbering>";
  // Handed straight to the call below, so the cell cases need no table in the document.
  NativeTableStyleDefaults indentingTableStyle;
  indentingTableStyle.ParagraphLeftIndent = 36;
  // With w as the width between the indents, the tab stands at fraction × w + offset from the left
  // indent. The right margin, past an 18 pt right indent, is at w + 18. Centred on the indent, the
  // span ends at the right margin: (w + 18) / 2 = w / 2 + 9. Centred on the margins with 36 pt
  // left, it is (w + 36) / 2 - 36 = w / 2 - 18. A cell paragraph's own 72 pt replaces the table
  // style's 36, hence -36; adding them would give -54.
  struct Case {
    const char* name;
    std::string properties;
    std::string tab;
    const NativeTableStyleDefaults* tableStyle;
    double fraction;
    double offset;
  } const cases[] = {
      {"right to the margin over 36 pt left and 18 pt right indents",
       "<w:ind w:left=\"720\" w:right=\"360\"/>", "w:alignment=\"right\" w:relativeTo=\"margin\"", nullptr,
       1.0, 18},
      {"centred on the indents", "<w:ind w:left=\"720\" w:right=\"360\"/>",
       "w:alignment=\"center\" w:relativeTo=\"indent\"", nullptr, 0.5, 9},
      {"centred in a numbered paragraph", "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>",
       "w:alignment=\"center\" w:relativeTo=\"margin\"", nullptr, 0.5, -18},
      {"centred in a cell its table style indents", "", "w:alignment=\"center\" w:relativeTo=\"margin\"",
       &indentingTableStyle, 0.5, -18},
      {"a cell paragraph's own indent over its table style's", "<w:ind w:left=\"1440\"/>",
       "w:alignment=\"center\" w:relativeTo=\"margin\"", &indentingTableStyle, 0.5, -36},
      {"left", "<w:ind w:left=\"720\"/>", "w:alignment=\"left\" w:relativeTo=\"margin\"", nullptr, 0, -36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = word::fixture::LoadBody(
        "<w:p><w:pPr>" + c.properties + "</w:pPr><w:r><w:ptab " + c.tab + "/><w:t>x</w:t></w:r></w:p>",
        {{"word/numbering.xml", numbering, "numbering", "rIdNumbering"}});
    const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
    const pugi::xml_node tab =
        core::ooxml::FirstChild(core::ooxml::FirstChild(paragraph.Paragraph(), core::ooxml::names::w::r),
                                core::ooxml::names::w::ptab);
    const pdf::PdfTextRunPtr run =
        CreateNativePositionalTab(tab, paragraph, c.tableStyle, GetNativeDocumentDefaults(*document));
    ASSERT_TRUE(run->IsRelativeTab());
    EXPECT_DOUBLE_EQ(run->RelativeTabFraction(), c.fraction);
    EXPECT_DOUBLE_EQ(run->RelativeTabOffset(), c.offset);
  }
}

}  // namespace
}  // namespace marlune::convert
