/*
 * Checks how semantic groups reach the layout: role numbers map to structure type names, a group's
 * scope is left even when its content throws, and a contents entry turns into a TOCI block around
 * a Reference paragraph. The test that lays blocks out opens a page with StartPage before it calls
 * ProcessBlocks; generating the contents blocks works on a context with no page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Errors.h"
#include "pdf/layout/paragraphs/TableOfContentsFlow.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/SemanticBlocks.h"
#include "pdf/model/running/PdfTableOfContents.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  return inputs;
}

TEST(SemanticBlocks, RolesNameTheirStructureTypes) {
  const char16_t* types[] = {u"Part", u"Art", u"Sect", u"Div", u"BlockQuote", u"Caption", u"Figure", u"Form"};
  for (std::int32_t role = 0; role < 8; ++role) EXPECT_EQ(MapSemanticStructureType(role), types[role]);
  // Roles run from 0 to 7, so 8 and -1 are the nearest values past either end; both throw instead
  // of falling back to some type.
  EXPECT_THROW(MapSemanticStructureType(8), core::ArgumentOutOfRangeError);
  EXPECT_THROW(MapSemanticStructureType(-1), core::ArgumentOutOfRangeError);
}

TEST(SemanticBlocks, AGroupIsLaidOutInsideItsScopeAndLeavesIt) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(Inputs(options));
  StartPage(context, options);
  // A column break outside columns fails inside the group: the scope goes.
  const PdfBlockList failing{std::make_shared<ColumnBreakBlock>()};
  const PdfBlockList blocks{std::make_shared<SemanticBlock>(u"TOC", &failing)};
  EXPECT_THROW(ProcessBlocks(context, blocks, nullptr), core::InvalidOperationError);
  // The error leaves through the group, so an empty stack shows that unwinding removes the scope
  // too, not just a normal return. A scope left behind would still be on the stack for blocks laid
  // out later with this context.
  EXPECT_TRUE(context.semanticScopes.empty());
}

TEST(SemanticBlocks, ContentsEntriesAreReferences) {
  auto options = std::make_shared<PdfCreateOptions>();
  LayoutContext context(Inputs(options));
  PdfTableOfContentsOptions contents;
  contents.Title = std::nullopt;
  contents.Entries = std::vector<PdfTableOfContentsEntryPtr>{
      std::make_shared<PdfTableOfContentsEntry>(u"Giriş", std::nullopt, 1, u"a"),
      std::make_shared<PdfTableOfContentsEntry>(u"Ayrıntı", std::nullopt, 2, u"b")};
  const TableOfContentsBlock block(&contents);
  const PdfBlockList generated = CreateTableOfContentsBlocks(context, block, false);
  // With no title, the result is a single contents group whose first child is already an entry.
  // The size checks are ASSERTs because the indexing and static casts after them check nothing
  // themselves.
  ASSERT_EQ(generated.size(), 1u);
  const auto& toc = static_cast<const SemanticBlock&>(*generated[0]);
  ASSERT_FALSE(toc.Blocks().empty());
  const auto& item = static_cast<const SemanticBlock&>(*toc.Blocks()[0]);
  EXPECT_EQ(item.Role(), u"TOCI");
  const auto& entry = static_cast<const RichParagraphBlock&>(*item.Blocks().at(0));
  EXPECT_EQ(entry.StructureType(), u"Reference");
}

}  // namespace
}  // namespace marlune::pdf
