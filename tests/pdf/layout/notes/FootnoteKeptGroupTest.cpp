#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "pdf/layout/notes/DestinationPages.h"
#include "pdf/layout/notes/FootnoteKeepChains.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/tables/PdfTableCell.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

PdfBlockPtr Text(const std::u16string& text, const std::shared_ptr<const PdfFootnoteDefinition>& note = {}) {
  PdfRunList runs{PdfTextRun::Normal(text)};
  if (note) runs.push_back(PdfTextRun::Normal(u"1")->WithFootnoteReference(note));
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr);
}

// A note of one rule, which cannot be cut.
std::shared_ptr<const PdfFootnoteDefinition> Note(PdfDocument& document, double height) {
  return document.DefineFootnote([&](PdfContentBuilder& content) {
    auto style = std::make_shared<PdfHorizontalRuleStyle>();
    style->SetThickness(core::OfficeLength::FromPoints(height));
    content.Document().AddBlock(std::make_shared<HorizontalRuleBlock>(style));
  });
}

PdfBlockPtr KeptPanel(PdfBlockList blocks) {
  auto style = std::make_shared<PdfPanelStyle>();
  style->KeepTogether = true;
  return std::make_shared<ContainerBlock>(&blocks, false, style);
}

double BodyHeight(const PdfCreateOptions& options) {
  return options.PageHeight().ToPoints() - options.MarginTop().ToPoints() - options.MarginBottom().ToPoints();
}

using notetest::DestinationPages;

TEST(FootnoteKeptGroup, AKeptPanelMovesWholeWithTheNotesItCites) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const auto note = Note(document, 50);
  // The panel's two lines fit below the lead and the spacer, its note does not: the
  // panel goes on to the next page whole, its note below it.
  const PdfBlockList blocks{Text(u"Lead"), std::make_shared<SpacerBlock>(BodyHeight(*options) - 80),
                            KeptPanel({std::make_shared<BookmarkBlock>(u"first"), Text(u"First line"),
                                       std::make_shared<BookmarkBlock>(u"citing"), Text(u"Citing", note)})};
  const auto pages = DestinationPages(blocks, options);
  EXPECT_EQ(pages.at("first"), 1u);
  EXPECT_EQ(pages.at("citing"), 1u);

  // A kept panel that leaves no room for a note line even at a page top.
  const PdfBlockList full{
      KeptPanel({std::make_shared<SpacerBlock>(BodyHeight(*options) - 40), Text(u"Citing", note)})};
  try {
    LayoutBlocks(full, options, {});
    ADD_FAILURE() << "a kept panel without room for its note was laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), kKeptGroupFootnoteMessage);
  }
}

PdfBlockPtr KeptText(const std::u16string& text) {
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetKeepWithNext(true);
  PdfRunList runs{PdfTextRun::Normal(text)};
  return std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, style);
}

PdfRunList Citing(const std::shared_ptr<const PdfFootnoteDefinition>& note) {
  return {PdfTextRun::Normal(u"Citing"), PdfTextRun::Normal(u"1")->WithFootnoteReference(note)};
}

TEST(FootnoteKeptGroup, AKeptParagraphMovesWithTheFirstLineOfTheBlockEndingItsChain) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const auto note = Note(document, 50);
  const PdfRunList citing = Citing(note);
  const auto list = [&] {
    std::vector<PdfListItemPtr> items{std::make_shared<PdfListItem>(&citing, std::nullopt, u"citing")};
    return std::make_shared<BulletListBlock>(&items, nullptr, std::nullopt, PdfAlign::Left);
  };
  const auto heading = [&] {
    auto style = std::make_shared<PdfHeadingStyle>();
    style->SetKeepWithNext(false);
    return std::make_shared<HeadingBlock>(1, u"Citing", PdfAlign::Left, std::nullopt, std::nullopt,
                                          std::nullopt, std::nullopt, style, &citing);
  };
  const auto table = [&] {
    PdfTableCell::Parameters cell;
    cell.Runs = citing;
    const PdfTableRows rows{{std::make_shared<PdfTableCell>(cell)}};
    auto style = std::make_shared<PdfTableStyle>();
    style->SetHeaderRowCount(0);
    return std::make_shared<TableBlock>(&rows, style);
  };
  const auto grouped = [&](PdfBlockPtr block) {
    PdfBlockList blocks{std::make_shared<BookmarkBlock>(u"citing"), std::move(block)};
    return std::make_shared<SemanticBlock>(u"Div", &blocks);
  };
  // The kept line and the first line after it fit at the page foot, the
  // note that line cites does not: both lines start the next page.
  const std::vector<std::pair<const char*, PdfBlockPtr>> cases{
      {"list", list()},
      {"heading", heading()},
      {"table", table()},
      {"semantic group", grouped(Text(u"Citing", note))},
      {"panel", KeptPanel({std::make_shared<BookmarkBlock>(u"citing"), Text(u"Citing", note)})},
  };
  for (const auto& [name, ending] : cases) {
    SCOPED_TRACE(name);
    const PdfBlockList blocks{Text(u"Lead"), std::make_shared<SpacerBlock>(BodyHeight(*options) - 90),
                              std::make_shared<BookmarkBlock>(u"kept"), KeptText(u"Kept"), ending};
    const auto pages = DestinationPages(blocks, options);
    EXPECT_EQ(pages.count("kept") ? pages.at("kept") : 99u, 1u);
    if (pages.count("citing")) {
      EXPECT_EQ(pages.at("citing"), 1u);
    }
  }
}

TEST(FootnoteKeptGroup, AKeepChainWhoseNotesNoPageHoldsBelowItIsRefused) {
  const auto options = std::make_shared<PdfCreateOptions>();
  PdfDocument document(options);
  const auto note = Note(document, 50);
  // The kept line, its spacing and the citing line fill all but 30 pt of
  // the first page, too little for the note: no page holds the chain with it.
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetKeepWithNext(true);
  style->SetSpacingAfter(core::OfficeLength::FromPoints(BodyHeight(*options) - 60));
  PdfRunList kept{PdfTextRun::Normal(u"Kept")};
  const PdfBlockList blocks{std::make_shared<RichParagraphBlock>(&kept, PdfAlign::Left, std::nullopt, style),
                            Text(u"Citing", note)};
  try {
    LayoutBlocks(blocks, options, {});
    ADD_FAILURE() << "a kept chain without room for its note was laid out";
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), kKeptGroupFootnoteMessage);
  }
  // With a lead before it, the chain first moves on to a page of its own,
  // which does not hold the note below it either.
  PdfBlockList led = blocks;
  led.insert(led.begin(), Text(u"Lead"));
  EXPECT_THROW(LayoutBlocks(led, options, {}), core::ArgumentError);
}

}  // namespace
}  // namespace marlune::pdf
