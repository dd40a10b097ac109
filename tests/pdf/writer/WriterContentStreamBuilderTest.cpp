/*
 * Pins down the exact bytes ContentStreamBuilder appends to a caller-owned string, and the
 * graphics and text state it tracks beside them. Callers may also append to that string
 * themselves, so many tests mix builder calls with raw writes and check when a repeated operator
 * may be skipped and when it must be written again. The show tests follow the pen: a command's
 * advance tells the builder where the text ends, which lets a later matrix on the same baseline
 * become a number in a TJ array. Text operators are used after BeginText, and most show tests set
 * a font first, because the helpers cut the buffer after its Tf.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/OfficeOpenTypeTracking.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfGlyphTextPins.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "support/TrackedFontBuilder.h"

namespace marlune::pdf {
namespace writer_content_stream_builder_test {
namespace {

using core::OfficeColor;
using core::fonts::PdfGlyphInfo;
using core::fonts::PdfTextShowCommand;

// The advance is in thousandths of the font size: 500 at size 10 moves the pen 5 pt. Leave it out
// to get a command that does not say where its text ends.
PdfTextShowCommand Plain(std::string hex, std::optional<double> advance1000 = std::nullopt) {
  PdfTextShowCommand::Settings settings;
  settings.AdvanceWidth1000 = advance1000;
  return PdfTextShowCommand(std::move(hex), std::move(settings));
}

std::string ShowsOf(const std::string& buffer) {
  // Cuts after the first Tf, so the buffer must hold one. Without it, npos + 3 wraps round to 2
  // and the result is an arbitrary tail.
  return buffer.substr(buffer.find("Tf\n") + 3);
}
const OfficeColor kRed(255, 0, 0);

TEST(WriterContentStreamNumbers, FormatsWithThreeAndSixDecimals) {
  // Halves round away from zero, so 0.0005 gives 0.001 and -0.0005 gives -0.001, and a negative
  // value that rounds to zero loses its sign. Large values get neither an exponent nor the digits
  // of their binary form: 1e25 is not exact as a double, yet it prints as 1 and 25 zeros.
  const struct {
    double value;
    const char* text;
  } fCases[] = {
      {0.00049, "0"},
      {-0.00049, "0"},
      {0.0005, "0.001"},
      {-0.0005, "-0.001"},
      {2.5, "2.5"},
      {1.23456, "1.235"},
      {100, "100"},
      {1.0005, "1.001"},
      {1e20, "100000000000000000000"},
      {1e25, "10000000000000000000000000"},
  };
  for (const auto& c : fCases) {
    EXPECT_EQ(ContentStreamBuilder::F(c.value), c.text) << c.value;
    // The second call with the same value must give the same text when the answer comes from the
    // cache.
    EXPECT_EQ(ContentStreamBuilder::F(c.value), c.text) << "cached " << c.value;
  }
  EXPECT_EQ(ContentStreamBuilder::MatrixNumber(1), "1");
  EXPECT_EQ(ContentStreamBuilder::MatrixNumber(-1), "-1");
  // Matrix numbers keep six decimals, since scale factors need more than the three used for
  // coordinates. 0.0000004 is still below half of the last place and becomes 0.
  EXPECT_EQ(ContentStreamBuilder::MatrixNumber(0.0000004), "0");
  EXPECT_EQ(ContentStreamBuilder::MatrixNumber(0.1234567), "0.123457");
  EXPECT_THROW(ContentStreamBuilder::F(std::nan("")), core::ArgumentOutOfRangeError);
  EXPECT_THROW(ContentStreamBuilder::MatrixNumber(INFINITY), core::ArgumentOutOfRangeError);
}

TEST(WriterContentStreamBuilder, WritesGraphicsOperators) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  const std::vector<double> dash = {3, 1.5};
  // A resource name is accepted with or without its leading slash and written with exactly one. An
  // empty dash array is valid and sets a solid line.
  builder.GraphicsState("GS1").GraphicsState("/GS1").StrokeDash(dash, 0).StrokeDash({}, 0);
  builder.Rectangle(10.0004, 20, 30.5, 40).FillPath();
  builder.MoveTo(10, 20).LineTo(30, 20).LineTo(20, 40);
  // Path operators leave their line open and the painting operator ends it, so a raw addition in
  // between starts with a space and brings no line break.
  buffer.append(" h");
  builder.FillPath().TransformMatrix(1, 0, 0, 1, 0.1234567, 5).XObject("Im1");
  EXPECT_EQ(buffer,
            "/GS1 gs\n/GS1 gs\n[3 1.5] 0 d\n[] 0 d\n10 20 30.5 40 re f\n10 20 m 30 20 l 20 40 l h f\n"
            "1 0 0 1 0.123457 5 cm\n/Im1 Do\n");
  EXPECT_THROW(builder.XObject(" "), core::ArgumentError);
}

// Outside a text object a repeated colour is written again. Inside one it is skipped, but only as
// long as nothing the caller appended could have changed it.
TEST(WriterContentStreamBuilder, SkipsRepeatedFillColorOnlyInsideTextInStep) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.FillColor(kRed).FillColor(kRed);
  EXPECT_EQ(buffer, "1 0 0 rg\n1 0 0 rg\n");
  buffer.clear();
  builder.BeginText().FillColor(kRed).FillColor(kRed);
  // A marked-content operator does not touch the colour, so the builder still counts as in step
  // and the third red is dropped.
  buffer.append("/P << /MCID 0 >> BDC\n");
  builder.FillColor(kRed);
  EXPECT_EQ(buffer, "BT\n1 0 0 rg\n/P << /MCID 0 >> BDC\n");
  // A path painted by the caller ends that trust, and the same red is written again.
  buffer.append("0 0 m 1 1 l S\n");
  builder.FillColor(kRed);
  // "1 0 0 rg" and its line break are 9 characters.
  EXPECT_EQ(buffer.substr(buffer.size() - 9), "1 0 0 rg\n");
}

TEST(WriterContentStreamBuilder, SaveAndRestoreTrackState) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  // The stack holds black, then red. The first restore drops the gray and brings red back, the
  // second brings back the initial black.
  builder.SaveState().FillColor(kRed).SaveState().FillGray(0.5).RestoreState();
  EXPECT_EQ(builder.TrackedFillColor(), kRed);
  builder.RestoreState();
  EXPECT_EQ(builder.TrackedFillColor(), OfficeColor(0, 0, 0, 255));
  EXPECT_FALSE(builder.HasTextState());
  builder.RestoreState();  // unbalanced: written, nothing restored
  EXPECT_EQ(buffer, "q\n1 0 0 rg\nq\n0.5 g\nQ\nQ\nQ\n");
  // The surplus restore must not push the depth below 0.
  EXPECT_EQ(builder.Depth(), 0);
}

TEST(WriterContentStreamBuilder, FontIsSkippedWhileInStep) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().Font("F1", 12).Font("F1", 12);
  EXPECT_EQ(buffer, "BT\n/F1 12 Tf\n");
  buffer.append("/Span << >> BDC\n");
  builder.Font("F1", 12);
  EXPECT_EQ(buffer, "BT\n/F1 12 Tf\n/Span << >> BDC\n");
  // Unlike the BDC before it, a painting operator from the caller puts the builder out of step, so
  // the unchanged font is set again.
  buffer.append(" S\n");
  builder.Font("F1", 12);
  EXPECT_EQ(buffer, "BT\n/F1 12 Tf\n/Span << >> BDC\n S\n/F1 12 Tf\n");
}

// Synthetic bold fills and strokes the glyphs (2 Tr). That changes line width, join, dash and
// stroke colour, so the whole text object is wrapped in q and Q to keep these from leaking out.
TEST(WriterContentStreamBuilder, SyntheticBoldOpensAGroupAroundTheTextObject) {
  std::string buffer = "0 g\n";
  ContentStreamBuilder builder(buffer);
  EXPECT_THROW(builder.Font("F1", 12, false, false, true), core::InvalidOperationError);
  // Bold is asked for only after BeginText, yet the q has to stand before BT. While the mode is
  // on, a fill colour also sets the stroke colour, otherwise the glyph outlines would stay black
  // around red text.
  builder.BeginText().Font("F1", 12, false, false, true).FillColor(kRed).EndText();
  EXPECT_EQ(buffer, "0 g\nq\nBT\n2 Tr\n0.5 w\n1 j\n[] 0 d\n0 0 0 RG\n/F1 12 Tf\n1 0 0 rg\n1 0 0 RG\nET\nQ\n");
  // The Q written at EndText undoes the red, and the tracked colour must follow it back to black.
  EXPECT_EQ(builder.TrackedFillColor(), OfficeColor(0, 0, 0, 255));
}

// Slant lives in the text matrix, not in the font. Choosing an oblique font after a matrix
// therefore writes that matrix again at the same origin with a shear of 1/3, printed as 0.333.
TEST(WriterContentStreamBuilder, ObliqueRewritesTheTrackedMatrix) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().TextMatrixApplied(1, 0, 0, 1, 100, 700).Font("F1", 10, true);
  EXPECT_EQ(buffer, "BT\n1 0 0 1 100 700 Tm\n/F1 10 Tf\n1 0 0.333 1 100 700 Tm\n");
}

TEST(WriterContentStreamBuilder, MergesShowsAndNumbers) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  // The second show starts where the first ends, so its code joins the same string.
  builder.BeginText().Font("F1", 12).ShowText(Plain("41", 500), 12).ShowText(Plain("42", 500), 12);
  EXPECT_EQ(buffer.substr(buffer.find("Tf\n") + 3), "<4142> Tj\n");
  // This show has another size and no known advance, so it gets an operator of its own.
  builder.ShowText(Plain("43"), 10);
  EXPECT_EQ(buffer.substr(buffer.find("Tf\n") + 3), "<4142> Tj\n<43> Tj\n");
}

TEST(WriterContentStreamBuilder, FoldsABaselineMoveIntoThePreviousShow) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().Font("F1", 10).TextMatrixApplied(1, 0, 0, 1, 100, 700).ShowText(Plain("41", 500), 10);
  // The show ends at 100 + 0.5 * 10 = 105, so a move to 115 is a gap of 10 pt, or 1000 thousandths
  // at size 10. TJ subtracts its numbers, hence -1000.
  builder.TextMatrixApplied(1, 0, 0, 1, 115, 700);
  EXPECT_EQ(buffer.substr(buffer.find("Tm\n") + 3), "[<41> -1000] TJ\n");
  // Past 1000 thousandths a Tm is written; after a fold, Td becomes Tm.
  builder.ShowText(Plain("42", 500), 10).TextMatrixApplied(1, 0, 0, 1, 130.01, 700);
  EXPECT_TRUE(buffer.ends_with("1 0 0 1 130.01 700 Tm\n")) << buffer;
  // Td is relative to the line matrix that a viewer holds, and a fold moves the pen without moving
  // that matrix. The absolute position, 700 - 12 = 688, is written instead.
  builder.MoveText(0, -12);
  EXPECT_TRUE(buffer.ends_with("1 0 0 1 130.01 688 Tm\n")) << buffer;
}

// A painter's pen move gives the bytes and the state of the upright
// matrix it stands for, slanted or not, folded or written.
TEST(WriterContentStreamBuilder, TextMatrixAtMovesAsTheUprightMatrix) {
  struct Move {
    double x, y;
    bool oblique;  // the font set before the move
    bool foreign;  // a caller's own write before the move
  };
  // The scripts cover a fold followed by a gap just too wide, the same with slant and a new
  // baseline, a slant switched on and off, and a caller's write between show and move. The last
  // move adds a negative zero and 699.99951, which prints as 700.
  const std::vector<std::vector<Move>> scripts = {
      {{100, 700, false, false}, {115, 700, false, false}, {130.01, 700, false, false}},
      {{100, 700, true, false}, {112.5, 700, true, false}, {100, 688, true, false}},
      {{100, 700, false, false}, {106, 700, true, false}, {120, 700, false, false}},
      {{100, 700, false, false}, {110, 700, false, true}, {-0.0, 699.99951, false, false}},
  };
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    std::string viaMatrix, viaMove;
    ContentStreamBuilder matrix(viaMatrix), move(viaMove);
    matrix.BeginText();
    move.BeginText();
    for (const Move& m : scripts[i]) {
      for (ContentStreamBuilder* builder : {&matrix, &move}) {
        builder->Font("F1", 10, m.oblique);
        if (m.foreign) builder->Buffer().append("0 0 m\n");
        // The matrix builder must be given the shear by hand, while TextMatrixAt takes it from the
        // tracked font state.
        if (builder == &matrix)
          builder->TextMatrixApplied(1, 0, builder->T().SyntheticOblique ? 1.0 / 3.0 : 0.0, 1, m.x, m.y);
        else
          builder->TextMatrixAt(m.x, m.y);
        builder->ShowText(Plain("41", 500), 10);
      }
    }
    EXPECT_EQ(viaMove, viaMatrix) << "script " << i;
    // The tracked values are compared as doubles, which catches differences that three printed
    // decimals would hide.
    EXPECT_EQ(move.T().E, matrix.T().E) << "script " << i;
    EXPECT_EQ(move.T().C, matrix.T().C) << "script " << i;
  }
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().Font("F1", 10, true).TextMatrixAt(100, 700).ShowText(Plain("41", 500), 10);
  // The pen is at 105, so 112.5 leaves 7.5 pt, or 750 thousandths. The slant does not prevent the
  // fold.
  builder.TextMatrixAt(112.5, 700);
  EXPECT_EQ(ShowsOf(buffer), "1 0 0.333 1 100 700 Tm\n[<41> -750] TJ\n");
  // A refused move must leave the buffer as it was, which the last check confirms.
  EXPECT_THROW(builder.TextMatrixAt(std::nan(""), 700), core::ArgumentOutOfRangeError);
  EXPECT_THROW(builder.TextMatrixAt(0, INFINITY), core::ArgumentOutOfRangeError);
  EXPECT_EQ(ShowsOf(buffer), "1 0 0.333 1 100 700 Tm\n[<41> -750] TJ\n");
}

// A show with no code writes nothing, yet decides whether the next move
// still folds into the show before it: at the show's size it does, at
// another size or after other operators it does not.
TEST(WriterContentStreamBuilder, EmptyShowsWriteNothingAndKeepOrEndTheFold) {
  struct Case {
    double emptySize;
    bool spanned;
    const char* expected;
  };
  // In each case the pen stands at 105 and the next show starts at 115, so a surviving fold reads
  // -1000. The third case has ActualText: its span is still written around no show, and those
  // operators end the fold.
  const Case cases[] = {
      {10, false, "[<41> -1000<41>] TJ\n"},
      {12, false, "<41> Tj\n1 0 0 1 115 700 Tm\n<41> Tj\n"},
      {10, true, "<41> Tj\n/Span << /ActualText <20> >> BDC\nEMC\n1 0 0 1 115 700 Tm\n<41> Tj\n"},
  };
  for (const Case& c : cases) {
    std::string buffer;
    ContentStreamBuilder builder(buffer);
    builder.BeginText().Font("F1", 10).TextMatrixApplied(1, 0, 0, 1, 100, 700).ShowText(Plain("41", 500), 10);
    PdfTextShowCommand::Settings settings;
    settings.AdvanceWidth1000 = 0;
    if (c.spanned) settings.ActualText = u" ";
    builder.ShowText(PdfTextShowCommand(std::string(), settings), c.emptySize);
    builder.TextMatrixApplied(1, 0, 0, 1, 115, 700).ShowText(Plain("41", 500), 10);
    EXPECT_EQ(buffer.substr(buffer.find("Tm\n") + 3), c.expected) << c.emptySize << " " << c.spanned;
  }
}

TEST(WriterContentStreamBuilder, AdjustmentsJustificationAndActualText) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().Font("F1", 10);
  PdfTextShowCommand::Settings adjusted;
  // One value per code, counted as extra advance after it. TJ works the other way round, so -3 is
  // written as 3 and 3 as -3, and the closing 0 is left out.
  adjusted.CodeAdjustments = std::vector<std::int32_t>{-3, 3, 0};
  builder.ShowText(PdfTextShowCommand(std::string("414243"), adjusted), 10);
  EXPECT_EQ(ShowsOf(buffer), "[<41> 3<42> -3<43>] TJ\n");
  buffer.resize(buffer.find("Tf\n") + 3);
  builder.BeginText().Font("F1", 10);
  // Adjustments that are all 0 need no array, so these codes can join the show that follows.
  adjusted.CodeAdjustments = std::vector<std::int32_t>{0, 0};
  builder.ShowText(PdfTextShowCommand(std::string("4142"), adjusted), 10);
  PdfTextShowCommand::Settings twoGlyphs;
  twoGlyphs.GlyphCount = 2;
  const PdfTextShowCommand justified =
      PdfTextShowCommand(std::string("00410042"), twoGlyphs).WithJustificationAdvances({2, 0});
  builder.ShowText(justified, 10);
  EXPECT_TRUE(buffer.ends_with("[<41420041> -200<0042>] TJ\n")) << buffer;
  PdfTextShowCommand::Settings spanned;
  spanned.ActualText = u"fi";
  // A show with ActualText stays apart from its neighbours, because its span must enclose exactly
  // the codes it describes.
  builder.ShowText(PdfTextShowCommand(std::string("0F"), spanned), 10);
  EXPECT_TRUE(buffer.ends_with("/Span << /ActualText <6669> >> BDC\n<0F> Tj\nEMC\n")) << buffer;
}

TEST(WriterContentStreamBuilder, PositionedGlyphsChangeTheRiseAndRestoreIt) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText().Font("F1", 10);
  PdfGlyphInfo base{u"a", 3, 'a', 0, 0, 500, 500, 0, 0, 0};
  // A vertical offset of 200 at size 10 is a rise of 2 pt. The font would advance by 500 but
  // shaping wants 400, so TJ takes 100 back. The rise returns to 0 afterwards, or later text would
  // stay raised.
  PdfGlyphInfo raised{u"b", 4, 'b', 1, 1, 500, 400, 0, 0, 200};
  PdfTextShowCommand::Settings settings;
  settings.PositionedGlyphs = std::make_shared<const std::vector<PdfGlyphInfo>>(std::vector{base, raised});
  builder.ShowText(PdfTextShowCommand(std::string("00030004"), settings), 10);
  EXPECT_EQ(ShowsOf(buffer), "<0003> Tj\n2 Ts\n[<0004> 100] TJ\n0 Ts\n");
}

// Glyphs shaped cluster by cluster are written under the code their pin
// gives: the same string whether the pins are made by this show or were made
// before it, an alias code for a second text of a glyph, and a span for a
// glyph whose code cannot carry its text.
TEST(WriterContentStreamBuilder, ClusterGlyphsWriteThePinnedCodes) {
  using core::fonts::PdfCanonicalGlyphText;
  using core::fonts::PdfUnicodeGlyphMap;
  // Glyph 3 is reached from two characters, U+00C5 and U+212B, so one code alone could not tell
  // extraction which was meant.
  const auto pins = std::make_shared<core::fonts::PdfGlyphTextPins>(
      std::make_shared<const PdfCanonicalGlyphText>(std::make_shared<const PdfUnicodeGlyphMap>(
          std::vector<PdfUnicodeGlyphMap::Entry>{{0x41, 1}, {0x42, 2}, {0xC5, 3}, {0x212B, 3}})),
      0x1000, true);
  const auto clusters = [&](std::vector<PdfGlyphInfo> glyphs) {
    PdfTextShowCommand::Settings settings;
    settings.Glyphs = settings.ClusterGlyphs = std::make_shared<const std::vector<PdfGlyphInfo>>(glyphs);
    settings.TextPins = pins;
    settings.AdvanceWidth1000 = 1000;
    // No hex string is passed: the codes have to come from the glyphs and their pins.
    return PdfTextShowCommand(std::nullopt, std::move(settings));
  };
  const PdfTextShowCommand ab =
      clusters({{u"A", 1, 'A', 0, 0, 500, 500, 0, 0, 0}, {u"B", 2, 'B', 1, 1, 500, 500, 0, 0, 0}});
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  // The first show makes the pins and the second finds them made. Both give 00010002 and merge
  // into one string.
  builder.BeginText().Font("F1", 10).ShowText(ab, 10).ShowText(ab, 10);
  EXPECT_EQ(ShowsOf(buffer), "<0001000200010002> Tj\n");
  // Glyph 3 standing for U+212B is written under the alias code 312B, which is 0x1000 + 0x212B,
  // and not as 0003.
  builder.ShowText(clusters({{u"\u212B", 3, 0x212B, 0, 0, 500, 500, 0, 0, 0}}), 10);
  EXPECT_EQ(ShowsOf(buffer), "<0001000200010002312B> Tj\n");
  // Glyph 2 belongs to B and no entry maps x, so the glyph code stays 0002 and the span carries
  // the x.
  builder.ShowText(clusters({{u"x", 2, 'x', 0, 0, 500, 500, 0, 0, 0}}), 10);
  EXPECT_TRUE(buffer.ends_with("Tj\n/Span << /ActualText <78> >> BDC\n<0002> Tj\nEMC\n")) << buffer;
}

// A mixed-direction run in visual order is written one show per direction,
// so that extraction reads each on its own; a run with anything but strong
// letters, or a glyph of several characters, keeps one span over the show.
TEST(WriterContentStreamBuilder, ScalarBidiRunsWriteOneShowPerLevel) {
  using core::fonts::PdfCanonicalGlyphText;
  using core::fonts::PdfUnicodeGlyphMap;
  const auto pins = std::make_shared<core::fonts::PdfGlyphTextPins>(
      std::make_shared<const PdfCanonicalGlyphText>(std::make_shared<const PdfUnicodeGlyphMap>(
          std::vector<PdfUnicodeGlyphMap::Entry>{{'a', 1}, {'b', 2}, {0x5D0, 3}, {0x5D1, 4}, {' ', 5}})),
      0x1000, true);
  const auto visual = [&](std::u16string text, std::vector<PdfGlyphInfo> glyphs) {
    // The glyphs come in the order they are drawn and the text in the order it is read. Each
    // glyph's TextIndex ties the two together.
    PdfTextShowCommand::Settings settings;
    settings.Glyphs = settings.ClusterGlyphs = std::make_shared<const std::vector<PdfGlyphInfo>>(glyphs);
    settings.TextPins = pins;
    settings.ActualText = std::move(text);
    settings.ScalarBidiOrder = true;
    settings.AdvanceWidth1000 = static_cast<std::int32_t>(500 * glyphs.size());
    return PdfTextShowCommand(core::fonts::PdfGlyphRun::ToGlyphHex(glyphs), std::move(settings));
  };
  const PdfGlyphInfo a{u"a", 1, 'a', 0, 0, 500, 500, 0, 0, 0}, b{u"b", 2, 'b', 1, 1, 500, 500, 0, 0, 0};
  const PdfGlyphInfo alef{u"\u05D0", 3, 0x5D0, 2, 2, 500, 500, 0, 0, 0},
      bet{u"\u05D1", 4, 0x5D1, 3, 3, 500, 500, 0, 0, 0};
  struct Case {
    const char* name;
    PdfTextShowCommand command;
    const char* shows;
  };
  const PdfGlyphInfo spaceAt2{u" ", 5, ' ', 2, 2, 500, 500, 0, 0, 0};
  // The space takes text position 2, so the copies of alef and bet move on to 3 and 4. With stale
  // indexes they would be matched to the wrong characters.
  PdfGlyphInfo alefAt3 = alef, betAt4 = bet;
  alefAt3.TextIndex = alefAt3.Cluster = 3;
  betAt4.TextIndex = betAt4.Cluster = 4;
  PdfGlyphInfo ligature = alef;
  ligature.Text = u"\u05D0\u05D1";
  // Only the first case splits: its left-to-right pair and right-to-left pair become two shows
  // without a span. The spans of the other two give the text in reading order, as UTF-16 after a
  // FEFF mark, over codes in drawing order.
  const Case cases[] = {
      {"two levels", visual(u"ab\u05D0\u05D1", {a, b, bet, alef}), "<00010002> Tj\n<00040003> Tj\n"},
      {"a space between", visual(u"ab \u05D0\u05D1", {a, b, spaceAt2, betAt4, alefAt3}),
       "/Span << /ActualText <FEFF00610062002005D005D1> >> BDC\n<00010002000500040003> Tj\nEMC\n"},
      {"a glyph of two letters", visual(u"ab\u05D0\u05D1", {a, b, ligature}),
       "/Span << /ActualText <FEFF0061006205D005D1> >> BDC\n<000100020003> Tj\nEMC\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer;
    ContentStreamBuilder builder(buffer);
    builder.BeginText().Font("F1", 10).ShowText(c.command, 10);
    EXPECT_EQ(ShowsOf(buffer), c.shows);
  }
  // Each glyph takes the level of the text unit it starts at.
  EXPECT_EQ(core::fonts::PdfUnicodeScalarTextShaper::ResolveGlyphLevels(u"ab\u05D0\u05D1", {a, b, bet, alef}),
            (std::vector<std::uint8_t>{0, 0, 1, 1}));
  // Digits in right-to-left text sit at level 2.
  EXPECT_EQ(core::fonts::PdfUnicodeScalarTextShaper::ResolveGlyphLevels(u"\u05D0 12", {alef}),
            (std::vector<std::uint8_t>{2}));
}

// A font's tracking widens the gap after each boundary glyph, at the size
// the command's metric scale names, and the pen moves on by the same amount.
TEST(WriterContentStreamBuilder, TrackedGlyphsCarryTheirTrackingAndMoveThePen) {
  // The table gives 100 units at size 10 and 200 at size 20. With 2000 units to the em, that is 50
  // and 100 thousandths.
  const auto tracking =
      core::fonts::OfficeOpenTypeTracking::Read(test::BuildTrakTable({10, 20}, {{0, {100, 200}}}));
  ASSERT_TRUE(tracking);
  const auto glyphs = std::make_shared<const std::vector<PdfGlyphInfo>>(
      std::vector<PdfGlyphInfo>{{u"a", 1, 'a', 0, 0, 500, 500, 0, 0, 0},
                                {u"b", 2, 'b', 1, 1, 500, 500, 0, 0, 0},
                                {u"c", 3, 'c', 2, 2, 500, 500, 0, 0, 0}});
  const auto tracked = [&](double metricScale, bool byCluster) {
    PdfTextShowCommand::Settings settings;
    settings.FontMetricScale = metricScale;
    settings.Glyphs = glyphs;
    if (byCluster) {
      settings.ClusterGlyphs = glyphs;
      settings.TextPins = std::make_shared<core::fonts::PdfGlyphTextPins>(
          std::make_shared<const core::fonts::PdfCanonicalGlyphText>(
              std::make_shared<const core::fonts::PdfUnicodeGlyphMap>(
                  std::vector<core::fonts::PdfUnicodeGlyphMap::Entry>{{'a', 1}, {'b', 2}, {'c', 3}})),
          0x1000, true);
    }
    settings.AdvanceWidth1000 = 1500;
    // The last flag is false, so no tracking follows the final glyph and two gaps are widened, not
    // three.
    return PdfTextShowCommand(std::nullopt, std::move(settings))
        .WithTracking(tracking, {true, true, false}, 2000, false);
  };
  const struct {
    const char* name;
    double metricScale;
    bool byCluster;
    const char* shows;
    double advance;  // 15 for the glyphs, and the tracking after two of them
  } cases[] = {
      {"positioned", 1, false, "[<0001> -50<0002> -50<0003>] TJ\n", 15 + 2 * 0.5},
      {"at twice the nominal size", 0.5, false, "[<0001> -100<0002> -100<0003>] TJ\n", 15 + 2 * 1.0},
      {"cluster by cluster", 1, true, "[<0001> -50<0002> -50<0003>] TJ\n", 15 + 2 * 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string buffer;
    ContentStreamBuilder builder(buffer);
    builder.BeginText().Font("F1", 10).TextMatrixApplied(1, 0, 0, 1, 100, 700);
    builder.ShowText(tracked(c.metricScale, c.byCluster), 10);
    EXPECT_EQ(buffer.substr(buffer.find("Tm\n") + 3), c.shows);
    // A pen moved 10 pt beyond the tracked end folds into -1000.
    builder.TextMatrixApplied(1, 0, 0, 1, 100 + c.advance + 10, 700);
    EXPECT_TRUE(buffer.ends_with(" -1000] TJ\n")) << buffer;
  }
}

TEST(WriterContentStreamBuilder, TextStateOperatorsRefuseBadValuesAndWriteNothing) {
  std::string buffer;
  ContentStreamBuilder builder(buffer);
  builder.BeginText();
  const std::size_t before = buffer.size();
  // Arguments are checked before anything is appended, so a caught error leaves no half-written
  // operator. Rendering modes run from 0 to 7, which makes 8 the first bad one.
  EXPECT_THROW(builder.CharacterSpacing(INFINITY), core::ArgumentOutOfRangeError);
  EXPECT_THROW(builder.HorizontalTextScaling(0), core::ArgumentOutOfRangeError);
  EXPECT_THROW(builder.TextRenderingMode(8), core::ArgumentOutOfRangeError);
  EXPECT_THROW(builder.ShowText(Plain("41"), 0), core::ArgumentOutOfRangeError);
  EXPECT_EQ(buffer.size(), before);
  // A spacing that is already in force is not written a second time.
  builder.WordSpacing(2).WordSpacing(2).CharacterSpacing(1).CharacterSpacing(1);
  EXPECT_EQ(buffer.substr(before), "2 Tw\n1 Tc\n");
}

}  // namespace
}  // namespace writer_content_stream_builder_test
}  // namespace marlune::pdf
