#include <gtest/gtest.h>

#include <string>

#include "../StyleSheetFixture.h"
#include "convert/paragraphs/NativePaintedPanel.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/ooxml/Elements.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::LoadWithStyles;

// A run, a view of part of that run and a hyperlink (no run of its own)
// each keep their own text, asked in any order and again.
TEST(NativeRunStyleCache, TextsOfARunItsViewsAndLinksStayApart) {
  auto document = LoadWithStyles("",
                                 "<w:p><w:r><w:t>ab</w:t><w:t xml:space=\"preserve\"> cd</w:t></w:r>"
                                 "<w:hyperlink><w:r><w:t>link</w:t></w:r></w:hyperlink>"
                                 "<w:hyperlink><w:r><w:t>other</w:t></w:r></w:hyperlink></w:p>");
  const pugi::xml_node p = document->BodyRoot().child("w:p");
  const word::WordParagraph paragraph(*document, p);
  const pugi::xml_node r = p.child("w:r");
  const word::WordParagraph run = word::WordParagraph::ForRun(*document, p, r);
  const word::WordParagraph first = run.CreateContentView({r.first_child()});
  const word::WordParagraph second = run.CreateContentView({r.last_child()});
  const word::WordParagraph link = word::WordParagraph::ForInline(*document, p, p.child("w:hyperlink"));
  const word::WordParagraph other =
      word::WordParagraph::ForInline(*document, p, p.child("w:hyperlink").next_sibling());
  const NativeDocumentDefaults defaults;
  NativeRunStyleCache cache(paragraph, defaults, nullptr);

  const std::u16string& whole = cache.Text(run);
  EXPECT_EQ(cache.Text(first), u"ab");
  EXPECT_EQ(cache.Text(second), u" cd");
  EXPECT_EQ(cache.Text(link), u"link");
  EXPECT_EQ(cache.Text(other), u"other");
  EXPECT_EQ(cache.Text(run), u"ab cd");
  EXPECT_EQ(&cache.Text(run), &whole) << "a run is read once";
  EXPECT_EQ(whole, u"ab cd") << "earlier texts stay valid";
}

// A style resolved before the paragraph's panel is painted does not keep
// its colour once it is: automatic text turns white on a dark fill, and
// back when the panel ends.
TEST(NativeRunStyleCache, AutomaticColourFollowsThePaintedPanel) {
  auto document = LoadWithStyles("", "<w:p><w:r><w:t>x</w:t></w:r></w:p>");
  const pugi::xml_node p = document->BodyRoot().child("w:p");
  const word::WordParagraph paragraph(*document, p);
  const word::WordParagraph run = word::WordParagraph::ForRun(*document, p, p.child("w:r"));
  const NativeDocumentDefaults defaults;
  NativeRunStyleCache cache(paragraph, defaults, nullptr);

  EXPECT_FALSE(cache.Get(run).Color);
  {
    const NativePaintedPanelScope panel =
        EnterNativePaintedPanel(paragraph, core::OfficeColor(0, 0, 128, 255));
    ASSERT_TRUE(cache.Get(run).Color);
    EXPECT_EQ(*cache.Get(run).Color, core::OfficeColor(255, 255, 255, 255));
  }
  EXPECT_FALSE(cache.Get(run).Color);
}

}  // namespace
}  // namespace marlune::convert
