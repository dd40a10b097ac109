// The plain text of a cell paragraph that alignment decisions read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/tables/cells/NativeCellParagraphText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

// Returns UTF-8, so an expected text can be written as a plain literal. The text is copied out
// before the document, which the paragraph reads from, goes away.
std::string CellText(const std::string& paragraphContent, bool applyCapitals) {
  auto document = word::fixture::LoadBody("<w:p>" + paragraphContent + "</w:p>");
  const word::WordParagraph paragraph(
      *document, core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p));
  return core::text::Utf16ToUtf8(GetNativeCellParagraphText(paragraph, applyCapitals));
}

TEST(NativeCellParagraphText, ReadsWhatTheParagraphShows) {
  // The m prefix is declared on the element itself, so the fragment brings its own namespace. The
  // text of an equation is in m:t and not in w:t, so collecting w:t alone would miss it.
  const std::string math =
      "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">"
      "<m:r><m:t>x=1</m:t></m:r></m:oMath>";
  const struct Case {
    const char* name;
    std::string content;
    // When false, letters stay as typed even in a run with capitals: "Tutar" stays "Tutar". When
    // true, small capitals and full capitals both upper-case the run that sets them, and its
    // neighbours stay unchanged.
    bool applyCapitals;
    std::string text;
  } cases[] = {
      {"hidden run left out",
       "<w:r><w:rPr><w:vanish/></w:rPr><w:t>gizli</w:t></w:r><w:r><w:t>açık</w:t></w:r>", false, "açık"},
      {"link of two runs read once",
       "<w:hyperlink w:anchor=\"x\"><w:r><w:t>ab</w:t></w:r><w:r><w:t>cd</w:t></w:r></w:hyperlink>", false,
       "abcd"},
      {"small caps kept without capitals", "<w:r><w:rPr><w:smallCaps/></w:rPr><w:t>Tutar</w:t></w:r>", false,
       "Tutar"},
      {"small caps upper-cased", "<w:r><w:rPr><w:smallCaps/></w:rPr><w:t>Tutar</w:t></w:r>", true, "TUTAR"},
      {"caps by run, not by paragraph",
       "<w:r><w:rPr><w:caps/></w:rPr><w:t>ab</w:t></w:r><w:r><w:t>cd</w:t></w:r>", true, "ABcd"},
      {"equation", "<w:r><w:t xml:space=\"preserve\">a </w:t></w:r>" + math, false, "a x=1"},
      {"empty", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CellText(c.content, c.applyCapitals), c.text);
  }
}

// The document's paragraph list gives a hyperlink its own facade.
TEST(NativeCellParagraphText, AHyperlinkFacadeReadsTheWholeLink) {
  // The run in front of the link gives the list a first facade of its own and puts the link at
  // index 1. Its text "z" must not turn up in the link's text.
  auto document = word::fixture::LoadBody(
      "<w:p><w:r><w:t>z</w:t></w:r><w:hyperlink "
      "w:anchor=\"x\"><w:r><w:t>ab</w:t></w:r><w:r><w:t>cd</w:t></w:r>"
      "</w:hyperlink></w:p>");
  const std::vector<word::WordParagraph> facades = document->Sections().front()->Paragraphs();
  // The two runs of the link share one facade; one for each run would make three. The assertion
  // also guards the index below.
  ASSERT_EQ(facades.size(), 2u);
  ASSERT_TRUE(facades[1].HyperlinkElement());
  // The whole link is read, not just its first run "ab".
  EXPECT_EQ(GetNativeCellParagraphText(facades[1], false), u"abcd");
}

}  // namespace
}  // namespace marlune::convert
