/*
 * Exercises kerning across the join of two adjacent text runs: which joins qualify, how large the
 * correction is, which segment receives it and how much work may be spent on it. Small builders
 * make the segments with size 10 and kerning on, and the cases then change properties of such a
 * segment. With an embedded face, the expected correction comes from ordinary measuring, as the
 * width of both letters together minus their separate widths. The same correction is then looked
 * for in the join, the boundary, the applied line and the line breaker. Tests that need DejaVu
 * Sans skip where it is not installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/layout/text/RunKerningFont.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"

namespace marlune::pdf {
namespace {

// The settings live in a function-local static, built on the first call, so segments made with the
// default argument of Seg share one object. The returned reference stays valid for the rest of the
// run.
const PdfTextRun::FeatureSettingsPtr& KernOn() {
  static const PdfTextRun::FeatureSettingsPtr features =
      std::make_shared<const core::text::OfficeTextFeatureSettings>(
          std::vector<core::text::OfficeTextFeatureSettings::Entry>{{"kern", 1}});
  return features;
}

// Passing a null pointer for the features gives a segment without kerning; leaving the argument
// out gives one with it. Fields not set here keep the defaults of RichSegFields, which is what
// makes two such segments alike in style.
RichSeg Seg(std::u16string text, const PdfTextRun::FeatureSettingsPtr& features = KernOn()) {
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(std::move(text));
  fields.FontSize = 10;
  fields.FeatureSettings = features;
  return RichSeg(std::move(fields));
}

// Works on a copy of the fields and builds a new segment from them, so the base can be used again
// by later cases. The change is a plain function pointer: only lambdas without captures convert to
// it.
RichSeg With(RichSeg base, void (*change)(RichSegFields&)) {
  RichSegFields fields = base.Fields();
  change(fields);
  return RichSeg(std::move(fields));
}

// The first case is the one that qualifies, and the others depart from it to show what rules a
// join out. Size scale and right to left are set on both sides alike, so their refusal comes from
// the property itself and not from a difference between the runs.
TEST(RichRunKerning, CompatibilityOfAJoin) {
  PdfCreateOptions options;
  const RichSeg left = Seg(u"W");
  struct Case {
    const char* Name;
    RichSeg Left;
    RichSeg Right;
    bool Compatible;
  };
  const std::vector<Case> cases = {
      {"same style with kern on", left, Seg(u"A"), true},
      {"kern off", Seg(u"W", nullptr), Seg(u"A", nullptr), false},
      {"space at the left end", Seg(u"W "), Seg(u"A"), false},
      {"narrow no-break space at the left end", Seg(u"W\u202F"), Seg(u"A"), false},
      {"ideographic space at the right start", left, Seg(u"\u3000A"), false},
      {"control at the right start", left, Seg(u"\u0085A"), false},
      {"leading space on the right", left, With(Seg(u"A"), [](RichSegFields& f) { f.LeadingSpace = true; }),
       false},
      {"tab on the right", left, With(Seg(u"A"), [](RichSegFields& f) { f.LeadingIsTab = true; }), false},
      {"hard break on the left", With(left, [](RichSegFields& f) { f.EndsWithHardBreak = true; }), Seg(u"A"),
       false},
      {"other size", left, With(Seg(u"A"), [](RichSegFields& f) { f.FontSize = 11; }), false},
      {"other baseline", left,
       With(Seg(u"A"), [](RichSegFields& f) { f.Baseline = PdfTextBaseline::Superscript; }), false},
      {"other scaling", left, With(Seg(u"A"), [](RichSegFields& f) { f.HorizontalTextScaling = 90; }), false},
      {"other spacing", left, With(Seg(u"A"), [](RichSegFields& f) { f.CharacterSpacing = 1; }), false},
      {"size scale", With(left, [](RichSegFields& f) { f.FontSizeScale = 0.5; }),
       With(Seg(u"A"), [](RichSegFields& f) { f.FontSizeScale = 0.5; }), false},
      {"other face", left, With(Seg(u"A"), [](RichSegFields& f) { f.Font = PdfStandardFont::HelveticaBold; }),
       false},
      {"right to left",
       With(left, [](RichSegFields& f) { f.TextDirection = core::text::OfficeTextDirection::RightToLeft; }),
       With(Seg(u"A"),
            [](RichSegFields& f) { f.TextDirection = core::text::OfficeTextDirection::RightToLeft; }),
       false},
      {"complex script", Seg(u"\u0634"), Seg(u"\u0645"), false},
      {"preserved glyphs", left, With(Seg(u"A"), [](RichSegFields& f) { f.PreservesPaintedGlyphs = true; }),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new object for each case starts with no work spent, so one case cannot use up the budget
    // of the next.
    RichRunKerning kerning(&options);
    EXPECT_EQ(kerning.Compatible(c.Left, c.Right), c.Compatible);
  }
  // The letters and style are those of the accepted case, so the refusal here is due to the null
  // options alone.
  RichRunKerning withoutOptions(nullptr);
  EXPECT_FALSE(withoutOptions.Compatible(left, Seg(u"A")));
  // Another shaper positions glyphs its own way.
  PdfCreateOptions shaped;
  shaped.TextShapingProvider = core::text::IOfficeTextShapingProvider::Default();
  EXPECT_FALSE(RichRunKerning(&shaped).Compatible(left, Seg(u"A")));
}

// The probe takes its text, face and size from the arguments and its form field from the run. The
// run holds "2025" but the probe is asked for "20", so a probe that copied the run's text would
// fail here.
TEST(RichRunKerning, ProbesCarryTheRunsKerningStyleAndItsFieldOnly) {
  const auto field = std::make_shared<PdfInlineFormField>(
      PdfCanvasFormFieldItem::Text(u"d", u"2025", u"2025", 0, 0, 1, 1, 10, nullptr, nullptr), nullptr,
      nullptr);
  auto run = PdfTextRun::Normal(u"2025")->WithFormField(field);
  const RichSeg probe = CreateRunKerningProbe(u"20", *run, PdfStandardFont::Helvetica, 9, nullptr);
  EXPECT_EQ(probe.Text(), u"20");
  EXPECT_EQ(probe.Fields().FontSize, 9);
  EXPECT_EQ(probe.Fields().ExtrasOrNone().FormField, field);
  EXPECT_FALSE(probe.Fields().ExtrasOrNone().LinkUri);
  EXPECT_TRUE(probe.Fields().LeadingSpaceJustifiable);
  EXPECT_EQ(probe.Fields().LeadingSpaceCount, 1);
  // A probe is not measured when it is made, so its width stays zero.
  EXPECT_EQ(probe.Width(), 0);

  const RichSeg plain =
      CreateRunKerningProbe(u"20", *PdfTextRun::Normal(u"20"), PdfStandardFont::Helvetica, 9, nullptr);
  // A run with nothing extra to carry leaves the pointer null instead of pointing to an empty
  // record, so readers go through ExtrasOrNone or check for null.
  EXPECT_EQ(plain.Fields().Extras, nullptr);
}

// Without an embedded program there are no kerning pairs to read, and the join then measures as
// zero instead of failing. Default embedding is turned off so that no such program comes in that
// way.
TEST(RichRunKerning, StandardFacesWithoutProgramsStayUnkerned) {
  PdfCreateOptions options;
  options.DefaultFontEmbeddingEnabled = false;
  RichRunKerning kerning(&options);
  const std::vector<RichSeg> left = {Seg(u"W")};
  const std::vector<RichSeg> right = {Seg(u"A")};
  EXPECT_EQ(kerning.MeasureJoin(left, right), 0);
}

// Follows one kerned pair through the ways a correction is used: measured for a join, measured at
// a boundary, written into a line, and counted by the line breaker. All of it runs once for each
// metric mode.
TEST(RichRunKerning, JoinOfAKernedPairInAnEmbeddedFace) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  // Measured as thousandths of an em, and in font units as the converter
  // measures.
  for (const bool fontUnits : {false, true}) {
    SCOPED_TRACE(fontUnits ? "font units" : "thousandths");
    PdfCreateOptions options;
    options.UseFontUnitMetrics = fontUnits;
    options.RegisterNamedFontFamily(dejavu);
    // The face is built with the normalized form of the name registered just above, so that a
    // lookup by this face finds the DejaVu program.
    const core::fonts::PdfNamedFontFace face(PdfCreateOptions::NormalizeNamedFontFamilyKey("DejaVu Sans"),
                                             "DejaVu Sans", false, false);
    // Does the work of With by hand, because the lambda has to capture the face and With accepts
    // no captures.
    const auto named = [&](std::u16string text) {
      RichSegFields fields = Seg(std::move(text)).Fields();
      fields.NamedFont = face;
      return RichSeg(std::move(fields));
    };
    // Measures with the same face, size, options and features as the segments, so any difference
    // from the join's result lies in the join.
    const auto width = [&](std::u16string_view text) {
      RichTextMeasureRequest request;
      request.Text = text;
      request.NamedFace = &face;
      request.Size = 10;
      request.Options = &options;
      request.Features = KernOn();
      return MeasureRichText(request);
    };
    // The expected correction is what the two letters lose by standing together. With widths of
    // 6.8 and 6.8 apart and 13.0 together, it would be -0.6.
    const double pair = width(u"AV") - width(u"A") - width(u"V");
    // If the installed face did not kern this pair, the comparisons below would pass with zeros
    // and prove nothing. The margin of 0.01 is also needed for the width limit given to the
    // breaker further down.
    ASSERT_LT(pair, -0.01) << "the face kerns AV";
    // Thousandths of an em round the pair to a whole thousandth.
    const double tolerance = fontUnits ? 1e-9 : 0.005 + 1e-9;

    RichRunKerning kerning(&options);
    const std::vector<RichSeg> left = {named(u"A")};
    const std::vector<RichSeg> right = {named(u"V")};
    EXPECT_NEAR(kerning.MeasureJoin(left, right), pair, tolerance);
    // The boundary form takes just the first segment of what follows, by pointer, and has to agree
    // with the full join.
    EXPECT_NEAR(kerning.MeasureBoundary(left, &right.front()), pair, tolerance);
    // With nothing on the right there is no pair, so the correction is zero.
    EXPECT_EQ(kerning.MeasureJoin(left, {}), 0);
    std::vector<RichSeg> line = {named(u"A"), named(u"V")};
    // Apply changes the segments in place. The correction goes to the segment before the join, and
    // the last segment, with no neighbour after it, keeps zero.
    kerning.Apply(line);
    EXPECT_NEAR(line[0].KerningAdjustment, pair, tolerance);
    EXPECT_EQ(line[1].KerningAdjustment, 0);
    // The A's glyph now advances by the pair, in the glyphs painting shows;
    // the V's glyphs did not move and are left to the painter.
    ASSERT_TRUE(line[0].PreparedGlyphs);
    ASSERT_TRUE(line[0].PreparedShow);
    // The last glyph of the left segment is the one next to the join, so it alone should carry the
    // change. A nominal advance of 684 lowered to 620 would give -64 * 10 / 1000 = -0.64 at size
    // 10.
    const auto& glyph = line[0].PreparedGlyphs->Glyphs()->back();
    EXPECT_NEAR((glyph.Advance1000 - glyph.NominalAdvance1000) * 10 / 1000.0, pair, 0.005 + 1e-9);
    // The prepared show keeps its advance from before the correction, while the glyph run's total
    // includes it. The two totals must differ by exactly the change in the last glyph, or painting
    // and layout would drift apart.
    EXPECT_EQ(
        *line[0].PreparedGlyphs->AdvanceWidth1000(),
        *line[0].PreparedShow->Command()->AdvanceWidth1000() + glyph.Advance1000 - glyph.NominalAdvance1000);
    EXPECT_FALSE(line[1].PreparedGlyphs);

    // The breaker fits "AV" over two runs with its kerned width.
    PdfTextRunParameters a;
    a.text = u"A";
    a.fontFamily = u"DejaVu Sans";
    PdfTextRunParameters v = a;
    v.text = u"V";
    const std::vector<PdfTextRunPtr> runs = {PdfTextRun::Create(a)->WithFeatureSettings(KernOn()),
                                             PdfTextRun::Create(v)->WithFeatureSettings(KernOn())};
    RichRunBreakRequest request;
    request.Runs = runs;
    // The limit lies 0.01 above the kerned width. The pair is more than 0.01 narrower than its
    // letters apart, so the unkerned sum would exceed this limit and "AV" fits only if the breaker
    // counts the correction.
    request.MaxWidth = width(u"AV") + 0.01;
    request.FontSize = 10;
    request.LineHeight = 14;
    request.Options = &options;
    const RichWrapResult result = WrapRichRunsCoreWithFirstLineOrigin(request);
    ASSERT_EQ(result.Lines.size(), 1u);
    EXPECT_NEAR(result.Lines[0].Segments[0].KerningAdjustment, pair, tolerance);
  }
}

// The first measurement is the control: the same letters kern through the program registered for
// Helvetica. The zero at the end is therefore caused by the unknown family name and not by the
// letters or the options.
TEST(RichRunKerning, ANamedFaceWithoutItsOwnProgramIsNotKernedAcross) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, dejavu);
  const std::vector<RichSeg> left = {Seg(u"A")};
  const std::vector<RichSeg> right = {Seg(u"V")};
  // The standard face's program kerns the pair...
  EXPECT_LT(RichRunKerning(&options).MeasureJoin(left, right), -0.01);
  // ...but does not stand in for a named face without a program.
  const auto unregistered = [](const RichSeg& segment) {
    // The face is constructed inside the inner lambda, which thus captures nothing and can be
    // passed to With.
    return With(segment, [](RichSegFields& f) {
      f.NamedFont = core::fonts::PdfNamedFontFace("NO SUCH FAMILY", "No Such Family", false, false);
    });
  };
  const std::vector<RichSeg> namedLeft = {unregistered(left[0])};
  const std::vector<RichSeg> namedRight = {unregistered(right[0])};
  EXPECT_EQ(RichRunKerning(&options).MeasureJoin(namedLeft, namedRight), 0);
}

// Scale turns font units into thousandths of an em, as units * 1000 / units per em. At 2048 units
// per em, 128 gives 62.5 and becomes 63, and -128 becomes -63, so a pair is rounded by the same
// amount in either direction.
TEST(RichRunKerning, ScaleRoundsThousandthsHalfAwayFromZeroAndRefusesOverflow) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  PdfCreateOptions options;
  options.RegisterFontFamily(PdfStandardFont::Helvetica, dejavu);
  const auto program = options.TryGetEmbeddedStandardFontProgram(PdfStandardFont::Helvetica);
  ASSERT_TRUE(program);
  const RunKerningFont font(program->ParsedFont());
  const double upem = font.UnitsPerEm();
  // A unit count whose thousandths end in exactly one half (2048 units per
  // em: 128 units are 62.5 thousandths).
  bool tie = false;
  for (std::int64_t units = 1; units < font.UnitsPerEm() && !tie; ++units) {
    const double exact = units * 1000.0 / upem;
    // Comparing with 0.5 exactly is sound here: where units per em is a power of two, the division
    // loses nothing, and one half has an exact binary form.
    if (exact - std::floor(exact) != 0.5) continue;
    tie = true;
    EXPECT_EQ(font.Scale(units), static_cast<std::int32_t>(std::floor(exact)) + 1);
    EXPECT_EQ(font.Scale(-units), -static_cast<std::int32_t>(std::floor(exact)) - 1);
  }
  // Guards against an empty pass: in a face with 1000 units per em no count would end in a half,
  // and the checks in the loop would never run.
  EXPECT_TRUE(tie);
  EXPECT_EQ(font.Scale(font.UnitsPerEm()), 1000);
  EXPECT_EQ(font.Scale(0), 0);
  // At 2048 units per em this is 536,870,912,000 thousandths, far beyond 32 bits, and it must
  // throw instead of wrapping. The shift needs a 64-bit one, since shifting a 32-bit int by 40 is
  // undefined.
  EXPECT_THROW(font.Scale(std::int64_t{1} << 40), core::OverflowError);
}

// The limit is inclusive: work may reach the budget exactly, and the next unit throws.
TEST(RichRunKerning, WorkBudget) {
  RichRunKerning kerning(nullptr);
  kerning.SpendWork(RichRunKerning::kWorkBudget - 1);
  kerning.SpendWork(1);
  EXPECT_EQ(kerning.Work(), RichRunKerning::kWorkBudget);
  // The error is caught by hand because its message is checked as well as its type.
  try {
    kerning.SpendWork(1);
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "PDF text layout exceeds the cross-run kerning work limit.");
  }
  // A join of two long words charges their lengths: more than the budget
  // stops the paragraph.
  PdfCreateOptions options;
  RichRunKerning paragraph(&options);
  // Each half fits the budget alone, but two together pass it. For a budget of 100 each would be
  // 51 long, 102 in sum.
  const RichSeg half = Seg(std::u16string(RichRunKerning::kWorkBudget / 2 + 1, u'a'));
  // The compatibility check charges the lengths itself, so the limit already applies before a join
  // is measured.
  EXPECT_THROW(paragraph.Compatible(half, half), core::InvalidDataError);
}

}  // namespace
}  // namespace marlune::pdf
