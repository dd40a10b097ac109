/*
 * Checks how an inline rule is turned into a box of definite width, how a rule stores its bands,
 * and which inline elements are measured like text. A rule has no width of its own;
 * ResolveInlineRule gives it one from the space left on the line and returns a box that remembers
 * the rule. The remaining checks pin the values that the constructors and FromRule refuse, partly
 * by exact message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "core/Errors.h"
#include "pdf/layout/paragraphs/InlineElementFit.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

const core::OfficeColor kGrey(128, 128, 128, 255);

// Each rule here is 1 pt high and sits 2 pt above the baseline; an empty maximum means no limit.
std::shared_ptr<const PdfInlineRule> Rule(std::optional<double> maximumWidth) {
  std::optional<core::OfficeLength> maximum;
  if (maximumWidth) maximum = Points(*maximumWidth);
  return std::make_shared<const PdfInlineRule>(Points(1), kGrey, maximum, Points(2));
}

TEST(InlineElementFit, RuleTakesTheLineUpToItsMaximumWidth) {
  struct Case {
    std::optional<double> maximum;
    RichRunMeasureMode mode;
    double available;
    double width;
  };
  // In layout mode the width is the smaller of maximum and available space, but not below zero: 50
  // of 120 gives 50, 50 of 30 gives 30, and -4 gives 0.
  const Case cases[] = {
      {50, RichRunMeasureMode::Layout, 120, 50},
      {50, RichRunMeasureMode::Layout, 30, 30},
      {std::nullopt, RichRunMeasureMode::Layout, 120, 120},
      {std::nullopt, RichRunMeasureMode::Layout, -4, 0},
      {50, RichRunMeasureMode::Intrinsic, 120, 0},  // measured for its content: no width at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    const auto rule = Rule(c.maximum);
    const auto box = ResolveInlineRule(rule, c.mode, c.available);
    EXPECT_NEAR(box->Width().ToPoints(), c.width, 1e-4);
    // The box must hold the same rule object, not an equal copy.
    EXPECT_EQ(box->SourceRule(), rule);
    EXPECT_EQ(box->Height(), rule->Height());
    EXPECT_EQ(box->BaselineOffset(), rule->BaselineOffset());
    EXPECT_EQ(box->Fill().has_value(), c.width > 0);  // an empty box has no band
    EXPECT_TRUE(UsesInlineRunTextMetrics(box.get()));
  }
  EXPECT_TRUE(UsesInlineRunTextMetrics(Rule(std::nullopt).get()));
  EXPECT_FALSE(UsesInlineRunTextMetrics(nullptr));
  // A null rule is an error here, although the metrics query above accepts null and answers false.
  EXPECT_THROW(ResolveInlineRule(nullptr, RichRunMeasureMode::Layout, 10), core::ArgumentNullError);
}

TEST(InlineElementFit, AFormWidgetDrawnFromARunIsMeasuredLikeText) {
  const PdfTextRunPtr glyph = PdfTextRun::Normal(u"X");
  const auto field = std::make_shared<const PdfInlineFormField>(
      PdfCanvasFormFieldItem::CheckBox(u"c", true, u"Yes", u"Yes", 0, 0, 11, 11, nullptr), glyph, nullptr);
  // Both widgets share the field and its glyph; only the last argument differs, so the widget's
  // own run decides the answer.
  const PdfInlineFormWidget fromRun(field, 8, 11, -2, glyph);
  const PdfInlineFormWidget boxed(field, 8, 11, -2, nullptr);
  EXPECT_TRUE(UsesInlineRunTextMetrics(&fromRun));
  EXPECT_FALSE(UsesInlineRunTextMetrics(&boxed));
}

TEST(InlineElementFit, RulesHoldTheirBands) {
  const auto rule = Rule(std::nullopt);
  EXPECT_EQ(rule->Width().Emu(), 0);
  ASSERT_EQ(rule->Bands().size(), 1u);
  EXPECT_NEAR(rule->Bands()[0].Thickness, 1, 1e-9);
  EXPECT_NEAR(rule->Bands()[0].BaselineOffset, 2, 1e-9);
  // Adding a band builds a new rule and leaves the source with its single band. A negative offset,
  // below the baseline, is allowed.
  const PdfInlineRule twice(*rule, 0.5, kGrey, -1);
  ASSERT_EQ(twice.Bands().size(), 2u);
  EXPECT_EQ(twice.Bands()[1].Thickness, 0.5);
  EXPECT_EQ(rule->Bands().size(), 1u);
  try {
    PdfInlineRule(*rule, 0.5, kGrey, std::nan(""));
    ADD_FAILURE();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Inline rule band baseline offset must be finite.");
  }
  // NaN needs its own case because it compares false with everything, so a test for "not above
  // zero" by comparison alone can let it through.
  for (const double thickness : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
    try {
      PdfInlineRule(*rule, thickness, kGrey, -1);
      ADD_FAILURE() << thickness;
    } catch (const core::ArgumentError& error) {
      // The thickness is reported under the name height, in both the message and ParamName.
      EXPECT_STREQ(error.what(), "Parameter 'height' must be a finite positive number.");
      EXPECT_EQ(error.ParamName(), "height");
    }
  }
  try {
    // A maximum of zero is refused; it does not mean "no limit", which is what the empty optional
    // is for.
    Rule(0);
    ADD_FAILURE();
  } catch (const core::ArgumentOutOfRangeError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'maximumWidth' must be a finite positive number.");
  }
  EXPECT_THROW(PdfInlineRule(Points(0), kGrey, std::nullopt, Points(0)), core::ArgumentOutOfRangeError);
  // FromRule refuses a negative width, so the -4 case above has to be raised to zero before a box
  // is made.
  EXPECT_THROW(PdfInlineBox::FromRule(rule, -1), core::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace marlune::pdf
