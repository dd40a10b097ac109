// Headers and footers as new users make them: shapes and text boxes placed
// on the page, a page number field whose end a tracked change inserted, an
// empty header under bar tab stops, and a text box beside a shape group,
// converted through the export as a host calls it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrdinaryDocuments.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace ordinary_headers_footers_test {
namespace {

using word::fixture::ExtraPart;


// Preserved spaces matter here: "Page " and " tail" must keep theirs for "Page 1 tail" to be
// found. The text isn't escaped, so pass no & or <.
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// A DrawingML anchor at a page position (points) holding the graphic given,
// in front of the text unless behind, with the wrap given.
std::string Anchor(double x, double y, double width, double height, const std::string& graphic,
                   const std::string& wrap = "<wp:wrapNone/>", bool behind = false) {
  // The y position counts down from the page's top edge. The wrap must be one complete wrap
  // element, as the schema wants it at this point, after effectExtent and before docPr.
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
         "relativeHeight=\"3\" behindDoc=\"" +
         std::string(behind ? "1" : "0") +
         "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
         "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
         Emu(x) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
         Emu(y) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + Emu(width) + "\" cy=\"" + Emu(height) +
         "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + wrap +
         "<wp:docPr id=\"2\" name=\"Shape 2\"/><wp:cNvGraphicFramePr/>"
         "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
         graphic + "</a:graphic></wp:anchor></w:drawing></w:r>";
}

// The fill is a complete DrawingML fill element, and the text, if there is any, is made of whole
// paragraphs. The width and height should equal those given to Anchor(), which writes the size a
// second time.
std::string ShapeData(double width, double height, const std::string& fill, const std::string& text = "") {
  // Empty text leaves out both the box content and the txBox mark further down, which makes a
  // plain shape rather than an empty text box.
  const std::string box =
      text.empty() ? "" : "<wps:txbx><w:txbxContent>" + text + "</w:txbxContent></wps:txbx>";
  return "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
         "<wps:cNvSpPr" +
         std::string(text.empty() ? "" : " txBox=\"1\"") +
         "/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + Emu(width) + "\" cy=\"" + Emu(height) +
         "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>" + fill +
         "<a:ln><a:noFill/></a:ln></wps:spPr>" + box + "<wps:bodyPr/></wps:wsp></a:graphicData>";
}

// Passes one size to both the anchor and the shape so that they can't drift apart. Pure red is
// written as "1 0 0 rg" in the page content, which the first case searches for.
std::string RedRectangle(double x, double y, double width, double height) {
  return Anchor(x, y, width, height,
                ShapeData(width, height, "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"));
}

// A body (one paragraph unless given) on Letter paper with 1 in margins,
// showing the header and footer parts given.
std::string Body(bool header, bool footer,
                 const std::string& paragraphs = "<w:p>" + Text("Body") + "</w:p>") {
  // Each flag writes a reference by id, rIdH or rIdF, so a case that sets one also has to supply
  // the part from Header() or Footer(). The section comes last, as a body's section properties
  // must.
  return paragraphs + "<w:sectPr>" +
         std::string(header ? "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" : "") +
         std::string(footer ? "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/>" : "") +
         "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
         "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

// Content may be empty, which one case uses to get a header without any paragraph of its own.
ExtraPart Header(const std::string& content) {
  return {"word/header1.xml", WordPart("hdr", content), "header", "rIdH"};
}

// Its path and id differ from those of Header(), so one document could carry both parts.
ExtraPart Footer(const std::string& content) {
  return {"word/footer1.xml", WordPart("ftr", content), "footer", "rIdF"};
}

// Takes the inside of a paragraph properties element. As Normal is the default style, the
// properties reach each paragraph that names no style, in the body as well as in the header.
ExtraPart Styles(const std::string& normalParagraph) {
  return {
      "word/styles.xml",
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:pPr>" +
          normalParagraph + "</w:pPr></w:style></w:styles>",
      "styles", "rIdS"};
}

// The position, 2000 twentieths, is 100 pt from the text's left edge. With the 72 pt margin the
// bar stands at x = 172 on the page, the number a check below looks for.
const std::string kBarTab = "<w:tabs><w:tab w:val=\"bar\" w:pos=\"2000\"/></w:tabs>";

// PAGE after "Page ", its end character alone in a tracked insertion, then
// " tail".
const std::string kPageFieldEndInserted =
    "<w:p>" + Text("Page ") +
    "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE "
    "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
    Text("1") +
    "<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"><w:r><w:fldChar w:fldCharType=\"end\"/>"
    "</w:r></w:ins>" +
    Text(" tail") + "</w:p>";

// The empty paragraph after the table lets the footer end in a paragraph, as Word itself writes
// it.
const std::string kTable =
    "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
    "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/></w:tcPr><w:p>" +
    Text("TABLECELL") + "</w:p></w:tc></w:tr></w:tbl><w:p/>";

// Added after the content of a header or footer to make the cases that are about text zones.
const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

// A DrawingML group of one green rectangle, 72 x 36 pt: inline, or behind
// the text at page position (100, 200).
std::string Group(bool anchored) {
  // An inch is 914400 units, so 914400 x 457200 is 72 x 36 pt. The child extent equals the outer
  // one, so the rectangle inside is drawn without scaling.
  const std::string graphic =
      "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\"><wpg:wgp>"
      "<wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"457200\"/>"
      "<a:chOff x=\"0\" y=\"0\"/><a:chExt cx=\"914400\" cy=\"457200\"/></a:xfrm></wpg:grpSpPr><wps:wsp>"
      "<wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"457200\"/></a:xfrm>"
      "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr "
      "val=\"00FF00\"/></a:solidFill>"
      "</wps:spPr><wps:bodyPr/></wps:wsp></wpg:wgp></a:graphicData>";
  // The last argument puts the group behind the text; its size repeats the one in the graphic, now
  // in points.
  if (anchored) return Anchor(100, 200, 72, 36, graphic, "<wp:wrapNone/>", true);
  // An inline drawing has no position of its own: it takes up room in the line beside the text
  // box, which is what separates the last two cases.
  return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent "
         "cx=\"914400\" cy=\"457200\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"3\" "
         "name=\"Group 3\"/><wp:cNvGraphicFramePr/><a:graphic "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">" +
         graphic + "</a:graphic></wp:inline></w:drawing></w:r>";
}

// Without a position in its style the box is part of the line, 100 x 30 pt.
const std::string kVmlTextBox =
    "<w:r><w:pict><v:shape style=\"width:100pt;height:30pt\"><v:textbox><w:txbxContent><w:p>" + Text("BOX") +
    "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";

// Matches on a part of the code and keeps order and repeats. Comparing the result with a list of
// one therefore also shows that the warning came just once and that no related code came with it.
std::vector<std::string> Codes(const OrdinaryPdf& pdf, const std::string& part) {
  std::vector<std::string> codes;
  for (const auto& warning : pdf.Warnings)
    if (warning.Code().find(part) != std::string::npos) codes.push_back(warning.Code());
  return codes;
}

// Looks at the first page only and answers false when there are no pages. The match is literal, so
// the number format and the line breaks between operators have to agree exactly.
bool Holds(const OrdinaryPdf& pdf, const std::string& operators) {
  return !pdf.Pages.empty() && pdf.Pages[0].find(operators) != std::string::npos;
}

TEST(OrdinaryHeadersFooters, WhatHeadersAndFootersHoldIsShown) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext and qpdf are needed";
  // Check is called only after a successful conversion, so it may read Pages[0] without testing
  // Status.
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<ExtraPart> Parts;
    std::function<void(const OrdinaryPdf&)> Check;
  };
  const Case cases[] = {
      {"a red rectangle anchored to the page beside a header's text",
       Body(true, false),
       {Header("<w:p>" + Text("Head") + RedRectangle(396, 18, 72, 18) + "</w:p>")},
       [](const OrdinaryPdf& pdf) {
         // PDF measures from the foot of the page, so the rectangle given at y = 18 with a height
         // of 18 is expected at 792 - 18 - 18 = 756.
         EXPECT_NE(pdf.Text.find("Head"), std::string::npos) << pdf.Text;
         // Where Word puts it: 18 pt below the page's top edge.
         EXPECT_TRUE(Holds(pdf, "1 0 0 rg\n396 756 72 18 re f")) << pdf.Pages[0];
         // Drawing the shape and still reporting it as unsupported would be a contradiction, so
         // both sides are checked.
         EXPECT_FALSE(pdf.Warned("native-header-footer-shape-unsupported"));
       }},
      {"a band across the foot of the page in a footer",
       Body(false, true),
       {Footer("<w:p>" + Text("Foot") + RedRectangle(0, 700, 612, 92) + "</w:p>")},
       [](const OrdinaryPdf& pdf) {
         // 792 - 700 - 92 = 0: the band ends exactly on the page's lower edge and spans its full
         // width of 612 pt.
         EXPECT_TRUE(Holds(pdf, "0 0 612 92 re f")) << pdf.Pages[0];
         // Broader than the check in the case before: a warning with "header-footer" anywhere in
         // its code fails it.
         EXPECT_TRUE(Codes(pdf, "header-footer").empty());
       }},
      {"a header's text and a text box anchored to the page in one line",
       Body(true, false),
       {Header("<w:p>" + Text("Header text") +
               Anchor(400, 20, 100, 20,
                      ShapeData(100, 20, "<a:noFill/>", "<w:p>" + Text("BOXTEXT") + "</w:p>"),
                      "<wp:wrapSquare wrapText=\"bothSides\"/>") +
               "</w:p>" + kPageBreak)},
       [](const OrdinaryPdf& pdf) {
         // The two texts must come out on one line with a single space between them, although the
         // box is anchored to the page and not to the text.
         EXPECT_NE(pdf.Text.find("Header text BOXTEXT"), std::string::npos) << pdf.Text;
         // Code and location have to match on the same warning; two warnings that each fit one
         // half don't count.
         bool reported = false;
         for (const auto& warning : pdf.Warnings)
           reported = reported || (warning.Code() == "native-mixed-text-box-layout-approximated" &&
                                   warning.Location() == "header/footer paragraph");
         EXPECT_TRUE(reported);
       }},
      {"a footer page field whose end was inserted, then a paragraph and a table",
       Body(false, true),
       {Footer(kPageFieldEndInserted + "<w:p>" + Text("FOOTNEXT") + "</w:p>" + kTable)},
       [](const OrdinaryPdf& pdf) {
         // The tail, the next paragraph and the table all follow the field's end character.
         // Finding each of them shows that the field was closed even though that character sits
         // inside a tracked insertion.
         EXPECT_NE(pdf.Text.find("Page 1 tail"), std::string::npos) << pdf.Text;
         EXPECT_NE(pdf.Text.find("FOOTNEXT"), std::string::npos) << pdf.Text;
         EXPECT_NE(pdf.Text.find("TABLECELL"), std::string::npos) << pdf.Text;
       }},
      {"the same field in a footer of text zones",
       Body(false, true),
       {Footer(kPageFieldEndInserted + "<w:p>" + Text("FOOTNEXT") + "</w:p>" + kPageBreak)},
       [](const OrdinaryPdf& pdf) {
         // The same field text, with a page break in place of the table, so the result must not
         // depend on how the footer is laid out.
         EXPECT_NE(pdf.Text.find("Page 1 tail"), std::string::npos) << pdf.Text;
         EXPECT_NE(pdf.Text.find("FOOTNEXT"), std::string::npos) << pdf.Text;
       }},
      {"an empty header under a default paragraph with a bar tab stop",
       Body(true, false),
       {Header(""), Styles(kBarTab)},
       [](const OrdinaryPdf& pdf) {
         // The bar stands 100 pt into the header's one empty line, and on
         // the body's line below it.
         std::size_t bars = 0;
         // Counts content lines that begin with x = 172, that is the 72 pt margin plus the 100 pt
         // tab position. The look at the character before drops matches inside a longer number
         // such as 1172, or where 172 is a later operand.
         for (std::size_t at = pdf.Pages[0].find("172 "); at != std::string::npos;
              at = pdf.Pages[0].find("172 ", at + 1))
           if (pdf.Pages[0].compare(at - 1, 1, "\n") == 0) ++bars;
         // One bar for the header's line and one for the body's. More are accepted, as a bar may
         // be drawn in several pieces.
         EXPECT_GE(bars, 2u) << pdf.Pages[0];
       }},
      {"a group behind the text beside a body text box, under a bar tab stop",
       Body(false, false, "<w:p><w:pPr>" + kBarTab + "</w:pPr>" + kVmlTextBox + Group(true) + "</w:p>"),
       {},
       [](const OrdinaryPdf& pdf) {
         // The group given at y = 200 with a height of 36 is expected at 792 - 200 - 36 = 556.
         EXPECT_TRUE(Holds(pdf, "100 556 72 36 re f")) << pdf.Pages[0];
         // A bar reported as omitted, alone or in addition, would fail here: the anchored group
         // must not cost the paragraph its bar.
         EXPECT_EQ(Codes(pdf, "bar-tab"), std::vector<std::string>{"native-paragraph-bar-tab-approximated"});
       }},
      {"an inline group beside a body text box, under a bar tab stop",
       Body(false, false, "<w:p><w:pPr>" + kBarTab + "</w:pPr>" + kVmlTextBox + Group(false) + "</w:p>"),
       {},
       [](const OrdinaryPdf& pdf) {
         // Differs from the case before only in Group(false). With the group in the line the bar
         // is expected to be left out, and that has to be reported once.
         EXPECT_EQ(Codes(pdf, "bar-tab"), std::vector<std::string>{"native-paragraph-bar-tab-omitted"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // On the stack a host's thread has.
    OrdinaryPdf pdf;
    // The lambda writes to pdf by reference, so the result may be read only after this call has
    // returned.
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes,
                                      [&] { pdf = ConvertOrdinaryBody(c.Body, "headers-footers", c.Parts); });
    // Not an ASSERT, which would end the whole test at the first failed conversion and hide the
    // cases after it.
    EXPECT_EQ(pdf.Status, 0) << pdf.Error;
    // The checks index Pages[0] directly, so they are skipped when the conversion gave no usable
    // result.
    if (pdf.Status == 0) c.Check(pdf);
  }
}

}  // namespace
}  // namespace ordinary_headers_footers_test
}  // namespace marlune::report::testing
