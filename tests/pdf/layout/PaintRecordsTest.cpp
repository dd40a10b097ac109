/*
 * Checks the records collected while text is laid out and the page content made from them:
 * highlight rectangles, link areas, underline styles and the spans of single words.
 * AddTextBackground and AddRichTextLinkAnnotation either widen the last record of a list or append
 * a new one, so the order of calls matters and the tests look at the list after two of them. The
 * decoration and background tests compare whole content strings, and the word tests collect the
 * start and end advances handed to a visitor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PaintTestSupport.h"
#include "core/Errors.h"
#include "pdf/layout/glyphs/TextBackgrounds.h"
#include "pdf/layout/glyphs/TextDecorations.h"
#include "pdf/layout/glyphs/TextLinks.h"
#include "pdf/layout/text/RichTextMeasure.h"

namespace marlune::pdf {
namespace {

const core::OfficeColor kYellow{255, 255, 0, 255};
const core::OfficeColor kGreen{0, 255, 0, 255};

TEST(PaintRecords, BackgroundsMergeWhenTheyTouchOnEitherSide) {
  struct Case {
    const char* Name;
    TextBackground Next;
    std::size_t Count;
    double X, Width;
  };
  // The first rectangle spans 100..110.
  const Case cases[] = {
      {"0.25 to the right", {110.25, 5, 10, 12, kYellow}, 1, 100, 20.25},
      {"0.3 to the right", {110.3, 5, 10, 12, kYellow}, 2, 110.3, 10},
      {"overlapping", {105, 5, 10, 12, kYellow}, 1, 100, 15},
      {"0.25 to the left (right to left)", {89.75, 5, 10, 12, kYellow}, 1, 89.75, 20.25},
      // Recorded after it but standing left of a gap: merging would paint
      // over the unhighlighted text between them.
      {"far to the left", {40, 5, 10, 12, kYellow}, 2, 40, 10},
      {"another colour", {110, 5, 10, 12, kGreen}, 2, 110, 10},
      {"another band", {110, 5.002, 10, 12, kYellow}, 2, 110, 10},
      {"another height", {110, 5, 10, 12.002, kYellow}, 2, 110, 10},
      {"too thin to paint", {110, 5, 0.001, 12, kYellow}, 1, 100, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TextBackground> backgrounds;
    AddTextBackground(backgrounds, {100, 5, 10, 12, kYellow});
    AddTextBackground(backgrounds, c.Next);
    // With one record left, X and Width describe the merged rectangle; with two, they describe the
    // second rectangle unchanged. One too thin to paint is not recorded at all, so the first is
    // still the last.
    ASSERT_EQ(backgrounds.size(), c.Count);
    EXPECT_NEAR(backgrounds.back().X, c.X, 1e-9);
    EXPECT_NEAR(backgrounds.back().Width, c.Width, 1e-9);
    EXPECT_EQ(backgrounds.back().Y, c.Count == 1 ? 5 : c.Next.Y);
  }
}

// Colours go from 0..255 to 0..1. Saving and restoring the graphics state around each rectangle
// keeps its fill colour from leaking into the next one or into the text.
TEST(PaintRecords, BackgroundsArePaintedEachInItsOwnState) {
  std::string content;
  AppendTextBackgrounds(content, {{1, 2, 3, 4, kYellow}, {5, 6, 7, 8, kGreen}});
  EXPECT_EQ(content, "q\n1 1 0 rg\n1 2 3 4 re f\nQ\nq\n0 1 0 rg\n5 6 7 8 re f\nQ\n");
}

// A link goes on over a word gap of up to 18 pt or an overlap of 0.25 pt, as long as both edges
// are within 0.5 pt and the target is the same. A piece with no target still gets its own record.
TEST(PaintRecords, TextLinksContinueOnTheSameLineOnly) {
  const std::optional<std::u16string> uri = u"https://example.com";
  const std::optional<std::u16string> other = u"https://example.org";
  const std::optional<std::u16string> none;
  struct Case {
    const char* Name;
    double X1, Y1, Y2;
    // Cases hold the address of an optional, so the three above must outlive the table. An empty
    // optional is passed as a pointer to none, not as a null pointer.
    const std::optional<std::u16string>* Uri;
    std::size_t Count;
  };
  // The first link spans 100..150 at 10..20.
  const Case cases[] = {
      {"18 apart", 168, 10, 20, &uri, 1},
      {"18.5 apart", 168.5, 10, 20, &uri, 2},
      {"0.25 overlap", 149.75, 10, 20, &uri, 1},
      {"0.3 overlap", 149.7, 10, 20, &uri, 2},
      {"edges within 0.5", 150, 10.5, 19.5, &uri, 1},
      {"bottom 0.6 lower", 150, 9.4, 20, &uri, 2},
      {"another target", 150, 10, 20, &other, 2},
      {"no target", 150, 10, 20, &none, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<PdfWriter::LinkAnnotation> links;
    AddRichTextLinkAnnotation(links, {100, 10, 150, 20, &uri, nullptr, nullptr, std::nullopt});
    AddRichTextLinkAnnotation(links, {c.X1, c.Y1, c.X1 + 30, c.Y2, c.Uri, nullptr, nullptr, std::nullopt});
    ASSERT_EQ(links.size(), c.Count);
    // The merged area ends with the second piece and covers the height of both: 10.5..19.5 joined
    // to 10..20 stays 10..20.
    if (c.Count == 1) {
      EXPECT_EQ(links[0].X1, 100);
      EXPECT_EQ(links[0].X2, c.X1 + 30);
      EXPECT_EQ(links[0].Y1, std::min(10.0, c.Y1));
      EXPECT_EQ(links[0].Y2, std::max(20.0, c.Y2));
    }
  }
  std::vector<PdfWriter::LinkAnnotation> links;
  AddRichTextLinkAnnotation(links, {100, 10, 100, 20, &uri, nullptr, nullptr, std::nullopt});
  AddRichTextLinkAnnotation(links, {100, 10, 120, 10, &uri, nullptr, nullptr, std::nullopt});
  EXPECT_TRUE(links.empty()) << "empty rectangles record nothing";

  // Pieces of tagged text keep their own records, bound to their element;
  // a piece without one does not widen a bound record either.
  AddRichTextLinkAnnotation(links, {100, 10, 150, 20, &uri, nullptr, nullptr, 3});
  AddRichTextLinkAnnotation(links, {152, 10, 170, 20, &uri, nullptr, nullptr, 3});
  AddRichTextLinkAnnotation(links, {172, 10, 190, 20, &uri, nullptr, nullptr, std::nullopt});
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].StructElementIndex, 3);
  EXPECT_EQ(links[0].X2, 150);
  EXPECT_EQ(links[1].StructElementIndex, 3);
  EXPECT_FALSE(links[2].StructElementIndex);
}

TEST(PaintRecords, DecorationLinesByStyle) {
  struct Case {
    int Style;
    const char* Expected;
  };
  // The line runs from x 10 to 40 at y 20. Style 2 draws two strokes 0.45 above and below that y;
  // 3 and 4 are dashed, and 3 has round caps that turn its short dashes into dots. Style 6 is
  // drawn like the single line of style 1.
  const Case cases[] = {
      {0, ""},
      {1, "q\n1 1 0 RG\n0.5 w\n10 20 m 40 20 l S\nQ\n"},
      {2, "q\n1 1 0 RG\n0.5 w\n10 19.55 m 40 19.55 l S\nQ\nq\n1 1 0 RG\n0.5 w\n10 20.45 m 40 20.45 l S\nQ\n"},
      {3, "q\n1 1 0 RG\n0.5 w\n1 J\n[0.5 1.5] 0 d\n10 20 m 40 20 l S\nQ\n"},
      {4, "q\n1 1 0 RG\n0.5 w\n[2.5 1.5] 0 d\n10 20 m 40 20 l S\nQ\n"},
      {6, "q\n1 1 0 RG\n0.5 w\n10 20 m 40 20 l S\nQ\n"},
  };
  for (const Case& c : cases) {
    std::string content;
    AppendPageTextDecorationLine(content, {10, 40, 20, c.Style, kYellow}, 0.5);
    EXPECT_EQ(content, c.Expected) << "style " << c.Style;
  }
  // The wave steps 3 pt at a time, 1.25 above and below the line by turns, and its last step is
  // cut short to end at x 20 exactly.
  std::string wave;
  AppendPageTextDecorationLine(wave, {10, 20, 20, 5, kYellow}, 0.5);
  EXPECT_EQ(wave, "q\n1 1 0 RG\n0.5 w\n1 j\n10 20 m 13 21.25 l 16 18.75 l 19 21.25 l 20 18.75 l S\nQ\n");
  // A line that ends left of its start draws nothing.
  std::string reversed;
  AppendPageTextDecorationLine(reversed, {40, 10, 20, 1, kYellow}, 0.5);
  EXPECT_EQ(reversed, "");

  std::string longWave = "kept";
  try {
    // At 3 pt a step this length needs 65,537 segments. The limit has to be checked before
    // anything is written, since the content must come back unchanged.
    AppendPageTextDecorationLine(longWave, {0, 3.0 * 65'537, 20, 5, kYellow}, 0.5);
    ADD_FAILURE() << "no error";
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Wavy text decoration exceeds its bounded segment limit.");
  }
  EXPECT_EQ(longWave, "kept");
}

TEST(PaintRecords, WordSpansLeaveWhiteSpaceOut) {
  PdfCreateOptions options;
  // The text has 13 characters counting the soft hyphen, which matches the glyph count and the 26
  // hex digits below.
  const RichSeg segment = painttest::WordSegment(u"iki  ke\u00ADlime ", &options, false);
  // A command without shaped glyphs: the words are measured.
  core::fonts::PdfTextShowCommand::Settings settings;
  settings.GlyphCount = 13;
  const core::fonts::PdfTextShowCommand command(std::string(26, '0'), settings);
  std::vector<std::pair<double, double>> spans;
  VisitRichWordDecorationAdvances(segment, command, &options,
                                  [&](double start, double end) { spans.emplace_back(start, end); });
  auto width = [&](std::u16string_view text) {
    return EstimateSimpleTextWidthForOptions(text, PdfStandardFont::Helvetica, nullptr, 11, &options,
                                             nullptr);
  };
  // Spans are measured from the start of the segment. The second begins after both spaces, leaves
  // out the soft hyphen's width and stops before the trailing space.
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_NEAR(spans[0].first, 0, 1e-9);
  EXPECT_NEAR(spans[0].second, width(u"iki"), 1e-9);
  EXPECT_NEAR(spans[1].first, width(u"iki  "), 1e-9);
  EXPECT_NEAR(spans[1].second, width(u"iki  kelime"), 1e-9);
}

TEST(PaintRecords, WordSpansOfShapedGlyphsFollowTheirAdvances) {
  // Glyphs of 500/1000 at 10 pt, one per character of the text as shown.
  const auto spans = [](std::u16string text, std::u16string shown, bool stretched) {
    PdfCreateOptions options;
    const RichSeg segment = painttest::WordSegment(text, &options, false, 10);
    auto glyphs = std::make_shared<std::vector<core::fonts::PdfGlyphInfo>>();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      core::fonts::PdfGlyphInfo glyph;
      glyph.Text = shown.substr(i, 1);
      glyph.TextIndex = static_cast<std::int32_t>(i);
      glyph.Advance1000 = 500;
      glyphs->push_back(glyph);
    }
    core::fonts::PdfTextShowCommand::Settings settings;
    settings.Glyphs = glyphs;
    const core::fonts::PdfTextShowCommand shaped(std::nullopt, settings);
    const core::fonts::PdfTextShowCommand command =
        stretched ? shaped.WithJustificationAdvances(std::vector<double>(shown.size(), 1.0)) : shaped;
    std::vector<std::pair<double, double>> found;
    VisitRichWordDecorationAdvances(segment, command, &options,
                                    [&](double start, double end) { found.emplace_back(start, end); });
    return found;
  };
  using Spans = std::vector<std::pair<double, double>>;
  EXPECT_EQ(spans(u"ab  cd", u"ab  cd", false), (Spans{{0, 10}, {20, 30}})) << "two spaces between two words";
  EXPECT_EQ(spans(u"ab c\u200Bd", u"ab cd", false), (Spans{{0, 10}, {15, 25}})) << "U+200B splits no word";
  // A no-break space parts words here like an ordinary one.
  EXPECT_EQ(spans(u"a\u00A0b", u"a\u00A0b", false), (Spans{{0, 5}, {10, 15}}));
  EXPECT_EQ(spans(u"  ", u"  ", false), Spans{}) << "only spaces";
  // Stretched, "ab" ends at 12, the space takes 12..18 and "c" runs 18..24, so the added space
  // moves the spans as well.
  EXPECT_EQ(spans(u"ab c", u"ab c", true), (Spans{{0, 12}, {18, 24}})) << "justified codes";
}

}  // namespace
}  // namespace marlune::pdf
