// Notes cited from the paragraphs of block content controls and cover
// pages get their numbers and stand at the page foot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

// Converts small documents with footnotes to PDF and reads the words back with their pages, to
// check that notes cited inside controls keep their labels and stand on the page that cites them.
// Cited writes a paragraph with a citation and Note writes the note's text, and the shared id ties
// the two together. Both tests depend on external PDF tools and skip themselves when these are not
// installed.
std::string Cited(const std::string& text, const std::string& id) {
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text +
         "</w:t></w:r><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"" +
         id + "\"/></w:r></w:p>";
}

// The blank in front of the text keeps the note's number apart from its first word, so that word
// can be looked up as a box of its own.
std::string Note(const std::string& id, const std::string& text) {
  return "<w:footnote w:id=\"" + id +
         "\"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space=\"preserve\"> " + text +
         "</w:t></w:r></w:p></w:footnote>";
}

TEST(NativeControlNotes, ParagraphsOfControlsAndCoverPagesNumberTheirNotes) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string cover =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/></w:docPartObj></w:sdtPr>"
      "<w:sdtContent>" +
      Cited("Kapak", "1") + "</w:sdtContent></w:sdt>";
  const std::string control = "<w:sdt><w:sdtPr><w:alias w:val=\"Bölüm\"/></w:sdtPr><w:sdtContent>" +
                              Cited("Denetim", "2") + "</w:sdtContent></w:sdt>";
  // The separator entry has a type and the id -1, which keeps it apart from the notes the body
  // cites by the ids 1 and 2.
  const std::string notes = word::fixture::Story(
      "footnotes",
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>" +
          Note("1", "Birinci dipnot.") + Note("2", "İkinci dipnot."));
  auto document = word::fixture::LoadBody(
      cover + control + Cited("Gövde", "3") + "<w:sectPr>" + testing::kLetterSection + "</w:sectPr>",
      {{"word/footnotes.xml", notes, "footnotes", "rIdFootnotes"}});
  const std::string path = testing::SavePdfToTempFile(*document, "control-notes.pdf");
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  // Subtracting the start of the vector from the address of the found box gives its index, and the
  // box after it is taken as the label. This works only while BoxOf returns a reference into this
  // same vector, and the word looked up must not be the last one.
  const auto labelAfter = [&](const std::string& word) {
    const testing::WordBox& cited = testing::BoxOf(boxes, word);
    return boxes[static_cast<std::size_t>(&cited - boxes.data()) + 1];
  };
  // The cover page ends its own page; the control's paragraph cites note 2.
  EXPECT_EQ(labelAfter("Kapak").Text, "1");
  EXPECT_EQ(labelAfter("Denetim").Text, "2");
  // Pages count from 0: the cover text and its note share the first page, the control's text and
  // its note the second.
  EXPECT_EQ(testing::BoxOf(boxes, "Kapak").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Birinci").Page, 0);
  EXPECT_EQ(testing::BoxOf(boxes, "Denetim").Page, 1);
  EXPECT_EQ(testing::BoxOf(boxes, "İkinci").Page, 1);
  // The file must also carry a named destination for each of the two notes, which the word boxes
  // cannot show.
  const std::string dests = testsupport::RunTool("pdfinfo -dests '" + path + "'").Output;
  EXPECT_NE(dests.find("Vantrelox.Footnote.1"), std::string::npos) << dests;
  EXPECT_NE(dests.find("Vantrelox.Footnote.2"), std::string::npos) << dests;
}

// A check box stands for the runs of its content: a note one of them cites
// still shows its label after the paragraph's content.
TEST(NativeControlNotes, ANoteCitedInsideACheckBoxKeepsItsLabel) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  // The content holds two runs, the box character and the citation. Replacing both with a drawn
  // check box would take the label away with the character.
  const std::string checkBox =
      "<w:sdt><w:sdtPr><w14:checkbox xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w14:checked w14:val=\"0\"/></w14:checkbox></w:sdtPr><w:sdtContent>"
      "<w:r><w:t>\u2610</w:t></w:r><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
      "<w:footnoteReference w:id=\"1\"/></w:r></w:sdtContent></w:sdt>";
  const std::string notes = word::fixture::Story(
      "footnotes",
      "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>" +
          Note("1", "Dipnot"));
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:t>Onay</w:t></w:r>" + checkBox + "</w:p><w:sectPr>" + testing::kLetterSection + "</w:sectPr>",
      {{"word/footnotes.xml", notes, "footnotes", "rIdFootnotes"}});
  const std::string path = testing::SavePdfToTempFile(*document, "check-box-note.pdf");
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  // The label after the paragraph's content, and the note's own.
  int labels = 0;
  // The loop ends at the note's own word, so it counts the labels before it: one in the body and
  // one in front of the note.
  for (const testing::WordBox& box : boxes) {
    if (box.Text == "Dipnot") break;
    // Searching within the box, not comparing the whole text, also finds a label that was joined
    // to a neighbouring word.
    if (box.Text.find('1') != std::string::npos) ++labels;
  }
  EXPECT_EQ(labels, 2);
}

}  // namespace
}  // namespace marlune::convert
