/*
 * Checks the content stream operators AppendRichBarTabDecorations writes for the vertical rules of
 * bar tabs. BarLines builds a paragraph of three lines, Request wraps it with fixed geometry, and
 * Rule spells out the operators expected for one rule. The first test compares the whole stream,
 * including the paragraph spacing at both ends; the second adds a clip, a graphics state and
 * artifact marking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/glyphs/RichBarTabDecorations.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace rich_bar_tab_decorations_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// The first and last line share one list of bars, and the middle line has none. The outer lines
// carry their own spacing, 1 before and 2 after, which differs from the request's 3 and 4 so that
// a mix-up would show.
std::vector<RichLine> BarLines() {
  auto bars = std::make_shared<std::vector<PdfTabStop>>();
  bars->emplace_back(Points(40), PdfTabAlignment::Bar, PdfTabLeaderStyle::None);
  std::vector<RichLine> lines(3);
  lines[0].IsFirstParagraphLine = true;
  lines[0].SpaceBefore = 1;
  lines[2].IsLastParagraphLine = true;
  lines[2].SpaceAfter = 2;
  for (RichLine& line : lines) {
    line.BarTabs = bars;
    line.BarTabHeight = 12;
    line.BarTabOffset = -5;
  }
  lines[1].BarTabs.reset();  // a line without bars draws none
  return lines;
}

// The request holds pointers to the content and the lines, so both must outlive it. Output is
// appended to the caller's string.
RichBarTabDecorationRequest Request(std::string& content, const std::vector<RichLine>& lines) {
  RichBarTabDecorationRequest request;
  request.Content = &content;
  request.Lines = &lines;
  request.Font = PdfStandardFont::Helvetica;
  request.FontSize = 10;
  request.FirstBaseline = 700;
  request.Leading = 14;
  request.SpacingBefore = 3;
  request.SpacingAfter = 4;
  request.BodyX = 72;
  return request;
}

// Numbers go through the stream's own formatter, so the expected text has the same rounding as the
// written one.
std::string Rule(double x, double top, double bottom) {
  return "0 0 0 RG\n0.5 w\n" + ContentStreamBuilder::F(x) + " " + ContentStreamBuilder::F(top) + " m " +
         ContentStreamBuilder::F(x) + " " + ContentStreamBuilder::F(bottom) + " l S\n";
}

TEST(RichBarTabDecorations, RulesSpanTheirLinesAndTheParagraphSpacing) {
  const auto lines = BarLines();
  const double ascender = GetAscenderForOptions(PdfStandardFont::Helvetica, nullptr, 10);
  std::string content;
  auto request = Request(content, lines);
  const std::vector<double> advances = {16};  // line 1 advances 16, line 2 by the leading
  request.Advances = &advances;
  AppendRichBarTabDecorations(request);
  // The rule's x is the body's left edge plus the line's bar offset plus the tab position: 72 - 5
  // + 40 = 107.
  const double x = 72 - 5 + 40;
  // The first rule starts above its line by the spacing of 3 + 1. The third baseline is 700 - 16 -
  // 14 = 670, and its rule reaches 4 + 2 further down than the height of 12.
  const std::string expected = "q\n2 J\n1 j\n[] 0 d\n" +
                               Rule(x, 700 + ascender + 3 + 1, 700 + ascender - 12) +
                               Rule(x, 700 - 30 + ascender, 700 - 30 + ascender - 12 - 4 - 2) + "Q\n";
  EXPECT_EQ(content, expected);

  // No bars at all: nothing, not even the state save.
  std::vector<RichLine> plain(2);
  std::string empty;
  AppendRichBarTabDecorations(Request(empty, plain));
  EXPECT_TRUE(empty.empty());
}

TEST(RichBarTabDecorations, ClipCutsRulesAndDropsThoseOutsideIt) {
  const auto lines = BarLines();
  std::string content;
  auto request = Request(content, lines);
  request.Artifact = true;
  request.GraphicsState = "GS1";
  request.FirstLineX = 30;  // line 0 starts at its own origin, not added to the body
  // The clip ends above the last line's rule.
  request.Clip = RichClipRectangle{0, 705, 500, 20};
  AppendRichBarTabDecorations(request);
  EXPECT_EQ(content.rfind(
                "q\n/GS1 gs\n0 685 500 20 re W n\n2 J\n1 j\n[] 0 d\n/Artifact << /Type /Layout >> BDC\n", 0),
            0u)
      << content;
  const double ascender = GetAscenderForOptions(PdfStandardFont::Helvetica, nullptr, 10);
  // Only the first line uses the x of 30, which puts its rule at 65. Its top would lie above 705
  // and is cut there; its bottom stays as it was.
  EXPECT_NE(content.find(Rule(30 - 5 + 40, 705, 700 + ascender - 12)), std::string::npos) << content;
  EXPECT_EQ(content.find(" S\n"), content.rfind(" S\n"));  // one rule only
  // The marked content is closed before the state is restored, in the reverse order of their
  // opening.
  EXPECT_TRUE(content.ends_with("EMC\nQ\n"));
}

}  // namespace
}  // namespace rich_bar_tab_decorations_test
}  // namespace marlune::pdf
