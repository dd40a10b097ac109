/*
 * Checks the reading of Word's on/off properties as three states: on, off and not stated. The
 * first test covers the value itself, from an element or from bare text; the second looks a named
 * property up in a paragraph's own properties.
 */
#include <gtest/gtest.h>

#include "XmlFragment.h"
#include "convert/NativeOnOff.h"
#include "core/ooxml/Names.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::XmlFragment;

TEST(NativeOnOff, ReadsElementValue) {
  struct Case {
    const char* xml;
    std::optional<bool> value;
  };
  // A bare element means on. Otherwise only the exact spellings count, so "TRUE" is not a value at
  // all, which differs from off.
  const Case cases[] = {
      {"<w:b/>", true},
      {"<w:b w:val=\"true\"/>", true},
      {"<w:b w:val=\"on\"/>", true},
      {"<w:b w:val=\"1\"/>", true},
      {"<w:b w:val=\"false\"/>", false},
      {"<w:b w:val=\"off\"/>", false},
      {"<w:b w:val=\"0\"/>", false},
      // What does not parse counts as absent, so an inherited value stays.
      {"<w:b w:val=\"yes\"/>", std::nullopt},
      {"<w:b w:val=\"\"/>", std::nullopt},
      {"<w:b w:val=\"TRUE\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    XmlFragment fragment(c.xml);
    EXPECT_EQ(ReadNativeOnOff(fragment.Root()), c.value) << c.xml;
  }
  // A null node has no element to switch anything on, so it gives no value, whereas an element
  // without w:val gives true.
  EXPECT_EQ(ReadNativeOnOff(pugi::xml_node()), std::nullopt);
  // Missing text is no value, unlike an element without w:val.
  EXPECT_EQ(ParseNativeOnOff(std::nullopt), std::nullopt);
  EXPECT_EQ(ParseNativeOnOff("off"), false);
}

TEST(NativeOnOff, DirectParagraphPropertyComesFromTheParagraphsOwnProperties) {
  // One paragraph states keepNext as off, one has properties but not keepNext, and one has no
  // properties element.
  auto document = word::fixture::LoadBody(
      "<w:p><w:pPr><w:keepNext w:val=\"0\"/></w:pPr></w:p>"
      "<w:p><w:pPr><w:pageBreakBefore/></w:pPr></w:p>"
      "<w:p/>");
  const pugi::xml_node body = document->BodyRoot();
  pugi::xml_node p = body.child("w:p");
  // An empty optional does not equal false, so this passes only if the explicit "0" was read.
  EXPECT_EQ(
      ReadNativeDirectParagraphOnOff(word::WordParagraph(*document, p), core::ooxml::names::w::keepNext),
      false);
  p = p.next_sibling("w:p");
  EXPECT_EQ(
      ReadNativeDirectParagraphOnOff(word::WordParagraph(*document, p), core::ooxml::names::w::keepNext),
      std::nullopt);
  EXPECT_EQ(ReadNativeDirectParagraphOnOff(word::WordParagraph(*document, p),
                                           core::ooxml::names::w::pageBreakBefore),
            true);
  p = p.next_sibling("w:p");
  EXPECT_EQ(ReadNativeDirectParagraphOnOff(word::WordParagraph(*document, p),
                                           core::ooxml::names::w::pageBreakBefore),
            std::nullopt);
}

}  // namespace
}  // namespace marlune::convert
