/*
 * Checks how far a painted code moves the text position on. RichGlyphAdvanceReader gets the
 * advance of one code of a show command from its index, while ScaleRichGlyphAdvance turns a width
 * in thousandths of the font size into points. The segments are 10 pt, so a width of 1000 is 10 pt
 * and dividing a width by 100 gives its advance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/layout/GlyphAdvances.h"

namespace marlune::pdf {
namespace {

using core::fonts::PdfTextShowCommand;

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

// The count is not derived from the hex string, so a caller has to keep the two in step: "696C" is
// two byte codes, "0024" a single glyph code. Kerning, when given, has one entry per code.
PdfTextShowCommand Command(std::string hex, std::int32_t count,
                           std::optional<std::vector<std::int32_t>> kerning = std::nullopt) {
  PdfTextShowCommand::Settings settings;
  settings.GlyphCount = count;
  settings.CodeAdjustments = std::move(kerning);
  return PdfTextShowCommand(std::move(hex), std::move(settings));
}

TEST(GlyphAdvances, CodesAdvanceAsThePaintedText) {
  // Kerning is in thousandths of the font size and is added to the width: Courier's 600 less 20 is
  // 580, or 5.8 pt at size 10. A code with no character of the text behind it advances by 0 and
  // does not fail.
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

// Superscript shrinks the advance to 0.65: 500 at 10 pt is 5, then 3.25. Horizontal scaling
// stretches the width but not the character spacing, so 200 percent with spacing 1 gives 11, not
// 12.
TEST(GlyphAdvances, ScalingOfAWidth) {
  const PdfTextShowCommand command = Command("41", 1);
  EXPECT_DOUBLE_EQ(
      ScaleRichGlyphAdvance(Segment(u"A", PdfStandardFont::Helvetica, PdfTextBaseline::Superscript), command,
                            500, 0),
      3.25);
  EXPECT_DOUBLE_EQ(
      ScaleRichGlyphAdvance(Segment(u"A", PdfStandardFont::Helvetica, PdfTextBaseline::Normal, 200, 1),
                            command, 500, 0),
      2 * (10 * 500 / 1000.0) + 1);
}

TEST(GlyphAdvances, GlyphCodesReadTheirProgramsWidths) {
  // A glyph id is four hex digits of either case, read from a position counted in characters:
  // 0x00AF is 175. Fewer than four digits left is an error.
  EXPECT_EQ(GetGlyphPaintId("00aF", 0), 175);
  EXPECT_EQ(GetGlyphPaintId("xx00AF", 2), 175);
  EXPECT_THROW(GetGlyphPaintId("00A", 0), core::ArgumentOutOfRangeError);

  const RichSeg segment = Segment(u"A");
  const PdfTextShowCommand glyphs = Command("0024", 1);
  // The reader is built outside the try block, so the error has to come from Get and not from the
  // constructor.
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
  RichSegFields named = segment.Fields();
  named.NamedFont = core::fonts::PdfNamedFontFace(
      PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"), "DejaVu Sans", false, false);
  const RichSeg namedSegment(named);
  const auto program = options.TryGetNamedFontProgram(*named.NamedFont);
  ASSERT_TRUE(program);
  // The same code 0x24 now has a program behind it, and the width comes from that program's glyph,
  // not from the character "A".
  RichGlyphAdvanceReader reader(namedSegment, namedSegment.Text(), glyphs, &options);
  EXPECT_DOUBLE_EQ(reader.Get(0), program->GetGlyphWidth1000(0x24) / 100.0);
}

}  // namespace
}  // namespace marlune::pdf
