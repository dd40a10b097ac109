// Templates that nest Word content far deeper than any real document, run
// through the whole export on a thread with the stack a host's thread has:
// each nesting either converts or is refused with its own text, and none
// may overflow the stack on the way.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/text/Base64.h"
#include "report/QuvoDisa.h"
#include "support/ExternalTool.h"
#include "support/StackLimitedThread.h"
#include "word/WordFixture.h"

namespace nesting_on_host_stack_test {

namespace {

using marlune::report::QuvoDisa;
namespace fx = marlune::word::fixture;
namespace testsupport = marlune::testsupport;

// Looked for as a part of the error text, so the export may put other words around it.
const std::string kInlineRefusal = "Word visible run nesting exceeds the PDF export limit.";
// Deep enough to overflow a 1 MiB stack through any walk that recursed per level.
constexpr int kDeep = 5'000;
// The word "derin" is what the test later searches for in the text pdftotext reads, so the two
// must change together.
const std::string kRun = "<w:r><w:t>derin</w:t></w:r>";

struct Wrapper {
  std::string Open;
  std::string Close;
};

// The content wrapped depth times, the outermost wrapper first.
std::string Nest(const std::vector<Wrapper>& wrappers, int depth, const std::string& content) {
  std::string open, close;
  // The 48 bytes a level are only an estimate to save reallocations; a longer opening tag, such as
  // the smart tag's, just makes the string grow.
  open.reserve(depth * 48);
  for (int i = 0; i < depth; ++i) {
    // Wrappers repeat in turn: with the seven of the mixed list, level 7 is the first wrapper
    // again, and 128 levels make 18 full rounds and two more. The list must not be empty, or the
    // remainder would divide by zero.
    const Wrapper& wrapper = wrappers[i % wrappers.size()];
    open += wrapper.Open;
    // Each closing tag goes in front of the earlier ones, so the innermost element closes first:
    // wrappers A and B give open A, open B, content, close B, close A.
    close.insert(0, wrapper.Close);
  }
  return open + content + close;
}

// Used at two levels: inside a paragraph it is an inline control, directly in the body it is a
// block control, and the two are refused with different texts.
const Wrapper kSdt{"<w:sdt><w:sdtPr><w:id w:val=\"1\"/><w:text/></w:sdtPr><w:sdtContent>",
                   "</w:sdtContent></w:sdt>"};
const Wrapper kHyperlink{"<w:hyperlink w:anchor=\"a\">", "</w:hyperlink>"};
const Wrapper kSimpleField{"<w:fldSimple w:instr=\" QUOTE x \">", "</w:fldSimple>"};
const Wrapper kCustomXml{"<w:customXml w:element=\"e\">", "</w:customXml>"};
const Wrapper kSmartTag{
    "<w:smartTag w:uri=\"urn:schemas-microsoft-com:office:smarttags\" w:element=\"place\">", "</w:smartTag>"};
const Wrapper kInsertion{"<w:ins w:id=\"1\" w:author=\"A\">", "</w:ins>"};
const Wrapper kDirection{"<w:dir w:val=\"rtl\">", "</w:dir>"};
// WordprocessingML has no such element. The cases expect content wrapped in it to convert even at
// 5,000 levels, unlike the known containers.
const Wrapper kUnknown{"<w:gizli>", "</w:gizli>"};
// The empty paragraph before the cell's end is needed because a cell must end with a paragraph,
// also when its content is another table.
const Wrapper kTable{"<w:tbl><w:tr><w:tc>", "<w:p/></w:tc></w:tr></w:tbl>"};
// Each level brings its own paragraph and run, so this wrapper takes block content and is nested
// directly in the body, never through Paragraph.
const Wrapper kTextBox{"<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>",
                       "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>"};

// Puts all the wrappers inside one paragraph, around a single run, so the nesting is purely
// inline.
std::string Paragraph(const std::vector<Wrapper>& wrappers, int depth) {
  return "<w:p>" + Nest(wrappers, depth, kRun) + "</w:p>";
}

enum class Story { Body, Header, Footer };

// A one-page document whose body, header or footer holds the content; the
// roots declare what Word declares.
std::string Template(Story story, const std::string& content) {
  const std::string namespaces = "xmlns:w=\"" + fx::kW + "\" xmlns:r=\"" + fx::kR +
                                 "\" xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                                 "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";
  // The relationship ids rIdH and rIdF must match those given with the header and footer parts
  // below. The page is 11906 x 16838 twentieths of a point, A4, with margins of 72 pt.
  const std::string section =
      std::string("<w:sectPr>") +
      (story == Story::Header ? "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>" : "") +
      (story == Story::Footer ? "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/>" : "") +
      "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
      "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
  // When the content sits in a header or footer, the body still gets one empty paragraph, so there
  // is a page to draw the story on.
  const std::string body = story == Story::Body ? content : "<w:p/>";
  const std::string document =
      "<w:document " + namespaces + "><w:body>" + body + section + "</w:body></w:document>";
  std::vector<fx::ExtraPart> extras;
  if (story == Story::Header)
    extras.push_back(
        {"word/header1.xml", "<w:hdr " + namespaces + ">" + content + "</w:hdr>", "header", "rIdH"});
  if (story == Story::Footer)
    extras.push_back(
        {"word/footer1.xml", "<w:ftr " + namespaces + ">" + content + "</w:ftr>", "footer", "rIdF"});
  return fx::Docx(document, extras);
}

struct Outcome {
  int Status = 0;
  std::string Text;
};

// Runs the export and reads its error text on the same limited thread. The lambda fills the
// outcome by reference, so this relies on RunOnThreadWithStack returning only once the thread has
// finished.
Outcome ExportOnHostStack(const std::string& docx, const std::filesystem::path& path) {
  // Encoded on the calling thread, so only the export and the reading of its error text use the
  // limited stack.
  const std::string base64 = marlune::core::text::EncodeBase64(docx);
  Outcome outcome;
  marlune::testsupport::RunOnThreadWithStack(marlune::testsupport::kHostThreadStackBytes, [&] {
    outcome.Status = QuvoDisa::PdfOlustur(base64.c_str(), nullptr, path.string().c_str());
    // Zeroed at the start, so the text is an empty string if nothing is written to it.
    std::array<char, 1024> buffer{};
    QuvoDisa::HataMetni(buffer.data(), static_cast<int>(buffer.size()));
    outcome.Text = buffer.data();
  });
  return outcome;
}

TEST(NestingOnHostStack, EachNestingConvertsOrIsRefusedWithItsText) {
  const std::vector<Wrapper> mixed{kSdt,      kHyperlink, kSimpleField, kCustomXml,
                                   kSmartTag, kInsertion, kDirection};
  struct Case {
    const char* Name;
    Story Where;
    std::string Content;
    std::string Refusal;    // empty: converts
    // Set to false where the case holds only empty paragraphs or puts its run under unknown
    // elements. For headers and footers it has no effect, as the drawn text is checked for body
    // cases only.
    bool ShowsText = true;  // when converted, "derin" is drawn
  };
  // Inline nesting is pinned on both sides of its limit, 128 converting and 129 refused, and text
  // boxes at 16 and 17. The 5,000-level cases test the stack: a refusal must come before any
  // recursion that deep. Tables are followed by an empty paragraph because a body or header should
  // not end in a table.
  const Case cases[] = {
      {"128 inline controls", Story::Body, Paragraph({kSdt}, 128), ""},
      {"129 inline controls", Story::Body, Paragraph({kSdt}, 129), kInlineRefusal},
      {"5,000 inline controls", Story::Body, Paragraph({kSdt}, kDeep), kInlineRefusal},
      {"5,000 hyperlinks", Story::Body, Paragraph({kHyperlink}, kDeep), kInlineRefusal},
      {"5,000 simple fields", Story::Body, Paragraph({kSimpleField}, kDeep), kInlineRefusal},
      {"5,000 custom XML elements", Story::Body, Paragraph({kCustomXml}, kDeep), kInlineRefusal},
      {"5,000 insertions", Story::Body, Paragraph({kInsertion}, kDeep), kInlineRefusal},
      {"5,000 smart tags", Story::Body, Paragraph({kSmartTag}, kDeep), kInlineRefusal},
      {"128 inline containers of every kind", Story::Body, Paragraph(mixed, 128), ""},
      {"5,000 inline containers of every kind", Story::Body, Paragraph(mixed, kDeep), kInlineRefusal},
      {"5,000 inline controls in a table cell", Story::Body,
       Nest({kTable}, 1, Paragraph({kSdt}, kDeep)) + "<w:p/>", kInlineRefusal},
      {"5,000 inline controls in a text box", Story::Body, Nest({kTextBox}, 1, Paragraph({kSdt}, kDeep)),
       kInlineRefusal},
      {"128 inline containers of every kind in a header", Story::Header, Paragraph(mixed, 128), ""},
      {"5,000 inline controls in a header", Story::Header, Paragraph({kSdt}, kDeep), kInlineRefusal},
      {"5,000 simple fields in a footer", Story::Footer, Paragraph({kSimpleField}, kDeep), kInlineRefusal},
      {"5,000 inline containers of every kind in a footer", Story::Footer, Paragraph(mixed, kDeep),
       kInlineRefusal},
      {"127 tables", Story::Body, Nest({kTable}, 127, "<w:p/>") + "<w:p/>", "", false},
      {"5,000 tables", Story::Body, Nest({kTable}, kDeep, "<w:p/>") + "<w:p/>",
       "Table nesting exceeds the supported limit of 128 levels."},
      {"5,000 tables in a header", Story::Header, Nest({kTable}, kDeep, "<w:p/>") + "<w:p/>",
       "Table nesting exceeds the supported limit of 128 levels."},
      {"127 block controls", Story::Body, Nest({kSdt}, 127, "<w:p/>"), "", false},
      {"5,000 block controls", Story::Body, Nest({kSdt}, kDeep, "<w:p/>"),
       "Structured document tag nesting exceeds the supported limit of 128 levels."},
      {"16 text boxes", Story::Body, Nest({kTextBox}, 16, "<w:p/>"), "", false},
      {"17 text boxes", Story::Body, Nest({kTextBox}, 17, "<w:p/>"),
       "Text-box nesting exceeds the supported limit of 16 levels."},
      // Refused as soon as the limit is passed: a walk up from every box
      // once took minutes here.
      {"5,000 text boxes", Story::Body, Nest({kTextBox}, kDeep, "<w:p/>"),
       "Text-box nesting exceeds the supported limit of 16 levels."},
      {"50,000 block controls", Story::Body, Nest({kSdt}, 50'000, "<w:p/>"),
       "Structured document tag nesting exceeds the supported limit of 128 levels."},
      // A footer without equations is never refused as one.
      {"128 inline controls in a footer", Story::Footer, Paragraph({kSdt}, 128), ""},
      {"129 inline controls in a footer", Story::Footer, Paragraph({kSdt}, 129), kInlineRefusal},
      {"5,000 equation boxes", Story::Body,
       "<w:p><m:oMath>" + Nest({{"<m:box><m:e>", "</m:e></m:box>"}}, kDeep, "<m:r><m:t>x</m:t></m:r>") +
           "</m:oMath></w:p>",
       "OMML equation nesting exceeds the configured 256-level projection limit."},
      {"5,000 unknown elements in a paragraph", Story::Body, Paragraph({kUnknown}, kDeep), "", false},
      {"5,000 unknown elements in the body", Story::Body, Nest({kUnknown}, kDeep, "<w:p/>") + "<w:p/>", "",
       false},
      {"5,000 unknown elements in a header", Story::Header, Nest({kUnknown}, kDeep, Paragraph({kUnknown}, 2)),
       "", false},
  };
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "marlune-nesting-host-stack.pdf";
  // Without the tool only the text check drops out; status, refusal text and the presence of the
  // file are still checked.
  const bool canReadText = testsupport::ToolAvailable("pdftotext");
  if (!canReadText) std::cout << "pdftotext is absent: the drawn text is not checked\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // All cases share one path. A PDF left by the case before would satisfy the existence check of
    // a converting case and fail that of a refused one. Removing a missing file is no error.
    std::filesystem::remove(path);
    const Outcome outcome = ExportOnHostStack(Template(c.Where, c.Content), path);
    if (c.Refusal.empty()) {
      EXPECT_EQ(outcome.Status, 0) << outcome.Text;
      // Stops the whole test, remaining cases included, because pdftotext would have no file to
      // read.
      ASSERT_TRUE(std::filesystem::exists(path));
      if (canReadText && c.ShowsText && c.Where == Story::Body) {
        const std::string text = testsupport::RunTool("pdftotext '" + path.string() + "' -").Output;
        EXPECT_NE(text.find("derin"), std::string::npos) << "the nested text is drawn";
      }
    } else {
      // Each refusal has the same status, so only the text tells which limit was hit.
      EXPECT_EQ(outcome.Status, -3) << outcome.Text;
      EXPECT_NE(outcome.Text.find(c.Refusal), std::string::npos) << outcome.Text;
      // A refused export must not leave a PDF behind, not even a partial one.
      EXPECT_FALSE(std::filesystem::exists(path));
    }
  }
}

}  // namespace

}  // namespace nesting_on_host_stack_test
