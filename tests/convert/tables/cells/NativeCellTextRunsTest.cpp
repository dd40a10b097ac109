// Neighbouring text pieces of one formatting become one run in a cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "convert/tables/cells/NativeCellTextRuns.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert {
namespace {

// The texts of the runs of the first cell's first paragraph.
std::vector<std::string> CellRunTexts(const std::string& paragraphContent) {
  // The content becomes one paragraph of a one-cell table, so the text goes through the whole
  // table conversion and not just through the merge function.
  const std::string cell = "<w:tc><w:p>" + paragraphContent + "</w:p></w:tc>";
  const testing::BuiltTable built = testing::BuildTable(testing::Table("", {3000}, {cell}));
  const auto& paragraphs = built.Block->Rows().at(0).at(0)->Paragraphs();
  std::vector<std::string> texts;
  // Without paragraphs the list stays empty, so the caller's comparison fails with a readable
  // difference instead of indexing past the end.
  if (paragraphs.empty()) return texts;
  for (const pdf::PdfTextRunPtr& run : paragraphs[0]->Runs())
    texts.push_back(core::text::Utf16ToUtf8(run->Text()));
  return texts;
}

std::string WordRun(const std::string& properties, const std::string& content) {
  return "<w:r><w:rPr>" + properties + "</w:rPr>" + content + "</w:r>";
}

TEST(NativeCellTextRuns, NeighbouringPiecesOfOneFormattingAreOneRun) {
  // A case lists the run texts expected in order. Formatting decides the first three: equal bold
  // joins, another colour splits, and font names that differ only in case join. A tab or a break
  // stands as a run of its own, yet letters after it can still join: "b" and the next piece's "c"
  // give "bc". A link keeps its text apart on both sides.
  const struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> runs;
  } cases[] = {
      {"same formatting", WordRun("<w:b/>", "<w:t>ab</w:t>") + WordRun("<w:b/>", "<w:t>cd</w:t>"), {"abcd"}},
      {"other colour",
       WordRun("", "<w:t>ab</w:t>") + WordRun("<w:color w:val=\"FF0000\"/>", "<w:t>cd</w:t>"),
       {"ab", "cd"}},
      {"families differing in case",
       WordRun("<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>", "<w:t>ab</w:t>") +
           WordRun("<w:rFonts w:ascii=\"ARIAL\" w:hAnsi=\"ARIAL\"/>", "<w:t>cd</w:t>"),
       {"abcd"}},
      {"tab between letters",
       WordRun("", "<w:t>a</w:t><w:tab/><w:t>b</w:t>") + WordRun("", "<w:t>c</w:t>"),
       {"a", "\t", "bc"}},
      {"page break between words",
       WordRun("", "<w:t>one</w:t><w:br w:type=\"page\"/><w:t>two</w:t>"),
       {"one", "\n", "two"}},
      {"hyperlink",
       WordRun("", "<w:t>a</w:t>") + "<w:hyperlink w:anchor=\"x\">" + WordRun("", "<w:t>b</w:t>") +
           "</w:hyperlink>" + WordRun("", "<w:t>c</w:t>"),
       {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellRunTexts(c.content), c.runs);
  }
}

TEST(NativeCellTextRuns, SizesMergeWithinAThousandthOfAPoint) {
  const auto sized = [](const char16_t* text, double points) {
    pdf::PdfTextRun::Parameters p;
    p.text = text;
    p.fontSize = core::OfficeLength::FromPoints(points);
    return pdf::PdfTextRun::Create(p);
  };
  // The sizes differ by 0.0005 points, inside the tolerance; the next pair differs by 0.002 and
  // stays apart.
  EXPECT_TRUE(CanMergeNativeCellTextRuns(*sized(u"a", 10), *sized(u"b", 10.0005)));
  EXPECT_FALSE(CanMergeNativeCellTextRuns(*sized(u"a", 10), *sized(u"b", 10.002)));

  // Four pieces give three runs: "b" joins "a", the line break stands alone, and "c" does not join
  // the break although both have size 10.
  pdf::PdfRunList runs;
  AddOrMergeNativeCellTextRun(runs, sized(u"a", 10));
  AddOrMergeNativeCellTextRun(runs, sized(u"b", 10.0005));
  AddOrMergeNativeCellTextRun(runs, sized(u"\n", 10));
  AddOrMergeNativeCellTextRun(runs, sized(u"c", 10));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]->Text(), u"ab");
  // The joined run keeps the size of its first piece, 10 and not 10.0005, so small differences do
  // not add up as pieces join.
  EXPECT_DOUBLE_EQ(runs[0]->FontSize()->ToPoints(), 10);
  EXPECT_EQ(runs[1]->Text(), u"\n");
}

}  // namespace
}  // namespace marlune::convert
