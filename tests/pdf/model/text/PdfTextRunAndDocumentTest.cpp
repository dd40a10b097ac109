/*
 * Exercises the model layer from single text runs up to whole documents. Runs are immutable
 * through their With... methods, which hand back another run, while paragraphs, styles and
 * documents are changed in place. Blocks added to a document go to the sink currently in force, so
 * a composed page's callback collects its own blocks and the finished page lands in the document
 * as one block. Refused arguments are checked by error type and parameter name, in many cases by
 * the full message as well.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/text/RichParagraphBlock.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

TEST(PdfTextRun, ConstructionRulesAndDerivations) {
  PdfTextRun::Parameters p;
  p.text = u"x";
  p.underline = true;
  EXPECT_EQ(PdfTextRun(p).UnderlineStyle(), PdfUnderlineStyle::Single);
  // The flag alone gives Single; an explicit style wins over it.
  p.underlineStyle = PdfUnderlineStyle::Dotted;
  EXPECT_EQ(PdfTextRun(p).UnderlineStyle(), PdfUnderlineStyle::Dotted);

  PdfTextRun::Parameters tabs;
  // Two tabs in one run do not count as an explicit tab run. The error names tabAlignment even
  // though only the leader was set.
  tabs.text = u"\t\t";
  tabs.tabLeader = PdfTabLeaderStyle::Dots;
  ExpectError<ArgumentError>([&] { PdfTextRun{tabs}; }, "tabAlignment",
                             "Tab leaders and alignment can only be applied to explicit tab runs.");
  PdfTextRun::Parameters size;
  size.text = u"x";
  size.fontSize = marlune::core::OfficeLength(0);
  ExpectError<ArgumentOutOfRangeError>([&] { PdfTextRun{size}; }, "fontSize",
                                       "Parameter 'fontSize' must be a finite positive number.");
  // The limit is strictly above zero: a single length unit passes where 0 is refused.
  size.fontSize = marlune::core::OfficeLength(1);
  EXPECT_NO_THROW(PdfTextRun{size});

  ExpectError<ArgumentError>([] { PdfTextRun::Link(u" ", u"https://x.test"); }, "text",
                             "Parameter 'text' cannot be empty or whitespace.");
  // U+0085 is a control character outside ASCII, so a check limited to codes below 0x20 would let
  // it through.
  ExpectError<ArgumentError>([] { PdfTextRun::Link(u"a", u"https://x.test/\u0085"); }, "uri",
                             "Parameter 'uri' must be an absolute URI or a relative URI action target.");
  // A relative target is accepted, and without explicit contents the run's text serves as the link
  // contents.
  const auto link = PdfTextRun::Link(u"Site", u"page2");
  EXPECT_EQ(link->LinkContents(), u"Site");
  // Link refuses blank text, but deriving blank text from a link drops the link and its contents
  // instead of throwing.
  const auto blank = link->WithText(u"  ");
  EXPECT_FALSE(blank->LinkUri().has_value());
  EXPECT_FALSE(blank->LinkContents().has_value());
  // Unchanged text returns the same object; the comparison is between pointers.
  EXPECT_EQ(link->WithText(u"Site"), link);

  const auto spaced = link->WithHorizontalTextScaling(80)->WithHorizontalOffset(5);
  EXPECT_EQ(spaced->HorizontalTextScaling(), 80);
  EXPECT_EQ(spaced->WithInheritedFontStyle(true, false)->HorizontalTextScaling(), 80);
  EXPECT_EQ(spaced->WithInheritedFontStyle(true, false)->HorizontalOffset(), 5);
  ExpectError<ArgumentOutOfRangeError>([&] { spaced->WithHorizontalOffset(-1); }, "horizontalOffset",
                                       "Horizontal text offsets must be finite and non-negative.");
}

TEST(PdfTextRun, LinkTextsFollowDerivationsAndLeaveTogether) {
  const auto link = PdfTextRun::Link(u"Site", u"https://x.test", {}, u"Home page");
  // Explicit contents stay "Home page" when the text changes, and the link survives a chain of
  // derivations.
  const auto derived = link->WithHorizontalTextScaling(80)->WithText(u"Sites");
  EXPECT_EQ(derived->LinkUri(), u"https://x.test");
  EXPECT_EQ(derived->LinkContents(), u"Home page");
  EXPECT_FALSE(derived->LinkDestinationName().has_value());

  PdfTextRun::Parameters plain;
  plain.text = u"See";
  const auto bookmark = PdfTextRun::Create(plain)->WithLinkDestination(u"chapter");
  EXPECT_EQ(bookmark->LinkDestinationName(), u"chapter");
  EXPECT_FALSE(bookmark->LinkUri().has_value());
  // A bookmark link without its own contents shows its text.
  EXPECT_EQ(bookmark->LinkContents(), u"See");
  for (const auto& run : {link->WithoutLink(), bookmark->WithoutLink()}) {
    EXPECT_FALSE(run->LinkUri().has_value());
    EXPECT_FALSE(run->LinkDestinationName().has_value());
    EXPECT_FALSE(run->LinkContents().has_value());
    // With no link left to remove, the same object comes back rather than a copy.
    EXPECT_EQ(run->WithoutLink(), run);
  }
}

TEST(PdfParagraph, AlignmentDefaultsAndRuns) {
  // Start and End are resolved on construction, so Align() reports Left and Right.
  EXPECT_EQ(PdfParagraph(PdfAlign::Start, nullptr, {}).Align(), PdfAlign::Left);
  EXPECT_EQ(PdfParagraph(PdfAlign::End, nullptr, {}).Align(), PdfAlign::Right);
  ExpectError<ArgumentError>([] { PdfParagraph(static_cast<PdfAlign>(6), nullptr, {}); }, "alignment",
                             "Paragraph alignment must be Left, Center, Right, Justify, Start, or End.");

  PdfParagraph paragraph(PdfAlign::Left, nullptr, {});
  const auto settings = marlune::core::text::OfficeTextFeatureSettings().With("liga", 0);
  const auto own = PdfTextRun::Normal(u"a")->WithFeatureSettings(settings);
  const auto kept = PdfTextRun::Normal(u"b")->WithFeatureSettings(settings);
  paragraph.AddRun(own);
  std::vector<PdfTextRunPtr> more{kept};
  paragraph.AddRuns(&more);
  // AddRun writes the paragraph's defaults into the run object it is given, so the caller's own
  // pointer sees its feature settings replaced. AddRuns leaves the settings of its runs alone.
  EXPECT_EQ(own->FeatureSettings(), paragraph.Defaults().FeatureSettings());
  EXPECT_EQ(kept->FeatureSettings(), settings);

  PdfParagraphStyle style;
  style.SetWidowControl(true);
  // Widow control implies a minimum of 2 orphan lines until an explicit minimum is set; then the
  // explicit value counts, even when it is lower.
  EXPECT_EQ(style.EffectiveMinimumOrphanLines(), 2);
  style.SetMinimumOrphanLines(1);
  EXPECT_EQ(style.EffectiveMinimumOrphanLines(), 1);
  ExpectError<ArgumentOutOfRangeError>([&] { style.SetMinimumWidowLines(-1); }, "MinimumWidowLines",
                                       "Paragraph minimum widow line count cannot be negative.");
}

TEST(PdfParagraphStyle, BodyTextAndLayoutGenerationTravelWithCopies) {
  PdfParagraphStyle style;
  EXPECT_FALSE(style.BodyText());
  EXPECT_EQ(style.LayoutGeneration(), PdfLayoutGeneration::Modern);
  style.SetBodyText(true);
  style.SetLayoutGeneration(PdfLayoutGeneration::Legacy);
  const auto copy = style.Clone();
  EXPECT_TRUE(copy->BodyText());
  EXPECT_EQ(copy->LayoutGeneration(), PdfLayoutGeneration::Legacy);
  // 0 is refused as well, so a zero-initialised value is not a valid layout generation.
  for (const int value : {0, 3}) {
    ExpectError<ArgumentOutOfRangeError>(
        [&] { style.SetLayoutGeneration(static_cast<PdfLayoutGeneration>(value)); }, "value");
  }
}

TEST(PdfDocument, SinksComposedPagesAndMeta) {
  PdfDocument document;
  document.Meta(u"T", u"A", std::nullopt, u"K");
  // A missing value leaves the field as it was, while an empty string clears it: the title stays
  // "T" and the author "A" is gone.
  document.Meta(std::nullopt, u"", u"S", std::nullopt);
  EXPECT_EQ(document.Title(), u"T");
  EXPECT_FALSE(document.Author().has_value());
  EXPECT_EQ(document.Subject(), u"S");
  EXPECT_EQ(document.Keywords(), u"K");

  // Popping with no scope pushed must leave the document itself as the sink, so the next block
  // still arrives there.
  document.PopScope();
  document.AddBlock(std::make_shared<SpacerBlock>(0));
  EXPECT_EQ(document.Blocks().size(), 1u);

  // A failing callback leaves the sink stack and page options restored.
  EXPECT_THROW(document.AddComposedPage([&](PdfPageBuilder& page) {
    // This page break goes to the page being composed, which is thrown away with the exception.
    // Only the spacer and the break added afterwards count, hence 2 blocks below.
    page.Content(
        [](PdfContentBuilder& content) { content.Document().AddBlock(std::make_shared<PageBreakBlock>()); });
    throw ArgumentError("stop");
  }),
               ArgumentError);
  EXPECT_FALSE(document.CurrentPageOptions());
  document.AddBlock(std::make_shared<PageBreakBlock>());
  EXPECT_EQ(document.Blocks().size(), 2u);

  document.Options()->SetPageNumberStart(3);
  PdfDocument fresh(document.Options());
  fresh.AddComposedPage([](PdfPageBuilder& page) {
    page.Size(PdfPageSizes::Get("a4"));
    page.Content([](PdfContentBuilder& content) {
      content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"Merhaba")); });
    });
    page.Footer([](PdfFooterBuilder& footer) {
      footer.StyledZones(
          nullptr, [](PdfFooterTextBuilder& text) { text.Text(u"Sayfa "); }, nullptr);
    });
  });
  // An empty callback still produces a page block.
  fresh.AddComposedPage([](PdfPageBuilder&) {});
  ASSERT_EQ(fresh.Blocks().size(), 2u);
  const auto first = BlockAs<PageBlock>(fresh.Blocks()[0]);
  const auto second = BlockAs<PageBlock>(fresh.Blocks()[1]);
  ASSERT_TRUE(first && second);
  // The explicit start number 3 belongs to the first composed page only; if the second carried it
  // too, numbering would restart there.
  EXPECT_TRUE(first->Options()->HasExplicitPageNumberStart());
  EXPECT_FALSE(second->Options()->HasExplicitPageNumberStart());
  EXPECT_EQ(first->Options()->PageWidth(), Pt(595));
  ASSERT_EQ(first->Blocks().size(), 1u);
  EXPECT_EQ(first->Blocks()[0]->Kind(), PdfBlockKind::RichParagraph);
  const auto zones = first->Options()->ZoneSegments(false, PdfRunningContentVariant::Default);
  ASSERT_TRUE(zones);
  // A null zone callback leaves that zone without a value, not with an empty list.
  EXPECT_FALSE(zones->Left.has_value());
  EXPECT_EQ(zones->Center->size(), 1u);
  // The A4 size was set on the page's options, so the document keeps its default width of 612
  // points.
  EXPECT_EQ(fresh.Options()->PageWidth(), Pt(612));

  ExpectError<ArgumentError>(
      [&] {
        fresh.AddComposedPage([](PdfPageBuilder& page) {
          page.Footer([](PdfFooterBuilder& f) { f.StyledZones(nullptr, nullptr, nullptr); });
        });
      },
      "left", "At least one PDF header/footer zone must contain text.");
}

TEST(PdfPageSize, NamedSizesAndOrientation) {
  // Both names mean the same 11 by 17 inch sheet, turned: 17 * 72 = 1224 points wide for Ledger,
  // 11 * 72 = 792 for Tabloid.
  EXPECT_EQ(PdfPageSizes::Get("Ledger").Width(), Pt(1224));
  EXPECT_EQ(PdfPageSizes::Get("Tabloid").Width(), Pt(792));
  EXPECT_THROW(PdfPageSizes::Get("A11"), marlune::core::InvalidOperationError);
  const PdfPageSize landscape(Pt(842), Pt(595));
  EXPECT_EQ(landscape.Portrait().Width(), Pt(595));
  // Landscape() on a size that is already wide keeps it: the methods set an orientation, they do
  // not swap the sides.
  EXPECT_EQ(landscape.Landscape().Width(), Pt(842));
  ExpectError<ArgumentOutOfRangeError>([] { PdfPageMargins(Pt(0), Pt(-1), Pt(0), Pt(-1)); }, "top");
  EXPECT_EQ(PdfPageNumberFormatter::Format(4, PdfPageNumberStyle::LowerRoman), u"iv");
  // Letters carry as in spreadsheet columns: 28 = 1 * 26 + 2 gives A, then B.
  EXPECT_EQ(PdfPageNumberFormatter::Format(28, PdfPageNumberStyle::UpperLetter), u"AB");
  ExpectError<ArgumentOutOfRangeError>([] { PdfPageNumberFormatter::Format(0, PdfPageNumberStyle::Arabic); },
                                       "number", "PDF page number must be positive.");
}
