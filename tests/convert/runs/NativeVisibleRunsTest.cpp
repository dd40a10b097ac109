/*
 * Checks which runs of a paragraph the export shows, and in what form: field results, hyperlinks,
 * content controls, tracked changes and runs split around pictures. Small WordprocessingML strings
 * are loaded as documents, GetNativeRuns turns a paragraph into run facades, and the tests compare
 * their texts, while a few tests convert the whole document and read the PDF model instead. The
 * last tests cover runs collected before the content needs them. Those sit in collections that are
 * open as long as their C++ object lives, so the order of scopes, offers and takes in these tests
 * matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../XmlFragment.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeRunsCollectedAhead.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_visible_runs_test {
namespace {

using namespace word::fixture;
namespace ox = core::ooxml;

std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string FieldChar(const std::string& type) {
  return "<w:r><w:fldChar w:fldCharType=\"" + type + "\"/></w:r>";
}

// A VML picture as Word writes one in a run.
const std::string kVmlPicture =
    "<w:pict xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:shape id=\"p\" type=\"#_x0000_t75\" "
    "style=\"width:8pt;height:8pt\"><v:imagedata r:id=\"rId9\"/></v:shape></w:pict>";

// Each facade's text; "@" marks a facade inside a hyperlink.
std::vector<std::string> VisibleTexts(const std::string& paragraphContent, bool project = true) {
  // The facades read from this document, so it has to stay alive until each text is copied into a
  // string.
  auto document = LoadBody("<w:p>" + paragraphContent + "</w:p>");
  const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
  std::vector<std::string> texts;
  for (const word::WordParagraph& run : GetNativeRuns(paragraph, project)) {
    texts.push_back((run.HyperlinkElement() ? "@" : "") + core::text::Utf16ToUtf8(run.Text()));
  }
  return texts;
}

std::string Control(const std::string& properties, const std::string& content) {
  // The w14 prefix is declared on the control itself because the check box cases use it in their
  // properties.
  return "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr>" + properties +
         "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}

TEST(NativeVisibleRuns, WhatWordShowsOfAParagraph) {
  // The second option has only a value. With no text in the control, the first option is the one
  // shown, and by its display text: Alpha, not A.
  const std::string dropDown =
      "<w:dropDownList><w:listItem w:value=\"A\" w:displayText=\"Alpha\"/><w:listItem w:value=\"B\"/>"
      "</w:dropDownList>";
  // In the nested field case the "1" is the inner field's result, but it stands before the outer
  // field's separator and so still belongs to the outer instructions. Only "evet", which follows
  // the outer separator, is shown.
  const struct {
    const char* name;
    std::string content;
    std::vector<std::string> texts;
    // Whether content controls are projected, that is, shown by their resolved value. Cases that
    // leave it out get true; the second check box case turns it off and expects no runs at all.
    bool project = true;
  } cases[] = {
      {"a complex field shows its result only",
       TextRun("Sayfa ") + FieldChar("begin") + "<w:r><w:instrText> PAGE </w:instrText></w:r>" +
           FieldChar("separate") + TextRun("3") + FieldChar("end") + TextRun(" / 4"),
       {"Sayfa ", "3", " / 4"}},
      {"a run holding both instruction and result keeps the result",
       "<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText>PAGE</w:instrText>"
       "<w:fldChar w:fldCharType=\"separate\"/><w:t>7</w:t><w:fldChar w:fldCharType=\"end\"/></w:r>",
       {"7"}},
      {"a field nested in instructions stays hidden",
       FieldChar("begin") + "<w:r><w:instrText>IF </w:instrText></w:r>" + FieldChar("begin") +
           "<w:r><w:instrText>PAGE</w:instrText></w:r>" + FieldChar("separate") + TextRun("1") +
           FieldChar("end") + FieldChar("separate") + TextRun("evet") + FieldChar("end"),
       {"evet"}},
      {"a simple field inside instructions shows nothing",
       FieldChar("begin") + "<w:fldSimple w:instr=\"DATE\">" + TextRun("bugün") + "</w:fldSimple>" +
           FieldChar("separate") + TextRun("sonuç") + FieldChar("end") + "<w:fldSimple w:instr=\"PAGE\">" +
           TextRun("2") + "</w:fldSimple>",
       {"sonuç", "2"}},
      {"runs in a hyperlink know it, runs after it do not",
       "<w:hyperlink r:id=\"rId9\">" + TextRun("bağlantı") + "</w:hyperlink>" + TextRun("sonra"),
       {"@bağlantı", "sonra"}},
      {"insertions, custom XML and smart tags are entered; other elements are not",
       "<w:ins w:id=\"1\">" + TextRun("eklendi") + "</w:ins><w:customXml>" + TextRun("özel") +
           "</w:customXml><w:smartTag>" + TextRun("akıllı") +
           "</w:smartTag><w:proofErr w:type=\"spellStart\"/><w:bookmarkStart w:id=\"0\" w:name=\"b\"/>",
       {"eklendi", "özel", "akıllı"}},
      {"a plain-text content control shows its text",
       Control("<w:alias w:val=\"Müşteri\"/>", TextRun("Ayşe Yılmaz")),
       {"Ayşe Yılmaz"}},
      {"a check box shows its glyph when controls are projected",
       Control("<w14:checkbox/>", TextRun("☒")),
       {"☒"}},
      {"a check box shows nothing when controls are not projected",
       Control("<w14:checkbox/>", TextRun("☒")),
       {},
       false},
      {"a drop-down list without text shows its selected option",
       Control(dropDown, "<w:r><w:rPr><w:b/></w:rPr></w:r>"),
       {"Alpha"}},
      {"a date picker with a text of its own shows that text",
       Control("<w:date w:fullDate=\"2026-12-26T00:00:00Z\"/>", TextRun("26 Aralık")),
       {"26 Aralık"}},
      {"empty runs are dropped", "<w:r/><w:r><w:rPr><w:b/></w:rPr></w:r>" + TextRun("x"), {"x"}},
      {"a run is split around its picture, in content order",
       "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">before </w:t>" + kVmlPicture +
           "<w:t xml:space=\"preserve\"> after</w:t><w:tab/><w:t>end</w:t></w:r>",
       {"before ", "", " after\tend"}},
      {"each picture stands in a view of its own",
       "<w:r>" + kVmlPicture + kVmlPicture + "<w:t>x</w:t></w:r>",
       {"", "", "x"}},
  };
  // An empty string in an expected list is a view that holds a picture and no text. The split run
  // gives "before ", the picture, then " after", a tab and "end" together in one view, because
  // only pictures cut a run.
  for (const auto& c : cases) EXPECT_EQ(VisibleTexts(c.content, c.project), c.texts) << c.name;
}

// The text of the body paragraphs as the conversion writes them.
std::string ConvertedText(const std::string& body, WordPdfTrackedChangeView view) {
  auto document = LoadBody(body);
  WordPdfExportOptions options;
  options.TrackedChanges = view;
  std::u16string text;
  const auto pdf = ConvertToPdfWithEvidence(document.get(), &options).Document();
  for (const auto& block : pdf->Blocks()) {
    const auto page = pdf::BlockAs<pdf::PageBlock>(block);
    // A block that is not a page gives an empty list, so the loop body is skipped for it.
    for (const auto& inner : page ? page->Blocks() : pdf::PdfBlockList{}) {
      if (const auto paragraph = pdf::BlockAs<pdf::RichParagraphBlock>(inner)) {
        // Runs are joined without a separator, also across paragraphs and pages, so an expected
        // string is one unbroken text.
        for (const auto& run : paragraph->Runs()) text += run->Text();
      }
    }
  }
  return core::text::Utf16ToUtf8(text);
}

// The same body is converted under both views, so the view alone decides whether the deleted text
// appears. Insertions are shown either way.
TEST(NativeVisibleRuns, TrackedDeletionsShowOnlyInTheMarkupView) {
  const std::string body =
      "<w:p>" + TextRun("kalan ") + "<w:ins w:id=\"1\">" + TextRun("eklenen ") +
      "</w:ins><w:del w:id=\"2\"><w:r><w:delText>silinen</w:delText></w:r></w:del></w:p>";
  // The trailing space belongs to the inserted run and must survive when the deletion after it is
  // dropped.
  EXPECT_EQ(ConvertedText(body, WordPdfTrackedChangeView::Final), "kalan eklenen ");
  EXPECT_EQ(ConvertedText(body, WordPdfTrackedChangeView::Markup), "kalan eklenen silinen");
  // The pieces of a deleted run split around its picture keep its text.
  const std::string picture = "<w:p>" + TextRun("kalan ") +
                              "<w:del w:id=\"3\"><w:r><w:delText>sil</w:delText>" + kVmlPicture +
                              "<w:delText>inen</w:delText></w:r></w:del></w:p>";
  EXPECT_EQ(ConvertedText(picture, WordPdfTrackedChangeView::Final), "kalan ");
  // "sil" and "inen" stand on either side of the picture in one deleted run. Both pieces must
  // still count as deleted text after the split to give "silinen".
  EXPECT_EQ(ConvertedText(picture, WordPdfTrackedChangeView::Markup), "kalan silinen");
}

TEST(NativeVisibleRuns, ResolvedControlRunCopiesTheFirstRunFormatting) {
  // The fragment is parsed on its own, outside a document, so it has to declare the w namespace
  // itself.
  testing::XmlFragment control(
      "<w:sdt xmlns:w=\"" + kW +
      "\"><w:sdtContent><w:r><w:rPr><w:i/></w:rPr><w:t>x</w:t></w:r></w:sdtContent></w:sdt>");
  // The returned node is only a handle, so the document that the run is created in has to outlive
  // it.
  pugi::xml_document scratch;
  const pugi::xml_node run = CreateNativeResolvedSdtRun(scratch, control.Root(), " Başlık ");
  EXPECT_TRUE(run.child("w:rPr").child("w:i"));
  // The run takes its formatting from the control's first run but its text from the argument; the
  // stored "x" is not used.
  EXPECT_STREQ(run.child("w:t").text().get(), " Başlık ");
  // The value starts and ends with a space, which a consumer may trim from w:t unless xml:space is
  // preserve.
  EXPECT_STREQ(run.child("w:t").attribute("xml:space").value(), "preserve");
}

// A plain-text control bound to a document property shows the property's
// value in the control's first run's formatting (a cover page's author
// shows instead of its placeholder); a property without a value leaves the
// stored text.
TEST(NativeVisibleRuns, APropertyBoundControlShowsThePropertysValue) {
  // Builds a normal package, takes it apart, adds a core properties part with the given creator,
  // and packs it again. The part needs both the entry and a relationship in the package's root
  // relationships, through which it is found.
  const auto load = [](const std::string& creator) {
    std::string body = "<w:p>" + TextRun("Meeting called by: ") +
                       Control("<w:alias w:val=\"Author\"/><w:showingPlcHdr/>",
                               "<w:r><w:rPr><w:b/></w:rPr><w:t>[Your name]</w:t></w:r>") +
                       "</w:p>";
    auto entries = testsupport::ReadPackage(Docx(Document(body)));
    for (auto& [name, content] : entries) {
      if (name != "_rels/.rels") continue;
      // The new relationship goes just before the closing tag. The tag has to be there: insert at
      // npos would throw.
      content.insert(content.find("</Relationships>"),
                     "<Relationship Id=\"rIdCore\" Type=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>");
    }
    // Added after the loop, because growing the list inside it could invalidate the loop's
    // iterators.
    entries.emplace_back(
        "docProps/core.xml",
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>" +
            creator + "</dc:creator></cp:coreProperties>");
    return LoadBytes(testsupport::BuildPackage(entries));
  };
  // The bound value is expected with and without projection, unlike the check box and drop-down
  // contents, which depend on that flag.
  for (const bool project : {true, false}) {
    auto document = load("Ayşe Yılmaz");
    const word::WordParagraph paragraph = document->Sections().front()->Paragraphs().front();
    const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, project);
    // One run for the leading text and one for the control. The ASSERT guards the index 1 used
    // next.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].Text(), u"Ayşe Yılmaz");
    // The bold comes from the placeholder's run, so the author's name replaces the text but keeps
    // that run's formatting.
    EXPECT_TRUE(
        ox::FirstChild(ox::FirstChild(runs[1].ContentViewRun(), ox::names::w::rPr), ox::QName{"w:b"}));
  }
  // The creator is a single space, which counts as no value, so the stored placeholder text stays.
  auto blank = load(" ");
  const word::WordParagraph paragraph = blank->Sections().front()->Paragraphs().front();
  const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].Text(), u"[Your name]");
}

TEST(NativeVisibleRuns, NestingAndFacadeLimits) {
  std::string nested = TextRun("derin");
  // Wraps the run in 128 elements, the deepest nesting that is still read. One more wrapper
  // further down makes 129 and must fail.
  for (int i = 0; i < 128; ++i) nested = "<w:customXml>" + nested + "</w:customXml>";
  EXPECT_EQ(VisibleTexts(nested), std::vector<std::string>{"derin"}) << "128 levels are entered";
  // A try block instead of EXPECT_THROW, so that the message can be compared too. ADD_FAILURE is
  // reached only if nothing was thrown.
  try {
    VisibleTexts("<w:customXml>" + nested + "</w:customXml>");
    ADD_FAILURE() << "129 levels must fail";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word visible run nesting exceeds the PDF export limit.");
  }
  auto document = LoadBody("<w:p/>");
  // A facade over a null node gives an empty list, not an exception.
  EXPECT_TRUE(GetNativeRuns(word::WordParagraph(*document, pugi::xml_node()), true).empty());
}

// Asks three helpers about the same control: which value it displays, whether it is a simple text
// control, and whether it can be projected. The answers are independent. A date control with a
// complex field inside still displays "1" although it cannot be projected.
TEST(NativeContentControls, ValuesAndTests) {
  // Unlike the file's other control builder, this one declares the w namespace as well, since its
  // result is parsed as a fragment of its own.
  const auto control = [](const std::string& properties, const std::string& content = "") {
    return "<w:sdt xmlns:w=\"" + kW +
           "\" xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">" + "<w:sdtPr>" +
           properties + "</w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
  };
  // The alias " title " is accepted in spite of its padding, while "Document Title" is not, so a
  // name must match as a whole and not just occur in the alias. The date case keeps only the day:
  // 2026-03-05T10:30:00Z becomes 2026-03-05.
  const struct {
    const char* name;
    std::string xml;
    std::string display;
    bool simpleText;
    bool projectable;
  } cases[] = {
      {"drop-down: the content text is no option, so the first option wins",
       control(
           "<w:dropDownList><w:listItem w:value=\"A\" w:displayText=\"Alpha\"/><w:listItem w:value=\"B\"/>"
           "</w:dropDownList>",
           TextRun("Beta")),
       "Beta", false, true},
      {"combo box: the last value's display text",
       control("<w:comboBox w:lastValue=\"b\"><w:listItem w:value=\"b\" w:displayText=\"Bee\"/></w:comboBox>",
               "<w:r/>"),
       "Bee", false, true},
      {"date picker without text: the date alone",
       control("<w:date w:fullDate=\"2026-03-05T10:30:00Z\"/>", "<w:r/>"), "2026-03-05", false, true},
      {"built-in property by alias", control("<w:alias w:val=\" title \"/>", "<w:r/>"), "", true, false},
      {"Document Title is no built-in property", control("<w:alias w:val=\"Document Title\"/>", "<w:r/>"), "",
       false, false},
      {"a form field with a complex field inside is not projected",
       control("<w:date/>", TextRun("1") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"), "1", false,
       false},
      {"a check box without text is not projected", control("<w14:checkbox/>", "<w:r/>"), "", false, false},
  };
  for (const auto& c : cases) {
    testing::XmlFragment fragment(c.xml);
    EXPECT_EQ(GetNativeContentControlDisplayValue(fragment.Root()), c.display) << c.name;
    EXPECT_EQ(IsNativeSimpleTextContentControl(fragment.Root()), c.simpleText) << c.name;
    EXPECT_EQ(CanProjectNativeInlineContentControl(fragment.Root()), c.projectable) << c.name;
  }
  // Two options share the display text "Bir" under different values, and the third has a blank
  // value and no display text. One entry remains: duplicates are judged by the text shown, and
  // blanks are left out.
  testing::XmlFragment twice(
      control("<w:dropDownList><w:listItem w:value=\"1\" w:displayText=\"Bir\"/><w:listItem w:value=\"2\" "
              "w:displayText=\"Bir\"/><w:listItem w:value=\" \"/></w:dropDownList>"));
  EXPECT_EQ(GetNativeChoiceFieldOptions(twice.Root()), std::vector<std::string>{"Bir"});
}

}  // namespace
}  // namespace native_visible_runs_test
}  // namespace marlune::convert

namespace marlune::convert {
namespace native_visible_runs_test {
namespace {

std::vector<std::string> Texts(const std::vector<word::WordParagraph>& runs) {
  std::vector<std::string> texts;
  // Reads each text from the live document, so the caller must keep that document until this
  // returns.
  for (const word::WordParagraph& run : runs) texts.push_back(core::text::Utf16ToUtf8(run.Text()));
  return texts;
}

// A table reads its cells' runs for their alignment before it converts the
// cells: the conversion takes those runs once, except where a content
// control shows otherwise when projected.
TEST(NativeRunsCollectedAhead, ServeTheContentCollectionOnceUnlessAControlIsProjected) {
  // The control's only run has formatting but no text. It therefore shows nothing as stored and
  // "Alpha" when projected, which is the difference this test relies on.
  const std::string dropDown =
      "<w:sdt><w:sdtPr><w:dropDownList><w:listItem w:value=\"A\" w:displayText=\"Alpha\"/></w:dropDownList>"
      "</w:sdtPr><w:sdtContent><w:r><w:rPr><w:b/></w:rPr></w:r></w:sdtContent></w:sdt>";
  auto document =
      word::fixture::LoadBody("<w:p><w:r><w:t>Tutar</w:t></w:r></w:p><w:p>" + dropDown + "</w:p>");
  const std::vector<word::WordParagraph> paragraphs = document->Sections().front()->Paragraphs();
  const word::WordParagraph& plain = paragraphs.at(0);
  const word::WordParagraph& control = paragraphs.at(1);
  {
    NativeRunsCollectedAhead ahead;
    // Collect returns the runs and also keeps them under the paragraph's element for one later
    // Take.
    EXPECT_EQ(Texts(ahead.Collect(plain)), (std::vector<std::string>{"Tutar"}));
    EXPECT_TRUE(ahead.Collect(control).empty()) << "not projected, the empty control shows nothing";
    {
      // Take is static and finds its collection by what is open at the time. An inner collection
      // without the runs must not hide those of the outer one.
      NativeRunsCollectedAhead inner;
      EXPECT_TRUE(NativeRunsCollectedAhead::Take(plain.Paragraph())) << "an enclosing collection serves too";
    }
    EXPECT_FALSE(NativeRunsCollectedAhead::Take(plain.Paragraph())) << "taken once";
    // The control was collected too, but without projection. Serving that empty result would lose
    // "Alpha", so the control is not offered for taking and the content collects it afresh.
    EXPECT_FALSE(NativeRunsCollectedAhead::Take(control.Paragraph()));
    // The earlier Take used up the stored runs, so they are collected again for the content
    // collection to find.
    ahead.Collect(plain);
    EXPECT_EQ(Texts(CollectNativeContentRuns(plain)), (std::vector<std::string>{"Tutar"}));
    EXPECT_EQ(Texts(CollectNativeContentRuns(control)), (std::vector<std::string>{"Alpha"}));
  }
  // The collection closed with its scope, and with none open there is nothing to take.
  EXPECT_FALSE(NativeRunsCollectedAhead::Take(plain.Paragraph()));
}

// The font registration offers each paragraph's runs to the conversion's
// collection: the content, or a table reading its cells, starts from them,
// but a conversion opened inside another never sees the outer one's runs.
TEST(NativeRunsCollectedAhead, OfferedRunsServeOnlyTheirConversion) {
  auto document =
      word::fixture::LoadBody("<w:p><w:r><w:t>Tutar</w:t></w:r></w:p><w:p><w:r><w:t>KDV</w:t></w:r></w:p>");
  const std::vector<word::WordParagraph> paragraphs = document->Sections().front()->Paragraphs();
  const word::WordParagraph& first = paragraphs.at(0);
  const word::WordParagraph& second = paragraphs.at(1);
  // The flag is passed in, not worked out from the paragraph. The second paragraph has no control
  // at all, so its refusal further down comes from the flag alone.
  const auto offer = [](const word::WordParagraph& paragraph, bool visitedControl) {
    NativeRunsCollectedAhead::Offer(paragraph, GetNativeRuns(paragraph, true), visitedControl);
  };
  offer(first, false);
  EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "no collection open, nothing kept";
  {
    // The ForConversion tag opens a collection that keeps offered runs and also marks a border:
    // lookups from a conversion nested inside do not pass it.
    const NativeRunsCollectedAhead conversion{NativeRunsCollectedAhead::ForConversion{}};
    offer(first, false);
    offer(second, true);
    EXPECT_FALSE(NativeRunsCollectedAhead::Take(second.Paragraph())) << "runs that met a control";
    {
      const NativeRunsCollectedAhead nested{NativeRunsCollectedAhead::ForConversion{}};
      EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "another conversion";
      // An ordinary collection inside the nested conversion. It cannot reach the outer runs
      // either, so Collect has to walk the paragraph itself. The first Take gets that walk's
      // result, and the second finds nothing although the outer conversion still holds its own
      // runs.
      NativeRunsCollectedAhead cells;
      cells.Collect(first);
      EXPECT_TRUE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "the table's own walk";
      EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "the outer runs stay out of reach";
    }
    {
      // Back in the outer conversion, whose offered runs are untouched by the nested scope. Now no
      // conversion border lies between, so Collect can start from them.
      NativeRunsCollectedAhead cells;
      // This is a reference into the collection, so the texts are compared before Take hands the
      // runs over.
      const std::vector<word::WordParagraph>& runs = cells.Collect(first);
      ASSERT_EQ(Texts(runs), (std::vector<std::string>{"Tutar"}));
      EXPECT_TRUE(NativeRunsCollectedAhead::Take(first.Paragraph()));
      // Were the runs copied instead of moved, this second Take would still find the conversion's
      // own set.
      EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph()))
          << "the conversion's runs moved to the table instead of a second walk";
    }
    // The table's Collect has used up the earlier offer, so the content needs a new one.
    offer(first, false);
    EXPECT_EQ(Texts(CollectNativeContentRuns(first)), (std::vector<std::string>{"Tutar"}));
    EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "the content took it";
    // Offered once more and left untaken, so that the check after the scope has runs that must
    // disappear with the conversion.
    offer(first, false);
  }
  EXPECT_FALSE(NativeRunsCollectedAhead::Take(first.Paragraph())) << "ends with its conversion";
}

}  // namespace
}  // namespace native_visible_runs_test
}  // namespace marlune::convert
