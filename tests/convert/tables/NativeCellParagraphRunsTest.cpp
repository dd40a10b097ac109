// What a cell paragraph's runs show: breaks, repeating sections and the
// table style's indents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "convert/tables/TableBlockFixture.h"
#include "convert/tables/TableStyleFixture.h"
#include "core/io/MemoryStream.h"
#include "core/text/Utf.h"
#include "pdf/model/tables/PdfTableCellParagraph.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::convert {
namespace {

using testing::BuildTable;
using testing::Table;

const pdf::PdfTableCell& FirstCell(const testing::BuiltTable& built) {
  return *built.Block->Rows().at(0).at(0);
}

std::vector<std::u16string> RunTexts(const pdf::PdfTableCellParagraph& paragraph) {
  std::vector<std::u16string> texts;
  for (const pdf::PdfTextRunPtr& run : paragraph.Runs()) texts.push_back(run->Text());
  return texts;
}

// A cell has no page or column of its own: Word breaks the line there, and
// so does the PDF (the character the text holds for the break would end
// the conversion).
TEST(NativeCellParagraphRuns, PageAndColumnBreaksBreakTheLine) {
  for (const char* type : {"page", "column"}) {
    SCOPED_TRACE(type);
    const std::string cell = "<w:tc><w:p><w:r><w:t>one</w:t><w:br w:type=\"" + std::string(type) +
                             "\"/><w:t>two</w:t></w:r></w:p></w:tc>";
    const testing::BuiltTable built = BuildTable(Table("", {3000}, {cell}));
    const auto& paragraphs = FirstCell(built).Paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(RunTexts(*paragraphs[0]), (std::vector<std::u16string>{u"one", u"\n", u"two"}));
    EXPECT_TRUE(paragraphs[0]->Runs()[1]->Bold() == paragraphs[0]->Runs()[0]->Bold());

    auto document = testing::LoadWithStyles("", Table("", {3000}, {cell}) + "<w:p/>");
    core::MemoryStream stream;
    EXPECT_NO_THROW(SaveAsPdf(document.get(), &stream, nullptr));
  }
}

std::string RepeatingSection(const std::vector<std::string>& items) {
  std::string xml =
      "<w:sdt><w:sdtPr><w15:repeatingSection "
      "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"/>"
      "</w:sdtPr><w:sdtContent>";
  for (const std::string& item : items) {
    xml +=
        "<w:sdt><w:sdtPr><w15:repeatingSectionItem "
        "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"/></w:sdtPr><w:sdtContent><w:r>"
        "<w:t xml:space=\"preserve\">" +
        item + "</w:t></w:r></w:sdtContent></w:sdt>";
  }
  return xml + "</w:sdtContent></w:sdt>";
}

// The body shows a repeating section's items as paragraphs below its
// paragraph; in a cell they follow its text, each on a line of its own.
TEST(NativeCellParagraphRuns, RepeatingSectionItemsFollowOnLinesOfTheirOwn) {
  const struct {
    const char* name;
    std::string paragraph;
    std::u16string text;
  } cases[] = {
      {"after text",
       "<w:p><w:r><w:t>Lead</w:t></w:r>" + RepeatingSection({"ITEMONE", " ", "ITEMTWO"}) + "</w:p>",
       u"Lead\nITEMONE\nITEMTWO"},
      {"alone", "<w:p>" + RepeatingSection({"ITEMONE", "ITEMTWO"}) + "</w:p>", u"ITEMONE\nITEMTWO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::BuiltTable built = BuildTable(Table("", {3000}, {"<w:tc>" + c.paragraph + "</w:tc>"}));
    const auto& paragraphs = FirstCell(built).Paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    std::u16string text;
    for (const std::u16string& piece : RunTexts(*paragraphs[0])) text += piece;
    EXPECT_EQ(text, c.text);
  }
}

// The table style's (and its conditional formats') paragraph indents stand
// below the paragraph's own and its style's.
TEST(NativeCellParagraphRuns, TableStyleIndentsStandBelowTheParagraphs) {
  const std::string styles =
      testing::TableStyle("Indented", "",
                          "<w:pPr><w:ind w:left=\"1440\" w:right=\"720\" w:hanging=\"360\"/></w:pPr>"
                          "<w:tblStylePr w:type=\"firstRow\"><w:pPr><w:ind w:left=\"400\"/></w:pPr>"
                          "</w:tblStylePr>") +
      "<w:style w:type=\"paragraph\" w:styleId=\"Own\"><w:pPr><w:ind w:left=\"200\"/></w:pPr></w:style>";
  const auto cell = [](const std::string& properties) {
    return "<w:tc><w:p><w:pPr>" + properties + "</w:pPr><w:r><w:t>x</w:t></w:r></w:p></w:tc>";
  };
  const testing::BuiltTable built =
      BuildTable(Table("<w:tblStyle w:val=\"Indented\"/><w:tblLook w:firstRow=\"1\"/>", {2000, 2000, 2000},
                       {cell("") + cell("<w:pStyle w:val=\"Own\"/>") + cell("<w:ind w:left=\"100\"/>"),
                        cell("") + cell("") + cell("")}),
                 styles);
  const auto indents = [&](std::size_t row, std::size_t column) {
    const auto& values = built.Block->Rows().at(row).at(column)->Paragraphs().at(0)->Values();
    return std::vector<double>{values.LeftIndent.ToPoints(), values.RightIndent.ToPoints(),
                               values.FirstLineIndent.ToPoints()};
  };
  EXPECT_EQ(indents(1, 0), (std::vector<double>{72, 36, -18}));
  EXPECT_EQ(indents(0, 0), (std::vector<double>{20, 36, -18}));
  EXPECT_EQ(indents(0, 1), (std::vector<double>{10, 36, -18}));
  EXPECT_EQ(indents(0, 2), (std::vector<double>{5, 36, -18}));
}

}  // namespace
}  // namespace marlune::convert
