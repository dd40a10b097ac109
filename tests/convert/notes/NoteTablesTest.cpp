#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/notes/NativeNoteTables.h"
#include "convert/notes/NativeNoteWidth.h"
#include "convert/notes/NoteFixture.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

using note_fixture::Body;
using note_fixture::Load;
using note_fixture::Note;
using note_fixture::Reference;
using note_fixture::Warnings;
using testing::WordBox;

std::string Cell(const std::string& content, const std::string& properties = "") {
  return "<w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/>" + properties + "</w:tcPr>" + content +
         "</w:tc>";
}

std::string Grid(const std::string& rows, const std::string& properties = "") {
  return "<w:tbl><w:tblPr>" + properties +
         "</w:tblPr><w:tblGrid><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"1500\"/></w:tblGrid>" + rows +
         "</w:tbl>";
}

std::string Row(const std::string& cells, const std::string& properties = "") {
  return "<w:tr>" + (properties.empty() ? "" : "<w:trPr>" + properties + "</w:trPr>") + cells + "</w:tr>";
}

// Three rows whose first cell merges rows first to last (the rows' own
// properties given), beside plain cells.
std::string Merged(int first, int last, const std::vector<std::string>& rowProperties,
                   const std::string& mergedContent = Body("Birleşik")) {
  std::string rows;
  for (int r = 0; r < 3; ++r) {
    std::string merge;
    if (r == first) merge = "<w:vMerge w:val=\"restart\"/>";
    if (r > first && r <= last) merge = "<w:vMerge/>";
    const std::string content = r == first ? mergedContent : Body(r > first && r <= last ? "" : "Düz");
    rows += Row(Cell(content, merge) + Cell(Body("Yan" + std::to_string(r))), rowProperties[r]);
  }
  return Grid(rows);
}

// A one-cell table holding "<words>1" and "<words>2" in a nested 1 x 2 table.
std::string Nested(const std::string& nestedCell = Cell(Body("IN2")), const std::string& words = "IN") {
  const std::string nested = Grid(Row(Cell(Body(words + "1")) + nestedCell));
  return Grid(Row("<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/><w:gridSpan w:val=\"2\"/></w:tcPr>" +
                  Body("OUTER") + nested + "<w:p/></w:tc>"));
}

std::string InlinePicture() {
  return "<w:p><w:r><w:drawing "
         "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><wp:inline><wp:extent "
         "cx=\"127000\" cy=\"127000\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic/></a:graphicData>"
         "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// The footnote holding the table, with the table test's answer.
bool CanProject(const std::string& table) {
  std::string note = Note("1", "Dipnot.");
  note.insert(note.rfind("</w:footnote>"), table + "<w:p/>");
  const auto document = Load(Body("Metin", Reference("1")), note);
  const pugi::xml_node root = document->GenerateFootNotesPart1Content();
  pugi::xml_node found;
  for (pugi::xml_node footnote : ox::ElementChildren(root, ox::names::w::footnote))
    if (std::string_view(footnote.attribute("w:id").value()) == "1")
      found = ox::FirstChild(footnote, ox::names::w::tbl);
  EXPECT_TRUE(found);
  note_fixture::NoteChecks checks(*document);
  return CanProjectNativeNoteTable(
      *document, found,
      {*document->Sections().front(), checks.options, checks.defaults, &checks.fontMap, 468.0});
}

TEST(NoteTables, WhatANoteTableMayHold) {
  const std::string header = "<w:tblHeader/>";
  const std::string exact = "<w:trHeight w:val=\"400\" w:hRule=\"exact\"/>";
  const std::string unbroken = "<w:cantSplit/>";
  struct Case {
    const char* name;
    std::string table;
    bool projects;
  } const cases[] = {
      {"plain", Grid(Row(Cell(Body("A")) + Cell(Body("B")))), true},
      {"a nested table", Nested(), true},
      {"a nested table with turned text", Nested(Cell(Body("IN2"), "<w:textDirection w:val=\"btLr\"/>")),
       false},
      {"positioned", Grid(Row(Cell(Body("A")) + Cell(Body("B"))), "<w:tblpPr w:tblpY=\"200\"/>"), false},
      {"turned text", Grid(Row(Cell(Body("A"), "<w:textDirection w:val=\"btLr\"/>") + Cell(Body("B")))),
       false},
      {"a merge over body rows", Merged(0, 1, {"", "", ""}), true},
      {"a merge below a repeated header row", Merged(1, 2, {header, "", ""}), true},
      {"a merge beside a row of exact height", Merged(0, 1, {"", "", exact}), true},
      {"a merge beside a row that may not break", Merged(1, 2, {unbroken, "", ""}), true},
      {"a merge within the header rows", Merged(0, 1, {header, header, ""}), false},
      {"a merge over a row of exact height", Merged(0, 1, {"", exact, ""}), false},
      {"a merge over a row that may not break", Merged(1, 2, {"", "", unbroken}), false},
      {"a merged cell with a picture", Merged(0, 1, {"", "", ""}, InlinePicture()), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CanProject(c.table), c.projects) << c.name;
}

TEST(NoteTables, NotesTakeTheUsableWidthOfASectionOfOneColumn) {
  const std::string wide =
      "<w:pgSz w:w=\"12000\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"6000\" "
      "w:bottom=\"1440\" w:left=\"6000\"/>";
  struct Case {
    const char* name;
    std::string section;
    std::optional<double> width;
  } const cases[] = {
      {"letter", testing::kLetterSection, 468.0},
      {"margins meeting", wide, 1.0},
      {"two columns", testing::kLetterSection + "<w:cols w:num=\"2\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto document = Load(Body("Metin"), "", "", c.section);
    EXPECT_EQ(GetNativeNoteWidth(*document->Sections().front(), WordPdfExportOptions()), c.width) << c.name;
  }
}

// Notes lay their tables out at the section's width, as the body does, and
// hold nested tables as the body holds them.
TEST(NoteTables, NoteTablesStandAtThePageFootAsWideAsInTheBody) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const auto percentTable = [](const std::string& left, const std::string& right) {
    return Grid(Row(Cell(Body(left)) + Cell(Body(right))), "<w:tblW w:w=\"5000\" w:type=\"pct\"/>");
  };
  std::string note = Note("1", "Yüzde.");
  note.insert(note.rfind("</w:footnote>"), percentTable("Sol", "Sağ") + "<w:p/>");
  auto document = Load(Body("Metin", Reference("1")) + percentTable("Gövde", "Yan") + "<w:p/>", note);
  std::vector<WordBox> boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-percent.pdf"));
  EXPECT_LT(testing::BoxOf(boxes, "Sağ").Y1, 150);
  EXPECT_NEAR(testing::BoxOf(boxes, "Sağ").X1, testing::BoxOf(boxes, "Yan").X1, 0.01);

  note = Note("1", "İç içe.");
  note.insert(note.rfind("</w:footnote>"), Nested() + "<w:p/>");
  document = Load(Body("Metin", Reference("1")) + Nested(Cell(Body("BODY2")), "BODY") + "<w:p/>", note);
  boxes = testing::WordBoxes(testing::SavePdfToTempFile(*document, "note-nested.pdf"));
  const WordBox& first = testing::BoxOf(boxes, "IN1");
  EXPECT_EQ(first.Page, 0);
  EXPECT_LT(first.Y1, 150);
  EXPECT_LT(first.Y2, testing::BoxOf(boxes, "içe.").Y1);
  // The nested table's columns stand where they stand in the body.
  EXPECT_NEAR(first.X1, testing::BoxOf(boxes, "BODY1").X1, 0.01);
  EXPECT_NEAR(testing::BoxOf(boxes, "IN2").X1, testing::BoxOf(boxes, "BODY2").X1, 0.01);
  for (const auto& [code, message] : Warnings(*document)) {
    EXPECT_NE(code, "native-footnote-placement-approximated") << message;
    EXPECT_NE(code, "native-nested-table-layout-approximated") << message;
  }
}

}  // namespace
}  // namespace marlune::convert
