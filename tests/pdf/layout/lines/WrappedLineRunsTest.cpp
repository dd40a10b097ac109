#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/WrappedLineRuns.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"

namespace marlune::pdf {
namespace wrapped_line_runs_test {
namespace {

using testing::TabSegment;
using testing::TextSegment;

RichLine Line(std::vector<RichSeg> segments, std::vector<int> separatorsBefore = {}) {
  RichLine line;
  line.Segments = std::move(segments);
  for (const int index : separatorsBefore) line.SeparatorPositions.push_back({index});
  return line;
}

std::u16string Joined(const std::vector<PdfTextRunPtr>& runs) {
  std::u16string text;
  for (const auto& run : runs) text += u"[" + run->Text() + u"]";
  return text;
}

TEST(WrappedLineRuns, LinesRebuildTheirTextWithSeparatorsAndBreaks) {
  const RichSeg hello = TextSegment(u"Hello", 20);
  const RichSeg world = TextSegment(u"world", 20);
  struct Case {
    std::vector<RichLine> lines;
    std::u16string runs;
  };
  const Case cases[] = {
      // Split at a space: the space comes back, no line break.
      {{Line({hello.WithEndsWithTextSeparator()}), Line({world})}, u"[Hello][ ][world]"},
      // Split inside a word: nothing between the pieces.
      {{Line({hello}), Line({world})}, u"[Hello][world]"},
      // An empty middle line is a line break; an empty last line adds nothing.
      {{Line({hello}), Line({}), Line({world}), Line({})}, u"[Hello][\n][world]"},
      // A hard break is kept even on the last line.
      {{Line({hello}), Line({world.WithEndsWithHardBreak()})}, u"[Hello][world][\n]"},
      // Leading whitespace: spaces and tabs become their own runs.
      {{Line({hello, TextSegment(u"world", 20, 6, 2), TabSegment(u"9", 5, 30, PdfTabAlignment::Right)})},
       u"[Hello][  ][world][\t][9]"},
      // A space absorbed inside the line comes back at its separator position
      // only, and only after a segment that ended at the separator; a
      // segment with its own leading space brings that instead.
      {{Line({hello.WithEndsWithTextSeparator(), world}, {1})}, u"[Hello][ ][world]"},
      {{Line({hello.WithEndsWithTextSeparator(), world})}, u"[Hello][world]"},
      {{Line({hello, world}, {1})}, u"[Hello][world]"},
      {{Line({hello.WithEndsWithTextSeparator(), TextSegment(u"world", 20, 3, 1)}, {1})},
       u"[Hello][ ][world]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Joined(BuildTextRunsFromWrappedLines(c.lines, 0, c.lines.size())), c.runs);

  // A range of the lines.
  const std::vector<RichLine> three = {Line({hello.WithEndsWithTextSeparator()}), Line({world}),
                                       Line({hello})};
  EXPECT_EQ(Joined(BuildTextRunsFromWrappedLines(three, 1, 5)), u"[world][Hello]");
  EXPECT_EQ(Joined(BuildTextRunsFromWrappedLines(three, 0, 1)), u"[Hello]");
  EXPECT_TRUE(BuildTextRunsFromWrappedLines(three, 3, 1).empty());
}

TEST(WrappedLineRuns, SegmentStyleGoesBackIntoTheRun) {
  RichSegFields f = TextSegment(u"Fatura", 30).Fields();
  f.Bold = true;
  f.UnderlineStyle = PdfUnderlineStyle::Double;
  f.Font = PdfStandardFont::TimesBold;
  f.FontSize = 6.5;
  f.Baseline = PdfTextBaseline::Superscript;
  auto extras = std::make_shared<RichSegExtras>(*testing::LinkExtras(u"https://example.com"));
  extras->FormField = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(u"d", u"", u"", 0, 0, 1, 1, 10, nullptr, nullptr), nullptr, nullptr);
  f.Extras = extras;
  f.HorizontalTextScaling = 80;
  f.CharacterSpacing = 0.5;
  f.TextDirection = core::text::OfficeTextDirection::RightToLeft;
  f.ContributesLineBoxDescent = false;
  f.NamedFont = core::fonts::PdfNamedFontFace("DEJAVU SANS", "DejaVu Sans", true, false);
  const RichSeg segment(f);
  const auto run = BuildTextRunFromWrappedSegment(segment.Text(), segment, false);
  EXPECT_EQ(run->Text(), u"Fatura");
  EXPECT_TRUE(run->Bold());
  EXPECT_EQ(run->UnderlineStyle(), PdfUnderlineStyle::Double);
  EXPECT_EQ(run->StandardFont(), PdfStandardFont::TimesBold);
  EXPECT_EQ(run->FontFamily(), u"DejaVu Sans");
  EXPECT_NEAR(run->FontSize()->ToPoints(), 6.5, 1e-4);
  EXPECT_EQ(run->Baseline(), PdfTextBaseline::Superscript);
  EXPECT_EQ(run->LinkUri(), u"https://example.com");
  EXPECT_EQ(run->HorizontalTextScaling(), 80);
  EXPECT_NEAR(run->CharacterSpacing().ToPoints(), 0.5, 1e-4);
  EXPECT_EQ(run->TextDirection(), core::text::OfficeTextDirection::RightToLeft);
  EXPECT_FALSE(run->ContributesLineBoxDescent());
  EXPECT_EQ(run->FormField(), extras->FormField);
}

TEST(WrappedLineRuns, TabsTakeTheirSourceTabRunAndSpacesTheirRemainder) {
  RichSeg tab = TabSegment(u"x", 5, 30, PdfTabAlignment::Left);
  RichSegFields linked = tab.Fields();
  linked.Extras = testing::LinkExtras(u"https://example.com");
  tab = RichSeg(linked).WithSourceTabRun(
      PdfTextRun::RelativeTab(0.5, 12, PdfTabAlignment::Center, PdfTabLeaderStyle::Dots));
  const auto runs = BuildTextRunsFromWrappedLines({Line({tab})}, 0, 1);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0]->Text(), u"\t");
  EXPECT_EQ(runs[0]->TabAlignment(), PdfTabAlignment::Center);
  EXPECT_EQ(runs[0]->TabLeader(), PdfTabLeaderStyle::Dots);
  EXPECT_TRUE(runs[0]->IsRelativeTab());
  EXPECT_EQ(runs[0]->RelativeTabFraction(), 0.5);
  EXPECT_EQ(runs[0]->RelativeTabOffset(), 12);
  EXPECT_FALSE(runs[0]->LinkUri());
  EXPECT_TRUE(runs[1]->LinkUri());

  // Two whole spaces of 3 pt and 1.5 pt more: the last space advances 1.5.
  RichSegFields spaces = TextSegment(u"", 0, 7.5, 2).Fields();
  spaces.LeadingSpaceUnit = 3;
  spaces.LeadingSpaceRemainder = 1.5;
  spaces.Extras = testing::LinkExtras(u"https://example.com");
  std::vector<PdfTextRunPtr> preserved;
  AppendPreservedSpaceRuns(preserved, RichSeg(spaces));
  ASSERT_EQ(preserved.size(), 2u);
  EXPECT_EQ(preserved[0]->Text(), u"  ");
  EXPECT_EQ(preserved[1]->Text(), u" ");
  EXPECT_NEAR(preserved[1]->CharacterSpacing().ToPoints(), -1.5, 1e-4);
  EXPECT_FALSE(preserved[0]->LinkUri());
}

TEST(WrappedLineRuns, RebuiltRunsKeepTheirNoteFieldAndCheckBoxStyle) {
  PdfDocument document;
  const auto note = document.DefineFootnote([](PdfContentBuilder& content) {
    content.Document().AddParagraph([](PdfParagraph& p) { p.AddRun(PdfTextRun::Normal(u"not")); });
  });
  const auto citing = [&](RichSeg segment) {
    RichSegFields f = segment.Fields();
    auto extras = std::make_shared<RichSegExtras>();
    extras->FootnoteReference = note;
    f.Extras = extras;
    return RichSeg(f);
  };
  // The text cites the note, its leading spaces do not; a segment with no
  // text that cites it still gives its run.
  const auto runs = BuildTextRunsFromWrappedLines(
      {Line({citing(TextSegment(u"Fatura", 30, 6, 2)), citing(TextSegment(u"", 0, 0, 0))})}, 0, 1);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]->Text(), u"  ");
  EXPECT_FALSE(runs[0]->FootnoteReference());
  EXPECT_EQ(runs[1]->Text(), u"Fatura");
  EXPECT_EQ(runs[1]->FootnoteReference(), note);
  EXPECT_EQ(runs[2]->Text(), u"");
  EXPECT_EQ(runs[2]->FootnoteReference(), note);

  // A check box keeps the run that sizes it and shows its field.
  const PdfTextRunPtr glyph = PdfTextRun::Normal(u"X", {});
  const auto field = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::CheckBox(u"Onay", true, u"Yes", u"Yes", 0, 0, 11, 11, nullptr), glyph, nullptr);
  RichSegFields box = TextSegment(u"", 8).Fields();
  box.InlineElement = std::make_shared<const PdfInlineFormWidget>(field, 8, 11, -2, glyph);
  auto extras = std::make_shared<RichSegExtras>();
  extras->FormField = field;
  box.Extras = extras;
  const auto widget = BuildTextRunsFromWrappedLines({Line({RichSeg(box)})}, 0, 1);
  ASSERT_EQ(widget.size(), 1u);
  EXPECT_EQ(widget[0]->InlineElement(), box.InlineElement);
  EXPECT_EQ(widget[0]->FormField(), field);
  EXPECT_FALSE(widget[0]->IsLineBoxStrut());
}

}  // namespace
}  // namespace wrapped_line_runs_test
}  // namespace marlune::pdf
