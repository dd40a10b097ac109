/*
 * Checks the small decisions that steer the later stages: which breaks end a border group, what
 * counts as text, when a bordered paragraph is a rule, and when a body has an implied last
 * paragraph. The first test calls the predicates directly on a loaded paragraph. The second runs
 * the rendering step for the implied paragraph and compares what it captured with its warnings.
 */
#include <gtest/gtest.h>

#include "../CapturingFlow.h"
#include "../PdfFixture.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/panels/NativeBorderGroups.h"
#include "convert/panels/NativeHorizontalRules.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/runs/NativeContentRuns.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

// The element tests the panel, rule, border-group and bar-tab stages rest
// on, one row each.
namespace marlune::convert {
namespace {

using namespace testing;

word::WordParagraph FirstParagraph(word::WordDocument& document) {
  return word::WordParagraph(document,
                             core::ooxml::FirstDescendant(document.BodyRoot(), core::ooxml::names::w::p));
}

TEST(NativeContainerSelectionRules, ElementTestsOfTheStages) {
  // Page and column breaks interrupt the flow, while a text-wrapping break stays within the
  // paragraph. The type is matched with its case, so "Page" is not a page break.
  for (const auto& [type, flow] : {std::pair{"page", true}, std::pair{"column", true},
                                   std::pair{"textWrapping", false}, std::pair{"Page", false}}) {
    SCOPED_TRACE(type);
    auto document =
        LoadLetter("<w:p><w:r><w:t>a</w:t><w:br w:type=\"" + std::string(type) + "\"/></w:r></w:p>");
    EXPECT_EQ(HasNativeParagraphBorderFlowBreak(FirstParagraph(*document)), flow);
  }

  // A text element without characters is not text; its presence alone must not count.
  auto empty = LoadLetter("<w:p><w:r><w:t></w:t></w:r></w:p>");
  EXPECT_FALSE(HasNativeBorderGroupText(FirstParagraph(*empty).Paragraph()));

  const std::string bottom = "<w:pBdr><w:bottom w:val=\"single\"/></w:pBdr>";
  auto text = LoadLetter(Para("x", bottom));
  const word::WordParagraph paragraph = FirstParagraph(*text);
  // The text argument is empty, so it is the collected run that rules out a horizontal rule.
  EXPECT_FALSE(IsNativeHorizontalRuleParagraph(paragraph, CollectNativeContentRuns(paragraph), u""));
}

TEST(NativeContainerSelectionRules, TheImplicitParagraphFollowsOnlyAFinalTable) {
  // The bar sits in the default style, as an implied paragraph has no markup that could name
  // another one.
  const std::string styles =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:pPr><w:tabs>"
      "<w:tab w:val=\"bar\" w:pos=\"1440\"/></w:tabs></w:pPr></w:style>";
  // The paragraph in the cell and the one beside the table use the default style too. They add no
  // warning here, because the call deals with the implied paragraph alone.
  const std::string table = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
  for (const bool endsWithTable : {true, false}) {
    SCOPED_TRACE(endsWithTable);
    auto document =
        LoadLetter(endsWithTable ? Para("x") + table : table + Para("x"), kLetterSection, 15, styles);
    CapturingFlow flow;
    WordPdfExportOptions options;
    NativeFontMap fontMap;
    RenderNativeImplicitTerminalBodyBarParagraph(flow, *document->Sections().front(), &options,
                                                 GetNativeDocumentDefaults(*document), &fontMap);
    EXPECT_EQ(flow.Paragraphs.size(), endsWithTable ? 1u : 0u);
    // Stops the test on a wrong count, so the first warning is read when there is one.
    ASSERT_EQ(options.ExportWarnings.size(), endsWithTable ? 1u : 0u);
    if (endsWithTable) {
      EXPECT_EQ(options.ExportWarnings[0].Source(), "implicit body paragraph after table");
    }
  }
}

}  // namespace
}  // namespace marlune::convert
