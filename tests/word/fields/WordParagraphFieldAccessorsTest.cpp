// The field and bookmark a paragraph facade stands for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "word/WordFixture.h"
#include "word/fields/WordField.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordBookmark.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

TEST(WordParagraphFieldAccessors, FieldsAndBookmarksOfTheFacades) {
  // The paragraph holds five things in document order: a bookmark start with a name, one without,
  // a simple field, a field spread over three runs and a plain run. Each is expected to come back
  // as one facade.
  auto document = fixture::LoadBody(
      "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"mark\"/><w:bookmarkStart w:id=\"2\"/>"
      "<w:fldSimple w:instr=\" PAGE \"><w:r><w:t>3</w:t></w:r></w:fldSimple>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> DATE </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r><w:r><w:t>plain</w:t></w:r></w:p>");
  std::vector<std::string> kinds;
  for (const WordParagraph& facade : document->Sections().front()->Paragraphs()) {
    if (const auto field = facade.Field()) {
      EXPECT_TRUE(facade.IsField());
      kinds.push_back("field:" + field->Field() + ":" + std::to_string(field->Runs().size()));
    } else if (const auto bookmark = facade.Bookmark()) {
      EXPECT_EQ(bookmark->Start(), facade.BookmarkStart());
      // Both bookmark starts answer Bookmark(), but IsBookmark() holds just for the one that has a
      // w:name.
      kinds.push_back(facade.IsBookmark() ? "named bookmark" : "bookmark");
    } else {
      EXPECT_FALSE(facade.IsField());
      EXPECT_FALSE(facade.IsBookmark());
      kinds.push_back("other");
    }
  }
  // The number after a field is its run count: PAGE wraps one run, while DATE counts its begin,
  // instruction and end runs, which makes 3. The spaces around the instruction are kept.
  EXPECT_EQ(kinds, (std::vector<std::string>{"named bookmark", "bookmark", "field: PAGE :1", "field: DATE :3",
                                             "other"}));
}

}  // namespace
}  // namespace marlune::word
