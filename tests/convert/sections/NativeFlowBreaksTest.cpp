/*
 * Checks where a paragraph is cut in two at a page or column break. Each case loads one paragraph,
 * asks for a split at a given break type, and compares the visible text of the part after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "convert/sections/NativeFlowBreaks.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

// A paragraph splits at the first visible break of the type asked for;
// breaks of the other type and breaks in hidden runs stay where they are.
TEST(NativeFlowBreaks, AParagraphSplitsAtItsFirstVisibleBreakOfAType) {
  struct Case {
    const char* name;
    std::string runs;
    std::string type;
    bool splits;
    // Left empty where no split is expected; the loop moves on before reading it.
    std::u16string after;
  } const cases[] = {
      {"page break", "<w:r><w:t>A</w:t><w:br w:type=\"page\"/><w:t>B</w:t></w:r>", "page", true, u"B"},
      {"other type", "<w:r><w:t>A</w:t><w:br w:type=\"page\"/><w:t>B</w:t></w:r>", "column", false, u""},
      {"later of its type",
       "<w:r><w:t>A</w:t><w:br w:type=\"column\"/><w:t>B</w:t><w:br w:type=\"page\"/><w:t>C</w:t></w:r>",
       "page", true, u"C"},
      {"hidden run", "<w:r><w:rPr><w:vanish/></w:rPr><w:br w:type=\"page\"/></w:r><w:r><w:t>A</w:t></w:r>",
       "page", false, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = word::fixture::LoadBody("<w:p>" + c.runs + "</w:p>");
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    const std::optional<NativeParagraphSplit> split =
        TrySplitNativeParagraphAtVisibleBreak(paragraph, c.type);
    // A failing ASSERT leaves the whole test, so the cases after it do not run.
    ASSERT_EQ(split.has_value(), c.splits);
    if (!split) continue;
    EXPECT_EQ(split->BreakType, c.type);
    ASSERT_TRUE(split->Before.has_value());
    ASSERT_TRUE(split->After.has_value());
    // In the case with both types, a page split passes over the column break: the text after it is
    // "C", not "B".
    EXPECT_EQ(word::WordParagraph::ReadVisibleText(split->After->Paragraph()), c.after);
  }
}

}  // namespace
}  // namespace marlune::convert
