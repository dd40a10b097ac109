// What header and footer stories hold that their zones leave out, and the
// supplemental text (equations, WordArt) that the zones do show.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/headers/NativeHeaderFooterDiagnostics.h"
#include "convert/headers/text/NativeHeaderFooterSupplementalText.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Put on the root of the document and on that of the story, so content strings can use these
// prefixes without declaring them.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\""
    " xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\""
    " xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"";

// The document has one empty paragraph and one section, whose default header or footer is the
// story. The story's relationships, with the chunk that r:id="rIdChunk" leads to, are written for
// every story, so content may or may not use them.
std::unique_ptr<word::WordDocument> LoadStory(const std::string& kind, const std::string& content) {
  const std::string root = kind == "header" ? "hdr" : "ftr";
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body><w:p/><w:sectPr><w:" + kind +
          "Reference w:type=\"default\" r:id=\"rIdStory\"/></w:sectPr></w:body></w:document>",
      {{"word/" + kind + "1.xml", "<w:" + root + kNamespaces + ">" + content + "</w:" + root + ">", kind,
        "rIdStory"},
       {"word/_rels/" + kind + "1.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rIdChunk\" Type=\"" +
            word::fixture::kRel + "aFChunk\" Target=\"chunk.xml\"/></Relationships>",
        "", ""},
       {"word/chunk.xml", "<html/>", "", ""}}));
}

const word::WordHeaderFooter* DefaultStory(word::WordDocument& document, const std::string& kind) {
  word::WordSection& section = *document.Sections().front();
  // The cast gives both branches of the conditional one pointer type; the footer's pointer then
  // converts to it.
  return kind == "header" ? static_cast<const word::WordHeaderFooter*>(section.ResolveHeader("default"))
                          : section.ResolveFooter("default");
}

std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// One row of two cells. The second is empty, so findings come from the content given for the
// first.
std::string Table(const std::string& cellContent) {
  return "<w:tbl><w:tr><w:tc>" + cellContent + "</w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>";
}

// The paragraph holds nothing but the box, so any text the walk finds comes from inside it.
std::string TextBox(const std::string& text) {
  return "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p>" + Text(text) +
         "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
}

// A paragraph of the equation, after a run of the text before it when given.
std::string Equation(const std::string& text, const std::string& before = "") {
  const std::string run = before.empty() ? "" : Text(before);
  return "<w:p>" + run + "<m:oMath><m:r><m:t>" + text + "</m:t></m:r></m:oMath></w:p>";
}

// Runs the recorder over one small story per case and compares the warnings one by one, in order.
// An empty expectation matters as much as a full one: it says that the zones can show the content,
// or that it is hidden and no loss.
TEST(NativeHeaderFooterDiagnostics, EachFindingIsOneWarningUnderItsStoryLabel) {
  struct Case {
    const char* Name;
    std::string Kind;
    std::string Content;
    std::vector<std::pair<std::string, std::string>> Expected;  // code, source
  };
  // Put into another table below, this gives three levels. The outermost is no finding; each of
  // the two inside it gives one warning, and the source gains another " table" for each level
  // down. Paragraphs surround the inner tables because a cell has to end with one.
  const std::string nested = Table("<w:p/>" + Table("<w:p/>") + "<w:p/>") + "<w:p/>";
  const std::vector<Case> cases = {
      {"an embedded document alone",
       "header",
       "<w:altChunk r:id=\"rIdChunk\"/>",
       {{"native-header-footer-embedded-document-unsupported", "default header"}}},
      {"a table nested in a footer table",
       "footer",
       Table(nested) + "<w:p/>",
       {{"native-nested-table-layout-approximated", "default footer table"},
        {"native-nested-table-layout-approximated", "default footer table table"}}},
      // A zone shows a box's text in its paragraph's line, and says so.
      {"a text box of white space",
       "header",
       TextBox("  "),
       {{"native-mixed-text-box-layout-approximated", "header/footer paragraph"},
        {"native-header-footer-text-box-unsupported", "default header"}}},
      {"a text box with text",
       "header",
       TextBox("Logo"),
       {{"native-mixed-text-box-layout-approximated", "header/footer paragraph"}}},
      {"a text box in a header table cell",
       "header",
       Table(TextBox("Logo")) + "<w:p/>",
       {{"native-mixed-text-box-layout-approximated", "default header table text box"}}},
      {"a text box whose text is hidden",
       "header",
       "<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>Logo</"
       "w:t>"
       "</w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>",
       {{"native-mixed-text-box-layout-approximated", "header/footer paragraph"},
        {"native-header-footer-text-box-unsupported", "default header"}}},
      {"a hidden text box of white space",
       "header",
       "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:pict><v:shape><v:textbox><w:txbxContent><w:p>" + Text("  ") +
           "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>",
       {}},
      {"a shape the zones can draw",
       "footer",
       "<w:p><w:r><w:pict><v:rect style=\"width:10pt;height:10pt\"/></w:pict></w:r></w:p>",
       {}},
      {"a first shape without dimensions, before one with them",
       "footer",
       "<w:p><w:r><w:pict><v:rect style=\"width:0;height:10pt\"/></w:pict></w:r>"
       "<w:r><w:pict><v:rect style=\"width:10pt;height:10pt\"/></w:pict></w:r></w:p>",
       {{"native-header-footer-shape-unsupported", "default footer"}}},
      {"a hidden shape",
       "footer",
       "<w:p><w:r><w:pict><v:rect style=\"width:10pt;height:10pt;visibility:hidden\"/></w:pict></w:r></w:p>",
       {}},
      {"a readable equation", "header", Equation("x=1"), {}},
      {"a blank equation",
       "header",
       Equation(" "),
       {{"native-header-footer-equation-unsupported", "default header"}}},
  };
  // A copy, so that the control cases built in the loops can be added to the fixed ones.
  std::vector<Case> all = cases;
  // A control a header shows as text, or one that shows nothing.
  const std::pair<const char*, std::string> shown[] = {
      {"a check box control", "<w14:checkbox/>"},
      {"a date picker", "<w:date/>"},
      {"a list with an option", "<w:dropDownList><w:listItem w:value=\"A\"/></w:dropDownList>"},
      {"a plain text control", "<w:text/>"},
      {"a repeating section with text", "<w15:repeatingSection/>"},
  };
  // Each kind is put in w:sdtPr around the same text "X", so the kind of control is all that
  // varies, and none of them may cause a warning.
  for (const auto& [name, kind] : shown) {
    all.push_back({name,
                   "footer",
                   "<w:p><w:sdt><w:sdtPr>" + kind + "</w:sdtPr><w:sdtContent>" + Text("X") +
                       "</w:sdtContent></w:sdt></w:p>",
                   {}});
  }
  // Each string opens w:sdtContent without closing it; the loop below adds the end tags. The list
  // and the picture control do contain the text "X", yet that does not count: a list needs an
  // option and a picture control a picture.
  const std::pair<const char*, std::string> hidden[] = {
      {"a list without options", "<w:sdtPr><w:dropDownList/></w:sdtPr><w:sdtContent>" + Text("X")},
      {"a picture control without picture", "<w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + Text("X")},
      {"a text control without text", "<w:sdtPr><w:text/></w:sdtPr><w:sdtContent><w:r/>"},
      {"an empty repeating section", "<w:sdtPr><w15:repeatingSection/></w:sdtPr><w:sdtContent><w:r/>"},
  };
  for (const auto& [name, control] : hidden) {
    all.push_back({name,
                   "footer",
                   "<w:p><w:sdt>" + control + "</w:sdtContent></w:sdt></w:p>",
                   {{"native-header-footer-content-control-unsupported", "default footer"}}});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.Name);
    auto document = LoadStory(c.Kind, c.Content);
    // New for each case, as the warnings gather in this object and would otherwise carry over into
    // the next one.
    WordPdfExportOptions options;
    // The label passed here is the root of the sources expected above: "default footer" by itself
    // or with " table" behind it.
    RecordNativeHeaderFooterDiagnostics(DefaultStory(*document, c.Kind), &options, "default " + c.Kind,
                                        NativeDocumentDefaults());
    // Asserted and not just expected, because the loop below reads both lists by the same index
    // and would run past the end of a shorter one.
    ASSERT_EQ(options.ExportWarnings.size(), c.Expected.size());
    for (std::size_t i = 0; i < c.Expected.size(); ++i) {
      EXPECT_EQ(options.ExportWarnings[i].Code(), c.Expected[i].first);
      EXPECT_EQ(options.ExportWarnings[i].Source(), c.Expected[i].second);
    }
    // Without options nothing is recorded and nothing fails.
    RecordNativeHeaderFooterDiagnostics(DefaultStory(*document, c.Kind), nullptr, "default " + c.Kind,
                                        NativeDocumentDefaults());
  }
}

TEST(NativeHeaderFooterDiagnostics, TablesNestedPastTheLimitEndTheWalkWithTheTableLimit) {
  // 129 is the first depth over the limit of 128. 100000 shows that the walk gives up at the limit
  // and does not follow the nesting to its end, which would cost a recursive walk its stack.
  for (const int levels : {129, 100000}) {
    SCOPED_TRACE(levels);
    std::string content;
    // Opening tags first and closing tags afterwards, which builds any depth in two plain loops.
    for (int i = 0; i < levels; ++i) content += "<w:tbl><w:tr><w:tc>";
    content += "<w:p/>";
    for (int i = 0; i < levels; ++i) content += "</w:tc></w:tr></w:tbl>";
    auto document = LoadStory("header", content + "<w:p/>");
    WordPdfExportOptions options;
    // Caught by hand because the message is checked as well as the type. If the call returns,
    // ADD_FAILURE reports it; an exception of another type is not caught here and fails the test
    // too.
    try {
      RecordNativeHeaderFooterDiagnostics(DefaultStory(*document, "header"), &options, "default header",
                                          NativeDocumentDefaults());
      ADD_FAILURE() << "no limit error";
    } catch (const core::InvalidDataError& error) {
      EXPECT_STREQ(error.what(), "Table nesting exceeds the supported limit of 128 levels.");
    }
  }
}

// A reference that reaches no part of the package leaves its story out with
// a warning naming the relationship and its target, once however many
// sections name it; nothing outside the package is read.
TEST(NativeHeaderFooterDiagnostics, AReferenceThatReachesNoPartWarnsOnce) {
  // Three ways to miss: rIdOut has a target outside the package, rIdGone names a part that does
  // not exist, and rIdNone has no relationship at all. w:titlePg makes the section use its
  // first-page header.
  const std::string references =
      "<w:headerReference w:type=\"default\" r:id=\"rIdOut\"/><w:headerReference w:type=\"first\" "
      "r:id=\"rIdGone\"/><w:footerReference w:type=\"default\" r:id=\"rIdNone\"/><w:titlePg/>";
  // The same references stand in two sections, one ending with the first paragraph and one at the
  // end of the body, so a warning given per section would show up twice.
  const std::string document = "<w:document" + kNamespaces + "><w:body><w:p><w:pPr><w:sectPr>" + references +
                               "</w:sectPr></w:pPr><w:r><w:t>Bir</w:t></w:r></w:p><w:p><w:r><w:t>Iki</w:t>"
                               "</w:r></w:p><w:sectPr>" +
                               references + "</w:sectPr></w:body></w:document>";
  // Replaces the relationships of the main document completely. rIdNone is left out on purpose of
  // the case, so its reference finds no entry.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdOut\" Type=\"" +
      word::fixture::kRel + "header\" Target=\"../../../etc/passwd\"/><Relationship Id=\"rIdGone\" Type=\"" +
      word::fixture::kRel + "header\" Target=\"header9.xml\"/></Relationships>";
  // The package is built in the normal way, read back into its entries, changed in one of them and
  // packed again. The loop needs a reference to each entry, or it would change a copy.
  auto entries = testsupport::ReadPackage(word::fixture::Docx(document));
  for (auto& [name, content] : entries) {
    if (name == "word/_rels/document.xml.rels") content = rels;
  }
  auto loaded = word::fixture::LoadBytes(testsupport::BuildPackage(entries));
  core::MemoryStream stream;
  // Saving must succeed in spite of the broken references; the stream is there just to take the
  // output.
  const auto report = SaveAsPdf(loaded.get(), &stream);
  std::vector<std::tuple<std::string, std::string>> found;
  for (const auto& diagnostic : report->Diagnostics()) {
    // Other diagnostics are passed over. One without a location would appear with an empty string
    // and so fail the comparison.
    if (diagnostic.Code() == "native-header-footer-part-missing")
      found.emplace_back(diagnostic.Location().value_or(""), diagnostic.Message());
  }
  // Exactly three entries for six references, in the order the section lists them. The last is
  // worded differently because there is no target to name, only the id.
  EXPECT_EQ(found,
            (std::vector<std::tuple<std::string, std::string>>{
                {"default header",
                 "Word header relationship 'rIdOut' points at '../../../etc/passwd', which is no header "
                 "part of the package; the header is left out."},
                {"first header",
                 "Word header relationship 'rIdGone' points at 'header9.xml', which is no header part of "
                 "the package; the header is left out."},
                {"default footer",
                 "Word footer reference names no relationship of the main document ('rIdNone'); the "
                 "footer is left out."},
            }));
}

// The content is empty, so the text shown can come only from the checked value: "1" gives [x] and
// "0" gives [ ].
std::string CheckBoxControl(const std::string& checked) {
  return "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr><w14:checkbox>"
         "<w14:checked w14:val=\"" +
         checked + "\"/></w14:checkbox></w:sdtPr><w:sdtContent/></w:sdt>";
}

// The w15 prefix is not declared here, so the item has to sit inside an element that declares it.
std::string RepeatedItem(const std::string& text) {
  return "<w:sdt><w:sdtPr><w15:repeatingSectionItem/></w:sdtPr><w:sdtContent><w:r><w:t>" + text +
         "</w:t></w:r></w:sdtContent></w:sdt>";
}

// Covers what is added to a paragraph's text for content that ordinary runs do not carry, and when
// nothing is added because the text has it already or the shape is a watermark.
TEST(NativeHeaderFooterSupplementalText, TextPathsAndEquationsAreAppendedOnce) {
  struct Case {
    const char* Name;
    std::string Paragraph;
    std::u16string Text;  // the run text the paragraph already shows
    std::u16string Expected;
  };
  // The text is the same in each shape, so the attributes decide: the text path is left out when
  // it is switched off, or when the shape's name or id marks it as a watermark.
  const auto wordArt = [](const std::string& shapeAttributes, const std::string& pathAttributes) {
    return "<w:p><w:r><w:pict><v:shape " + shapeAttributes + "><v:textpath " + pathAttributes +
           " string=\"TASLAK\"/></v:shape></w:pict></w:r></w:p>";
  };
  // A single space separates the addition from the text before it: "Rapor" becomes "Rapor TASLAK".
  // None is put in when the text is empty or ends in white space, so "Toplam: " becomes "Toplam:
  // a+b". Words the text already contains are not repeated, but two equal check boxes both count
  // and give "[ ] [ ]".
  const std::vector<Case> cases = {
      {"a text path", wordArt("id=\"s1\"", ""), u"Rapor", u"Rapor TASLAK"},
      {"a text path already shown", wordArt("id=\"s1\"", ""), u"TASLAK kopya", u"TASLAK kopya"},
      {"a text path switched off", wordArt("id=\"s1\"", "on=\"f\""), u"Rapor", u"Rapor"},
      {"a watermark by name", wordArt("id=\"s1\" name=\"Company WaterMark 2\"", ""), u"Rapor", u"Rapor"},
      {"a watermark by id", wordArt("id=\"PowerPlusWaterMarkObject1\"", ""), u"", u""},
      {"an equation after white space", Equation("a+b", "Toplam: "), u"Toplam: ", u"Toplam: a+b"},
      {"an equation alone", Equation("a+b"), u"", u"a+b"},
      {"a checked box", "<w:p><w:r><w:t>Onay</w:t></w:r>" + CheckBoxControl("1") + "</w:p>", u"Onay",
       u"Onay [x]"},
      {"two unchecked boxes", "<w:p>" + CheckBoxControl("0") + CheckBoxControl("0") + "</w:p>", u"",
       u"[ ] [ ]"},
      {"a list showing its value's item",
       "<w:p><w:sdt><w:sdtPr><w:dropDownList><w:listItem w:displayText=\"Bir\" w:value=\"1\"/>"
       "<w:listItem w:displayText=\"Iki\" w:value=\"2\"/></w:dropDownList></w:sdtPr><w:sdtContent><w:r>"
       "<w:t>Iki</w:t></w:r></w:sdtContent></w:sdt></w:p>",
       u"Durum", u"Durum Iki"},
      {"a list whose value the text shows",
       "<w:p><w:sdt><w:sdtPr><w:dropDownList><w:listItem "
       "w:displayText=\"Iki\" w:value=\"2\"/></w:dropDownList></w:sdtPr><w:sdtContent/></w:sdt></w:p>",
       u"Iki", u"Iki"},
      {"repeated items",
       "<w:p><w:sdt xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\"><w:sdtPr>"
       "<w15:repeatingSection/></w:sdtPr><w:sdtContent>" +
           RepeatedItem("ITEMONE") + RepeatedItem("ITEMTWO") + "</w:sdtContent></w:sdt></w:p>",
       u"Lead", u"Lead ITEMONE ITEMTWO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto document = LoadStory("header", c.Paragraph);
    // Taken from the story's own paragraphs, since the body of this document holds just an empty
    // one. The document must stay alive while the paragraph is used.
    const word::WordParagraph paragraph(*document,
                                        DefaultStory(*document, "header")->ParagraphElements().at(0));
    EXPECT_EQ(AppendNativeHeaderFooterSupplementalText(c.Text, paragraph), c.Expected);
  }
}

}  // namespace
}  // namespace marlune::convert
