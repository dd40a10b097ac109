/*
 * Checks how the line spacing of a paragraph is read from its XML, inherited from another level
 * and turned into a rule for the PDF. Read builds the elements from attribute text; the tests then
 * follow the value through Inherit, ToPdfLineSpacing and Resolve, which gives the line height as a
 * factor of the font size. Line values are 240ths of a single line under the auto rule and
 * twentieths of a point under the other two.
 */
#include <gtest/gtest.h>

#include "../XmlFragment.h"
#include "convert/spacing/NativeLineSpacing.h"

namespace marlune::convert {
namespace {

using pdf::PdfLineSpacingRule;
using testing::XmlFragment;

// This is exactly 2500 / 2048, so it and 1.5 times it have exact binary values, and the tests
// below may compare it without a tolerance.
constexpr double kCalibri = 1.220703125;

// An empty alignment is passed on as a null node, as if the element were absent; the w:x element
// only gives the fragment something to parse. Nodes are mere handles into their document, so both
// fragments have to live until the reading is done.
NativeLineSpacing Read(const std::string& spacingAttributes, const std::string& alignment = "") {
  XmlFragment spacing("<w:spacing " + spacingAttributes + "/>");
  XmlFragment textAlignment(alignment.empty() ? "<w:x/>" : "<w:textAlignment w:val=\"" + alignment + "\"/>");
  return ReadNativeLineSpacing(spacing.Root(), alignment.empty() ? pugi::xml_node() : textAlignment.Root());
}

TEST(NativeLineSpacing, ReadsOneLevel) {
  // A line without a rule is read as "auto".
  EXPECT_EQ(Read("w:line=\"360\""), (NativeLineSpacing{360.0, "auto", std::nullopt, std::nullopt}));
  EXPECT_EQ(Read("w:line=\" 240.5 \" w:lineRule=\"exact\""),
            (NativeLineSpacing{240.5, "exact", std::nullopt, std::nullopt}));
  EXPECT_EQ(Read("w:lineRule=\"atLeast\""),
            (NativeLineSpacing{std::nullopt, "atLeast", std::nullopt, std::nullopt}));
  // A line that is negative, not a number or infinite counts as absent, and no "auto" rule is left
  // behind: the result equals an empty one.
  EXPECT_EQ(Read("w:line=\"-240\""), NativeLineSpacing{});
  EXPECT_EQ(Read("w:line=\"abc\""), NativeLineSpacing{});
  EXPECT_EQ(Read("w:line=\"inf\""), NativeLineSpacing{});
  EXPECT_EQ(Read("", "center"), (NativeLineSpacing{std::nullopt, std::nullopt, std::nullopt, "center"}));
  EXPECT_EQ(ReadNativeLineSpacing(pugi::xml_node(), pugi::xml_node()), NativeLineSpacing{});
}

TEST(NativeLineSpacing, InheritsValueRuleAndPitchAsOneUnit) {
  const NativeLineSpacing base{360.0, "exact", 18.0, "top"};
  // A rule without a line changes nothing of the inherited unit.
  EXPECT_EQ(Read("w:lineRule=\"auto\"").Inherit(base), base);
  // A level with a line of its own replaces the whole unit: the rule becomes "auto", not the
  // inherited "exact", and the pitch of 18 is dropped. The alignment is inherited apart from it.
  EXPECT_EQ(Read("w:line=\"240\"").Inherit(base), (NativeLineSpacing{240.0, "auto", std::nullopt, "top"}));
  EXPECT_EQ(Read("", "center").Inherit(base), (NativeLineSpacing{360.0, "exact", 18.0, "center"}));
}

TEST(NativeLineSpacing, PdfRuleAndLineHeightFactor) {
  struct Case {
    NativeLineSpacing spacing;
    double ratio;
    double fontSize;
    PdfLineSpacingRule rule;
    double advance;  // at fontSize, or at 10 pt when fontSize is 0
    // Empty where no factor can be given: a fixed height would have to be divided by a font size
    // of 0.
    std::optional<double> factor;
  };
  // With auto, 360 / 240 = 1.5 times the ratio 1.220703125 gives 1.8310546875, and a line of 0
  // ends at the floor of 0.01. With exact, 240 / 20 = 12 points, which is 1.2 times a 10 point
  // font. With atLeast, 200 is 10 points and loses to the natural 1.15 * 12 = 13.8, while 400 is
  // 20 points and wins.
  const Case cases[] = {
      // auto: a multiple of the single-line ratio
      {{360.0, "auto", {}, {}}, kCalibri, 11, PdfLineSpacingRule::Multiple, 11 * 1.8310546875, 1.8310546875},
      {{276.0, "auto", {}, {}}, 1.15, 10, PdfLineSpacingRule::Multiple, 10 * 1.15 * 1.15, 1.15 * 1.15},
      {{0.0, "auto", {}, {}}, 1.15, 10, PdfLineSpacingRule::Multiple, 0.1, 0.01},
      // no value: single spacing
      {{}, 1.15, 12, PdfLineSpacingRule::Multiple, 12 * 1.15, 1.15},
      // exact: the height whatever the font
      {{240.0, "exact", {}, {}}, 1.15, 10, PdfLineSpacingRule::Exact, 12, 1.2},
      {{240.0, "exact", {}, {}}, 1.15, 0, PdfLineSpacingRule::Exact, 12, std::nullopt},
      // at least: the height or the natural line, whichever is taller
      {{200.0, "atLeast", {}, {}}, 1.15, 12, PdfLineSpacingRule::AtLeast, 13.8, 1.15},
      {{400.0, "atLeast", {}, {}}, 1.15, 12, PdfLineSpacingRule::AtLeast, 20, 20.0 / 12},
      {{200.0, "atLeast", {}, {}}, 1.15, 0, PdfLineSpacingRule::AtLeast, 11.5, std::nullopt},
      // an empty rule is no rule
      {{360.0, "", {}, {}}, 1.15, 10, PdfLineSpacingRule::Multiple, 17.25, 1.725},
      // an exact zero line is read as single spacing rather than failing the document
      {{0.0, "exact", {}, {}}, 1.15, 10, PdfLineSpacingRule::Multiple, 11.5, 1.15},
  };
  for (const Case& c : cases) {
    const std::string label =
        std::to_string(c.spacing.Value.value_or(-1)) + " " + c.spacing.Rule.value_or("-");
    const pdf::PdfLineSpacing pdf = c.spacing.ToPdfLineSpacing(c.ratio);
    EXPECT_EQ(pdf.Rule(), c.rule) << label;
    EXPECT_NEAR(pdf.GetAdvance(c.fontSize > 0 ? c.fontSize : 10), c.advance, 1e-9) << label;
    // Unlike GetAdvance above, this gets the font size of the case even when it is 0.
    const auto factor = c.spacing.Resolve(c.ratio, c.fontSize);
    // Stops here on a mismatch, as the comparison below reads both values.
    ASSERT_EQ(factor.has_value(), c.factor.has_value()) << label;
    if (factor) {
      EXPECT_NEAR(*factor, *c.factor, 1e-12) << label;
    }
  }
}

TEST(NativeLineSpacing, PdfRuleDetails) {
  const pdf::PdfLineSpacing exact = NativeLineSpacing{240.0, "exact", {}, {}}.ToPdfLineSpacing(1.15);
  // 240 twentieths are 12 points, at 12700 EMU each.
  EXPECT_EQ(exact.HeightValue()->Emu(), 12 * 12'700);
  // The baseline lies at 0.8 of the fixed height: 12 * 0.8 = 9.6.
  EXPECT_DOUBLE_EQ(*exact.FixedLineBoxBaseline(), 9.6);
  EXPECT_EQ(exact.FontLineBoxMultiplier(), std::nullopt);

  const pdf::PdfLineSpacing atLeast = NativeLineSpacing{200.0, "atLeast", {}, {}}.ToPdfLineSpacing(kCalibri);
  EXPECT_EQ(atLeast.HeightValue()->Emu(), 10 * 12'700);
  EXPECT_EQ(atLeast.NaturalMultiplier(), kCalibri);
  EXPECT_EQ(atLeast.FontLineBoxMultiplier(), kCalibri);

  const pdf::PdfLineSpacing multiple = NativeLineSpacing{360.0, "auto", {}, {}}.ToPdfLineSpacing(kCalibri);
  EXPECT_DOUBLE_EQ(*multiple.MultipleValue(), 1.8310546875);
  EXPECT_EQ(multiple.FontLineBoxMultiplier(), kCalibri);

  struct Alignment {
    const char* text;
    pdf::PdfFontLineAlignment mode;
  };
  // The names are matched with their case, so "Center" is not known and falls back to the
  // baseline.
  for (const Alignment a : {Alignment{"top", pdf::PdfFontLineAlignment::Top},
                            Alignment{"center", pdf::PdfFontLineAlignment::Center},
                            Alignment{"bottom", pdf::PdfFontLineAlignment::Bottom},
                            Alignment{"baseline", pdf::PdfFontLineAlignment::Baseline},
                            Alignment{"Center", pdf::PdfFontLineAlignment::Baseline}}) {
    const pdf::PdfLineSpacing aligned = NativeLineSpacing{{}, {}, {}, a.text}.ToPdfLineSpacing(1.15);
    EXPECT_EQ(aligned.FontAlignment(), a.mode) << a.text;
    EXPECT_EQ(aligned.PointsPerPixel(), 0.12) << a.text;
  }

  // A grid pitch snaps the advance, and the factor follows the snapped advance.
  const NativeLineSpacing gridded{240.0, "auto", 18.0, {}};
  EXPECT_EQ(gridded.ToPdfLineSpacing(1.15).LineGridPitch(), 18.0);
  // Single spacing would advance 1.15 * 12 = 13.8 points; the pitch raises that to 18, and 18 / 12
  // gives a factor of 1.5.
  EXPECT_DOUBLE_EQ(*gridded.Resolve(1.15, 12), 18.0 / 12);
}

}  // namespace
}  // namespace marlune::convert
