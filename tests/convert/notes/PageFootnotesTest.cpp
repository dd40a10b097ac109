#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/notes/NoteFixture.h"
#include "core/Errors.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace page_footnotes_test {
namespace {

using note_fixture::Body;
using note_fixture::BoxesStartingWith;
using note_fixture::Load;
using note_fixture::LongNote;
using note_fixture::Note;
using note_fixture::Reference;
using note_fixture::Separators;
using note_fixture::Warnings;
using testing::kLetterSection;
using testing::WordBox;

TEST(PageFootnotes, NotesStandAtTheFootOfTheirPageInSourceOrder) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  auto document = Load(Body("Sözleşme yazılı", Reference("1")) + Body("Taraflar kabul eder", Reference("2")) +
                           Body("Son satır"),
                       Note("1", "Birinci dipnot metni.") + Note("2", "İkinci dipnot metni."));
  const std::string path = testing::SavePdfToTempFile(*document, "page-footnotes.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  ASSERT_TRUE(std::all_of(boxes.begin(), boxes.end(), [](const WordBox& box) { return box.Page == 0; }));

  const WordBox& first = testing::BoxOf(boxes, "Birinci");
  const WordBox& second = testing::BoxOf(boxes, "İkinci");
  const WordBox& lastBody = testing::BoxOf(boxes, "satır");
  EXPECT_LT(first.Y2, lastBody.Y1);
  EXPECT_LT(second.Y2, first.Y1);
  // At the foot of the page, above the one-inch margin.
  EXPECT_LT(second.Y1, 150);
  EXPECT_GT(second.Y1, 72 - 1);

  // The labels follow the cited words, smaller than the text.
  const WordBox& cited = testing::BoxOf(boxes, "yazılı");
  const WordBox& label = boxes[static_cast<std::size_t>(&cited - boxes.data()) + 1];
  EXPECT_EQ(label.Text, "1");
  EXPECT_GE(label.X1, cited.X2 - 0.1);
  EXPECT_LT(label.Y2 - label.Y1, cited.Y2 - cited.Y1);

  // Each label links to the destination standing at its note.
  const std::string dests = testsupport::RunTool("pdfinfo -dests '" + path + "'").Output;
  EXPECT_NE(dests.find("Vantrelox.Footnote.1"), std::string::npos) << dests;
  EXPECT_NE(dests.find("Vantrelox.Footnote.2"), std::string::npos) << dests;
  for (const auto& [code, message] : Warnings(*document))
    EXPECT_EQ(code.find("note"), std::string::npos) << code;
}

TEST(PageFootnotes, AHeadingKeepsItsNoteOnItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string heading =
      "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Başlık</w:t></w:r>" + Reference("1") +
      "</w:p>";
  auto document = Load(heading + Body("Metin"), Note("1", "Başlık dipnotu."));
  const std::string path = testing::SavePdfToTempFile(*document, "heading-footnote.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const WordBox& note = testing::BoxOf(boxes, "dipnotu.");
  EXPECT_EQ(note.Page, 0);
  EXPECT_LT(note.Y2, testing::BoxOf(boxes, "Metin").Y1);
  EXPECT_LT(note.Y1, 150);
  for (const auto& [code, message] : Warnings(*document))
    EXPECT_NE(code, "native-footnote-placement-approximated") << message;
}

std::string TableCiting(const std::string& text, const std::string& reference, bool header = false) {
  return "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr>" +
         std::string(header ? "<w:trPr><w:tblHeader/></w:trPr>" : "") +
         "<w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>" + Body(text, reference) +
         "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>" + Body("Alt") +
         "</w:tc></w:tr></w:tbl>";
}

bool WarnsOfPlacement(word::WordDocument& document) {
  const auto warnings = Warnings(document);
  return std::any_of(warnings.begin(), warnings.end(), [](const auto& warning) {
    return warning.first == "native-footnote-placement-approximated";
  });
}

TEST(PageFootnotes, ATableRowKeepsItsNoteOnItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  auto simple = Load(TableCiting("Hücre", Reference("1")) + Body("Sonra"), Note("1", "Tablo dipnotu."));
  std::vector<WordBox> boxes = testing::WordBoxes(testing::SavePdfToTempFile(*simple, "table-footnote.pdf"));
  EXPECT_EQ(testing::BoxOf(boxes, "dipnotu.").Page, 0);
  EXPECT_LT(testing::BoxOf(boxes, "dipnotu.").Y2, testing::BoxOf(boxes, "Sonra").Y1);
  EXPECT_FALSE(WarnsOfPlacement(*simple));

  // The citing row moves to the next page with its note.
  std::string body;
  for (int i = 0; i < 45; ++i) body += Body("Satır" + std::to_string(i));
  auto moved = Load(body + TableCiting("Hücre", Reference("1")), Note("1", "Sonu."));
  boxes = testing::WordBoxes(testing::SavePdfToTempFile(*moved, "table-footnote-moves.pdf"));
  const WordBox& cell = testing::BoxOf(boxes, "Hücre");
  const WordBox& end = testing::BoxOf(boxes, "Sonu.");
  EXPECT_EQ(testing::BoxOf(boxes, "Satır44").Page, 0);
  EXPECT_EQ(cell.Page, 1);
  EXPECT_EQ(end.Page, 1);
  EXPECT_LT(end.Y2, testing::BoxOf(boxes, "Alt").Y1);

  // A repeated header row keeps the section's notes after it.
  auto header = Load(TableCiting("Başlık", Reference("1"), true), Note("1", "Tablo dipnotu."));
  EXPECT_TRUE(WarnsOfPlacement(*header));
}

// A note of about ten lines kept together: it starts only on a page with
// room for all of it.
std::string KeptLongNote(const std::string& id) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "uzun dipnot metni ";
  std::string note = Note(id, text);
  note.insert(note.find("<w:p>") + 5, "<w:pPr><w:keepLines/></w:pPr>");
  return note;
}

std::string Cell(const std::string& content, const std::string& properties = "") {
  return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + content +
         "</w:tc>";
}

std::string TwoColumnTable(const std::string& rows) {
  return "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>" + rows +
         "</w:tbl>";
}

// Rows that must stand together go on to the next page with the note one
// of them cites when the note cannot start below them: a repeated header
// with its first body row, and rows joined by a merged cell over a row
// that may not break.
TEST(PageFootnotes, RowsThatStandTogetherMoveWithTheNoteTheyCite) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string lines;
  for (int i = 0; i < 41; ++i) lines += Body("Satır" + std::to_string(i));
  struct Case {
    const char* name;
    std::string table;
  };
  const std::string header = "<w:tr><w:trPr><w:tblHeader/></w:trPr>" + Cell(Body("Başlık")) +
                             Cell(Body("Başlık")) + "</w:tr><w:tr>" + Cell(Body("Hücre", Reference("1"))) +
                             Cell(Body("Yan")) + "</w:tr><w:tr>" + Cell(Body("Alt")) + Cell(Body("Alt")) +
                             "</w:tr>";
  const std::string merged = "<w:tr><w:trPr><w:cantSplit/></w:trPr>" +
                             Cell(Body("Birleşik"), "<w:vMerge w:val=\"restart\"/>") + Cell(Body("Üst")) +
                             "</w:tr><w:tr><w:trPr><w:cantSplit/></w:trPr>" + Cell(Body(""), "<w:vMerge/>") +
                             Cell(Body("Hücre", Reference("1"))) + "</w:tr><w:tr>" + Cell(Body("Alt")) +
                             Cell(Body("Alt")) + "</w:tr>";
  const std::vector<Case> cases{{"repeated header", TwoColumnTable(header)},
                                {"merged cell", TwoColumnTable(merged)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(lines + c.table, KeptLongNote("1"));
    const std::vector<WordBox> boxes =
        testing::WordBoxes(testing::SavePdfToTempFile(*document, "row-group-footnote.pdf"));
    EXPECT_EQ(testing::BoxOf(boxes, "Satır40").Page, 0);
    const std::vector<WordBox> first = BoxesStartingWith(boxes, c.name[0] == 'r' ? "Başlık" : "Birleşik");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().Page, 1);
    EXPECT_EQ(testing::BoxOf(boxes, "Hücre").Page, 1);
    EXPECT_EQ(BoxesStartingWith(boxes, "uzun").front().Page, 1);
  }
}

// A floating table or a turned cell cannot keep a note on the page of its
// line: the section's notes follow it, and the document still converts.
TEST(PageFootnotes, FloatingTablesAndTurnedCellsKeepTheirNotesAfterTheSection) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const auto edited = [](const std::string& from, const std::string& to) {
    std::string table = TableCiting("Hücre", Reference("1"));
    table.replace(table.find(from), from.size(), to);
    return table;
  };
  const std::string width = "w:type=\"dxa\"/></w:tcPr>";
  const auto turned = [&](const std::string& direction) {
    return edited(width, "w:type=\"dxa\"/><w:textDirection w:val=\"" + direction + "\"/></w:tcPr>");
  };
  struct Case {
    const char* name;
    std::string table;
    bool atPageFoot;
  };
  const std::vector<Case> cases{
      {"floating",
       edited("<w:tblGrid>", "<w:tblPr><w:tblpPr w:tblpX=\"2000\" w:tblpY=\"3000\"/></w:tblPr><w:tblGrid>"),
       false},
      {"bottom to top", turned("btLr"), false},
      {"top to bottom", turned("tbRl"), false},
      {"horizontal", turned("lrTb"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(c.table + Body("Sonra"), Note("1", "Tablo dipnotu."));
    const std::vector<WordBox> boxes =
        testing::WordBoxes(testing::SavePdfToTempFile(*document, "table-footnote-profile.pdf"));
    const WordBox& note = testing::BoxOf(boxes, "dipnotu.");
    EXPECT_LT(note.Y2, testing::BoxOf(boxes, "Sonra").Y1);
    EXPECT_EQ(note.Y1 < 150, c.atPageFoot) << note.Y1;
    EXPECT_EQ(WarnsOfPlacement(*document), !c.atPageFoot);
  }
}

TEST(PageFootnotes, ASplitRowSendsEachNoteToThePageOfItsLine) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // One cell of 60 lines, cut over two pages: its third line cites the
  // first note, its 58th the second.
  std::string cell;
  for (int i = 0; i < 60; ++i)
    cell += Body("Hücre" + std::to_string(i), i == 2 ? Reference("1") : i == 57 ? Reference("2") : "");
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" "
      "w:type=\"dxa\"/></w:tcPr>" +
      cell + "</w:tc></w:tr></w:tbl>";
  auto document = Load(table + Body("Sonra"), Note("1", "Birinci dipnot.") + Note("2", "İkinci dipnot."));
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "split-row-footnotes.pdf"));
  const WordBox& first = testing::BoxOf(boxes, "Birinci");
  const WordBox& second = testing::BoxOf(boxes, "İkinci");
  EXPECT_EQ(testing::BoxOf(boxes, "Hücre2").Page, 0);
  EXPECT_EQ(first.Page, 0);
  ASSERT_EQ(testing::BoxOf(boxes, "Hücre57").Page, 1);
  EXPECT_EQ(second.Page, 1);
  EXPECT_LT(second.Y2, testing::BoxOf(boxes, "Sonra").Y1);
  // The first note stands below every line of its page.
  double lowestBody = 1000;
  for (const WordBox& box : boxes)
    if (box.Page == 0 && box.Text.rfind("Hücre", 0) == 0) lowestBody = std::min(lowestBody, box.Y1);
  EXPECT_LT(first.Y2, lowestBody);
  EXPECT_FALSE(WarnsOfPlacement(*document));
}

// A merged cell over three rows whose lines flow on to later pages: its
// third line cites the first note, line `second` the second; with every
// line cited, line i cites note i + 1.
std::string MergedCellCiting(int lines, int second, bool everyLine = false) {
  std::string merged;
  for (int i = 0; i < lines; ++i) {
    const std::string reference = everyLine     ? Reference(std::to_string(i + 1))
                                  : i == 2      ? Reference("1")
                                  : i == second ? Reference("2")
                                                : "";
    merged += Body("Birleşik" + std::to_string(i), reference);
  }
  const auto cell = [](const std::string& properties, const std::string& content) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + content +
           "</w:tc>";
  };
  std::string rows;
  for (int row = 0; row < 3; ++row)
    rows += "<w:tr>" +
            cell(row == 0 ? "<w:vMerge w:val=\"restart\"/>" : "<w:vMerge/>", row == 0 ? merged : Body("")) +
            cell("", Body("Yan" + std::to_string(row))) + "</w:tr>";
  return "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>" + rows +
         "</w:tbl>";
}

TEST(PageFootnotes, AMergedCellSendsEachNoteToThePageThatShowsItsLine) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  auto document = Load(MergedCellCiting(60, 57) + Body("Sonra"),
                       Note("1", "Birinci dipnot.") + Note("2", "İkinci dipnot."));
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "merged-cell-footnotes.pdf"));
  ASSERT_EQ(testing::BoxOf(boxes, "Birleşik2").Page, 0);
  ASSERT_EQ(testing::BoxOf(boxes, "Birleşik57").Page, 1);
  const WordBox& first = testing::BoxOf(boxes, "Birinci");
  const WordBox& second = testing::BoxOf(boxes, "İkinci");
  EXPECT_EQ(first.Page, 0);
  EXPECT_EQ(second.Page, 1);
  // Each note stands below every line of its page.
  for (const WordBox& box : boxes) {
    if (box.Text.rfind("Birleşik", 0) != 0) continue;
    EXPECT_LT((box.Page == 0 ? first : second).Y2, box.Y1) << box.Text;
  }
  EXPECT_LT(second.Y2, testing::BoxOf(boxes, "Sonra").Y1);
  EXPECT_FALSE(WarnsOfPlacement(*document));
}

TEST(PageFootnotes, AMergedCellGoesOnBelowTheLineWhoseNoteEndsItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // The cell's text goes on over the rows' end; cite the last line of its
  // second page, under which a note cannot start.
  const auto pageOf = [](const std::vector<WordBox>& boxes, int line) {
    return testing::BoxOf(boxes, "Birleşik" + std::to_string(line)).Page;
  };
  auto plain = Load(MergedCellCiting(140, -1), Note("1", "Birinci dipnot.") + Note("2", "İkinci dipnot."));
  const std::vector<WordBox> before =
      testing::WordBoxes(testing::SavePdfToTempFile(*plain, "merged-cell-plain.pdf"));
  int last = 0;
  while (last + 1 < 140 && pageOf(before, last + 1) <= 1) ++last;
  ASSERT_EQ(pageOf(before, last), 1);

  auto document =
      Load(MergedCellCiting(140, last), Note("1", "Birinci dipnot.") + Note("2", "İkinci dipnot."));
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "merged-cell-continued-footnote.pdf"));
  const WordBox& second = testing::BoxOf(boxes, "İkinci");
  EXPECT_EQ(second.Page, pageOf(boxes, last));
  for (int line = 0; line < 140; ++line) {
    const WordBox& box = testing::BoxOf(boxes, "Birleşik" + std::to_string(line));
    if (box.Page == second.Page) {
      EXPECT_LT(second.Y2, box.Y1) << line;
    }
  }
  EXPECT_EQ(testing::BoxOf(boxes, "Birinci").Page, 0);
}

TEST(PageFootnotes, AMergedCellCitingOnEveryLineLosesNoNote) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string notes;
  for (int i = 1; i <= 120; ++i) notes += Note(std::to_string(i), "Not" + std::to_string(i) + ".");
  auto document = Load(MergedCellCiting(120, -1, true), notes);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "merged-cell-every-line.pdf"));
  for (int i = 0; i < 120; ++i) {
    const std::string note = "Not" + std::to_string(i + 1) + ".";
    ASSERT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const WordBox& box) { return box.Text == note; }),
              1)
        << note;
    EXPECT_EQ(testing::BoxOf(boxes, note).Page, testing::BoxOf(boxes, "Birleşik" + std::to_string(i)).Page)
        << note;
  }
}

TEST(PageFootnotes, ANoteHoldingATableStandsAtThePageFoot) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" "
      "w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>Hücre</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  std::string note = Note("1", "Dipnot metni.");
  note.insert(note.rfind("</w:footnote>"), table + Body("Son satır"));
  auto document = Load(Body("Metin", Reference("1")) + Body("Gövde sonu"), note);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "footnote-table.pdf"));
  const WordBox& text = testing::BoxOf(boxes, "metni.");
  const WordBox& cell = testing::BoxOf(boxes, "Hücre");
  const WordBox& last = testing::BoxOf(boxes, "satır");
  EXPECT_EQ(last.Page, 0);
  EXPECT_LT(text.Y2, testing::BoxOf(boxes, "sonu").Y1);
  EXPECT_LT(cell.Y2, text.Y1);
  EXPECT_LT(last.Y2, cell.Y1);
  EXPECT_LT(last.Y1, 150);
  EXPECT_FALSE(WarnsOfPlacement(*document));
}

TEST(PageFootnotes, AKeptParagraphGoesWithTheLineWhoseNoteMovesOn) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string body;
  for (int i = 0; i < 42; ++i) body += Body("Satır" + std::to_string(i));
  body += "<w:p><w:pPr><w:keepNext/></w:pPr><w:r><w:t>Bölüm</w:t></w:r></w:p>";
  body += Body("Atıf", Reference("1"));
  std::string text;
  for (int i = 0; i < 16; ++i) text += "uzun not metni ";
  // A note of four lines kept together: it cannot start below line 44.
  std::string note = Note("1", text + "Sonu.");
  note.insert(note.find("<w:p>") + 5, "<w:pPr><w:keepLines/></w:pPr>");
  auto document = Load(body, note);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "footnote-keep-chain.pdf"));
  EXPECT_EQ(testing::BoxOf(boxes, "Satır41").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Bölüm").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "Atıf").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "Sonu.").Page, 1);
}

TEST(PageFootnotes, ANoteThatDoesNotFitTakesItsLineToTheNextPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // Forty body lines fill most of the page; the last one cites a note of
  // eight lines, which leaves no room for that line with its note.
  std::string body;
  for (int i = 0; i < 40; ++i) body += Body("Satır" + std::to_string(i));
  body += Body("Atıf", Reference("1"));
  std::string note;
  for (int i = 0; i < 8; ++i) note += "uzun not metni ";
  auto document = Load(body, Note("1", note + "Sonu."));
  const std::string path = testing::SavePdfToTempFile(*document, "page-footnote-moves.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const WordBox& citing = testing::BoxOf(boxes, "Atıf");
  const WordBox& end = testing::BoxOf(boxes, "Sonu.");
  EXPECT_EQ(citing.Page, end.Page);
  EXPECT_LT(end.Y2, citing.Y1);
}

// A paragraph kept with a table whose first row cites a note that cannot
// start on the page goes on with the table instead of staying behind.
TEST(PageFootnotes, AParagraphKeptWithATableMovesWithTheRowWhoseNoteMovesOn) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string body;
  for (int i = 0; i < 40; ++i) body += Body("Satır" + std::to_string(i));
  body += "<w:p><w:pPr><w:keepNext/></w:pPr><w:r><w:t>Başlık</w:t></w:r></w:p>";
  // A note of about ten lines kept together: it starts only on a page with room for all of it.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "uzun dipnot metni ";
  std::string note = Note("1", text);
  note.insert(note.find("<w:p>") + 5, "<w:pPr><w:keepLines/></w:pPr>");
  auto document = Load(body + TableCiting("Hücre", Reference("1")) + Body("Son"), note);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "kept-with-table-footnote.pdf"));
  EXPECT_EQ(testing::BoxOf(boxes, "Satır39").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Başlık").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "Hücre").Page, 1);
  EXPECT_EQ(BoxesStartingWith(boxes, "uzun").front().Page, 1);
}

TEST(PageFootnotes, ALongNoteGoesOnAtTheFootOfTheNextPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string body;
  for (int i = 0; i < 4; ++i) body += Body("Satır" + std::to_string(i));
  body += Body("Atıf", Reference("1"));
  for (int i = 0; i < 30; ++i) body += Body("Gövde" + std::to_string(i));
  auto document = Load(body, LongNote("1", 60));
  const std::string path = testing::SavePdfToTempFile(*document, "footnote-continues.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const WordBox& citing = testing::BoxOf(boxes, "Atıf");
  const WordBox& start = testing::BoxOf(boxes, "Not0");
  const WordBox& end = testing::BoxOf(boxes, "Not59");
  EXPECT_EQ(citing.Page, 0);
  EXPECT_EQ(start.Page, 0);
  EXPECT_LT(start.Y2, citing.Y1);
  EXPECT_EQ(end.Page, 1);
  EXPECT_GT(end.Y1, 72 - 1);
  EXPECT_LT(end.Y1, 150);
  // In source order, each line once, and every body line of the second
  // page above its part of the note.
  const std::vector<WordBox> lines = BoxesStartingWith(boxes, "Not");
  ASSERT_EQ(lines.size(), 60u);
  double lowestBody = 1e9;
  for (const WordBox& box : BoxesStartingWith(boxes, "Gövde"))
    if (box.Page == 1) lowestBody = std::min(lowestBody, box.Y1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].Page > lines[i - 1].Page ||
                (lines[i].Page == lines[i - 1].Page && lines[i].Y2 < lines[i - 1].Y1))
        << lines[i].Text;
    if (lines[i].Page == 1) {
      EXPECT_LT(lines[i].Y2, lowestBody) << lines[i].Text;
    }
  }
}

TEST(PageFootnotes, TheContinuationNoticeStandsBelowAFragmentThatGoesOn) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string notice =
      "<w:footnote w:type=\"continuationNotice\" w:id=\"1\">" + Body("Devamı arkada") + "</w:footnote>";
  // The settings list the notice among the special notes.
  auto document = Load(Body("Atıf", Reference("2")) + Body("Son"), notice + LongNote("2", 60), "",
                       kLetterSection, "14", "", "<w:footnotePr><w:footnote w:id=\"1\"/></w:footnotePr>");
  const std::string path = testing::SavePdfToTempFile(*document, "footnote-notice.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const std::vector<WordBox> notices = BoxesStartingWith(boxes, "Devamı");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].Page, 0);
  const WordBox& end = testing::BoxOf(boxes, "Not59");
  EXPECT_EQ(end.Page, 1);
  EXPECT_LT(notices[0].Y2, testing::BoxOf(boxes, "Not0").Y1);
}

TEST(PageFootnotes, ContinuedNotesFinishBeforeBodyAfterAPageBreakAndAtTheEnd) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string pageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  // The note fills the rest of the first page and part of the second: the
  // text after the break starts on the third page.
  auto broken = Load(Body("Atıf", Reference("1")) + pageBreak + Body("Sonraki"), LongNote("1", 70));
  std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*broken, "footnote-page-break.pdf"));
  EXPECT_EQ(testing::BoxOf(boxes, "Not69").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "Sonraki").Page, 2);

  // A note cited on the last line goes on over pages of its own.
  auto last = Load(Body("Atıf", Reference("1")), LongNote("1", 130));
  boxes = testing::WordBoxes(testing::SavePdfToTempFile(*last, "footnote-document-end.pdf"));
  EXPECT_EQ(BoxesStartingWith(boxes, "Not").size(), 130u);
  EXPECT_EQ(testing::BoxOf(boxes, "Not129").Page, 2);
}

// A paragraph holding one VML picture.
std::string Vml(const std::string& shape, const std::string& runProperties = "") {
  return "<w:p><w:r>" + runProperties + "<w:pict xmlns:v=\"urn:schemas-microsoft-com:vml\">" + shape +
         "</w:pict></w:r></w:p>";
}

TEST(PageFootnotes, BodiesPageNotesCannotFollowKeepTheNotesAfterTheSection) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string columns = "<w:p><w:pPr><w:sectPr>" + kLetterSection +
                              "<w:cols w:num=\"2\"/><w:type w:val=\"continuous\"/></w:sectPr></w:pPr></w:p>";
  const std::string textBox =
      Vml("<v:shape "
          "style=\"width:100pt;height:40pt\"><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"
          "</v:shape>");
  const std::string cover =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent>" +
      Vml("<v:rect style=\"position:absolute;width:200pt;height:100pt\"/>") + "</w:sdtContent></w:sdt>";
  struct Case {
    std::string body;
    const char* detail;
  };
  const std::vector<Case> cases{
      {cover + Body("Metin", Reference("1")),
       "The document body contains a cover-page canvas, outside the current page-note body profile."},
      {Body("Metin", Reference("1")) + columns + Body("Sonraki bölüm"),
       "The document body contains a multi-column section, outside the current page-note body profile."},
      {Body("Metin", Reference("1")) + textBox + Body("Sonraki bölüm"),
       "The document body contains anchored graphics, shape groups or text boxes, outside the current "
       "page-note "
       "body profile."},
  };
  for (const Case& c : cases) {
    auto document = Load(c.body, Note("1", "Dipnot."));
    const std::string path = testing::SavePdfToTempFile(*document, "footnotes-after-section.pdf");
    const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
    EXPECT_LT(text.find("Metin"), text.find("Dipnot.")) << c.detail;
    std::vector<std::string> placement;
    for (const auto& [code, message] : Warnings(*document))
      if (code == "native-footnote-placement-approximated") placement.push_back(message);
    ASSERT_EQ(placement.size(), 1u) << c.detail;
    EXPECT_TRUE(placement[0].ends_with(c.detail)) << placement[0];
  }
}

// Drawings that stand in no text box, group or anchor of their own, and
// hidden ones, leave the notes at the page foot.
TEST(PageFootnotes, PlainVmlShapesAndHiddenDrawingsKeepTheNotesAtThePageFoot) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string line =
      Vml("<v:line style=\"position:absolute;z-index:1\" from=\"252pt,40pt\" to=\"400pt,40pt\"/>");
  const std::string hiddenBox =
      Vml("<v:shape "
          "style=\"width:100pt;height:40pt\"><v:textbox><w:txbxContent><w:p/></w:txbxContent></v:textbox>"
          "</v:shape>",
          "<w:rPr><w:vanish/></w:rPr>");
  const std::string group =
      Vml("<v:group style=\"position:absolute;width:100pt;height:40pt\" coordsize=\"100,40\">"
          "<v:rect style=\"width:100;height:40\"/></v:group>");
  struct Case {
    const char* name;
    std::string drawing;
    bool atPageFoot;
  };
  const std::vector<Case> cases{
      {"VML line", line, true},
      {"hidden text box", hiddenBox, true},
      {"VML group", group, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(Body("Metin", Reference("1")) + c.drawing + Body("Sonra"), Note("1", "Dipnot."));
    const std::vector<WordBox> boxes =
        testing::WordBoxes(testing::SavePdfToTempFile(*document, "footnotes-beside-drawings.pdf"));
    EXPECT_EQ(testing::BoxOf(boxes, "Dipnot.").Y1 < 150, c.atPageFoot);
    EXPECT_EQ(WarnsOfPlacement(*document), !c.atPageFoot);
  }
}

TEST(PageFootnotes, ALaterSectionOfAnotherWidthKeepsTheNotesAfterTheirSection) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // The first section's long note would go on into a narrower frame.
  const std::string first = "<w:p><w:pPr><w:sectPr>" + kLetterSection + "</w:sectPr></w:pPr></w:p>";
  std::string narrow = kLetterSection;
  narrow.replace(narrow.find("w:left=\"1440\""), 13, "w:left=\"2880\"");
  auto document =
      Load(Body("Metin", Reference("1")) + first + Body("Dar bölüm"), LongNote("1", 70), "", narrow);
  const std::string text =
      testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "footnote-width.pdf") +
                           "' -")
          .Output;
  EXPECT_LT(text.find("Metin"), text.find("Not69")) << text;
  EXPECT_LT(text.find("Not69"), text.find("Dar bölüm")) << text;
  std::vector<std::string> placement;
  for (const auto& [code, message] : Warnings(*document))
    if (code == "native-footnote-placement-approximated") placement.push_back(message);
  ASSERT_EQ(placement.size(), 1u);
  EXPECT_TRUE(
      placement[0].ends_with("A following section has a different usable page width; page-note continuation "
                             "cannot yet reflow to that "
                             "width."))
      << placement[0];
}

TEST(PageFootnotes, NotesCitedFromAHeaderFollowTheSectionWithTheLabelsTheHeaderShows) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string header = word::fixture::Story("hdr", Body("Üst bilgi", Reference("1") + Reference("2")));
  const std::string footnotes = word::fixture::Story(
      "footnotes", Separators() + Note("1", "Gövde dipnotu.") + Note("2", "Başlık dipnotu."));
  const std::string second = "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" + kLetterSection;
  auto document = word::fixture::LoadBody(Body("Metin", Reference("1")) + "<w:p><w:pPr><w:sectPr>" +
                                              kLetterSection + "</w:sectPr></w:pPr></w:p>" +
                                              Body("İkinci bölüm") + "<w:sectPr>" + second + "</w:sectPr>",
                                          {{"word/footnotes.xml", footnotes, "footnotes", "rIdFootnotes"},
                                           {"word/header1.xml", header, "header", "rIdH"}});
  const std::string path = testing::SavePdfToTempFile(*document, "footnote-header.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  EXPECT_LT(text.find("İkinci bölüm"), text.find("Başlık dipnotu.")) << text;
  EXPECT_TRUE(WarnsOfPlacement(*document));

  // The header, drawn after the notes were numbered, shows the body's label
  // of the first note and the label the second got after its section.
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const WordBox& running = testing::BoxOf(boxes, "bilgi12");
  EXPECT_EQ(running.Page, 1);
  const WordBox& note = testing::BoxOf(boxes, "Başlık");
  const WordBox& label = boxes[static_cast<std::size_t>(&note - boxes.data()) - 1];
  EXPECT_EQ(label.Text, "2");
  const std::string json = testsupport::RunTool("qpdf --json '" + path + "'").Output;
  EXPECT_NE(json.find("u:Vantrelox.Footnote.2"), std::string::npos);
}

TEST(PageFootnotes, EndnotesFollowTheLastSection) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  auto document = Load(Body("Metin", Reference("1", "endnote")) + Body("Gövde sonu"), "",
                       Note("1", "Sonnot metni.", "endnote"));
  const std::string path = testing::SavePdfToTempFile(*document, "endnotes.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  EXPECT_LT(testing::BoxOf(boxes, "Sonnot").Y1, testing::BoxOf(boxes, "sonu").Y1);
  EXPECT_EQ(testing::BoxOf(boxes, "i").Page, 0);
  const std::string dests = testsupport::RunTool("pdfinfo -dests '" + path + "'").Output;
  EXPECT_NE(dests.find("Vantrelox.Endnote.1"), std::string::npos) << dests;
}

TEST(PageFootnotes, EndnotesRunOverPagesAsOneStory) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // The settings list the separator and the second continuation separator:
  // the first one, unlisted, does not count.
  const std::string continuation =
      "<w:endnote w:type=\"continuationSeparator\" w:id=\"5\">" + Body("Devam çizgisi") + "</w:endnote>";
  const auto convert = [&](const std::string& listed, const std::string& name) {
    auto document = Load(Body("Metin", Reference("1", "endnote")) + Body("Gövde sonu"), "",
                         continuation + LongNote("1", 70, "endnote"), kLetterSection, "15", "",
                         "<w:endnotePr><w:endnote w:id=\"-1\"/>" + listed + "</w:endnotePr>");
    const std::string path = testing::SavePdfToTempFile(*document, name);
    for (const auto& [code, message] : Warnings(*document))
      EXPECT_NE(code, "native-endnote-continuation-approximated") << message;
    return path;
  };
  const std::string path = convert("<w:endnote w:id=\"5\"/>", "endnotes-continued.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const std::vector<WordBox> lines = BoxesStartingWith(boxes, "Not");
  ASSERT_EQ(lines.size(), 70u);
  EXPECT_EQ(lines.front().Page, 0);
  EXPECT_LT(lines.front().Y2, testing::BoxOf(boxes, "sonu").Y1);
  EXPECT_EQ(lines.back().Page, 1);
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_TRUE(lines[i].Page > lines[i - 1].Page ||
                (lines[i].Page == lines[i - 1].Page && lines[i].Y2 < lines[i - 1].Y1))
        << lines[i].Text;
  // The continuation separator heads the second page only.
  const std::vector<WordBox> separators = BoxesStartingWith(boxes, "Devam");
  ASSERT_EQ(separators.size(), 1u);
  EXPECT_EQ(separators[0].Page, 1);
  for (const WordBox& line : lines) {
    if (line.Page == 1) {
      EXPECT_LT(line.Y2, separators[0].Y1) << line.Text;
    }
  }
  const std::string dests = testsupport::RunTool("pdfinfo -dests '" + path + "'").Output;
  EXPECT_NE(dests.find("Vantrelox.Endnote.1"), std::string::npos) << dests;

  // Listed by no id, the story is not used.
  const std::string unlisted = convert("<w:endnote w:id=\"0\"/>", "endnotes-unlisted.pdf");
  EXPECT_TRUE(BoxesStartingWith(testing::WordBoxes(unlisted), "Devam").empty());
}

TEST(PageFootnotes, EndnotesOfAMultiColumnSectionStayInSectionFlow) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string cover =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent>" +
      Vml("<v:rect style=\"position:absolute;width:200pt;height:100pt\"/>") + "</w:sdtContent></w:sdt>";
  struct Case {
    const char* name;
    std::string before;
    std::string section;
  };
  const std::vector<Case> cases{
      {"two columns", "", kLetterSection + "<w:cols w:num=\"2\"/>"},
      {"VML cover page", cover, kLetterSection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(c.before + Body("Metin", Reference("1", "endnote")), "",
                         Note("1", "Sonnot metni.", "endnote"), c.section);
    const std::string text =
        testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "endnotes-columns.pdf") +
                             "' -")
            .Output;
    EXPECT_LT(text.find("Metin"), text.find("Sonnot metni.")) << text;
    std::size_t declined = 0;
    for (const auto& [code, message] : Warnings(*document))
      declined += code == "native-endnote-continuation-approximated" ? 1 : 0;
    EXPECT_EQ(declined, 1u);
  }
}

TEST(PageFootnotes, NotesTheNoteFlowCannotHoldShowTheirPlainText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string pageBreak = "<w:r><w:br w:type=\"page\"/></w:r><w:r><w:t>ikinci yarı</w:t></w:r>";
  const std::string object = "<w:r><w:object/></w:r>";
  const auto withRuns = [](std::string note, const std::string& runs, const std::string& kind) {
    note.insert(note.rfind("</w:p></w:" + kind + ">"), runs);
    return note;
  };
  std::string body = Body("Metin", Reference("1")) + Body("Son", Reference("2", "endnote"));
  auto document = Load(body, withRuns(Note("1", "Dipnot"), pageBreak + object, "footnote"),
                       withRuns(Note("2", "Sonnot", "endnote"), pageBreak, "endnote"));
  const std::string path = testing::SavePdfToTempFile(*document, "notes-plain.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  // One paragraph each, on the page of the text: the raised label, a
  // space, the visible text.
  for (const char* start : {"Dipnot", "Sonnot"}) {
    const WordBox& text = testing::BoxOf(boxes, start);
    const WordBox& label = boxes[static_cast<std::size_t>(&text - boxes.data()) - 1];
    const WordBox& rest = boxes[static_cast<std::size_t>(&text - boxes.data()) + 1];
    EXPECT_EQ(text.Page, 0) << start;
    EXPECT_LT(label.Y2 - label.Y1, text.Y2 - text.Y1) << start;
    EXPECT_EQ(rest.Text, "ikinci") << start;
    EXPECT_EQ(rest.Page, 0) << start;
  }
  std::map<std::string, int> counts;
  for (const auto& [code, message] : Warnings(*document)) ++counts[code];
  EXPECT_EQ(counts["native-footnote-placement-approximated"], 1);
  EXPECT_EQ(counts["native-footnote-content-omitted"], 1);
  EXPECT_EQ(counts["native-endnote-content-approximated"], 1);
  EXPECT_EQ(counts["native-endnote-continuation-approximated"], 1);
}

TEST(PageFootnotes, NotesShownAsPlainTextReportWhatTheirParagraphsLose) {
  // A field keeps a note out of the note flow: each note shows as plain
  // text after the text, and what its paragraphs asked for is reported.
  const std::string bar = "<w:pPr><w:tabs><w:tab w:val=\"bar\" w:pos=\"720\"/></w:tabs></w:pPr>";
  const std::string footnote =
      "<w:footnote w:id=\"1\"><w:p>" + bar +
      "<w:r><w:t>Tarih</w:t></w:r><w:fldSimple w:instr=\" DATE \"/></w:p></w:footnote>";
  const std::string endnote =
      "<w:endnote w:id=\"2\"><w:p><w:r><w:t>Saat</w:t></w:r><w:fldSimple w:instr=\" TIME "
      "\"/></w:p></w:endnote>";
  auto document =
      Load(Body("Metin", Reference("1")) + Body("Son", Reference("2", "endnote")), footnote, endnote);
  std::multimap<std::string, std::string> found;
  const auto result = ConvertToPdfWithEvidence(document.get());
  for (const auto& warning : *result.LiveReport()->Warnings())
    found.emplace(warning.Code(), warning.Location());
  std::vector<std::string> fields;
  for (auto [at, end] = found.equal_range("native-field-result-unavailable"); at != end; ++at)
    fields.push_back(at->second.substr(0, at->second.rfind(' ')));
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<std::string>{"endnote TIME field", "footnote DATE field"}));
  ASSERT_EQ(found.count("native-paragraph-bar-tab-omitted"), 1u);
  EXPECT_EQ(found.find("native-paragraph-bar-tab-omitted")->second, "footnote");
}

TEST(PageFootnotes, BarTabsOfNoteParagraphsAreReportedAsTheNotes) {
  const std::string bar = "<w:pPr><w:tabs><w:tab w:val=\"bar\" w:pos=\"720\"/></w:tabs></w:pPr>";
  const std::string note =
      "<w:footnote w:id=\"1\"><w:p>" + bar + "<w:r><w:t>Dipnot</w:t></w:r></w:p></w:footnote>";
  for (const std::string& section :
       {std::string(kLetterSection), std::string(kLetterSection) + "<w:cols w:num=\"2\"/>"}) {
    // At the page foot, and after the text of a section with columns.
    auto document = Load(Body("Metin", Reference("1")), note, "", section);
    std::vector<std::pair<std::string, std::string>> bars;
    const auto result = ConvertToPdfWithEvidence(document.get());
    for (const auto& warning : *result.LiveReport()->Warnings())
      if (warning.Code().find("bar-tab") != std::string::npos)
        bars.emplace_back(warning.Code(), warning.Location());
    EXPECT_EQ(bars, (std::vector<std::pair<std::string, std::string>>{
                        {"native-paragraph-bar-tab-approximated", "note paragraph"}}))
        << section;
  }
}

TEST(PageFootnotes, AFootnoteCompositionOfMoreThan100000ParagraphsFails) {
  std::string paragraphs;
  paragraphs.reserve(100001 * 6);
  for (int i = 0; i < 100001; ++i) paragraphs += "<w:p/>";
  auto document =
      Load(Body("Metin", Reference("1")), "<w:footnote w:id=\"1\">" + paragraphs + "</w:footnote>");
  try {
    ConvertToPdfWithEvidence(document.get());
    FAIL() << "converted";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Footnote composition exceeds 100000 paragraphs.");
  }
}

TEST(PageFootnotes, OnlyPicturesAmongDrawingsStayInPageNotes) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // A chart in a note: the note flow holds pictures only.
  const std::string chart =
      "<w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><wp:extent "
      "cx=\"914400\" cy=\"914400\"/><a:graphic "
      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
      "<a:graphicData "
      "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"/></a:graphic></wp:inline>"
      "</w:drawing></w:r>";
  std::string note = Note("1", "Grafik notu");
  note.insert(note.rfind("</w:p></w:footnote>"), chart);
  auto document = Load(Body("Metin", Reference("1")), note);
  const std::string text =
      testsupport::RunTool("pdftotext '" + testing::SavePdfToTempFile(*document, "footnote-chart.pdf") +
                           "' -")
          .Output;
  EXPECT_NE(text.find("Grafik notu"), std::string::npos) << text;
  EXPECT_TRUE(WarnsOfPlacement(*document));
}

TEST(PageFootnotes, TablesInNotesAfterTheTextAreWrittenInTheirPlace) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" "
      "w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>Hücre</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  std::string note = Note("1", "Sonnot metni.", "endnote");
  note.insert(note.rfind("</w:endnote>"), table + "<w:p><w:r><w:t>Son satır</w:t></w:r></w:p>");
  auto document = Load(Body("Metin", Reference("1", "endnote")), "", note);
  const std::string path = testing::SavePdfToTempFile(*document, "endnote-table.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  const std::size_t cell = text.find("Hücre");
  ASSERT_NE(cell, std::string::npos) << text;
  EXPECT_LT(text.find("Sonnot"), cell);
  EXPECT_LT(cell, text.find("Son satır"));
}

TEST(PageFootnotes, ListsInANoteNumberThemselvesWithinTheNote) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const auto item = [](const std::string& text) { return note_fixture::ListItem(text); };
  std::string note = Note("1", "Açıklama:");
  note.insert(note.rfind("</w:footnote>"), item("Alfa") + item("Beta"));
  auto document = Load(item("Gövde") + item("İkinci") + Body("Metin", Reference("1")), note, "",
                       kLetterSection, "15", note_fixture::DecimalNumbering());
  const std::string path = testing::SavePdfToTempFile(*document, "footnote-list.pdf");
  const std::vector<WordBox> boxes = testing::WordBoxes(path);
  const auto markerBefore = [&](const std::string& word) {
    const WordBox& box = testing::BoxOf(boxes, word);
    return boxes[static_cast<std::size_t>(&box - boxes.data()) - 1].Text;
  };
  // The body's list runs 1) 2); the note's own list starts again at 1).
  EXPECT_EQ(markerBefore("İkinci"), "2)");
  EXPECT_EQ(markerBefore("Alfa"), "1)");
  EXPECT_EQ(markerBefore("Beta"), "2)");
  EXPECT_LT(testing::BoxOf(boxes, "Beta").Y1, testing::BoxOf(boxes, "Metin").Y1);
}

}  // namespace
}  // namespace page_footnotes_test
}  // namespace marlune::convert
