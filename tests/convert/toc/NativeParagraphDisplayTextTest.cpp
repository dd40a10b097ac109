/*
 * Checks the text a paragraph is displayed as when it mixes runs, equations and hyperlinks. Each
 * test builds WordprocessingML from small string helpers, loads it as a document body and compares
 * the UTF-8 form of the result, either for a paragraph wrapped around the raw w:p node or for the
 * facades a section hands out.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/toc/NativeParagraphDisplayText.h"
#include "core/text/Utf.h"
#include "word/WordElement.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace native_paragraph_display_text_test {
namespace {

using word::fixture::LoadBody;

// The text goes into the XML unescaped, so it must not hold & or <. The preserve attribute
// protects edge spaces such as the one ending "Energy ".
std::string Text(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string Math(const std::string& text) {
  return "<m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:r><m:t>" + text +
         "</m:t></m:r></m:oMath>";
}

std::string DisplayText(const word::WordParagraph& paragraph) {
  return core::text::Utf16ToUtf8(GetNativeParagraphDisplayText(paragraph));
}

TEST(NativeParagraphDisplayText, EquationsAndLinksGiveTheirText) {
  const struct {
    const char* name;
    std::string paragraph;
    std::string text;
  } cases[] = {
      {"text and an equation", "<w:p>" + Text("Energy ") + Math("E=mc2") + "</w:p>", "Energy E=mc2"},
      {"an equation alone", "<w:p>" + Math("a+b") + "</w:p>", "a+b"},
      {"runs only", "<w:p>" + Text("Giriş ") + Text("bölümü") + "</w:p>", "Giriş bölümü"},
  };
  for (const auto& c : cases) {
    auto document = LoadBody(c.paragraph);
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    EXPECT_EQ(DisplayText(paragraph), c.text) << c.name;
  }
}

TEST(NativeParagraphDisplayText, AFacadeStandingForALinkIsKnownByTheLinksText) {
  auto document = LoadBody("<w:p>" + Text("Bkz. ") + "<w:hyperlink w:anchor=\"x\">" + Text("Ek A") +
                           "</w:hyperlink></w:p>");
  int links = 0;
  // The cast below is unchecked, so this body must yield nothing but paragraph facades.
  for (const auto& element : document->Sections().front()->GetWordElements()) {
    const auto& facade = static_cast<const word::WordParagraph&>(*element);
    if (!facade.HyperlinkElement()) continue;
    ++links;
    EXPECT_EQ(DisplayText(facade), "Ek A");
  }
  // Without this count the test would pass even if no facade stood for the link.
  EXPECT_EQ(links, 1);
}

}  // namespace
}  // namespace native_paragraph_display_text_test
}  // namespace marlune::convert
