// Ordinary documents whose small faults earlier work turned up: a header
// text box of several paragraphs, themes written with their own prefix,
// cover pictures beside text and page margins out of range, converted
// through the export as a host calls it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/ImageFixtures.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace {

using word::fixture::ExtraPart;

// Marks its spaces as preserved, since the cases join pieces such as "Head " and " dash" and
// compare the result. The text goes into the XML as it stands, so it must hold no & or <.
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Takes run markup, not plain text: wrap words with Text() first. The result is a whole block,
// which is also what VmlTextBox() expects inside its box.
std::string Paragraph(const std::string& runs) {
  return "<w:p>" + runs + "</w:p>";
}

// Letter paper with 1 in margins, the header given by reference.
std::string Section(bool header, const std::string& margins = "w:header=\"720\"") {
  // Sizes are in twentieths of a point: 12240 x 15840 is 612 x 792 pt and 1440 is 72 pt. The
  // std::string around the choice is needed because two plain literals can't be joined with +.
  return "<w:sectPr>" + std::string(header ? "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" : "") +
         "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
         "w:left=\"1440\" " +
         margins + " w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

// The id rIdH is the one Section(true) refers to, so a case using this part needs that section in
// its body; change both together.
ExtraPart Header(const std::string& content) {
  return {"word/header1.xml", WordPart("hdr", content), "header", "rIdH"};
}

// A VML text box placed on the page, holding the paragraphs given.
std::string VmlTextBox(const std::string& paragraphs) {
  // Yields a run, so it must sit inside a Paragraph(). The box starts 300 pt from the page's left
  // edge and at its very top, independent of the header text it is written beside.
  return "<w:r><w:pict><v:shape style=\"position:absolute;margin-left:300pt;margin-top:0;width:100pt;"
         "height:40pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page\"><v:textbox>"
         "<w:txbxContent>" +
         paragraphs + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
}

// The lines pdftotext reads, without their layout indents.
std::vector<std::string> Lines(const std::string& text) {
  // Blank lines stay in the result as empty strings, because one case checks for a blank line.
  // "a\nb\n" gives "a", "b" and "": the <= in the loop adds the empty piece after a last newline.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then becomes size + 1 and
    // the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // pdftotext puts a form feed between pages, which would otherwise stick to the first line of
    // the next page. At the end only spaces are cut: in "  Line two " first is 2 and the last kept
    // index is 9, so 8 characters remain.
    const std::size_t first = line.find_first_not_of(" \f");
    lines.push_back(first == std::string::npos ? ""
                                               : line.substr(first, line.find_last_not_of(' ') - first + 1));
    start = end + 1;
  }
  return lines;
}

// How often the page's content draws a picture.
std::size_t CountPictures(const std::string& page) {
  // Do is the PDF operator that paints an external object. The search relies on it standing last
  // on its line, after its name.
  std::size_t count = 0;
  for (std::size_t at = page.find(" Do\n"); at != std::string::npos; at = page.find(" Do\n", at + 1)) ++count;
  return count;
}

// Body is the complete body with its section properties, and Check receives the finished
// conversion, failed or not, so it has to test Status itself.
struct Case {
  const char* Name;
  std::string Body;
  std::vector<ExtraPart> Parts;
  std::function<void(const OrdinaryPdf&)> Check;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the case in each failure message, since all the cases share the same few assertions.
    SCOPED_TRACE(c.Name);
    // On the stack a host's thread has.
    OrdinaryPdf pdf;
    // The lambda fills pdf through a reference, so the thread's work must be over when this call
    // returns; Check then runs on the test's own thread.
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes,
                                      [&] { pdf = ConvertOrdinaryBody(c.Body, "follow-ups", c.Parts); });
    // An ASSERT that fails inside Check leaves only that function, so the remaining cases still
    // run.
    c.Check(pdf);
  }
}

TEST(OrdinaryFollowUps, HeaderTextBoxParagraphsStandOnTheirOwnLines) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  // Builds a check from the expected first lines. The inner lambda holds its own copy of them,
  // because the argument is gone by the time RunCases() calls it.
  const auto lines = [](std::vector<std::string> expected) {
    return [expected](const OrdinaryPdf& pdf) {
      ASSERT_EQ(pdf.Status, 0) << pdf.Error;
      const std::vector<std::string> read = Lines(pdf.Text);
      // Must come before the comparison below, which would otherwise form an iterator past the end
      // of read. Lines beyond the expected ones are ignored.
      ASSERT_GE(read.size(), expected.size()) << pdf.Text;
      EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + expected.size()), expected) << pdf.Text;
    };
  };
  const std::string body = Paragraph(Text("Body")) + Section(true);
  // The box's first line shares a line with "Head" as both stand at the same height on the page.
  // In the second case the outer empty paragraphs leave no trace, while the one in the middle must
  // show as "".
  RunCases({
      {"two paragraphs",
       body,
       {Header(
           Paragraph(Text("Head ") + VmlTextBox(Paragraph(Text("Line one")) + Paragraph(Text("Line two")))))},
       lines({"Head Line one", "Line two"})},
      {"a blank line between them, empty paragraphs around them",
       body,
       {Header(Paragraph(Text("Head ") + VmlTextBox("<w:p/>" + Paragraph(Text("Line one")) + "<w:p/>" +
                                                    Paragraph(Text("Line two")) + "<w:p/>")))},
       lines({"Head Line one", "", "Line two", "Body"})},
  });
}

TEST(OrdinaryFollowUps, ACoverPagePictureBesideTextIsDrawnOnce) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  // The style fixes the matrix that the check looks for: 50 x 40 pt at x = 100, and, as PDF counts
  // upwards from the foot of a 792 pt page, y = 792 - 200 - 40 = 552.
  const std::string picture =
      "<w:r><w:pict><v:shape id=\"p1\" type=\"#_x0000_t75\" style=\"position:absolute;margin-left:100pt;"
      "margin-top:200pt;width:50pt;height:40pt;z-index:1;mso-position-horizontal-relative:page;"
      "mso-position-vertical-relative:page\"><v:imagedata r:id=\"rIdPng\" o:title=\"\"/></v:shape></w:pict>"
      "</w:r>";
  // Wraps the paragraphs in the content control Word uses for its cover page gallery. The page
  // break at its end moves "Body" on, so the cover is Pages[0].
  const auto cover = [](const std::string& paragraphs) {
    return "<w:sdt><w:sdtPr><w:id w:val=\"1\"/><w:docPartObj><w:docPartGallery w:val=\"Cover Pages\"/>"
           "<w:docPartUnique/></w:docPartObj></w:sdtPr><w:sdtContent>" +
           paragraphs + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p></w:sdtContent></w:sdt>" +
           Paragraph(Text("Body")) + Section(false);
  };
  // The id must match the one in the shape's imagedata. The size drawn comes from the shape's
  // style, not from this tiny image.
  const std::vector<ExtraPart> png = {
      {"word/media/logo.png", testsupport::images::GreyPngPart(4, 2), "image", "rIdPng"}};
  const auto once = [](const std::string& text) {
    return [text](const OrdinaryPdf& pdf) {
      ASSERT_EQ(pdf.Status, 0) << pdf.Error;
      // Guards the Pages[0] lookups that follow.
      ASSERT_FALSE(pdf.Pages.empty());
      // Where the cover's canvas puts it, 200 pt below the page's top.
      EXPECT_NE(pdf.Pages[0].find("50 0 0 40 100 552 cm"), std::string::npos) << pdf.Pages[0];
      // Finding the matrix shows one picture in the right place; the count also catches a second
      // one drawn elsewhere on the page.
      EXPECT_EQ(CountPictures(pdf.Pages[0]), 1u) << pdf.Pages[0];
      EXPECT_NE(pdf.Text.find(text), std::string::npos) << pdf.Text;
    };
  };
  RunCases({
      {"the picture and the title in one paragraph", cover(Paragraph(picture + Text("Cover title"))), png,
       once("Cover title")},
      {"the picture alone in its paragraph", cover(Paragraph(picture) + Paragraph(Text("Cover title"))), png,
       once("Cover title")},
  });
}

TEST(OrdinaryFollowUps, SymbolsShowInEveryStory) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  // A Wingdings tick and a Symbol alpha, which the fallback fonts draw as
  // the characters they stand for, and an em dash typed as a symbol of an
  // ordinary font.
  const std::string symbols = Text("Tick ") + "<w:r><w:sym w:font=\"Wingdings\" w:char=\"F0FC\"/></w:r>" +
                              Text(" ") + "<w:r><w:sym w:font=\"Symbol\" w:char=\"F061\"/></w:r>" +
                              Text(" dash") + "<w:r><w:sym w:font=\"Arial\" w:char=\"2014\"/></w:r>" +
                              Text("end");
  // Symbol fonts keep their glyphs at F000 plus the font's own code, so F061 is code 61, the
  // alpha. The Arial character is already Unicode and stays 2014. No space is expected on either
  // side of the dash.
  const std::string shown = "Tick \u2714 \u03B1 dash\u2014end";
  // The cell is 4000 twentieths, 200 pt, wide, as is the text box below. The check looks for the
  // phrase in one piece, so a line break inside it would fail the case.
  const std::string cell =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
      "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr>" +
      Paragraph(symbols) + "</w:tc></w:tr></w:tbl><w:p/>";
  // Has no position in its style, unlike VmlTextBox(), so it stands in the line of body text.
  const std::string box = Paragraph(
      "<w:r><w:pict><v:shape style=\"width:200pt;height:40pt\"><v:textbox>"
      "<w:txbxContent>" +
      Paragraph(symbols) + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>");
  const std::string pageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  // Captures shown by reference, which holds because RunCases() finishes before the test returns.
  const auto shows = [&](const OrdinaryPdf& pdf) {
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    EXPECT_NE(pdf.Text.find(shown), std::string::npos) << pdf.Text;
  };
  // In the header cases the body says only "Body", so a match can come from nowhere but the
  // header.
  RunCases({
      {"body text", Paragraph(symbols) + Section(false), {}, shows},
      {"a table cell", cell + Section(false), {}, shows},
      {"a text box", box + Section(false), {}, shows},
      {"a header laid out as a flow",
       Paragraph(Text("Body")) + Section(true),
       {Header(Paragraph(symbols))},
       shows},
      {"a header beside its page number",
       Paragraph(Text("Body")) + Section(true),
       {Header(
           Paragraph(Text("Page ") +
                     "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText>"
                     "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                     Text("1") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + Text(" ") + symbols))},
       shows},
      {"a header of text zones",
       Paragraph(Text("Body")) + Section(true),
       {Header(Paragraph(symbols) + pageBreak)},
       shows},
  });
}

}  // namespace
}  // namespace marlune::report::testing
