/*
 * Checks how outline entries become linked PDF outline objects and how page numbers are assigned
 * across sections. The outline tests turn a flat list of entries with levels into objects through
 * the Outline helper and search their text for parent, sibling, child and count entries. The
 * numbering test builds pages section by section and compares the number and totals computed for
 * each page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/writer/document/PdfOutlines.h"
#include "pdf/writer/document/PdfPageNumberInfos.h"
#include "pdf/writer/objects/PdfObjectStore.h"

namespace marlune::pdf {
namespace {

using PdfWriter::OutlineEntry;
using PdfWriter::Page;

OutlineEntry Entry(std::u16string title, std::int32_t level, std::int32_t state = 0,
                   std::optional<std::int32_t> key = std::nullopt) {
  OutlineEntry entry;
  entry.Title = std::move(title);
  entry.Level = level;
  entry.ExpansionState = state;
  entry.OrderKey = key;
  return entry;
}

// The written outline objects, in number order, after the one page object.
std::vector<std::string> Outline(const std::vector<OutlineEntry>& entries,
                                 std::int32_t expansionLevel = 2147483647) {
  PdfObjectStore store(1 << 20);
  // With the page as object 1, the outline root becomes object 2, so element k of the returned
  // list is object k + 2. The tests rely on this when they read references.
  store.Reserve();  // the page, object 1
  std::vector<Page> pages(1);
  pages[0].Outlines = entries;
  const std::int32_t root = PdfWriter::BuildOutlines(store, pages, expansionLevel, {1});
  std::vector<std::string> objects;
  // The root id is also the start of the range, converted to an index by subtracting one. Without
  // outlines the root is not positive and the result stays empty.
  for (std::int32_t i = root - 1; root > 0 && i < store.Count(); ++i) objects.push_back(store.Get(i));
  return objects;
}

// The objects are root 2, A 3, A1 4, A2 5 and B 6. All four items are visible, so the root counts
// 4, and A counts its two children. Leaf items carry no /Count.
TEST(WriterOutlines, NestsByLevelAndCountsVisibleItems) {
  const auto objects = Outline({Entry(u"A", 1), Entry(u"A1", 2), Entry(u"A2", 2), Entry(u"B", 1)});
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_NE(objects[0].find("<< /Type /Outlines /First 3 0 R /Last 6 0 R /Count 4 >>"), std::string::npos);
  EXPECT_NE(objects[1].find("/Title (A) /Parent 2 0 R /Next 6 0 R /First 4 0 R /Last 5 0 R /Count 2 "),
            std::string::npos);
  EXPECT_NE(objects[2].find("/Title (A1) /Parent 3 0 R /Next 5 0 R /Dest"), std::string::npos);
  EXPECT_NE(objects[4].find("/Title (B) /Parent 2 0 R /Prev 3 0 R /Dest [1 0 R /XYZ 0 0 0]"),
            std::string::npos);
}

// A is closed with state 2, so its count is negative: -3 for A1, A11 and A2. The root then counts
// only A as visible.
TEST(WriterOutlines, ClosedItemsCountNegativeAndDeepFirstEntriesStayUnderTheRoot) {
  auto objects = Outline({Entry(u"A", 1, 2), Entry(u"A1", 2), Entry(u"A11", 3), Entry(u"A2", 2)});
  EXPECT_NE(objects[1].find("/Count -3"), std::string::npos);
  EXPECT_NE(objects[0].find("/Count 1 >>"), std::string::npos);
  // The first entry hangs under the root even at level 3, the entry with a blank title is dropped,
  // and the level 2 entry after it becomes a sibling of the first.
  objects = Outline({Entry(u"Deep", 3), Entry(u"  ", 1), Entry(u"Next", 2)});
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_NE(objects[1].find("/Title (Deep) /Parent 2 0 R /Next 4 0 R"), std::string::npos);
  EXPECT_TRUE(Outline({}).empty());
}

// Equal keys keep their given order, so a stays before b and c comes last. A single entry without
// a key switches sorting off, and c then stays first.
TEST(WriterOutlines, OrderKeysApplyOnlyWhenEveryEntryHasOne) {
  auto objects = Outline({Entry(u"c", 1, 0, 3), Entry(u"a", 1, 0, 1), Entry(u"b", 1, 0, 1)});
  EXPECT_NE(objects[1].find("(a)"), std::string::npos);
  EXPECT_NE(objects[2].find("(b)"), std::string::npos);
  EXPECT_NE(objects[3].find("(c)"), std::string::npos);
  objects = Outline({Entry(u"c", 1, 0, 3), Entry(u"a", 1)});
  EXPECT_NE(objects[1].find("(c)"), std::string::npos);
}

// The pages of a section share one options object. A section without a start value leaves the
// option unset, which means continuing from the section before; `starts` needs an element for each
// size.
std::vector<Page> Sections(const std::vector<int>& sizes, const std::vector<std::optional<int>>& starts) {
  std::vector<Page> pages;
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    auto options = std::make_shared<PdfCreateOptions>();
    if (starts[s]) options->SetPageNumberStart(*starts[s]);
    for (int i = 0; i < sizes[s]; ++i) {
      Page page;
      page.Options = options;
      page.SectionIndex = static_cast<std::int32_t>(s);
      pages.push_back(page);
    }
  }
  return pages;
}

// Totals belong to a run of continued sections and give its last number, not its page count. A
// restart in section two splits the pages into runs ending at 2 and 4, and a start at 5 makes six
// pages end at 10.
TEST(WriterPageNumbering, SectionsContinueOrRestart) {
  const struct {
    std::vector<std::optional<int>> starts;
    std::vector<int> numbers, totals;
  } cases[] = {
      {{std::nullopt, std::nullopt, std::nullopt}, {1, 2, 3, 4, 5, 6}, {6, 6, 6, 6, 6, 6}},
      {{std::nullopt, 1, std::nullopt}, {1, 2, 1, 2, 3, 4}, {2, 2, 4, 4, 4, 4}},
      {{5, std::nullopt, std::nullopt}, {5, 6, 7, 8, 9, 10}, {10, 10, 10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    const auto infos = PdfWriter::BuildPageNumberInfos(Sections({2, 3, 1}, c.starts));
    for (std::size_t i = 0; i < infos.size(); ++i) {
      EXPECT_EQ(infos[i].PageNumber, c.numbers[i]) << i;
      EXPECT_EQ(infos[i].TotalPages, c.totals[i]) << i;
      // These two values depend on the section alone, so they are the same whatever the start
      // numbers are.
      EXPECT_EQ(infos[i].VariantPageNumber, (std::vector<int>{1, 2, 1, 2, 3, 1})[i]);
      EXPECT_EQ(infos[i].SectionPageCount, (std::vector<int>{2, 2, 3, 3, 3, 1})[i]);
    }
  }
  EXPECT_TRUE(PdfWriter::BuildPageNumberInfos({}).empty());
}

}  // namespace
}  // namespace marlune::pdf
