// Footnotes and internal links of small documents as users have them:
// notes take their numbers in the order the reader meets their references,
// a content control showing a document property neither numbers the notes
// it stores nor keeps the others from the page foot, and a link jumps to
// what the PDF shows and is reported where the document shows it.
#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "report/OrdinaryDocuments.h"
#include "support/PackageBuilder.h"
#include "support/StackLimitedThread.h"

namespace marlune::report::testing {
namespace ordinary_notes_and_links_test {
namespace {

// A template, not ready markup: {refs} stands where header and footer references belong, ahead of
// the page size, and Section() must fill it or the braces end up in the XML. In points the page is
// 612 x 792 with 72 pt margins, so the body is 468 pt wide.
const std::string kLetter =
    "<w:sectPr>{refs}<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

std::string Section(const std::string& references = "") {
  // Works on a copy, so the template keeps its placeholder for the next call. The 6 is the length
  // of "{refs}" and must change with it; an empty argument just removes the placeholder.
  std::string section = kLetter;
  return section.replace(section.find("{refs}"), 6, references);
}

std::string Paragraph(const std::string& text, const std::string& more = "") {
  // The second argument is run-level markup placed straight after the text in the same paragraph.
  // A Reference() there prints its number against the last letter, which is why the tests look for
  // "Görünen1" without a space. The text goes in unescaped, so it must already be valid XML.
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>" + more + "</w:p>";
}

std::string Reference(const std::string& id) {
  // The id only selects the note's content; the printed number comes from the order of references.
  // The tests rest on that difference: id 2 is expected to print as 1 when the reader meets it
  // first.
  return "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"" + id +
         "\"/></w:r>";
}

std::string Note(const std::string& id, const std::string& content) {
  // The content lands inside the note's own paragraph, after its number mark, so it must be runs
  // or bookmarks and not a whole paragraph.
  return "<w:footnote w:id=\"" + id +
         "\"><w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteRef/></w:r>" + content +
         "</w:p></w:footnote>";
}

std::string NoteText(const std::string& text) {
  // The leading space separates the text from the note's number and survives only because of
  // xml:space="preserve".
  return "<w:r><w:t xml:space=\"preserve\"> " + text + "</w:t></w:r>";
}

word::fixture::ExtraPart Footnotes(const std::string& notes) {
  // The two separators take ids -1 and 0, so the notes passed in start at id 1. Several notes are
  // joined into one string first, since a document has a single footnotes part.
  return {"word/footnotes.xml",
          WordPart("footnotes",
                   "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
                   "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
                   "<w:continuationSeparator/></w:r></w:p></w:footnote>" +
                       notes),
          "footnotes", "rIdFootnotes"};
}

// A text box anchored beside the paragraph, holding the paragraphs.
std::string TextBox(const std::string& paragraphs) {
  // The result is a run, so it goes inside a paragraph, while its argument must be whole
  // paragraphs. At 12700 EMU to the point the box starts about 236 pt into the column and is about
  // 197 pt wide, ending near 433 pt, inside the 468 pt body.
  return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" "
         "simplePos=\"0\" relativeHeight=\"1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
         "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\">"
         "<wp:posOffset>3000000</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
         "<wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent cx=\"2500000\" cy=\"600000\"/>"
         "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
         "<wp:docPr id=\"1\" name=\"Box\"/><wp:cNvGraphicFramePr/><a:graphic "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
         "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>"
         "<wps:cNvSpPr txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2500000\" "
         "cy=\"600000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/><a:ln>"
         "<a:noFill/></a:ln></wps:spPr><wps:txbx><w:txbxContent>" +
         paragraphs +
         "</w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" vert=\"horz\" wrap=\"square\" lIns=\"91440\" "
         "tIns=\"45720\" rIns=\"91440\" bIns=\"45720\" anchor=\"t\"><a:noAutofit/></wps:bodyPr></wps:wsp>"
         "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// A picture anchored at the paragraph (its bytes are never needed).
const std::string kAnchoredPicture =
    "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
    "relativeHeight=\"1\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos "
    "x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
    "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent "
    "cx=\"500000\" cy=\"500000\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr "
    "id=\"2\" name=\"Picture\"/><wp:cNvGraphicFramePr/><a:graphic "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData "
    "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:nvPicPr><pic:cNvPr id=\"2\" "
    "name=\"Picture\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdNone\"/><a:stretch>"
    "<a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"500000\" "
    "cy=\"500000\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
    "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";

// A block content control bound to the document's title, as Word's Title
// control is: it shows the title, not what it stored.
std::string TitleControl(const std::string& stored) {
  // The control sits at block level, so the stored content must be whole paragraphs. The two
  // prefix mappings are what let the XPath reach the title in the core properties; the title
  // itself is there only when the package has gone through WithTitle().
  return "<w:sdt><w:sdtPr><w:alias w:val=\"Title\"/><w:tag w:val=\"Title\"/><w:dataBinding "
         "w:prefixMappings=\"xmlns:ns0='http://purl.org/dc/elements/1.1/' "
         "xmlns:ns1='http://schemas.openxmlformats.org/package/2006/metadata/core-properties'\" "
         "w:xpath=\"/ns1:coreProperties[1]/ns0:title[1]\" "
         "w:storeItemID=\"{6C3C8BC8-F283-45AE-878A-BAB7291924A1}\"/></w:sdtPr><w:sdtContent>" +
         stored + "</w:sdtContent></w:sdt>";
}

// The package with core properties naming the document's title.
std::string WithTitle(const std::string& package, const std::string& title) {
  // The title needs two things: a core properties part and a package relationship leading to it.
  // The loop adds the relationship, the lines after it add the part.
  auto entries = testsupport::ReadPackage(package);
  for (auto& [name, part] : entries) {
    // Only the package's own relationships count here; the main document keeps its relationships
    // under another entry name.
    if (name != "_rels/.rels") continue;
    // Inserting before the closing tag keeps the existing relationships and makes the new one the
    // last child. The entry is bound by reference, so the edit reaches the rebuilt package.
    part.insert(part.rfind("</Relationships>"),
                "<Relationship Id=\"rIdCore\" "
                "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                "core-properties\" Target=\"docProps/core.xml\"/>");
  }
  // Appended after the loop, because growing the container while iterating over it could
  // invalidate the loop's iterators.
  entries.emplace_back("docProps/core.xml",
                       "<cp:coreProperties "
                       "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>" +
                           title + "</dc:title></cp:coreProperties>");
  return testsupport::BuildPackage(entries);
}

OrdinaryPdf ConvertWithTitle(const std::string& body, const std::vector<word::fixture::ExtraPart>& extras,
                             const std::string& name) {
  // The title is added to the finished package, so the body and its parts are built just as for an
  // untitled document.
  return ConvertOrdinaryPackage(WithTitle(word::fixture::Docx(WordPart("document", body), extras), "Rapor"),
                                name);
}

// In each case the reference to note 1 comes first in the markup, but the reader meets the one to
// note 2 first or sees no other. Note 2 must therefore print as 1, and numbering by markup order
// would give it 2.
TEST(OrdinaryNotesAndLinks, NotesAreNumberedInTheOrderTheReaderMeetsThem) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The reference lies between the field's begin and separate marks, so it belongs to the
  // instruction, which is not displayed. Only the result "Sonuç", between separate and end, shows.
  const std::string field =
      "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
      "xml:space=\"preserve\"> QUOTE \"x\" </w:instrText></w:r>" +
      Reference("1") +
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>Sonuç</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
  // In the first two cases the hidden reference must neither use up a number nor print its note.
  // In the text box case both notes print, but the paragraph's own reference is numbered before
  // the box's, so İKİNCİ comes ahead of BİRİNCİ.
  const struct {
    const char* Name;
    std::string Body;
    std::vector<std::string> Shown;  // in this order in the text
    std::vector<std::string> Absent;
  } cases[] = {
      {"a reference stored in a control showing the title",
       TitleControl(Paragraph("Saklı başlık", Reference("1"))) + Paragraph("Görünen", Reference("2")),
       {"Rapor", "Görünen1", "İKİNCİ"},
       {"Görünen2", "BİRİNCİ"}},
      {"a reference in a field's hidden instruction",
       field + Paragraph("Görünen", Reference("2")),
       {"Sonuç", "Görünen1", "İKİNCİ"},
       {"Görünen2", "BİRİNCİ"}},
      {"a reference in a text box after the paragraph's own",
       "<w:p>" + TextBox(Paragraph("Kutu", Reference("1"))) + "<w:r><w:t>Kendi</w:t></w:r>" + Reference("2") +
           "</w:p>",
       {"Kendi1", "İKİNCİ", "BİRİNCİ"},
       {"Kendi2"}},
  };
  // Both notes are in the part for every case, so when BİRİNCİ is absent from the text it is
  // because its reference is not shown, not because the note was left out.
  const word::fixture::ExtraPart notes =
      Footnotes(Note("1", NoteText("BİRİNCİ")) + Note("2", NoteText("İKİNCİ")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const OrdinaryPdf pdf = ConvertWithTitle(c.Body + Section(), {notes}, "note-order");
    EXPECT_EQ(pdf.Status, 0) << pdf.Error;
    std::size_t at = 0;
    for (const std::string& shown : c.Shown) {
      // Each search starts from the previous hit, which turns a list of finds into a check of
      // order.
      at = pdf.Text.find(shown, at);
      if (at == std::string::npos) {
        ADD_FAILURE() << shown << " in\n" << pdf.Text;
        // Without the break, the searches from npos would fail for the remaining words too and
        // bury the first miss.
        break;
      }
    }
    for (const std::string& absent : c.Absent) EXPECT_EQ(pdf.Text.find(absent), std::string::npos) << absent;
  }
}

// The lowest baseline of the page's text, from its "1 0 0 1 x y Tm" lines.
double LowestTextLine(const std::string& content) {
  // PDF y grows upward, so the lowest line has the smallest value. A page with no matching line
  // returns 1e9, which fails the caller's upper bound instead of passing it.
  double lowest = 1e9;
  const std::string matrix = "1 0 0 1 ";
  for (std::size_t at = content.find(matrix); at != std::string::npos; at = content.find(matrix, at + 1)) {
    const std::size_t end = content.find('\n', at);
    const std::string line = content.substr(at, end - at);
    // Other operators, such as cm, can follow the same six-number matrix; only Tm positions text.
    if (!line.ends_with(" Tm")) continue;
    // In "1 0 0 1 72 84.5 Tm", 18 characters long, the search starts at index 14, the last digit
    // of y, and finds the space at 10. The number is then read from index 11 up to 15, giving
    // 84.5.
    const std::size_t y = line.rfind(' ', line.size() - 4) + 1;
    double value = 0;
    std::from_chars(line.data() + y, line.data() + line.size() - 3, value);
    lowest = std::min(lowest, value);
  }
  return lowest;
}

TEST(OrdinaryNotesAndLinks, AControlShowingTheTitleLeavesTheNotesAtThePageFoot) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The stored paragraph holds an anchored picture as well as text, while the control shows only
  // the title. What is stored but not shown must not affect where the note of the next paragraph
  // goes.
  const OrdinaryPdf pdf =
      ConvertWithTitle(TitleControl("<w:p>" + kAnchoredPicture + "<w:r><w:t>Saklı</w:t></w:r></w:p>") +
                           Paragraph("Gövde", Reference("1")) + Section(),
                       {Footnotes(Note("1", NoteText("DİPNOT")))}, "title-control-notes");
  ASSERT_EQ(pdf.Status, 0) << pdf.Error;
  EXPECT_FALSE(pdf.Warned("native-footnote-placement-approximated"));
  ASSERT_NE(pdf.Text.find("Gövde1"), std::string::npos) << pdf.Text;
  // The page is indexed below, so the test must stop here if the count differs.
  ASSERT_EQ(pdf.Pages.size(), 1u);
  // The note's line stands at the foot of the page, just above the bottom
  // margin (72 pt), not below the body's one line near the top.
  EXPECT_LT(LowestTextLine(pdf.Pages[0]), 100.0) << pdf.Pages[0];
}

TEST(OrdinaryNotesAndLinks, ATextBoxInTheContentsTitleNumbersItsList) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // The item's numId 1 leads through w:num to abstract list 0, whose level 0 starts at 1 with the
  // pattern "%1.", so the first item is labelled "1.".
  const std::string numbering = WordPart(
      "numbering",
      "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
      "w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" "
      "w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId "
      "w:val=\"0\"/></w:num>");
  const std::string item =
      "<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr><w:r>"
      "<w:t>KUTUMADDE</w:t></w:r></w:p>";
  // The list item sits in a text box inside the title paragraph of the contents control, and the
  // TOC field has an empty result. This is the document's only list item, so its label depends on
  // numbering reaching into that box.
  const std::string contents =
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
      "</w:docPartObj></w:sdtPr><w:sdtContent><w:p><w:r><w:t>İçindekiler</w:t></w:r>" +
      TextBox(item) +
      "</w:p><w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> "
      "TOC \\o \"1-3\" \\h \\z \\u </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>";
  const OrdinaryPdf pdf =
      ConvertOrdinaryBody(contents + Paragraph("Metin") + Section(), "contents-title-list",
                          {{"word/numbering.xml", numbering, "numbering", "rIdNumbering"}});
  ASSERT_EQ(pdf.Status, 0) << pdf.Error;
  // Label and text are sought as one string, since the text alone would also be found if the
  // number were lost.
  EXPECT_NE(pdf.Text.find("1. KUTUMADDE"), std::string::npos) << pdf.Text;
}

std::string Link(const std::string& anchor, const std::string& text) {
  // The anchor is a bookmark name in the same document, so the link needs no relationship. The
  // element is paragraph content, and callers wrap it in w:p.
  return "<w:hyperlink w:anchor=\"" + anchor + "\"><w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t>" + text +
         "</w:t></w:r></w:hyperlink>";
}

TEST(OrdinaryNotesAndLinks, InternalLinksFollowWhatTheDocumentShows) {
  if (!OrdinaryPdfToolsAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  // Start and end are paired by id 10, but links find the bookmark by its name.
  const std::string bookmarkedNote = Note("1", "<w:bookmarkStart w:id=\"10\" w:name=\"Dipnotta\"/>" +
                                                   NoteText("NOTMETNİ") + "<w:bookmarkEnd w:id=\"10\"/>");
  // The second row's cell continues the vertical merge begun above, so its content is not shown.
  // Its link names a bookmark that does not exist, yet must raise no warning.
  const std::string mergedTable =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/>"
      "</w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/><w:vMerge w:val=\"restart\"/>"
      "</w:tcPr>" +
      Paragraph("Üst") +
      "</w:tc></w:tr><w:tr><w:tc><w:tcPr><w:tcW w:w=\"4000\" w:type=\"dxa\"/><w:vMerge/></w:tcPr><w:p>" +
      Link("Birlesik", "BİRLEŞİK") + "</w:p></w:tc></w:tr></w:tbl>";
  // The links in the box, header and merged cell all lack a target, but only the box is shown, so
  // only it warns. The header is of type "first" and the section has no title page setting, so it
  // stays unused.
  const struct {
    const char* Name;
    std::string Body;
    std::vector<word::fixture::ExtraPart> Parts;
    std::string SectionReferences;
    std::string Warning;      // the one bookmark warning, or none
    std::string Destination;  // a link annotation jumps to this named destination, or none
  } cases[] = {
      {"a link to a bookmark in a footnote at the page foot",
       Paragraph("Gövde ", Reference("1")) + "<w:p>" + Link("Dipnotta", "NOTA") + "</w:p>",
       {Footnotes(bookmarkedNote)},
       "",
       "",
       "Dipnotta"},
      {"a link in a text box to no bookmark",
       "<w:p><w:r><w:t>Gövde</w:t></w:r>" + TextBox("<w:p>" + Link("Yok", "KUTULINK") + "</w:p>") + "</w:p>",
       {},
       "",
       "native-bookmark-target-missing",
       ""},
      {"a link in a first-page header the section does not use",
       Paragraph("Gövde"),
       {{"word/header1.xml", WordPart("hdr", "<w:p>" + Link("Kullanilmayan", "BASLIK") + "</w:p>"), "header",
         "rIdHeader"}},
       "<w:headerReference w:type=\"first\" r:id=\"rIdHeader\"/>",
       "",
       ""},
      {"a link in a cell merged into the one above", mergedTable + Paragraph("Sonra"), {}, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const OrdinaryPdf pdf =
        ConvertOrdinaryBody(c.Body + Section(c.SectionReferences), "internal-links", c.Parts);
    ASSERT_EQ(pdf.Status, 0) << pdf.Error;
    std::vector<std::string> bookmarkWarnings;
    for (const auto& warning : pdf.Warnings)
      if (warning.Code().starts_with("native-bookmark-target")) bookmarkWarnings.push_back(warning.Code());
    // Whole lists are compared, so a second warning for the same link fails as surely as a missing
    // one. Warnings with other codes are ignored.
    EXPECT_EQ(bookmarkWarnings, c.Warning.empty() ? std::vector<std::string>{} : std::vector{c.Warning});
    if (c.Destination.empty()) continue;
    // The link's action names the destination, and the names tree holds it.
    const std::string name = "(" + c.Destination + ")";
    // PDF writes a literal string in parentheses, so the search needs a bookmark name that
    // requires no escaping there.
    EXPECT_NE(pdf.Qdf.find("/D " + name), std::string::npos) << pdf.Qdf;
    std::size_t named = 0;
    for (std::size_t at = pdf.Qdf.find(name); at != std::string::npos; at = pdf.Qdf.find(name, at + 1))
      ++named;
    // One hit would mean the link or the names tree lacks the destination; three would mean it is
    // written somewhere twice.
    EXPECT_EQ(named, 2u) << "in the names tree and in the link's action";
  }
}

// The walks that find a section's notes and a document's link targets go
// through deeply nested block controls without deepening the call stack,
// and refuse them with the nesting's own text.
TEST(OrdinaryNotesAndLinks, DeepNestingAroundNotesAndLinksIsRefusedOnAHostStack) {
  // Loops build the 5,000 levels as flat text, so the test itself does not recurse. That is about
  // 39 times the 128 levels the refusal names.
  const auto nest = [](const std::string& inner) {
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "<w:sdt><w:sdtContent>";
    nested += inner;
    for (int i = 0; i < 5000; ++i) nested += "</w:sdtContent></w:sdt>";
    return nested;
  };
  const std::string cited = Paragraph("Derin", Reference("1"));
  const std::string linked = "<w:p>" + Link("Yok", "DERİN") + "</w:p>";
  const char* refusal = "Structured document tag nesting exceeds the supported limit of 128 levels.";
  const struct {
    const char* Name;
    std::string Body;
  } cases[] = {
      {"a note cited inside 5,000 block controls", nest(cited)},
      {"a link inside 5,000 block controls", nest(linked)},
  };
  const word::fixture::ExtraPart notes = Footnotes(Note("1", NoteText("DİPNOT")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Declared outside the lambda, which fills it by reference on the other thread, so the result
    // can be read after the call.
    OrdinaryPdf pdf;
    // The limited stack is the point of the test: a walk that recursed once per level could
    // overflow it before the refusal is reported.
    testsupport::RunOnThreadWithStack(testsupport::kHostThreadStackBytes, [&] {
      pdf = ConvertOrdinaryBody(c.Body + Section(), "deep-notes", {notes});
    });
    EXPECT_EQ(pdf.Status, -3) << pdf.Error;
    // The text is checked besides the status, so a refusal for some other reason does not pass.
    EXPECT_NE(pdf.Error.find(refusal), std::string::npos) << pdf.Error;
  }
}

}  // namespace
}  // namespace ordinary_notes_and_links_test
}  // namespace marlune::report::testing
