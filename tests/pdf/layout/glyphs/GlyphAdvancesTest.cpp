/*
 * Checks how far each code of a text show command moves the pen, and that layout measures text to
 * the same length. Small hand-made commands go through RichGlyphAdvanceReader and
 * ScaleRichGlyphAdvance with expected values in points for a 10 pt segment. Font tracking is then
 * tested twice, first on commands built by hand and last on a real font given a tracking table.
 * That last test sums the painted advances and compares them with MeasureRichText and with the
 * word spans used for decorations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/OfficeOpenTypeTracking.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/glyphs/GlyphAdvances.h"
#include "pdf/layout/glyphs/TextDecorations.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "support/TrackedFontBuilder.h"

namespace marlune::pdf {
namespace {

using core::fonts::PdfTextShowCommand;

// The size is fixed at 10 pt, so a width in thousandths of an em becomes points by dividing by
// 100. The expected values below rely on this.
RichSeg Segment(std::u16string text, PdfStandardFont font = PdfStandardFont::Helvetica,
                PdfTextBaseline baseline = PdfTextBaseline::Normal, double scaling = 100,
                double spacing = 0) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.Font = font;
  fields.FontSize = 10;
  fields.Baseline = baseline;
  fields.HorizontalTextScaling = scaling;
  fields.CharacterSpacing = spacing;
  return RichSeg(std::move(fields));
}

// The hex string and the count are set independently, so a caller must keep them in step: two hex
// digits for a single-byte code, four for a glyph code. The adjustments hold one entry per code,
// in thousandths of an em.
PdfTextShowCommand Command(std::string hex, std::int32_t count,
                           std::optional<std::vector<std::int32_t>> kerning = std::nullopt) {
  PdfTextShowCommand::Settings settings;
  settings.GlyphCount = count;
  settings.CodeAdjustments = std::move(kerning);
  return PdfTextShowCommand(std::move(hex), std::move(settings));
}

TEST(GlyphAdvances, CodesAdvanceAsThePaintedText) {
  // A code's kerning entry is added to its own width: Courier's 600 - 20 = 580 gives 5.8 pt, and
  // Helvetica's A with 667 - 70 = 597 gives 5.97 pt. In the last row the command has two codes but
  // the text one character, so code 1 has no character to take a width from and advances by 0.
  const struct {
    const char* name;
    RichSeg segment;
    PdfTextShowCommand command;
    std::size_t index;
    double advance;
  } cases[] = {
      {"Courier byte with kerning", Segment(u"il", PdfStandardFont::Courier), Command("696C", 2, {{-20, 0}}),
       0, 5.8},
      {"Courier byte", Segment(u"il", PdfStandardFont::CourierBold), Command("696C", 2), 1, 6},
      {"Helvetica width", Segment(u"AV", PdfStandardFont::Helvetica), Command("4156", 2, {{-70, 0}}), 0,
       (667 - 70) / 100.0},
      {"character outside the text", Segment(u"A"), Command("4142", 2), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RichGlyphAdvanceReader reader(c.segment, c.segment.Text(), c.command, nullptr);
    EXPECT_NEAR(reader.Get(c.index), c.advance, 1e-9);
  }
}

TEST(GlyphAdvances, ScalingOfAWidth) {
  const PdfTextShowCommand command = Command("41", 1);
  // Superscript text is set at 0.65 of the size, so a width of 500 at 6.5 pt is 3.25 pt.
  EXPECT_DOUBLE_EQ(
      ScaleRichGlyphAdvance(Segment(u"A", PdfStandardFont::Helvetica, PdfTextBaseline::Superscript), command,
                            500, 0),
      3.25);
  // Horizontal scaling multiplies the glyph width but not the character spacing, which is added
  // afterwards: 2 * 5 + 1 = 11, where scaling both would give 12.
  EXPECT_DOUBLE_EQ(
      ScaleRichGlyphAdvance(Segment(u"A", PdfStandardFont::Helvetica, PdfTextBaseline::Normal, 200, 1),
                            command, 500, 0),
      2 * (10 * 500 / 1000.0) + 1);
}

TEST(GlyphAdvances, GlyphCodesReadTheirProgramsWidths) {
  // Four hex digits of either case are read from the given character offset, so 00AF is 175. The
  // second call shows that the characters before the offset are not looked at.
  EXPECT_EQ(GetGlyphPaintId("00aF", 0), 175);
  EXPECT_EQ(GetGlyphPaintId("xx00AF", 2), 175);
  // Three digits are too few for a glyph code, which is reported as an error and not read as a
  // shorter number.
  EXPECT_THROW(GetGlyphPaintId("00A", 0), core::ArgumentOutOfRangeError);

  const RichSeg segment = Segment(u"A");
  const PdfTextShowCommand glyphs = Command("0024", 1);
  // Four hex digits for one code make this a glyph code, whose width only a font program can give.
  // With null options there is none, and the reader must raise an error because a guessed width
  // would misplace what follows.
  RichGlyphAdvanceReader unmeasured(segment, segment.Text(), glyphs, nullptr);
  try {
    unmeasured.Get(0);
    ADD_FAILURE() << "a glyph code without a program was measured";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "The selected embedded glyph has no PDF advance metrics.");
  }

  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterNamedFontFamily(dejavu);
  // The copy keeps text, size and baseline and changes only the face, so the reader now finds a
  // program for the same command.
  RichSegFields named = segment.Fields();
  named.NamedFont = core::fonts::PdfNamedFontFace(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans", false, false);
  const RichSeg namedSegment(named);
  const auto program = options.TryGetNamedFontProgram(*named.NamedFont);
  ASSERT_TRUE(program);
  RichGlyphAdvanceReader reader(namedSegment, namedSegment.Text(), glyphs, &options);
  // The width is looked up by the glyph number in the command, 0x24, and not by the segment's
  // letter. Dividing by 100 is the 10 pt size over 1000.
  EXPECT_DOUBLE_EQ(reader.Get(0), program->GetGlyphWidth1000(0x24) / 100.0);
}

// 100 font units at 10 pt and below, 200 at 20 pt and above.
std::shared_ptr<const core::fonts::OfficeOpenTypeTracking> Tracking() {
  return core::fonts::OfficeOpenTypeTracking::Read(test::BuildTrakTable({10, 20}, {{0, {100, 200}}}));
}

TEST(GlyphAdvances, BoundaryCodesAdvanceByTheTrackingOfTheirSize) {
  // Two codes, tracked after the first, in a font of 2000 units per em: at
  // 10 pt the tracking adds 0.5 pt, at 6.5 pt (superscript) 0.325 pt.
  PdfTextShowCommand::Settings settings;
  settings.GlyphCount = 2;
  // The flags say after which codes tracking applies: here after code 0 and not after code 1. 100
  // units of 2000 per em are 0.05 em, so 0.5 pt at 10 pt. At 6.5 pt the table still gives 100
  // units, its value for 10 pt and below, hence 0.325 pt.
  const PdfTextShowCommand command =
      PdfTextShowCommand("00240025", settings).WithTracking(Tracking(), {true, false}, 2000, false);
  // Settings were already copied into the first command, so this change reaches only the next one.
  // The table is looked up at 10 / 0.5 = 20 pt, but its 200 units are applied at the real 10 pt:
  // 200 / 2000 * 10 = 1 pt.
  settings.FontMetricScale = 0.5;  // nominally at twice the size: 200 units
  const PdfTextShowCommand halfScale =
      PdfTextShowCommand("00240025", settings).WithTracking(Tracking(), {true, false}, 2000, false);
  // In a reversed run the same 0.5 pt is taken off the advance instead of added, giving 4.5 pt for
  // the first code.
  const PdfTextShowCommand reversed = PdfTextShowCommand("00240025", PdfTextShowCommand::Settings{})
                                          .WithTracking(Tracking(), {true, false}, 2000, true);
  const struct {
    const char* name;
    RichSeg segment;
    // The rows refer to the commands and do not own them, so the commands above must be named
    // objects that outlive the table.
    const PdfTextShowCommand& command;
    std::size_t index;
    double advance;
  } cases[] = {
      {"boundary", Segment(u"AB"), command, 0, 5 + 0.5},
      {"last code", Segment(u"AB"), command, 1, 5},
      {"superscript", Segment(u"AB", PdfStandardFont::Helvetica, PdfTextBaseline::Superscript), command, 0,
       3.25 + 0.325},
      {"scaled and spaced", Segment(u"AB", PdfStandardFont::Helvetica, PdfTextBaseline::Normal, 200, 1),
       command, 0, 2 * (5 + 0.5) + 1},
      {"metric scale", Segment(u"AB"), halfScale, 0, 5 + 1},
      {"reversed run", Segment(u"AB"), reversed, 0, 5 - 0.5},
  };
  // Each code is given a width of 500, that is 5 pt at full size. Tracking is scaled together with
  // the width and spacing is not: 2 * 5.5 + 1 = 12 in the scaled row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ScaleRichGlyphAdvance(c.segment, c.command, 500, c.index), c.advance, 1e-12);
  }
}

// The layout measures a tracked font's text exactly as far as its glyphs are
// painted, on the plain and the encoded measuring paths, and the words its
// decorations cover end where the painted words do.
TEST(GlyphAdvances, TrackedTextMeasuresAsItsGlyphsAdvance) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  // A tracking table with known values is put into a copy of the installed font's bytes, so the
  // test does not depend on what tracking the font itself has.
  const auto tracked = core::fonts::PdfEmbeddedFontFamily::Create(
      "Tracked Sans", std::make_shared<const std::string>(test::WithSfntTable(
                          *dejavu->Regular(), "trak", test::BuildTrakTable({10, 20}, {{0, {100, 200}}}))));
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, tracked);
  const auto program = options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica);
  // Without a parsed tracking table the sums below could agree and still prove nothing about
  // tracking.
  ASSERT_TRUE(program && program->Parsed().Tracking());

  const struct {
    const char* name;
    PdfTextBaseline baseline;
    double scaling, spacing;
  } styles[] = {{"plain", PdfTextBaseline::Normal, 100, 0},
                {"superscript", PdfTextBaseline::Superscript, 100, 0},
                {"scaled and spaced", PdfTextBaseline::Normal, 150, 0.5}};
  const std::u16string text = u"AVA Tay";
  for (const auto& style : styles) {
    SCOPED_TRACE(style.name);
    const RichSeg segment =
        Segment(text, PdfStandardFont::Helvetica, style.baseline, style.scaling, style.spacing);
    TextShowRequest show;
    show.Text = text;
    show.HorizontalScaling = style.scaling;
    show.Options = &options;
    const auto command = EncodeSharedTextShowCommand(show);
    // "AVA Tay" has seven characters including the space, and there is a boundary after each of
    // them, the last one too. The painted sum and the measured width therefore both end with a
    // tracked glyph.
    ASSERT_EQ(command->TrackingBoundaryCount(), 7);
    RichGlyphAdvanceReader reader(segment, text, *command, &options);
    double painted = 0;
    for (std::int32_t i = 0; i < command->GlyphCount(); ++i)
      painted += reader.Get(static_cast<std::size_t>(i));

    RichTextMeasureRequest measure;
    measure.Text = text;
    measure.Size = 10;
    measure.Baseline = style.baseline;
    measure.Options = &options;
    measure.HorizontalScaling = style.scaling;
    measure.CharacterSpacing = style.spacing;
    EXPECT_NEAR(MeasureRichText(measure), painted, 1e-9);

    // The word span reaches on to where the space starts: "AVA" measured
    // alone, tracked after each of its letters.
    measure.Text = u"AVA";
    // Baseline, scaling and spacing stay as set above; only the text changes. The tracking after
    // the final A belongs to the word, so the underline of "AVA" must reach to where the space
    // begins.
    const double word = MeasureRichText(measure);
    std::vector<std::pair<double, double>> spans;
    VisitRichWordDecorationAdvances(segment, *command, &options,
                                    [&](double start, double end) { spans.emplace_back(start, end); });
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].first, 0, 1e-12);
    EXPECT_NEAR(spans[0].second, word, 1e-9);
    // The second span ends at the full painted length, which includes the tracking and any
    // character spacing after the last letter.
    EXPECT_NEAR(spans[1].second, painted, 1e-9);
  }
}

}  // namespace
}  // namespace marlune::pdf
