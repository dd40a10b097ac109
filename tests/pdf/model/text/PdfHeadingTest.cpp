/*
 * Builds headings and heading styles with good and bad arguments and compares what they keep,
 * refuse and compute. A HeadingBlock takes its text, alignment, link, style and runs at
 * construction, so most checks create one and read it back or expect an argument error naming the
 * parameter. PdfHeadingStyle is tested on its own as the source of sizes, leading and spacing,
 * then inside PdfHeadingStyles and PdfCreateOptions, where cloning must reach the individual
 * styles. The last test goes through PdfDocument::Heading, which fills a paragraph by callback and
 * stores the result as a block.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/HeadingBlock.h"

namespace marlune::pdf {
namespace {

using pdftest::Pt;

// A HeadingBlock refuses PdfAlign::Justify unless its style turns on word justification spacing,
// so the test of an accepted justified heading passes this style.
PdfHeadingStylePtr JustifyingStyle() {
  auto style = std::make_shared<PdfHeadingStyle>();
  style->SetUseWordJustificationSpacing(true);
  return style;
}

TEST(PdfHeading, TheBlockChecksLevelTextAlignmentAndLinkInOrder) {
  // A typed empty optional is needed to pass a missing text, which is refused with a different
  // message from a blank one.
  const std::optional<std::u16string> none;
  const std::u16string uri = u"https://example.com/x";
  struct Case {
    const char* Name;
    std::function<void()> Make;
    std::string Param;
    std::string Message;
  };
  // Each lambda builds a temporary block and drops it, because only the constructor's exception
  // matters. Those that capture by reference read the locals above, which outlive the loop.
  const Case cases[] = {
      {"level 0", [] { HeadingBlock(0, u"T"); }, "level", "Heading level must be between 1 and 9."},
      {"level 10", [] { HeadingBlock(10, u"T"); }, "level", "Heading level must be between 1 and 9."},
      {"no text", [&] { HeadingBlock(1, none); }, "text", "Parameter 'text' cannot be null."},
      {"blank text before the link", [&] { HeadingBlock(1, u"  ", PdfAlign::Left, {}, uri, {}, u"c"); },
       "text", "Parameter 'text' cannot be empty or whitespace."},
      {"justify without word spacing", [] { HeadingBlock(1, u"T", PdfAlign::Justify); }, "align",
       "Heading alignment must be Left, Center, Right, Start, or End."},
      {"two targets", [&] { HeadingBlock(1, u"T", PdfAlign::Left, {}, uri, u"b"); }, "linkDestinationName",
       "A heading link can target either a URI or a bookmark, not both."},
      {"contents without target", [] { HeadingBlock(1, u"T", PdfAlign::Left, {}, {}, {}, u"c"); },
       "linkContents", "Heading link annotation contents require a link target."},
      {"control in the URI", [] { HeadingBlock(1, u"T", PdfAlign::Left, {}, u"https://a/\u0007"); },
       "linkUri", "Parameter 'linkUri' must be an absolute URI or a relative URI action target."},
      {"blank destination", [] { HeadingBlock(1, u"T", PdfAlign::Left, {}, {}, u" "); },
       "linkDestinationName", "Parameter 'linkDestinationName' cannot be empty or whitespace."},
      {"blank contents", [&] { HeadingBlock(1, u"T", PdfAlign::Left, {}, uri, {}, u" "); }, "linkContents",
       "Parameter 'linkContents' cannot be empty or whitespace."},
  };
  for (const Case& c : cases) {
    // Puts the case name into any failure message, since all cases fail at the same source line.
    SCOPED_TRACE(c.Name);
    pdftest::ExpectError<core::ArgumentError>(c.Make, c.Param, c.Message);
  }
  // The table asks for ArgumentError only; a level out of range must also be catchable as the
  // narrower ArgumentOutOfRangeError.
  pdftest::ExpectError<core::ArgumentOutOfRangeError>([] { HeadingBlock(10, u"T"); }, "level");
}

TEST(PdfHeading, TheBlockKeepsNormalisedValuesAndPrivateCopies) {
  // 9 is the highest accepted level; the table above shows 10 being refused.
  EXPECT_EQ(HeadingBlock(9, u"T").Level(), 9);
  // Start and End are turned into physical sides when the block is built, so code reading Align()
  // gets Left or Right for them.
  EXPECT_EQ(HeadingBlock(1, u"T", PdfAlign::Start).Align(), PdfAlign::Left);
  EXPECT_EQ(HeadingBlock(1, u"T", PdfAlign::End).Align(), PdfAlign::Right);
  EXPECT_EQ(HeadingBlock(1, u"T", PdfAlign::Justify, {}, {}, {}, {}, JustifyingStyle()).Align(),
            PdfAlign::Justify);

  // With a link target and no contents, the heading text becomes the link contents. Without a
  // target the contents stay empty instead of repeating the text.
  const HeadingBlock linked(1, u"Title", PdfAlign::Left, {}, u"https://example.com/");
  EXPECT_EQ(linked.LinkContents(), u"Title");
  EXPECT_FALSE(HeadingBlock(1, u"Title").LinkContents().has_value());

  auto style = std::make_shared<PdfHeadingStyle>();
  PdfRunList runs{PdfTextRun::Normal(u"a")};
  const HeadingBlock block(1, u"a", PdfAlign::Left, {}, {}, {}, {}, style, &runs);
  // Both sources are changed after the block was built. The block must still report bold, which is
  // the style's default, and one run instead of two, so it may share neither the style object nor
  // the run list.
  style->SetBold(false);
  runs.push_back(PdfTextRun::Normal(u"b"));
  ASSERT_TRUE(block.Style());
  EXPECT_TRUE(block.Style()->Bold());
  ASSERT_TRUE(block.Runs());
  EXPECT_EQ(block.Runs()->size(), 1u);
  // An empty run list shows nothing: the heading shows its text instead.
  const PdfRunList empty;
  EXPECT_FALSE(HeadingBlock(1, u"a", PdfAlign::Left, {}, {}, {}, {}, nullptr, &empty).Runs());
}

TEST(PdfHeading, TheStyleChecksItsLengthsAndAnswersWithLevelDefaults) {
  PdfHeadingStyle style;
  using Error = core::ArgumentError;
  // A zero font size is refused, while the two spacings reject negative values and accept zero, as
  // SetSpacingAfter(Pt(0)) shows further down.
  pdftest::ExpectError<Error>([&] { style.SetFontSize(Pt(0)); }, "FontSize",
                              "Heading font size must be a positive finite value.");
  pdftest::ExpectError<Error>([&] { style.SetLineHeight(-1.0); }, "LineHeight",
                              "Heading line height must be a positive finite value.");
  pdftest::ExpectError<Error>([&] { style.SetSpacingBefore(Pt(-1)); }, "SpacingBefore",
                              "Heading spacing before must be a non-negative finite value.");
  pdftest::ExpectError<Error>([&] { style.SetSpacingAfter(Pt(-1)); }, "SpacingAfter",
                              "Heading spacing after must be a non-negative finite value.");
  pdftest::ExpectError<Error>([&] { style.SetFontFamily(u" "); }, "FontFamily");
  // Outer spaces are trimmed and the inner one is kept; a name that is blank throughout is refused
  // above.
  style.SetFontFamily(u"  DejaVu Sans ");
  EXPECT_EQ(style.FontFamily(), u"DejaVu Sans");

  // Sizes for levels 1 to 5 when none is set. The default stops shrinking at 12, which level 9
  // also gets.
  const double sizes[] = {24, 18, 14, 12, 12};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(style.GetFontSize(level), sizes[level - 1]);
  EXPECT_EQ(PdfHeadingStyle::GetDefaultFontSize(9), 12);
  // Without a line height, leading is 1.25 times the size: 20 gives 25. The default spacing after
  // is a quarter of its argument, so 20 gives 5.
  EXPECT_DOUBLE_EQ(style.GetLeading(20), 25);
  EXPECT_DOUBLE_EQ(style.GetSpacingAfter(20), 5);
  // Set values replace the level defaults: level 1 answers 30 instead of 24, and leading for 10 is
  // 10 * 2.0 = 20. A spacing of zero counts as set, so the answer is 0 and not the computed 5.
  style.SetFontSize(Pt(30));
  style.SetLineHeight(2.0);
  style.SetSpacingAfter(Pt(0));
  EXPECT_EQ(style.GetFontSize(1), 30);
  EXPECT_DOUBLE_EQ(style.GetLeading(10), 20);
  EXPECT_DOUBLE_EQ(style.GetSpacingAfter(20), 0);
  // Line spacing takes precedence over the line height multiplier that is still set: the exact 17
  // is returned where 2.0 would give 20.
  style.SetLineSpacing(std::make_shared<PdfLineSpacing>(PdfLineSpacing::Exact(Pt(17))));
  EXPECT_DOUBLE_EQ(style.GetLeading(10), 17);

  style.SetBold(false);
  style.SetKeepWithNext(false);
  style.SetKeepSpacingBeforeAtTop(true);
  const auto copy = style.Clone();
  EXPECT_FALSE(copy->Bold());
  EXPECT_FALSE(copy->KeepWithNext());
  EXPECT_TRUE(copy->KeepSpacingBeforeAtTop());
  EXPECT_EQ(copy->FontFamily(), u"DejaVu Sans");
  EXPECT_EQ(copy->LineSpacing(), style.LineSpacing());
}

TEST(PdfHeading, OptionStylesCoverLevelsOneToThree) {
  PdfHeadingStyles styles;
  styles.Heading1 = std::make_shared<PdfHeadingStyle>();
  styles.Heading3 = std::make_shared<PdfHeadingStyle>();
  // The stored style comes back as the same object. Level 2 has no style here and level 4 has no
  // slot, and both answer null instead of failing.
  EXPECT_EQ(styles.GetSnapshot(1), styles.Heading1);
  EXPECT_EQ(styles.GetSnapshot(2), nullptr);
  EXPECT_EQ(styles.GetSnapshot(4), nullptr);
  const auto copy = styles.Clone();
  ASSERT_TRUE(copy->Heading1);
  // Cloning copies the styles themselves, not just the pointers to them; a level without a style
  // stays empty.
  EXPECT_NE(copy->Heading1, styles.Heading1);
  EXPECT_FALSE(copy->Heading2);

  PdfCreateOptions options;
  options.DefaultHeadingStyles = std::make_shared<PdfHeadingStyles>(styles);
  // Cloning the options has to go two levels down, through the style set to the single heading
  // style, or a clone would share a mutable style with its source.
  EXPECT_NE(options.Clone()->DefaultHeadingStyles->Heading1, styles.Heading1);
}

TEST(PdfHeading, TheDocumentBuildsAHeadingFromAParagraph) {
  PdfDocument document;
  auto style = std::make_shared<PdfHeadingStyle>();
  // The callback fills a paragraph, and its runs end up in the heading block along with the level,
  // alignment, color and style given here.
  document.Heading(
      2, u"Fatura", [](PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(u"Fatura")); },
      PdfAlign::Center, core::OfficeColor::FromNormalizedRgb(0.1, 0.2, 0.3, 255), style);
  ASSERT_EQ(document.Blocks().size(), 1u);
  const auto heading = BlockAs<HeadingBlock>(document.Blocks()[0]);
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->Level(), 2);
  EXPECT_EQ(heading->Align(), PdfAlign::Center);
  EXPECT_TRUE(heading->Color().has_value());
  ASSERT_TRUE(heading->Runs());
  EXPECT_EQ(heading->Runs()->at(0)->Text(), u"Fatura");
  // The pointer differs because the block holds its own copy, so the caller may go on changing the
  // style.
  EXPECT_NE(heading->Style(), style);
  pdftest::ExpectError<core::ArgumentNullError>([&] { document.Heading(1, u"T", nullptr); }, "build");
}

}  // namespace
}  // namespace marlune::pdf
