/*
 * Loads small WordprocessingML bodies through the fixture and checks how the document divides into
 * sections and what each section reports about layout, stories, watermarks and notes.
 * SectionParagraph builds the inner section ends, while a w:sectPr directly under the body
 * describes the last section. Headers, footers, settings and other parts are passed beside the
 * body and reached through the relationship ids named in the XML. Two caches, one for body slices
 * and one for header resolution, work only while a scope object is alive, so they are checked
 * against uncached results inside the scope and for absence after it. Identifier break handling is
 * tested on plain strings, without a document.
 */
#include <gtest/gtest.h>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/BlockContentControls.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordPaperText.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The w:sectPr is placed last inside w:pPr, after extraPPr. With extraPPr empty the paragraph
// carries nothing but the section end, which is the "pure" case that ParagraphElements leaves out.
std::string SectionParagraph(const std::string& sectPr, const std::string& extraPPr = "") {
  return "<w:p><w:pPr>" + extraPPr + "<w:sectPr>" + sectPr + "</w:sectPr></w:pPr></w:p>";
}

// One twip is 635 EMU, so 914400 EMU gives 1440, one inch. The division drops any remainder, and
// the optional must hold a value because it is read without a check.
std::int64_t Twips(std::optional<core::OfficeLength> length) {
  return length->Emu() / 635;
}

// A body with no w:sectPr still yields one section. The element is added as the last child of the
// body, with an eight-character w:rsidR and defaults that read as Letter paper, one-inch margins,
// half-inch header distance and no gutter.
TEST(WordSection, BodyWithoutSectionPropertiesGetsTheDefaultSection) {
  auto document = LoadBody("<w:p/>");
  ASSERT_EQ(document->Sections().size(), 1u);
  const WordSection& section = *document->Sections()[0];
  EXPECT_TRUE(ooxml::Is(ooxml::LastElement(document->BodyRoot()), w::sectPr));
  EXPECT_EQ(std::string_view(section.SectionProperties().attribute("w:rsidR").value()).size(), 8u);
  EXPECT_EQ(section.PageSizes().PageSize(), WordPageSize::Letter);
  EXPECT_EQ(Twips(section.Margins().Top()), 1440);
  EXPECT_EQ(Twips(section.Margins().HeaderDistance()), 720);
  EXPECT_EQ(Twips(section.Margins().Gutter()), 0);
}

// The body has seven children: a paragraph, a section paragraph, a table, a content control, a
// section paragraph, a paragraph and the final w:sectPr. Section ends nested in the table cell and
// in the content control do not split the body, so there are three sections, not five.
TEST(WordSection, SlicesFollowTheSectionParagraphsAndPropertiesRotate) {
  auto document =
      LoadBody("<w:p/>" + SectionParagraph("<w:type w:val=\"continuous\"/>") + "<w:tbl><w:tr><w:tc>" +
               SectionParagraph("<w:type w:val=\"oddPage\"/>") + "</w:tc></w:tr></w:tbl>" +
               "<w:sdt><w:sdtContent>" + SectionParagraph("") + "</w:sdtContent></w:sdt>" +
               SectionParagraph("<w:type w:val=\"evenPage\"/>", "<w:spacing w:after=\"0\"/>") + "<w:p/>" +
               "<w:sectPr><w:type w:val=\"nextColumn\"/></w:sectPr>");
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0]->BreakType(), WordSectionBreakType::Continuous);
  EXPECT_EQ(sections[1]->BreakType(), WordSectionBreakType::EvenPage);
  EXPECT_EQ(sections[2]->BreakType(), WordSectionBreakType::NextColumn);
  // The first section has no start paragraph. A later one reports the section paragraph that
  // closed the section before it, here body child 1, even though that paragraph belongs to the
  // earlier slice.
  EXPECT_FALSE(sections[0]->StartParagraph());
  EXPECT_EQ(sections[1]->StartParagraph(), ooxml::ChildElementList(document->BodyRoot())[1]);
  EXPECT_EQ(sections[0]->BodyElements().size(), 2u);       // the section paragraph ends its own slice
  EXPECT_EQ(sections[1]->BodyElements().size(), 3u);       // table, sdt, the kept section paragraph
  EXPECT_EQ(sections[1]->ParagraphElements().size(), 1u);  // not pure: it has spacing
  EXPECT_EQ(sections[0]->ParagraphElements().size(), 1u);  // the pure one is left out
  // The trailing paragraph plus the body's own w:sectPr. The slices of 2, 3 and 2 account for all
  // seven children.
  EXPECT_EQ(sections[2]->BodyElements().size(), 2u);
  {
    // While the scope is open, the section's slice must equal a direct split of the body into
    // three. Once it closes no snapshot may remain, or later edits to the body could be answered
    // from stale slices.
    auto scope = document->OpenBodySectionSnapshot();
    EXPECT_EQ(sections[1]->BodyElements(), WordSection::SplitBodyBySection(document->BodyRoot(), 3)[1]);
  }
  EXPECT_EQ(document->GetBodySectionSnapshot(document->BodyRoot()), nullptr);
}

TEST(WordSection, ColumnsAndPageNumbers) {
  // The first section asks for unequal columns but lists none, so its count is empty rather than
  // 1. The last has no w:num, yet its single w:col gives a count of 1.
  auto document = LoadBody(SectionParagraph("<w:pgNumType w:start=\"4\"/><w:cols w:equalWidth=\"0\"/>") +
                           SectionParagraph("<w:type w:val=\"oddPage\"/><w:pgNumType w:start=\"4\"/>"
                                            "<w:cols w:num=\"2\" w:space=\" 720 \" w:sep=\"1\"/>") +
                           "<w:sectPr><w:cols w:equalWidth=\"false\"><w:col w:w=\"0\"/></w:cols></w:sectPr>");
  const auto& sections = document->Sections();
  EXPECT_EQ(sections[0]->GetEffectivePageNumberStart(), 4);
  EXPECT_EQ(sections[0]->ColumnCount(), std::nullopt);
  EXPECT_TRUE(sections[0]->ColumnDefinitions().empty());
  // An odd-page section cannot start on an even number, so the stored 4 becomes 5. The first
  // section has the same start without that break type and keeps 4.
  EXPECT_EQ(sections[1]->GetEffectivePageNumberStart(), 5);
  EXPECT_EQ(sections[1]->ColumnCount(), 2);
  // The stored value is " 720 ", so surrounding blanks must be tolerated.
  EXPECT_EQ(Twips(sections[1]->ColumnsSpace()), 720);
  EXPECT_TRUE(sections[1]->HasColumnSeparator());
  EXPECT_EQ(sections[2]->ColumnCount(), 1);
  // Counting columns accepts the zero width and only reading the definitions rejects it. The try
  // block is used because the message is compared too, and FAIL reports the case where nothing is
  // thrown.
  try {
    sections[2]->ColumnDefinitions();
    FAIL();
  } catch (const core::InvalidDataError& e) {
    EXPECT_STREQ(e.what(), "An explicit section column has an invalid width.");
  }
}

TEST(WordSection, NamedPageSizesAndMargins) {
  struct Case {
    std::string pgSz;
    std::optional<WordPageSize> expected;
  };
  // A missing w:pgSz gives no value, while one that matches no known paper gives Unknown. Letter
  // is recognised with its sides swapped even without w:orient. A width of 11907 still counts as
  // A4, whose definition says 11906, but 11904 does not. The same 11907 by 16838 page becomes
  // Unknown when w:code is 1 instead of 9, so a code that disagrees with the size defeats the
  // match.
  const Case cases[] = {
      {"", std::nullopt},
      {"<w:pgSz w:w=\"15840\" w:h=\"12240\"/>", WordPageSize::Letter},
      {"<w:pgSz w:w=\"11907\" w:h=\"16838\" w:code=\"9\"/>", WordPageSize::A4},
      {"<w:pgSz w:w=\"11907\" w:h=\"16838\" w:code=\"1\"/>", WordPageSize::Unknown},
      {"<w:pgSz w:w=\"11904\" w:h=\"16838\"/>", WordPageSize::Unknown},
      {"<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>", WordPageSize::A4},
      {"<w:pgSz w:w=\"10318\" w:h=\"14570\"/>", WordPageSize::B5},
      {"<w:pgSz w:h=\"14570\"/>", WordPageSize::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pgSz);
    auto document = LoadBody("<w:sectPr>" + c.pgSz + "<w:pgMar w:top=\"-1440\" w:left=\"100\"/></w:sectPr>");
    const WordSection& section = *document->Sections()[0];
    EXPECT_EQ(section.PageSizes().PageSize(), c.expected);
    // A negative top margin keeps its sign. The right margin and footer distance are absent from
    // w:pgMar and fall back to 1440 and 720 one by one, although the element itself exists.
    EXPECT_EQ(Twips(section.Margins().Top()), -1440);
    EXPECT_EQ(Twips(section.Margins().Left()), 100);
    EXPECT_EQ(Twips(section.Margins().Right()), 1440);
    EXPECT_EQ(Twips(section.Margins().FooterDistance()), 720);
  }
  // A fractional width loads without complaint and fails only when Width is read. Orientation does
  // not depend on it and defaults to portrait when w:orient is absent.
  auto document = LoadBody("<w:sectPr><w:pgSz w:w=\"12.5\"/></w:sectPr>");
  EXPECT_THROW(document->Sections()[0]->PageSizes().Width(), core::FormatError);
  EXPECT_EQ(WordPageSizes::GetOrientation(document->Sections()[0]->SectionProperties()), "portrait");
  EXPECT_EQ(WordPageSizes::GetDefinition(WordPageSize::A4)->WidthTwips, 11906);
  EXPECT_EQ(WordPageSizes::GetDefinition(WordPageSize::EnvelopeMonarch)->HeightTwips, 10800);
  // The cast makes a value outside the defined sizes, which must throw rather than return an empty
  // definition.
  EXPECT_THROW(WordPageSizes::GetDefinition(static_cast<WordPageSize>(20)), core::ArgumentOutOfRangeError);
}

// Parts for the header test. The last field of each row is the relationship id that the section
// XML refers to, so the two must be kept in step. The settings part turns on even and odd headers
// for the whole document.
std::vector<ExtraPart> Stories() {
  return {{"word/header1.xml", Story("hdr"), "header", "rIdH1"},
          {"word/header2.xml", Story("hdr"), "header", "rIdH2"},
          {"word/footer1.xml", Story("ftr"), "footer", "rIdF1"},
          {"word/settings.xml", "<w:settings xmlns:w=\"" + kW + "\"><w:evenAndOddHeaders/></w:settings>",
           "settings", "rIdS"}};
}

// The id "missing" has no matching part on purpose. Resolution looks in the section itself and
// then back through earlier ones, and results are compared as pointers because an inherited header
// must be the same object, not a copy.
TEST(WordSection, HeadersResolveThroughEarlierSections) {
  auto document = LoadBody(
      SectionParagraph("<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>"
                       "<w:footerReference w:type=\"first\" r:id=\"rIdF1\"/>") +
          SectionParagraph(
              "<w:headerReference r:id=\"rIdH2\"/><w:headerReference w:type=\"even\" r:id=\"rIdH2\"/>") +
          "<w:sectPr><w:titlePg/><w:headerReference w:type=\"first\" r:id=\"missing\"/></w:sectPr>",
      Stories());
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 3u);
  WordHeaderFooter* first = sections[0]->Headers().Default();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(ooxml::Is(first->Root(), w::hdr));
  // The untyped reference fills the default slot but resolution passes over it.
  ASSERT_NE(sections[1]->Headers().Default(), nullptr);
  EXPECT_NE(sections[1]->Headers().Default()->Root(), first->Root());
  EXPECT_EQ(sections[1]->ResolveHeader("default"), first);
  EXPECT_EQ(sections[2]->ResolveHeader("default"), first);
  EXPECT_EQ(sections[2]->ResolveHeader("even"), sections[1]->Headers().Even());
  EXPECT_EQ(sections[2]->ResolveFooter("first"), sections[0]->Footers().First());
  // A reference whose part cannot be found still resolves to an object. Its root is empty and its
  // child list has no value, so callers must test the root and not just the pointer.
  WordHeaderFooter* missing = sections[2]->ResolveHeader("first");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->Root());
  EXPECT_FALSE(missing->ChildElements().has_value());
  EXPECT_TRUE(sections[2]->PageSetup().DifferentFirstPage());
  // Both sections share the document setting, yet the first reports false: it has no even header
  // to resolve, while the last inherits one from the second section.
  EXPECT_TRUE(sections[2]->PageSetup().DifferentOddAndEvenPages());
  EXPECT_FALSE(sections[0]->PageSetup().DifferentOddAndEvenPages());

  // The snapshot must outlive the scope returned by Use, since Current hands out its address.
  // Inside the scope all nine section and type pairs must agree for headers and for footers,
  // including pairs where both sides are null.
  WordHeaderFooterResolutionSnapshot snapshot(*document);
  {
    auto scope = snapshot.Use();
    EXPECT_EQ(WordHeaderFooterResolutionSnapshot::Current(*document), &snapshot);
    for (const auto& section : sections) {
      for (const char* type : {"default", "first", "even"}) {
        EXPECT_EQ(section->ResolveHeader(type), snapshot.Find(*section)->Header(type));
        EXPECT_EQ(section->ResolveFooter(type), snapshot.Find(*section)->Footer(type));
      }
    }
    // Disposing twice, and then once more when the scope is destroyed, must do no harm.
    scope.Dispose();
    scope.Dispose();
  }
  EXPECT_EQ(WordHeaderFooterResolutionSnapshot::Current(*document), nullptr);
}

// A watermark control holding a VML text path.
std::string Watermark(const std::string& text) {
  return "<w:sdt><w:sdtContent><w:p><w:r><w:pict><v:shape "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:textpath "
         "string=\"" +
         text + "\"/></v:shape></w:pict></w:r></w:p></w:sdtContent></w:sdt>";
}

// A section's watermarks are those of its own slice, then those of its own
// default, even and first headers; footers and inherited headers are not
// searched.
TEST(WordSection, WatermarksComeFromTheSliceThenTheSectionsOwnHeaders) {
  auto document = LoadBody(
      Watermark("GÖVDE") +
          SectionParagraph("<w:headerReference w:type=\"first\" r:id=\"rIdH1\"/>"
                           "<w:headerReference w:type=\"default\" r:id=\"rIdH2\"/>"
                           "<w:footerReference w:type=\"default\" r:id=\"rIdF1\"/>") +
          "<w:p/><w:sectPr/>",
      {{"word/header1.xml", Story("hdr", Watermark("İLK") + "<w:p/>"), "header", "rIdH1"},
       {"word/header2.xml", Story("hdr", Watermark("TASLAK") + Watermark("GİZLİ")), "header", "rIdH2"},
       {"word/footer1.xml", Story("ftr", Watermark("ALT")), "footer", "rIdF1"}});
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 2u);
  std::vector<std::string> texts;
  for (const WordWatermark& watermark : sections[0]->Watermarks()) texts.push_back(watermark.Text());
  // The XML names the first-page header before the default one, but the default header's two texts
  // come first, so slot order decides and not reference order. The footer's text is absent.
  EXPECT_EQ(texts, (std::vector<std::string>{"GÖVDE", "TASLAK", "GİZLİ", "İLK"}));
  ASSERT_NE(sections[1]->ResolveHeader("default"), nullptr);
  EXPECT_TRUE(sections[1]->Watermarks().empty()) << "inherited headers are not the section's own";
}

TEST(WordSection, BlockContentControlsAreClassified) {
  auto document = LoadBody(
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Cover "
      "Pages\"/></w:docPartObj></w:sdtPr></w:sdt>"
      "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of "
      "Contents\"/></w:docPartObj></w:sdtPr></w:sdt>"
      "<w:sdt><w:sdtContent><w:p><w:r><w:pict/></w:r></w:p></w:sdtContent></w:sdt>"
      "<w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt>");
  // The gallery name selects the first two kinds. A picture inside a run is enough for a
  // watermark, even with no text path, and a control with none of these marks stays a plain
  // structured document tag.
  const auto elements = document->Sections()[0]->BlockControlElements();
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[0]->Kind(), WordElementKind::CoverPage);
  EXPECT_EQ(elements[1]->Kind(), WordElementKind::TableOfContent);
  // The cast is valid only because the kind checked just above says this element is a table of
  // contents.
  EXPECT_TRUE(static_cast<const WordTableOfContent&>(*elements[1]).QueuesFieldUpdate());
  EXPECT_EQ(elements[2]->Kind(), WordElementKind::Watermark);
  EXPECT_EQ(elements[3]->Kind(), WordElementKind::StructuredDocumentTag);
  // An empty node is accepted and gives a plain tag instead of null.
  EXPECT_EQ(WordSection::ConvertStdBlockToWordElements(*document, {}, false)->Kind(),
            WordElementKind::StructuredDocumentTag);
}

TEST(WordSection, NoteSettings) {
  auto document = LoadBody(SectionParagraph("<w:footnotePr><w:pos w:val=\"beneathText\"/></w:footnotePr>") +
                               "<w:sectPr><w:footnotePr><w:pos w:val=\"bottom\"/></w:footnotePr></w:sectPr>",
                           {{"word/settings.xml",
                             "<w:settings xmlns:w=\"" + kW +
                                 "\"><w:endnotePr><w:pos w:val=\"sectEnd\"/></w:endnotePr></w:settings>",
                             "settings", "rIdS"}});
  const auto& sections = document->Sections();
  EXPECT_EQ(WordFootnoteSettings(*sections[0]).Position(), WordFootnotePosition::BeneathText);
  // The value "bottom" is not among the accepted positions, so reading it throws instead of
  // falling back. A section with no footnote settings gives no value.
  EXPECT_THROW(WordFootnoteSettings(*sections[1]).Position(), core::ArgumentOutOfRangeError);
  EXPECT_EQ(document->EndnoteSettings().Position(), WordEndnotePosition::SectEnd);
  // The temporary document lives until the end of the full expression, long enough for the section
  // to be read.
  EXPECT_EQ(WordFootnoteSettings(*LoadBody("<w:p/>")->Sections()[0]).Position(), std::nullopt);
}

// A zero-width non-joiner becomes a zero-width space, where a line may break, at identifier
// boundaries: lower to upper case, the end of a capital run before a capitalised word, and letter
// to digit. Between two lower-case letters it stays, because there it may be part of ordinary
// text.
TEST(WordSection, IdentifierBreaks) {
  EXPECT_EQ(WordPaperText::NormalizeIdentifierBreaksForLayout(u"get\u200CValue"), u"get\u200BValue");
  EXPECT_EQ(WordPaperText::NormalizeIdentifierBreaksForLayout(u"a\u200Cb"), u"a\u200Cb");
  EXPECT_EQ(WordPaperText::NormalizeIdentifierBreaksForLayout(u"HTML\u200CParser"), u"HTML\u200BParser");
  EXPECT_EQ(WordPaperText::NormalizeIdentifierBreaksForLayout(u"v\u200C2"), u"v\u200B2");
}

}  // namespace
}  // namespace marlune::word
