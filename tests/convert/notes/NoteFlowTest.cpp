#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/RecordingFlow.h"
#include "convert/SavedPdf.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NoteFixture.h"
#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::convert {
namespace {

using note_fixture::Body;
using note_fixture::BoxesStartingWith;
using note_fixture::Load;
using note_fixture::Note;
using note_fixture::Reference;
using testing::WordBox;

// "kelime0" .. "kelime<count - 1>", space separated.
std::string Words(int from, int count) {
  std::string text;
  for (int i = from; i < from + count; ++i) text += "kelime" + std::to_string(i) + " ";
  return text;
}

// A paragraph or list item of two lines, then a note reference, then text
// for more than a page: the page goes on below the citing line.
TEST(NoteFlow, TextCitingANoteEarlyFillsItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string text = "<w:r><w:t xml:space=\"preserve\">" + Words(0, 24) + "</w:t></w:r>" +
                           Reference("1") + "<w:r><w:t xml:space=\"preserve\"> " + Words(24, 700) +
                           "</w:t></w:r>";
  const std::string paragraph = "<w:p>" + text + "</w:p>";
  const std::string item =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>" + text + "</w:p>";
  for (const std::string& body : {paragraph, item}) {
    SCOPED_TRACE(body == item ? "list item" : "paragraph");
    auto document = Load(body, Note("1", "Dipnot metni."), "", testing::kLetterSection, "15",
                         note_fixture::DecimalNumbering());
    const std::vector<WordBox> boxes =
        testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-cited-early.pdf"));
    const WordBox& note = testing::BoxOf(boxes, "metni.");
    ASSERT_EQ(note.Page, 0);
    double lowest = 1e9;
    std::set<long> lines;
    for (const WordBox& box : BoxesStartingWith(boxes, "kelime")) {
      if (box.Page != 0) continue;
      lines.insert(std::lround(box.Y1));
      lowest = std::min(lowest, box.Y1);
      EXPECT_LT(note.Y2, box.Y1) << box.Text;
    }
    // Forty lines and more stand on the first page, down to the note.
    EXPECT_GE(lines.size(), 40u);
    EXPECT_LT(lowest - note.Y2, 60);
  }
}

// A one-column table of rows "Sıra0" .. "Sıra<count - 1>" under a header
// row "Başlık" marked to repeat.
std::string NoteTable(int count) {
  const std::string cell = "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>";
  std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:trPr><w:tblHeader/>"
      "</w:trPr>" +
      cell + "Başlık</w:t></w:r></w:p></w:tc></w:tr>";
  for (int i = 0; i < count; ++i)
    table += "<w:tr>" + cell + "Sıra" + std::to_string(i) + "</w:t></w:r></w:p></w:tc></w:tr>";
  return table + "</w:tbl>";
}

// A note holding a table taller than a page goes on over pages between its
// rows, each row once and in order, and its header row is not repeated.
TEST(NoteFlow, ATableInANoteBreaksBetweenRowsOverPages) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  struct Case {
    const char* Kind;
    int Rows;
  };
  for (const Case& c : {Case{"footnote", 120}, Case{"endnote", 200}}) {
    SCOPED_TRACE(c.Kind);
    std::string note = Note("1", "Tablolu not.", c.Kind);
    note.insert(note.rfind(std::string("</w:") + c.Kind + ">"), NoteTable(c.Rows) + Body("Notun sonu"));
    const std::string body = Body("Atıf", Reference("1", c.Kind)) + Body("Gövde");
    auto document = c.Kind == std::string("footnote") ? Load(body, note) : Load(body, "", note);
    const std::vector<WordBox> boxes =
        testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-long-table.pdf"));
    const std::vector<WordBox> rows = BoxesStartingWith(boxes, "Sıra");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.Rows));
    EXPECT_GE(rows.back().Page, rows.front().Page + 2);
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_TRUE(rows[i].Page > rows[i - 1].Page ||
                  (rows[i].Page == rows[i - 1].Page && rows[i].Y2 < rows[i - 1].Y1))
          << rows[i].Text;
    EXPECT_EQ(BoxesStartingWith(boxes, "Başlık").size(), 1u);
    const WordBox& end = testing::BoxOf(boxes, "sonu");
    EXPECT_EQ(end.Page, rows.back().Page);
    EXPECT_LT(end.Y2, rows.back().Y1);
  }
}

// Paragraphs of a note that keep with the next stay on one page with it
// where the note would otherwise be cut between them.
TEST(NoteFlow, KeepWithNextHoldsParagraphsOfANoteTogether) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string body;
  for (int i = 0; i < 4; ++i) body += Body("Satır" + std::to_string(i));
  body += Body("Atıf", Reference("1"));
  for (int i = 0; i < 30; ++i) body += Body("Gövde" + std::to_string(i));
  const auto convert = [&](const std::string& note) {
    auto document = Load(body, note);
    return BoxesStartingWith(testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-keep.pdf")),
                             "Not");
  };
  const std::vector<WordBox> free = convert(note_fixture::LongNote("1", 60));
  ASSERT_EQ(free.size(), 60u);
  std::size_t cut = 0;  // the first line on the second page
  while (cut < free.size() && free[cut].Page == 0) ++cut;
  ASSERT_GT(cut, 4u);
  ASSERT_LT(cut, free.size());

  // The three lines before the cut keep with the next: they go on with it.
  std::string kept = note_fixture::LongNote("1", 60);
  for (std::size_t i = cut - 3; i < cut; ++i) {
    const std::string line = "<w:p><w:r><w:t xml:space=\"preserve\">Not" + std::to_string(i) + "</w:t>";
    kept.replace(kept.find(line), line.size(),
                 "<w:p><w:pPr><w:keepNext/></w:pPr><w:r><w:t xml:space=\"preserve\">Not" + std::to_string(i) +
                     "</w:t>");
  }
  const std::vector<WordBox> lines = convert(kept);
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[cut - 4].Page, 0);
  for (std::size_t i = cut - 3; i <= cut; ++i) EXPECT_EQ(lines[i].Page, 1) << lines[i].Text;
}

// A note whose table turns its text cannot stand at the page foot: it
// follows its section, and the conversion succeeds.
TEST(NoteFlow, ANoteWithATurnedTableCellFollowsItsSection) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string table =
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" "
      "w:type=\"dxa\"/><w:textDirection w:val=\"btLr\"/></w:tcPr><w:p><w:r><w:t>Dönük</w:t></w:r></w:p>"
      "</w:tc></w:tr></w:tbl>";
  std::string note = Note("1", "Dönük hücreli not.");
  note.insert(note.rfind("</w:footnote>"), table + Body(""));
  auto document = Load(Body("Atıf", Reference("1")) + Body("Gövde sonu"), note);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-turned-cell.pdf"));
  const WordBox& text = testing::BoxOf(boxes, "hücreli");
  EXPECT_LT(text.Y2, testing::BoxOf(boxes, "sonu").Y1);
  EXPECT_GT(text.Y1, 150);
}

// Paragraphs of a note joined by a hidden paragraph mark are one
// paragraph: their words share a line.
TEST(NoteFlow, JoinedParagraphsInANoteAreOneParagraph) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  std::string note = Note("1", "Birinci");
  note.replace(note.find("<w:p>"), 5, "<w:p><w:pPr><w:rPr><w:vanish/></w:rPr></w:pPr>");
  note.insert(note.rfind("</w:footnote>"), Body(" ikinci"));
  auto document = Load(Body("Atıf", Reference("1")), note);
  const std::vector<WordBox> boxes =
      testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-joined.pdf"));
  const WordBox& first = testing::BoxOf(boxes, "Birinci");
  const WordBox& second = testing::BoxOf(boxes, "ikinci");
  EXPECT_NEAR(first.Y1, second.Y1, 0.5);
  EXPECT_GT(second.X1, first.X2);
}

// Cancels the conversion when the first paragraph is written.
class CancellingFlow final : public testing::RecordingFlow {
 public:
  explicit CancellingFlow(core::CancellationSource& source) : source_(source) {}
  void Paragraph(const ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& color,
                 const pdf::PdfParagraphStylePtr& style) override {
    RecordingFlow::Paragraph(build, alignment, color, style);
    source_.Cancel();
  }

 private:
  core::CancellationSource& source_;
};

TEST(NoteFlow, CancellingStopsANoteBeforeItsNextElement) {
  auto document = Load(Body("Metin", Reference("1")),
                       "<w:footnote w:id=\"1\">" + Body("bir") + Body("iki") + "</w:footnote>");
  note_fixture::NoteChecks checks(*document);
  core::CancellationSource source;
  checks.options.CancellationToken = source.Token();
  NativeNoteNumbering numbering(*document, nullptr);
  NativeNoteContext context(numbering);
  pugi::xml_node note;
  for (pugi::xml_node footnote : core::ooxml::ElementChildren(document->GenerateFootNotesPart1Content(),
                                                              core::ooxml::names::w::footnote))
    if (std::string_view(footnote.attribute("w:id").value()) == "1") note = footnote;
  CancellingFlow flow(source);
  EXPECT_THROW(RenderNativeNoteParagraphs(
                   flow, *document, note, std::nullopt, context,
                   {*document->Sections().front(), checks.options, checks.defaults, &checks.fontMap, 468.0}),
               core::OperationCanceledError);
  EXPECT_EQ(std::count_if(flow.Calls.begin(), flow.Calls.end(),
                          [](const std::string& call) { return call.starts_with("Paragraph"); }),
            1);
}

}  // namespace
}  // namespace marlune::convert
