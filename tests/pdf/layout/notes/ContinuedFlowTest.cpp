#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/layout/notes/ContinuedFlow.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {
namespace {

// A story of rules, each after a bookmark naming it, so that the pages'
// destinations show which unit stands where.
void AddRule(PdfBlockList& blocks, const std::string& name, double height) {
  blocks.push_back(std::make_shared<BookmarkBlock>(core::text::Utf8ToUtf16(name)));
  auto style = std::make_shared<PdfHorizontalRuleStyle>();
  style->SetThickness(core::OfficeLength::FromPoints(height));
  style->SetSpacingBefore(core::OfficeLength());
  style->SetSpacingAfter(core::OfficeLength());
  blocks.push_back(std::make_shared<HorizontalRuleBlock>(style));
}

PdfBlockList Rules(int count, double height) {
  PdfBlockList blocks;
  for (int i = 0; i < count; ++i) AddRule(blocks, "u" + std::to_string(i), height);
  return blocks;
}

PdfBlockList Decoration(const std::string& name, double height) {
  PdfBlockList blocks;
  AddRule(blocks, name, height);
  return blocks;
}

struct Story {
  int Units = 0;
  double UnitHeight = 20;
  bool Notice = true;
  bool AlwaysReserveNotice = false;
  bool MayUseBottomMargin = false;
  double Before = 0;
};

// The names of the destinations on each page.
std::vector<std::vector<std::string>> Lay(const Story& story) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfBlockList blocks;
  if (story.Before > 0) blocks.push_back(std::make_shared<SpacerBlock>(story.Before));
  blocks.push_back(std::make_shared<ContinuedFlowBlock>(
      Rules(story.Units, story.UnitHeight), Decoration("separator", 5), Decoration("continuation", 3),
      story.Notice ? Decoration("notice", 4) : PdfBlockList{}, story.AlwaysReserveNotice,
      story.MayUseBottomMargin));
  std::vector<std::vector<std::string>> pages;
  for (const PdfWriter::Page& page : LayoutBlocks(blocks, options, {}).Pages) {
    std::vector<std::string>& names = pages.emplace_back();
    for (const auto& destination : page.NamedDestinations)
      names.push_back(core::text::Utf16ToUtf8(destination.Name));
  }
  return pages;
}

double BodyHeight() {
  const PdfCreateOptions options;
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

std::size_t Count(const std::vector<std::string>& names, const std::string& prefix) {
  std::size_t count = 0;
  for (const std::string& name : names) count += name.starts_with(prefix) ? 1 : 0;
  return count;
}

TEST(ContinuedFlow, AStoryCutTwiceShowsItsDecorationsWhereTheyBelong) {
  const int units = static_cast<int>(BodyHeight() / 20) * 2 + 3;
  const auto pages = Lay({.Units = units});
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::string>& names = pages[p];
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names.front(), p == 0 ? "separator" : "continuation") << p;
    EXPECT_EQ(names.back() == "notice", p + 1 < pages.size()) << p;
    EXPECT_EQ(Count(names, "separator") + Count(names, "continuation") + Count(names, "notice"),
              p + 1 < pages.size() ? 2u : 1u);
  }
  // Every unit once, in order.
  std::vector<std::string> all;
  for (const auto& names : pages)
    for (const std::string& name : names)
      if (name.starts_with("u")) all.push_back(name);
  ASSERT_EQ(all.size(), static_cast<std::size_t>(units));
  for (int i = 0; i < units; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], "u" + std::to_string(i));

  // A story that fits after the cursor: separator and body, no notice.
  EXPECT_EQ(Lay({.Units = 3}), (std::vector<std::vector<std::string>>{{"separator", "u0", "u1", "u2"}}));
  // An empty story adds nothing, not even its separator.
  EXPECT_TRUE(Lay({.Units = 0, .Before = 10}).empty());
}

TEST(ContinuedFlow, TheSwitchesDecideWhereTheNoticeAndTheBottomMarginGo) {
  // Five units fill the room below the spacer exactly: only a notice
  // reserved in advance cuts the story.
  const double before = BodyHeight() - 5 - 100;
  EXPECT_EQ(Lay({.Units = 5, .Before = before}).size(), 1u);
  const auto reserved = Lay({.Units = 5, .AlwaysReserveNotice = true, .Before = before});
  ASSERT_EQ(reserved.size(), 2u);
  EXPECT_EQ(Count(reserved[0], "u"), 4u);
  EXPECT_EQ(reserved[0].back(), "notice");

  // Ten units fill a page body: the continuation page holds all ten only
  // when its separator may take its height from the bottom margin.
  const double unit = BodyHeight() / 10;
  const auto spilled = Lay({.Units = 19, .UnitHeight = unit, .Notice = false});
  ASSERT_EQ(spilled.size(), 3u);
  EXPECT_EQ(Count(spilled[1], "u"), 9u);
  const auto lowered = Lay({.Units = 19, .UnitHeight = unit, .Notice = false, .MayUseBottomMargin = true});
  ASSERT_EQ(lowered.size(), 2u);
  EXPECT_EQ(Count(lowered[1], "u"), 10u);
  // A notice keeps the continuation above the margin.
  EXPECT_EQ(Lay({.Units = 19, .UnitHeight = unit, .MayUseBottomMargin = true}).size(), 3u);
}

TEST(ContinuedFlow, WhatNoPageCanHoldIsRefused) {
  try {
    Lay({.Units = 1, .UnitHeight = BodyHeight()});
    ADD_FAILURE() << "a unit taller than the room below the separator was laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), kContinuedFlowRoomMessage);
  }
  // Below other content the story first moves to the next page: the same
  // error, not a loop.
  EXPECT_THROW(Lay({.Units = 1, .UnitHeight = BodyHeight(), .Before = 50}), core::ArgumentError);

  PdfDocument document;
  EXPECT_THROW(document.ContinuedFlow({}, {}, {}, {}, false, false), core::ArgumentNullError);
  // Decorations hold no tables.
  const auto table = [](PdfContentBuilder& content) {
    const PdfTableRows rows;
    content.Document().AddBlock(std::make_shared<TableBlock>(&rows, nullptr));
  };
  const auto rule = [](PdfContentBuilder& content) {
    content.Document().AddBlock(std::make_shared<SpacerBlock>(1));
  };
  EXPECT_THROW(document.ContinuedFlow(rule, table, {}, {}, false, false), core::NotSupportedError);
  document.ContinuedFlow(rule, rule, rule, {}, false, true);
}

}  // namespace
}  // namespace marlune::pdf
