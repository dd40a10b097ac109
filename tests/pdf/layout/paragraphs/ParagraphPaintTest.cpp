/*
 * Paints small hand-made lines with WriteRichParagraph and checks the operators, positions and
 * annotations that come out. Most tests go through Paint, which fills a request with a fixed frame
 * and lets the caller change it before painting. Expected positions are derived from the same
 * segment widths the painter receives, so they do not depend on hard-coded font metrics. Tests
 * that need an installed font family skip without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../PdfTestSupport.h"
#include "../PaintTestSupport.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/RichSegFixture.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace paragraph_paint_test {
namespace {

using painttest::Count;
using painttest::ReadShownText;
using painttest::Styled;
using painttest::WordSegment;
using painttest::WrapWords;

// The frame runs from x = 72 to 72 + 300 = 372, the edge that justified lines have to reach.
constexpr double kFrameX = 72;
constexpr double kFrameWidth = 300;
constexpr double kLeading = 15.4;

// The run list is empty because the painted text comes from the request's lines; the block brings
// alignment and style.
std::shared_ptr<RichParagraphBlock> Block(PdfAlign align, const PdfParagraphStylePtr& style = nullptr) {
  PdfRunList runs;
  return std::make_shared<RichParagraphBlock>(&runs, align, std::nullopt, style);
}

// Paints the lines into a fresh buffer with the test frame.
struct Painted {
  std::string Content;
  std::vector<PdfWriter::LinkAnnotation> Links;
};
// The edit callback runs last, so it can override any value set before it. The block and the
// output buffers are locals that live until WriteRichParagraph has returned.
Painted Paint(const std::vector<RichLine>& lines, PdfCreateOptions& options, PdfAlign align = PdfAlign::Left,
              const std::function<void(RichParagraphPaintRequest&)>& edit = {},
              const PdfParagraphStylePtr& style = nullptr) {
  Painted painted;
  const auto block = Block(align, style);
  RichParagraphPaintRequest request;
  request.Content = &painted.Content;
  request.Block = block.get();
  request.Lines = &lines;
  request.Options = &options;
  request.FirstBaseline = 700;
  request.FontSize = 11;
  request.DefaultLineHeight = kLeading;
  request.Annotations = &painted.Links;
  request.X = kFrameX;
  request.Width = kFrameWidth;
  if (edit) edit(request);
  WriteRichParagraph(request);
  return painted;
}

// Cycles through twelve plain ASCII words, which both the standard and the embedded fonts can
// show.
std::vector<std::u16string> Words(int count) {
  static const std::u16string kWords[] = {u"Lorem", u"ipsum",       u"dolor",      u"sit",
                                          u"amet,", u"consectetur", u"adipiscing", u"elit,",
                                          u"sed",   u"do",          u"eiusmod",    u"tempor"};
  std::vector<std::u16string> words;
  for (int i = 0; i < count; ++i) words.push_back(kWords[i % 12]);
  return words;
}

TEST(ParagraphPaint, JustifiedLinesEndAtTheFrameEdge) {
  struct Case {
    const char* Name;
    bool Embedded;
    bool WordSpacing;
    PdfJustificationMode Mode;
  };
  // Each font kind is combined with the default mode, word justification spacing and distribution.
  // However the extra space is written, the visible line end has to be the same.
  const Case cases[] = {{"WinAnsi", false, false, PdfJustificationMode::InterWord},
                        {"WinAnsi, word justification spacing", false, true, PdfJustificationMode::InterWord},
                        {"WinAnsi, distributed", false, false, PdfJustificationMode::Distribute},
                        {"embedded", true, false, PdfJustificationMode::InterWord},
                        {"embedded, word justification spacing", true, true, PdfJustificationMode::InterWord},
                        {"embedded, distributed", true, false, PdfJustificationMode::Distribute}};
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PdfCreateOptions options;
    if (c.Embedded) {
      // The skip leaves the whole test, not just this case. The three WinAnsi cases stand first in
      // the table, so they have been checked by then.
      if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
      options.RegisterFontFamily(PdfStandardFont::Helvetica, sans);
    }
    auto style = std::make_shared<PdfParagraphStyle>();
    style->SetUseWordJustificationSpacing(c.WordSpacing);
    style->SetJustificationMode(c.Mode);
    const auto program = options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica);
    const std::vector<RichLine> lines = WrapWords(Words(40), kFrameWidth, &options);
    // Three lines guarantee at least two stretched ones besides the last.
    ASSERT_GE(lines.size(), 3u);
    const Painted painted = Paint(lines, options, PdfAlign::Justify, {}, style);
    const painttest::ShownText shown =
        ReadShownText(painted.Content, PdfStandardFont::Helvetica, program.get());
    // The map has one entry per baseline, so lines painted over each other would make it too
    // small.
    ASSERT_EQ(shown.LineEnds.size(), lines.size());
    std::size_t index = 0;
    // Baselines run downwards: the map's last entry is the first line.
    for (auto it = shown.LineEnds.rbegin(); it != shown.LineEnds.rend(); ++it, ++index) {
      // Every line but the last must end at 372 within 0.001; the last must stay more than one
      // point short of it.
      if (index + 1 < lines.size()) {
        EXPECT_NEAR(it->second, kFrameX + kFrameWidth, 0.001) << "line " << index;
      } else {
        EXPECT_LT(it->second, kFrameX + kFrameWidth - 1) << "the last line is not stretched";
      }
    }
    // Word spacing acts on single-byte codes only.
    bool positive = false;
    for (const double w : shown.WordSpacings) positive = positive || w > 0;
    // The other WinAnsi cases are left open: with distribution or word justification spacing,
    // neither presence nor absence of a positive Tw is required.
    if (c.Embedded) {
      EXPECT_FALSE(positive);
    } else if (c.Mode == PdfJustificationMode::InterWord && !c.WordSpacing) {
      EXPECT_TRUE(positive);
    }
    // All lines share one text object; it is not reopened per line.
    EXPECT_EQ(Count(painted.Content, "BT\n"), 1);
    EXPECT_EQ(Count(painted.Content, "BDC"), 0) << "paragraphs are not marked content";
  }
}

// Word spacing in PDF acts only on the single-byte code 32. On a line that also holds an embedded
// face it would widen some gaps and not others, so such a line has to be justified by positions
// instead.
TEST(ParagraphPaint, ALineMixingAnEmbeddedFaceWritesNoWordSpacing) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!sans) GTEST_SKIP() << "DejaVu fonts are not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(sans);
  const core::fonts::PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"),
                                           "DejaVu Sans", false, false);
  std::vector<RichLine> lines = WrapWords(Words(30), kFrameWidth, &options);
  // A reference into the line, so the assignment below replaces the segment in place.
  RichSeg& named = lines[0].Segments[1];
  named = Styled(named, [&](RichSegFields& f) {
    f.NamedFont = face;
    // The width was measured with the old face. It has to be measured again for the new one, or
    // justification would work with a wrong line width.
    f.Width = EstimateSimpleTextWidthForOptions(f.Text.View(), f.Font, &face, f.FontSize, &options, nullptr);
  });
  // Confirms the premise: the changed segment no longer counts as simple text while its neighbour
  // still does, so the line is really mixed.
  ASSERT_FALSE(UsesSimpleFontText(named, options));
  EXPECT_TRUE(UsesSimpleFontText(lines[0].Segments[0], options));
  const std::string content = Paint(lines, options, PdfAlign::Justify).Content;
  // The first line gets Tw 0 (its spacing comes from positions); the second,
  // all standard text, gets word spacing.
  const std::size_t first = content.find(" Tw\n");
  ASSERT_NE(first, std::string::npos);
  // Cuts out the operand between the previous newline and " Tw", which is "0" for the stream line
  // "0 Tw".
  EXPECT_EQ(content.substr(content.rfind('\n', first) + 1, first - content.rfind('\n', first) - 1), "0");
  // Starting one past the first hit finds the next Tw operator rather than the same one.
  const std::size_t second = content.find(" Tw\n", first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(content.substr(content.rfind('\n', second) + 1, second - content.rfind('\n', second) - 1), "0");
}

TEST(ParagraphPaint, AlignmentShiftsNeverGoNegative) {
  PdfCreateOptions options;
  const RichSeg word = WordSegment(u"Fatura", &options, false);
  // The space left beside the word. For a word 40 wide it would be 260, giving x = 72 + 130 = 202
  // when centred and 72 + 260 = 332 at the right.
  const double free = kFrameWidth - word.Width();
  struct Case {
    PdfAlign Align;
    double Width;
    double ExpectedX;
  };
  const Case cases[] = {{PdfAlign::Left, kFrameWidth, kFrameX},
                        {PdfAlign::Center, kFrameWidth, kFrameX + free / 2},
                        {PdfAlign::Right, kFrameWidth, kFrameX + free},
                        // Wider than its width: no shift to the left.
                        {PdfAlign::Center, word.Width() / 2, kFrameX},
                        {PdfAlign::Right, word.Width() / 2, kFrameX}};
  for (const Case& c : cases) {
    RichLine line;
    line.Segments.push_back(word);
    // Only the width changes between cases; the frame's left edge stays at 72.
    const Painted painted =
        Paint({line}, options, c.Align, [&](RichParagraphPaintRequest& r) { r.Width = c.Width; });
    // F formats the number the way the content stream does. The spaces around it stop 72 from
    // matching inside 172.
    const std::string expected = " " + ContentStreamBuilder::F(c.ExpectedX) + " ";
    const std::size_t tm = painted.Content.find(" Tm\n");
    ASSERT_NE(tm, std::string::npos);
    // Isolates the operands of the first text matrix. The cut ends before the space in front of
    // Tm, so the final operand, y, has no space after it and cannot match by accident.
    const std::size_t lineStart = painted.Content.rfind('\n', tm) + 1;
    EXPECT_NE(painted.Content.substr(lineStart, tm - lineStart).find(expected), std::string::npos)
        << painted.Content;
  }
}

// At size 10 a superscript is set at 6.5 with a rise of 3.5, and a subscript has a rise of -1.8. A
// rise stays in force until it is changed, so one that is not reset would lift or lower the text
// after it.
TEST(ParagraphPaint, RisesOfSuperscriptsAreResetAfterThem) {
  PdfCreateOptions options;
  RichLine first;
  first.Segments.push_back(WordSegment(u"x", &options, false, 10));
  first.Segments.push_back(Styled(WordSegment(u"2", &options, false, 10),
                                  [](RichSegFields& f) { f.Baseline = PdfTextBaseline::Superscript; }));
  first.Segments.push_back(WordSegment(u"y", &options, true, 10));
  RichLine second;
  second.Segments.push_back(Styled(WordSegment(u"n", &options, false, 10),
                                   [](RichSegFields& f) { f.Baseline = PdfTextBaseline::Subscript; }));
  RichLine third;
  third.Segments.push_back(WordSegment(u"z", &options, false, 10));
  const std::string content = Paint({first, second, third}, options).Content;
  const std::size_t sup = content.find("/F1 6.5 Tf\n3.5 Ts\n");
  ASSERT_NE(sup, std::string::npos) << content;
  // Searching from the superscript onwards avoids matching a size 10 font selection made before
  // it.
  const std::size_t back = content.find("/F1 10 Tf\n0 Ts\n", sup);
  EXPECT_NE(back, std::string::npos) << content;
  // The subscript line ends with its rise: Ts 0 comes before the next line.
  const std::size_t sub = content.find("-1.8 Ts\n", back);
  ASSERT_NE(sub, std::string::npos) << content;
  // The offset 8 is the length of "-1.8 Ts" with its newline, so the search begins right after the
  // subscript's own rise.
  const std::size_t reset = content.find("0 Ts\n", sub + 8);
  // 7A is the hex code of "z", the only text on the third line. If no reset is found, its position
  // is npos, the largest value, and the comparison below fails as it should.
  const std::size_t nextLine = content.find("<7A>", sub);
  ASSERT_NE(nextLine, std::string::npos) << content;
  EXPECT_LT(reset, nextLine) << content;
}

TEST(ParagraphPaint, HighlightsMergeAcrossHighlightedSpacesOnly) {
  PdfCreateOptions options;
  const core::OfficeColor yellow{255, 255, 0, 255};
  // Adds the shading to a segment and leaves its other fields as they were, so it can be nested
  // with further styling.
  auto highlighted = [&](RichSeg segment) {
    return Styled(std::move(segment), [&](RichSegFields& f) { f.Extras = testing::ShadingExtras(yellow); });
  };
  struct Case {
    const char* Name;
    std::vector<RichSeg> Segments;
    int Rectangles;
  };
  // A highlighted word takes its leading space along, so neighbours join into one rectangle. A
  // plain word between them splits it into two, and a segment without any width draws none.
  const Case cases[] = {
      {"two words and the space between them",
       {highlighted(WordSegment(u"a", &options, false)), highlighted(WordSegment(u"b", &options, true))},
       1},
      {"an unhighlighted word between",
       {highlighted(WordSegment(u"a", &options, false)), WordSegment(u"wide", &options, true),
        highlighted(WordSegment(u"b", &options, true))},
       2},
      {"zero width and no leading space",
       {Styled(highlighted(WordSegment(u"a", &options, false)), [](RichSegFields& f) { f.Width = 0; })},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RichLine line;
    line.Segments = c.Segments;
    const std::string content = Paint({line}, options).Content;
    EXPECT_EQ(Count(content, " re f\n"), c.Rectangles) << content;
    // Without a rectangle the search would return npos and the order check would fail, so these
    // checks apply only where one is expected.
    if (c.Rectangles > 0) {
      // Backgrounds come before the text.
      EXPECT_LT(content.find(" re f\n"), content.find("BT\n"));
      // The colour 255, 255, 0 is written as fractions of 255, hence 1 1 0.
      EXPECT_NE(content.find("1 1 0 rg\n"), std::string::npos);
    }
  }
}

// Puts three kinds of decoration on one line: an underline by words, a double strike in its own
// colour, and a link spread over two segments.
TEST(ParagraphPaint, UnderlinesStrikesAndLinks) {
  PdfCreateOptions options;
  RichLine line;
  // One segment holding two words and a space, so the painter has to split it itself to underline
  // the words only.
  line.Segments.push_back(Styled(WordSegment(u"iki kelime", &options, false), [](RichSegFields& f) {
    f.Underline = true;
    f.UnderlineStyle = PdfUnderlineStyle::Words;
  }));
  line.Segments.push_back(Styled(WordSegment(u"silik", &options, true), [](RichSegFields& f) {
    f.Strike = true;
    f.StrikeStyle = PdfStrikeStyle::Double;
    f.DecorationColor = core::OfficeColor{255, 0, 0, 255};
  }));
  line.Segments.push_back(Styled(WordSegment(u"bag", &options, true), [](RichSegFields& f) {
    f.Extras = testing::LinkExtras(u"https://example.com/a");
  }));
  line.Segments.push_back(Styled(WordSegment(u"lanti", &options, true), [](RichSegFields& f) {
    f.Extras = testing::LinkExtras(u"https://example.com/a");
  }));
  const Painted painted = Paint({line}, options, PdfAlign::Left,
                                [](RichParagraphPaintRequest& r) { r.DecorationGraphicsState = "GS1"; });
  const std::string& content = painted.Content;
  // Decorations are drawn after the text object closes, so counting from here leaves out anything
  // painted before or inside it.
  const std::size_t et = content.find("ET\n");
  // One line per underlined word, none under the space; the double strike
  // is two lines in its own colour; all inside the decoration state.
  EXPECT_EQ(Count(content.substr(et), " S\n"), 4) << content;
  EXPECT_EQ(Count(content.substr(et), "1 0 0 RG\n"), 2) << content;
  EXPECT_NE(content.find("q\n/GS1 gs\n", et), std::string::npos) << content;
  // "bag" and "lanti" continue one link across the space between them.
  ASSERT_EQ(painted.Links.size(), 1u);
  // The link starts at the visible text of "bag". The sum therefore includes that segment's
  // leading space, along with the two segments before it.
  const double start = kFrameX + line.Segments[0].Width() + line.Segments[1].LeadingAdvance() +
                       line.Segments[1].Width() + line.Segments[2].LeadingAdvance();
  EXPECT_NEAR(painted.Links[0].X1, start, 1e-9);
  // The linked segments are the last on the line, so the link ends where the line ends.
  EXPECT_NEAR(painted.Links[0].X2, kFrameX + MeasureRichLineWidth(line), 1e-9);
  EXPECT_EQ(painted.Links[0].Uri, std::u16string(u"https://example.com/a"));
}

TEST(ParagraphPaint, ATextSeparatorShowsASpaceAtTheLineEnd) {
  PdfCreateOptions options;
  RichLine line;
  line.Segments.push_back(WordSegment(u"son", &options, false).WithEndsWithTextSeparator());
  // The same line is painted twice, once followed by another and once as the last, and the
  // separator must show in both places. Hex 20 is the space, so a shown string ending in 20 ends
  // with it.
  const std::string content = Paint({line, line}, options).Content;
  EXPECT_EQ(Count(content, "20> Tj"), 2) << content;
}

// A composed line holds several fragments side by side. Expansion turns each into a row of its own
// with its own offset and width; without any composed line it returns nothing.
TEST(ParagraphPaint, ComposedLinesBecomeOneRowPerFragment) {
  PdfCreateOptions options;
  RichLine plain;
  plain.Segments.push_back(WordSegment(u"a", &options, false));
  RichPaintRowsRequest request;
  const std::vector<RichLine> plainLines{plain};
  // The request keeps a pointer, so the vectors it points to are named locals that outlive the
  // calls.
  request.Lines = &plainLines;
  request.FrameWidth = 300;
  request.FrameX = 72;
  request.DefaultLineHeight = 14;
  EXPECT_FALSE(ExpandRichPaintRows(request));

  RichLine composed;
  composed.Segments = {WordSegment(u"left", &options, false), WordSegment(u"right", &options, true)};
  composed.RowGap = 3;
  // The rows expected below show how a fragment reads: first segment, segment count, offset and
  // width. The second one takes segment 1 and starts 180 into the frame.
  composed.Fragments = std::make_shared<const std::vector<RichLineFragment>>(
      std::vector<RichLineFragment>{{0, 1, 0, 100}, {1, 1, 180, 120}});
  const std::vector<RichLine> lines{plain, composed};
  // Only the first of the two lines has a height; the composed one falls back to the default of
  // 14.
  const std::vector<double> heights{12};
  request.Lines = &lines;
  request.Heights = &heights;
  const auto rows = ExpandRichPaintRows(request);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->Lines.size(), 3u);
  // The first fragment's row has height 0 and the last carries the full 14, so the baseline does
  // not move down between them. The plain line keeps its own 12.
  EXPECT_EQ(rows->Heights, (std::vector<double>{12, 0, 14}));
  EXPECT_EQ(rows->Offsets, (std::vector<double>{0, 0, 180}));
  EXPECT_EQ(rows->Widths, (std::vector<double>{300, 100, 120}));
  // The gap of the composed line is repeated on both of its rows, and the plain line has none.
  EXPECT_EQ(rows->Gaps, (std::vector<double>{0, 3, 3}));
  EXPECT_EQ(rows->Lines[2].Segments.size(), 1u);
  EXPECT_EQ(rows->Lines[2].Segments[0].Text(), u"right");
  EXPECT_TRUE(rows->Lines[1].IsComposedRow);

  // Both fragments stand on one baseline when painted.
  const std::string content = Paint({composed}, options).Content;
  const painttest::ShownText shown = ReadShownText(content, PdfStandardFont::Helvetica, nullptr);
  // Line ends are keyed by baseline, so two fragments on one baseline leave a single entry.
  EXPECT_EQ(shown.LineEnds.size(), 1u) << content;
}

TEST(ParagraphPaint, AContentSinkDefersTheTextObjectOnly) {
  PdfCreateOptions options;
  RichLine line;
  line.Segments.push_back(Styled(WordSegment(u"vurgu", &options, false), [](RichSegFields& f) {
    f.Extras = testing::ShadingExtras(core::OfficeColor{255, 255, 0, 255});
    f.Underline = true;
  }));
  // The same line painted without a sink serves as the reference for the pieces gathered below.
  const std::string whole = Paint({line}, options).Content;
  const std::vector<RichLine> lines{line};
  const auto block = Block(PdfAlign::Left);
  std::string content;
  std::vector<std::function<void()>> deferred;
  RichParagraphPaintRequest request;
  request.Content = &content;
  request.Block = block.get();
  request.Lines = &lines;
  request.Options = &options;
  request.FirstBaseline = 700;
  request.FontSize = 11;
  request.DefaultLineHeight = kLeading;
  request.X = kFrameX;
  request.Width = kFrameWidth;
  // The painter hands over a callback instead of writing the text at once. That callback appends
  // to content after WriteRichParagraph has returned, so the buffer has to be alive until then.
  request.ContentSink = [&](std::function<void()> append) { deferred.push_back(std::move(append)); };
  WriteRichParagraph(request);
  // The background and the underline stay; the text object waits.
  EXPECT_EQ(Count(content, " re f\n"), 1) << content;
  EXPECT_EQ(Count(content, " S\n"), 1) << content;
  EXPECT_EQ(content.find("BT\n"), std::string::npos) << content;
  ASSERT_EQ(deferred.size(), 1u);
  const std::size_t before = content.size();
  // The text lands at the end of the buffer, behind the underline. The order differs from the
  // plain paint, which is why the test compares the text object and the total size, not the whole
  // string.
  deferred[0]();
  ASSERT_GT(content.size(), before);
  const std::string text = content.substr(before);
  // A search limited to position 0 that returns 0 means the text starts with BT.
  EXPECT_EQ(text.rfind("BT\n", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 3), "ET\n");
  // Nothing is lost: the deferred part is the text object of the plain paint.
  EXPECT_NE(whole.find(text), std::string::npos);
  EXPECT_EQ(whole.size(), content.size());
}

// An inline box with no text of its own still has a leading space, and that space needs a font.
// The painter must record this font on the usage page if one is given, otherwise on the paint
// page.
TEST(ParagraphPaint, InlineElementsRecordTheirLeadingFaceOnTheFontUsagePage) {
  PdfCreateOptions options;
  PdfInlineBox::Settings settings;
  settings.Fill = core::OfficeColor{255, 0, 0, 255};
  // Ten points in EMU, matching the segment width of 10 set below.
  const core::OfficeLength size(core::OfficeLength::kEmuPerPoint * 10);
  const auto box = std::make_shared<const PdfInlineBox>(size, size, core::OfficeLength(0), settings);
  RichLine line;
  line.Segments.push_back(WordSegment(u"once", &options, false));
  line.Segments.push_back(
      Styled(WordSegment(u"", &options, true, 11, PdfStandardFont::TimesRoman), [&](RichSegFields& f) {
        f.InlineElement = box;
        f.Width = 10;
      }));
  struct Case {
    const char* Name;
    bool SeparateUsagePage;
  };
  for (const Case c : {Case{"the paint page", false}, Case{"a separate usage page", true}}) {
    SCOPED_TRACE(c.Name);
    PdfWriter::Page page;
    PdfWriter::Page usage;
    Paint({line}, options, PdfAlign::Left, [&](RichParagraphPaintRequest& r) {
      r.Page = &page;
      if (c.SeparateUsagePage) r.FontUsagePage = &usage;
    });
    const PdfWriter::Page& receiver = c.SeparateUsagePage ? usage : page;
    EXPECT_TRUE(receiver.UsedFonts.Contains(PdfStandardFont::TimesRoman));
    // Plain text is marked by the flows, not by the painter.
    EXPECT_FALSE(receiver.UsedFonts.Contains(PdfStandardFont::Helvetica));
    if (c.SeparateUsagePage) {
      // With a separate usage page, nothing may be recorded on the paint page as well.
      EXPECT_TRUE(page.UsedFonts.InOrder().empty());
    }
  }
}

// The list of lines is empty and no block is set, yet the call must throw and name 'sb'. The
// buffer check therefore has to come before any early return for empty input.
TEST(ParagraphPaint, RefusesAMissingContentBuffer) {
  PdfCreateOptions options;
  const std::vector<RichLine> lines;
  RichParagraphPaintRequest request;
  request.Lines = &lines;
  request.Options = &options;
  pdftest::ExpectError<core::ArgumentNullError>([&] { WriteRichParagraph(request); }, "sb",
                                                "Parameter 'sb' cannot be null.");
}

}  // namespace
}  // namespace paragraph_paint_test
}  // namespace marlune::pdf
