// Documents whose text, notes or headings the conversion once lost, refused
// or misplaced, converted whole and read back from the saved PDF: the text
// is there, the document converts, and what moved stands where it should.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/notes/NoteFixture.h"
#include "support/ExternalTool.h"

namespace marlune::convert {
namespace kept_content_end_to_end_test {
namespace {

using note_fixture::Reference;
using testing::BoxOf;
using testing::kExact14;
using testing::Occurrences;
using testing::Para;
using testing::WordBox;

// The text goes into the markup unescaped, so it must already be valid XML. The preserve attribute
// keeps spaces at its ends, which several cases use to separate words.
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Declares the math namespace on the element itself, so the piece can be put into a paragraph
// without help from the document's root.
std::string Math(const std::string& text) {
  return "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>" + text +
         "</m:t></m:r></m:oMath>";
}

std::string Heading1(const std::string& content) {
  return "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>" + content + "</w:p>";
}

// A footnote of paragraphs, its mark opening the first.
std::string Footnote(const std::string& id, const std::vector<std::string>& paragraphs) {
  std::string note = "<w:footnote w:id=\"" + id + "\">";
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    std::string paragraph = paragraphs[i];
    // Only the first paragraph gets the mark, placed ahead of its first run. That paragraph must
    // contain a plain run tag without attributes; otherwise find returns npos and insert throws.
    // For the notes "NA" and "NB" in one footnote, the mark stands before "NA" alone.
    if (i == 0)
      paragraph.insert(paragraph.find("<w:r>"),
                       "<w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/></w:rPr><w:footnoteRef/></w:r>");
    note += paragraph;
  }
  return note + "</w:footnote>";
}

// Contents rebuilt from the headings: a stored entry stands for the old ones.
const std::string kContents =
    "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
    "</w:docPartObj></w:sdtPr><w:sdtContent><w:p><w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr>" +
    Text("İçindekiler") +
    "</w:p><w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
    "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o \"1-3\" \\h </w:instrText></w:r><w:r><w:fldChar "
    "w:fldCharType=\"separate\"/></w:r>" +
    Text("eski") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>";

// All that a check may need from one conversion, read once, so the checks work on these copies and
// not on the file.
struct Saved {
  std::string Path;
  std::string Text;   // pdftotext, in reading order
  std::string Plain;  // the file with its streams decompressed (qpdf --qdf)
  std::vector<WordBox> Boxes;
};

Saved Convert(word::WordDocument& document, const std::string& name) {
  Saved saved;
  saved.Path = testing::SavePdfToTempFile(document, name + ".pdf");
  saved.Text = testsupport::RunTool("pdftotext '" + saved.Path + "' -").Output;
  // Disabling object streams puts outline entries and annotations into the file as plain objects,
  // where the searches on Plain can find them.
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + saved.Path + "' '" + saved.Path + ".qdf'");
  std::ifstream in(saved.Path + ".qdf", std::ios::binary);
  saved.Plain.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  saved.Boxes = testing::WordBoxes(saved.Path);
  return saved;
}

// The titles of the outline's entries, in file order.
std::vector<std::string> OutlineTitles(const Saved& saved) {
  // Matches titles written as literal strings and reads up to the first closing bracket, so the
  // headings used here contain none. It searches the whole file, not just the outline.
  static const std::regex kTitle(R"re(/Title \(([^)]*)\))re");
  std::vector<std::string> titles;
  for (auto it = std::sregex_iterator(saved.Plain.begin(), saved.Plain.end(), kTitle);
       it != std::sregex_iterator(); ++it)
    titles.push_back((*it)[1].str());
  return titles;
}

// The top of the first widget, from the page top, in points.
double WidgetTop(const Saved& saved) {
  static const std::regex kRect(R"re(/Rect \[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])re");
  std::smatch match;
  if (!std::regex_search(saved.Plain, match, kRect)) {
    ADD_FAILURE() << "no widget";
    return 0;
  }
  // The fourth number of the rectangle is its upper edge, measured from the page bottom. Taking it
  // from 792, the height of a Letter page in points, gives the distance from the top: an edge at
  // 706 gives 86. Other page sizes would need another height.
  return 792 - std::stod(match[4].str());
}

// The document is a function, so each one is built only when its case runs.
struct Case {
  const char* name;
  std::function<std::unique_ptr<word::WordDocument>()> document;
  std::function<void(const Saved&)> check;
};

std::unique_ptr<word::WordDocument> Body(const std::string& body) {
  return note_fixture::Load(body, "");
}

// Two references to notes counted in letters from 0: the first note's label is empty.
std::unique_ptr<word::WordDocument> EmptyLabelNotes(const std::string& format) {
  // Neither letters nor roman numerals have a form for 0, so the first note has no label to show.
  // The second counts as 1 and gets one.
  return note_fixture::Load(
      "<w:p>" + Text("Metin bir") + Reference("1") + Text(" ve iki") + Reference("2") + "</w:p>",
      Footnote("1", {Para("BIRINCINOT", "")}) + Footnote("2", {Para("IKINCINOT", "")}), "",
      testing::kLetterSection, "15", "",
      "<w:footnotePr><w:numFmt w:val=\"" + format + "\"/><w:numStart w:val=\"0\"/></w:footnotePr>");
}

void ExpectEmptyLabelNotes(const Saved& saved) {
  EXPECT_NE(saved.Text.find("BIRINCINOT"), std::string::npos) << "the first note's body";
  EXPECT_NE(saved.Text.find("IKINCINOT"), std::string::npos);
  // The first reference has nothing to click on, so a second link would be one without visible
  // text.
  EXPECT_EQ(Occurrences(saved.Plain, "/Subtype /Link"), 1u) << "only the shown label links";
}

TEST(KeptContentEndToEnd, WhatTheConversionOnceLost) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler and qpdf are not installed";
  const std::string contextual = "<w:contextualSpacing/><w:spacing w:before=\"0\" w:after=\"480\"/>";
  const std::string spaced = "<w:spacing w:before=\"240\" w:after=\"0\"/>";
  const Case cases[] = {
      {"a field begun inside a deletion",
       [] {
         // The field begins but has no separator or end, so the words after it could be swallowed
         // as its instruction. They are ordinary text and have to appear.
         return Body(
             "<w:p>" + Text("K6 ") +
             "<w:del w:id=\"1\" w:author=\"a\"><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r></w:del>" +
             Text(" GORUNUR6") + "</w:p>");
       },
       [](const Saved& saved) { EXPECT_NE(saved.Text.find("GORUNUR6"), std::string::npos); }},
      {"a field begun inside an insertion",
       [] {
         // The same open field, this time in an insertion, whose content stays in the document
         // where a deletion's would go.
         return Body(
             "<w:p>" + Text("K7 ") +
             "<w:ins w:id=\"1\" w:author=\"a\"><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r></w:ins>" +
             Text(" GORUNUR7") + "</w:p>");
       },
       [](const Saved& saved) { EXPECT_NE(saved.Text.find("GORUNUR7"), std::string::npos); }},
      {"a note with an empty letter label", [] { return EmptyLabelNotes("lowerLetter"); },
       ExpectEmptyLabelNotes},
      {"a note with an empty roman label", [] { return EmptyLabelNotes("lowerRoman"); },
       ExpectEmptyLabelNotes},
      {"contextual spacing in a note",
       [&] {
         // The same pair of paragraphs stands in the body and in the note. The distance in the
         // body serves as the expected value, so the check holds that a note spaces its paragraphs
         // as the body does, without fixing a number.
         return note_fixture::Load(
             Para("GA", contextual) + Para("GB", spaced) + "<w:p>" + Text("Atıf") + Reference("1") + "</w:p>",
             Footnote("1", {Para("NA", contextual), Para("NB", spaced)}));
       },
       [](const Saved& saved) {
         EXPECT_NEAR(BoxOf(saved.Boxes, "NB").Y2 - BoxOf(saved.Boxes, "NA").Y2,
                     BoxOf(saved.Boxes, "GB").Y2 - BoxOf(saved.Boxes, "GA").Y2, 0.01);
       }},
      {"a note paragraph styled as a heading",
       [] {
         // The heading style must not carry a note's paragraph into the outline, though its text
         // still has to be on the page.
         return note_fixture::Load("<w:p>" + Text("Gövde") + Reference("1") + "</w:p>",
                                   Footnote("1", {Heading1(Text("NOTBASLIGI"))}));
       },
       [](const Saved& saved) {
         EXPECT_NE(saved.Text.find("NOTBASLIGI"), std::string::npos);
         EXPECT_TRUE(OutlineTitles(saved).empty()) << "no outline entry for a note";
       }},
      {"a paragraph of only a check box",
       [] {
         // The control has no content, so its paragraph holds no text and only the form field
         // shows where it was placed. With 72 pt of margin and one 14 pt line above, its top must
         // be at 86.
         return Body(Para("Önce") + "<w:p><w:pPr>" + kExact14 +
                     "</w:pPr><w:sdt><w:sdtPr><w14:checkbox "
                     "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w14:checked "
                     "w14:val=\"0\"/></w14:checkbox></w:sdtPr><w:sdtContent/></w:sdt></w:p>" +
                     Para("Sonra"));
       },
       [](const Saved& saved) {
         // The paragraph before it ends 14 pt below the 72 pt margin.
         EXPECT_NEAR(WidgetTop(saved), 86, 0.01);
       }},
      {"headings with equations",
       [] {
         // The stored contents hold just one old entry, so lines for these headings can only come
         // from rebuilding. One heading mixes text with an equation and the other is nothing but
         // an equation.
         return Body(kContents + Heading1(Text("Energy ") + Math("E=mc2")) + Heading1(Math("a+b")) +
                     Para("Son"));
       },
       [](const Saved& saved) {
         // The comparison covers order and number as well, so neither the contents' own title nor
         // the closing paragraph may show up in the outline.
         EXPECT_EQ(OutlineTitles(saved), (std::vector<std::string>{"Energy E=mc2", "a+b"}));
         EXPECT_EQ(Occurrences(saved.Text, "Energy E=mc2"), 2u) << "its contents line and itself";
         EXPECT_EQ(Occurrences(saved.Text, "a+b"), 2u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built outside the try block, so that only an exception from converting or checking is
    // reported as a refusal. The catch lets the remaining cases run after one has failed.
    auto document = c.document();
    try {
      c.check(Convert(*document, "kept-content"));
    } catch (const std::exception& refused) {
      ADD_FAILURE() << "refused: " << refused.what();
    }
  }
}

}  // namespace
}  // namespace kept_content_end_to_end_test
}  // namespace marlune::convert
