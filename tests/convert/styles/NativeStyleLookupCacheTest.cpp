/*
 * Checks the per-document cache that indexes Word styles and keeps resolved inheritance chains,
 * shared line spacings and the hidden default of runs. A document's cache is reached through
 * GetNativeStyleLookupCache, and the lookup functions for chains, defaults and spacings are asked
 * with a document or a paragraph of it. Several tests keep two or more documents alive, or drop
 * one and load another, to show that answers stay with their own document. The last test drives
 * the index and the chains up to their fixed limits and one step past them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../StyleSheetFixture.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeStyleLookupCache.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

using testing::CharacterStyle;
using testing::LoadWithStyles;
using testing::ParagraphStyle;

// Reduces a chain to its style ids, keeping the order, so that it can be compared with a plain
// list. A style without the attribute would show up as an empty string.
std::vector<std::string> Ids(const std::vector<pugi::xml_node>& chain) {
  std::vector<std::string> ids;
  for (pugi::xml_node style : chain) ids.emplace_back(style.attribute("w:styleId").value());
  return ids;
}

// The sheet mixes valid styles with a repeated id, a second default, a type in other letter case,
// a style without a type, one without an id and a numbering style.
TEST(NativeStyleLookupCache, IndexesStylesByKindFirstDefinitionWinning) {
  auto document =
      LoadWithStyles(ParagraphStyle("Normal", "", "<w:rPr><w:sz w:val=\"20\"/></w:rPr>", " w:default=\"1\"") +
                         ParagraphStyle("Normal", "", "<w:rPr><w:sz w:val=\"40\"/></w:rPr>") +
                         ParagraphStyle("Second", "", "", " w:default=\"1\"") +
                         "<w:style w:type=\"Paragraph\" w:styleId=\"Capital\"/>"
                         "<w:style w:styleId=\"Untyped\"/><w:style w:type=\"paragraph\"/>" +
                         CharacterStyle("Strong", "", "") +
                         "<w:style w:type=\"table\" w:styleId=\"Grid\" w:default=\"1\"/>"
                         "<w:style w:type=\"numbering\" w:styleId=\"List\"/>",
                     "<w:p/>");
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(document.get());
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache, GetNativeStyleLookupCache(document.get()));  // one per document
  // Normal, Second and Capital: the repeated Normal adds no entry, and the paragraph style without
  // an id is left out.
  EXPECT_EQ(cache->ParagraphStyles.size(), 3u);
  // The type was written "Paragraph" here, so the kind is matched without regard to letter case.
  EXPECT_TRUE(cache->ParagraphStyles.contains("Capital"));
  EXPECT_FALSE(cache->ParagraphStyles.contains("Untyped"));
  EXPECT_EQ(cache->CharacterStyles.size(), 1u);
  EXPECT_EQ(cache->TableStyles.size(), 1u);
  // 3 paragraph, 1 character and 1 table style; the numbering style, the duplicate and the
  // incomplete ones are not counted.
  EXPECT_EQ(cache->IndexedStyleCount, 5);
  // Second is marked as default as well, but the first marked style keeps the place.
  EXPECT_EQ(cache->DefaultParagraphStyleId, "Normal");
  EXPECT_EQ(cache->DefaultTableStyleId, "Grid");
  EXPECT_EQ(GetNativeStyleLookupCache(nullptr), nullptr);

  const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
  // 20 half-points are 10 points; had the later Normal replaced the first, this would be 20.
  EXPECT_EQ(GetNativeParagraphStyleDefaults(paragraph).FontSize, 10.0);  // the first Normal
}

TEST(NativeStyleLookupCache, CachesAreOwnedByTheirDocument) {
  // Two documents alive at once, with the same style id meaning different
  // things: neither sees the other's chains or defaults.
  auto first = LoadWithStyles(ParagraphStyle("Body", "", "<w:rPr><w:sz w:val=\"20\"/></w:rPr>"),
                              "<w:p><w:pPr><w:pStyle w:val=\"Body\"/></w:pPr></w:p>");
  auto second = LoadWithStyles(ParagraphStyle("Body", "", "<w:rPr><w:sz w:val=\"30\"/></w:rPr>"),
                               "<w:p><w:pPr><w:pStyle w:val=\"Body\"/></w:pPr></w:p>");
  const word::WordParagraph a(*first, first->BodyRoot().child("w:p"));
  const word::WordParagraph b(*second, second->BodyRoot().child("w:p"));
  EXPECT_EQ(GetNativeParagraphStyleDefaults(a).FontSize, 10.0);
  EXPECT_EQ(GetNativeParagraphStyleDefaults(b).FontSize, 15.0);
  EXPECT_NE(GetNativeStyleLookupCache(first.get()), GetNativeStyleLookupCache(second.get()));
  // The paragraph a was built on this document, so it must not be asked again from here on.
  first.reset();
  // A new document in the first one's place starts with its own cache.
  auto third = LoadWithStyles(ParagraphStyle("Body", "", "<w:rPr><w:sz w:val=\"40\"/></w:rPr>"),
                              "<w:p><w:pPr><w:pStyle w:val=\"Body\"/></w:pPr></w:p>");
  const word::WordParagraph c(*third, third->BodyRoot().child("w:p"));
  // 40 half-points are 20 points. An answer of 10 would mean that the dropped document's Body
  // style was still being served.
  EXPECT_EQ(GetNativeParagraphStyleDefaults(c).FontSize, 20.0);
}

// Equal spacings built separately must come back as the same shared object, while a difference in
// rule or in a single field must give another one.
TEST(NativeStyleLookupCache, ParagraphsOfEqualLineSpacingShareOne) {
  auto document = LoadWithStyles("", "<w:p/>");
  const auto single = ShareNativeLineSpacing(*document, pdf::PdfLineSpacing::Multiple(1));
  EXPECT_EQ(ShareNativeLineSpacing(*document, pdf::PdfLineSpacing::Multiple(1)), single);
  const auto exact =
      ShareNativeLineSpacing(*document, pdf::PdfLineSpacing::Exact(core::OfficeLength::FromPoints(12)));
  EXPECT_NE(exact, single);
  EXPECT_EQ(exact->Rule(), pdf::PdfLineSpacingRule::Exact);
  const auto gridded = ShareNativeLineSpacing(*document, pdf::PdfLineSpacing::Multiple(1).WithLineGrid(18));
  EXPECT_NE(gridded, single) << "one field of its own makes another spacing";
  EXPECT_EQ(gridded->LineGridPitch(), 18);
}

TEST(NativeStyleLookupCache, RunDefaultHiddenIsEachDocumentsOwn) {
  // Asked in turns, each document keeps the answer of its own w:rPrDefault;
  // a paragraph style that says vanish off still wins over a hidden default.
  const std::string hiddenDefaults =
      "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish/></w:rPr></w:rPrDefault></w:docDefaults>" +
      ParagraphStyle("Shown", "", "<w:rPr><w:vanish w:val=\"0\"/></w:rPr>");
  const std::string body = "<w:p/><w:p><w:pPr><w:pStyle w:val=\"Shown\"/></w:pPr></w:p>";
  auto hidden = LoadWithStyles(hiddenDefaults, body);
  auto shown = LoadWithStyles(
      "<w:docDefaults><w:rPrDefault><w:rPr><w:vanish w:val=\"0\"/></w:rPr></w:rPrDefault></w:docDefaults>",
      body);
  // Loaded from a body alone, with no style definitions passed in, to cover the fallback: runs are
  // then not hidden by default.
  auto noStyles = word::fixture::LoadBody(body);
  const word::WordParagraph hiddenPlain(*hidden, hidden->BodyRoot().child("w:p"));
  const word::WordParagraph hiddenStyled(*hidden, hidden->BodyRoot().child("w:p").next_sibling("w:p"));
  const word::WordParagraph shownPlain(*shown, shown->BodyRoot().child("w:p"));
  const word::WordParagraph bare(*noStyles, noStyles->BodyRoot().child("w:p"));
  // The first round fills what is kept, the second reads it back. Since the documents take turns,
  // an answer held in one common place would be wrong for at least one of them.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(GetNativeParagraphHiddenDefault(hiddenPlain));
    EXPECT_FALSE(GetNativeParagraphHiddenDefault(shownPlain));
    EXPECT_FALSE(GetNativeParagraphHiddenDefault(hiddenStyled));
    EXPECT_FALSE(GetNativeParagraphHiddenDefault(bare));
  }
  // This field holds the document-wide default only. It stays true although the paragraph styled
  // Shown was answered with false, because the style's own value is applied on top of it.
  EXPECT_TRUE(GetNativeStyleLookupCache(hidden.get())->DefaultRunHidden);
  EXPECT_FALSE(GetNativeStyleLookupCache(shown.get())->DefaultRunHidden);
  // A document loaded after the hidden one is gone reads its own defaults.
  hidden.reset();
  auto later = LoadWithStyles("", body);
  EXPECT_FALSE(GetNativeParagraphHiddenDefault(word::WordParagraph(*later, later->BodyRoot().child("w:p"))));
}

TEST(NativeStyleLookupCache, ChainsFollowBasedOnRootFirst) {
  // Besides a normal line of three headings, the sheet holds a cycle for each kind (A and B, C1
  // and C2) and a style whose parent does not exist.
  auto document = LoadWithStyles(
      ParagraphStyle("Normal", "", "", " w:default=\"1\"") + ParagraphStyle("Heading1", "Normal", "") +
          ParagraphStyle("Heading2", "Heading1", "") + ParagraphStyle("A", "B", "") +
          ParagraphStyle("B", "A", "") + ParagraphStyle("Orphan", "Missing", "") +
          CharacterStyle("C1", "C2", "") + CharacterStyle("C2", "C1", ""),
      "<w:p/>");
  // The id is optional because no id and an unknown id differ: without one, or with only blanks,
  // the default paragraph style is used, while an unknown id gives an empty chain.
  struct Case {
    std::optional<std::string> id;
    std::vector<std::string> chain;
  };
  // Chains are listed from the root down, so later entries can override earlier ones. For A the
  // walk goes A, B and stops on meeting A again; turned round, that is B, A.
  const Case cases[] = {
      {"Heading2", {"Normal", "Heading1", "Heading2"}},
      {"A", {"B", "A"}},  // a cycle ends where it comes back
      {"Orphan", {"Orphan"}},
      {"Missing", {}},
      {std::nullopt, {"Normal"}},  // the default paragraph style
      {"  ", {"Normal"}},
      {"C1", {}},  // character styles are not paragraph styles
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ids(GetNativeParagraphStyleChain(*document, c.id)), c.chain) << c.id.value_or("<none>");
  }
  EXPECT_EQ(Ids(GetNativeCharacterStyleChain(*document, "C1")), (std::vector<std::string>{"C2", "C1"}));
  // Characters have no such fallback: an empty id gives an empty chain, and the id of a paragraph
  // style is not found here either.
  EXPECT_EQ(Ids(GetNativeCharacterStyleChain(*document, "")), std::vector<std::string>{});
  EXPECT_EQ(Ids(GetNativeCharacterStyleChain(*document, "Normal")), std::vector<std::string>{});

  // Chains are stored once: asking again does not count against the work limit.
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(document.get());
  // Heading2 was already resolved in the loop above, so the next request must be answered from the
  // stored chains and leave this count alone.
  const std::int32_t references = cache->StyleChainReferenceCount;
  GetNativeParagraphStyleChain(*document, std::string("Heading2"));
  EXPECT_EQ(cache->StyleChainReferenceCount, references);
}

// Passes only if the action throws InvalidDataError with exactly this message. An exception of
// another type is not caught here and fails the calling test.
void ExpectInvalidData(const std::function<void()>& action, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "expected: " << message;
  } catch (const core::InvalidDataError& error) {
    EXPECT_EQ(error.what(), message);
  }
}

TEST(NativeStyleLookupCache, Limits) {
  std::string many;
  // 4097 distinct ids, one above the limit. Fetching the cache is enough to throw, since the
  // styles are indexed at that point.
  for (int i = 0; i < 4097; ++i) many += ParagraphStyle("S" + std::to_string(i), "", "");
  auto tooMany = LoadWithStyles(many, "<w:p/>");
  ExpectInvalidData([&] { GetNativeStyleLookupCache(tooMany.get()); },
                    "Word style count exceeds the native PDF limit of 4096.");

  std::string deep = ParagraphStyle("D0", "", "");
  // D0 to D256 form a single line in which Dn has a chain of n + 1 styles, so D255 just fits with
  // 256 and D256 needs 257.
  for (int i = 1; i < 257; ++i)
    deep += ParagraphStyle("D" + std::to_string(i), "D" + std::to_string(i - 1), "");
  auto tooDeep = LoadWithStyles(deep, "<w:p/>");
  EXPECT_EQ(GetNativeParagraphStyleChain(*tooDeep, std::string("D255")).size(), 256u);
  // The parent's chain was resolved just before, yet the limit still applies to the full length
  // and not merely to the added step.
  ExpectInvalidData([&] { GetNativeParagraphStyleChain(*tooDeep, std::string("D256")); },
                    "Word style inheritance depth exceeds the native PDF limit of 256.");

  // 40 chains of 200 styles each use 8000 references; the next chain of 200 passes the work limit.
  std::string wide = ParagraphStyle("W0", "", "");
  for (int i = 1; i < 200; ++i)
    wide += ParagraphStyle("W" + std::to_string(i), "W" + std::to_string(i - 1), "");
  auto tooMuch = LoadWithStyles(wide, "<w:p/>");
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(tooMuch.get());
  // Clearing the stored chains forces each round to build the chain anew, while the reference
  // count keeps growing: 40 rounds of 200 make 8000.
  for (int i = 0; i < 40; ++i) {
    cache->ParagraphStyleChains.clear();
    GetNativeParagraphStyleChain(*tooMuch, std::string("W199"));
  }
  EXPECT_EQ(cache->StyleChainReferenceCount, 8000);
  cache->ParagraphStyleChains.clear();
  // 8000 + 200 = 8200 is above 8192. The limit is on the summed work, as this same chain was
  // accepted 40 times before.
  ExpectInvalidData([&] { GetNativeParagraphStyleChain(*tooMuch, std::string("W199")); },
                    "Word style inheritance work exceeds the native PDF limit of 8192 cached references.");
}

}  // namespace
}  // namespace marlune::convert
