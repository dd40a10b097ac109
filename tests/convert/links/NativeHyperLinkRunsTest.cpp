// The runs one piece of hyperlink text becomes, through the model API: the
// underline a link forces and the line kind it keeps, pieces that cannot
// carry a link, tabs and line breaks inside the link, and the formatting
// taken with and without a resolved style.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/links/NativeBookmarkTargets.h"
#include "convert/links/NativeHyperLinks.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/WordFixture.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {
namespace {

namespace fixture = word::fixture;

using Underline = pdf::PdfUnderlineStyle;

// The underline and the link are decided apart from each other. A line kind already set on the
// paragraph's defaults wins over the single line of a link, and text of blanks gets the line
// without becoming clickable.
TEST(NativeHyperLinkRuns, ALinkedPieceIsUnderlinedInItsOwnLineKindAndABlankOneCarriesNoLink) {
  // The first decision has an address and a description, the second has neither and sets its flag
  // instead. They stand for a link that works and an anchor that leads nowhere.
  const NativeHyperLinkDecision uri{u"https://example.com/fatura", std::nullopt, false, u"Fatura"};
  const NativeHyperLinkDecision missing{std::nullopt, std::nullopt, true, std::nullopt};
  const struct {
    const char* Name;
    std::u16string Text;
    // The underline the paragraph's defaults have before the piece is made.
    Underline Own;
    const NativeHyperLinkDecision* Link;
    // Passed as the last argument. It is true just for the missing anchor, where a line is
    // expected although there is no link.
    bool Force;
    Underline Expected;
    bool Linked;
  } cases[] = {
      {"a link without a line of its own is single", u"Öde", Underline::None, &uri, false, Underline::Single,
       true},
      {"a double line stays double", u"Öde", Underline::Double, &uri, false, Underline::Double, true},
      {"an anchor naming no destination: underlined, no link", u"Öde", Underline::None, &missing, true,
       Underline::Single, false},
      {"a blank piece keeps the line, not the link", u"  ", Underline::None, &uri, false, Underline::Single,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
    // The defaults are set before the piece is made, because the piece is expected to take its
    // bold and its line kind from them.
    target.Defaults().SetUnderlineStyle(c.Own);
    target.Defaults().SetBold(true);
    const pdf::PdfTextRunPtr run = CreateNativeHyperLinkTextRun(target, c.Text, *c.Link, c.Force);
    EXPECT_EQ(run->Text(), c.Text);
    EXPECT_EQ(run->UnderlineStyle(), c.Expected);
    EXPECT_TRUE(run->Bold()) << "the piece keeps the run defaults";
    EXPECT_EQ(run->LinkUri().has_value(), c.Linked);
    // The description goes with the link: the blank piece is given "Fatura" too, but must not
    // carry it.
    EXPECT_EQ(run->LinkContents(), c.Linked ? std::optional<std::u16string>(u"Fatura") : std::nullopt);
  }
}

// A paragraph with one hyperlink inside a bookmark named mark. The caller gives the start tag
// alone, since the text and the closing tag are added here; a self-closing tag would break the
// XML.
struct Linked {
  explicit Linked(const std::string& hyperlinkTag)
      : document(fixture::LoadBody("<w:p><w:bookmarkStart w:id=\"0\" w:name=\"mark\"/>" + hyperlinkTag +
                                   "<w:r><w:t>x</w:t></w:r></w:hyperlink><w:bookmarkEnd w:id=\"0\"/></w:p>")),
        node(document->BodyRoot().find_node(
            [](pugi::xml_node n) { return std::string_view(n.name()) == "w:hyperlink"; })),
        hyperlink(*document, node.parent(), node) {}

  // Members are initialised in the order they are declared, and each needs the ones before it: the
  // node is searched in the document, and the hyperlink is built from both. Reordering them would
  // read members that are not yet set.
  std::unique_ptr<word::WordDocument> document;
  pugi::xml_node node;
  word::WordHyperLink hyperlink;
};

// The text passed in, not the x inside the fixture's hyperlink, is what gets split. Tabs and line
// breaks become runs of their own, so four letters and three separators make seven runs.
TEST(NativeHyperLinkRuns, StyledTextLinksEachPieceAndLeavesTabsAndBreaksUnlinked) {
  Linked linked("<w:hyperlink w:anchor=\"mark\" w:tooltip=\"Git\">");
  const NativeBookmarkTargets targets({"mark"}, nullptr, {"mark"});
  NativeResolvedTextStyle style;
  style.Bold = true;
  style.UnderlineStyle = Underline::Double;
  pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
  const std::vector<word::WordTabStop> noStops;
  int tabCounter = 0;
  AddNativeHyperLinkRun(target, u"A\tB\nC\tD", linked.hyperlink, noStops, tabCounter, &style, &targets);
  const auto& runs = *target.Runs();
  // A, tab, B, line break, C, tab, D
  ASSERT_EQ(runs.size(), 7u);
  // Even indexes hold the letters. Each has the full link and the formatting of the resolved
  // style, whose double line must survive.
  for (const std::size_t i : {0u, 2u, 4u, 6u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i]->LinkDestinationName(), std::optional<std::u16string>(u"mark"));
    EXPECT_EQ(runs[i]->LinkContents(), std::optional<std::u16string>(u"Git"));
    EXPECT_TRUE(runs[i]->Bold());
    EXPECT_EQ(runs[i]->UnderlineStyle(), Underline::Double);
  }
  for (const std::size_t i : {1u, 3u, 5u}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(runs[i]->LinkDestinationName().has_value()) << "tabs and line breaks are not linked";
  }
  EXPECT_EQ(runs[3]->Text(), u"\n");
  // The first tab counts to 1, the break sets the count back to 0 and the second tab counts to 1
  // again. Without the restart it would end at 2.
  EXPECT_EQ(tabCounter, 1) << "the line break restarts the count";
}

// Bold on the paragraph's defaults shows which formatting was used. A hyperlink with an unknown
// anchor drops it and is underlined, while one with no target keeps it and gets no line.
TEST(NativeHyperLinkRuns, WithoutAStyleAnUnresolvedAnchorTakesTheDefaultFormattingAndNoTargetIsPlain) {
  const NativeBookmarkTargets targets({"mark"}, nullptr, {"mark"});
  const struct {
    const char* Name;
    std::string Tag;
    bool Bold;
    bool Underlined;
  } cases[] = {
      {"an anchor naming no destination", "<w:hyperlink w:anchor=\"gone\" w:tooltip=\"Git\">", false, true},
      {"no target at all", "<w:hyperlink>", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Linked linked(c.Tag);
    pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
    target.Defaults().SetBold(true);
    const std::vector<word::WordTabStop> noStops;
    int tabCounter = 0;
    // The null style is what selects the path without a resolved style; the targets know just
    // mark, so "gone" cannot be found.
    AddNativeHyperLinkRun(target, u"Metin", linked.hyperlink, noStops, tabCounter, nullptr, &targets);
    ASSERT_EQ(target.Runs()->size(), 1u);
    const pdf::PdfTextRun& run = *target.Runs()->front();
    EXPECT_EQ(run.Bold(), c.Bold);
    EXPECT_EQ(run.Underline(), c.Underlined);
    EXPECT_FALSE(run.LinkDestinationName().has_value());
    // The tooltip "Git" of the first case must not stay behind on a run that has no link.
    EXPECT_FALSE(run.LinkContents().has_value());
  }
}

}  // namespace
}  // namespace marlune::convert
