/*
 * Lays out horizontal rules between paragraphs and checks where they are stroked, how they move to
 * the next page and when they are refused. A mark placed before a block records the page index and
 * height at which that block begins, which Find returns.
 */
#include <gtest/gtest.h>

#include "../FlowTestSupport.h"
#include "core/Errors.h"

namespace marlune::pdf {
namespace {

using namespace layoutflowtest;

PdfHorizontalRuleStylePtr Rule(double thickness, double before, double after, bool keep = false) {
  auto style = std::make_shared<PdfHorizontalRuleStyle>();
  style->SetThickness(Pt(thickness));
  style->SetSpacingBefore(Pt(before));
  style->SetSpacingAfter(Pt(after));
  style->KeepWithNext = keep;
  return style;
}

PdfBlockPtr HR(const PdfHorizontalRuleStylePtr& style) {
  return std::make_shared<HorizontalRuleBlock>(style);
}

TEST(HorizontalRuleFlow, ARuleStrokesTheFrameBelowItsSpacing) {
  auto style = Rule(0.75, 6, 6);
  style->Color = core::OfficeColor(128, 128, 128);
  FlowLayout layout({Paragraph(u"above"), HR(style), Mark(u"below"), Paragraph(u"below")});
  const std::string content = layout.Content(0);
  // The paragraph takes 14 pt and the spacing 6, so the rule's top is at 720 - 14 - 6 = 700. A
  // stroke is centred on its path, hence 700 - 0.75 / 2 = 699.625. The grey is 128 / 255 = 0.502.
  EXPECT_NE(content.find("0.502 0.502 0.502 RG\n0.75 w\n72 699.625 m 540 699.625 l S"), std::string::npos)
      << content;
  EXPECT_NEAR(layout.Find(u"below").second, 720 - 14 - 6 - 0.75 - 6, 1e-9);
}

TEST(HorizontalRuleFlow, ARuleThatKeepsWithNextMovesWithItsParagraph) {
  // 1 pt is left above the foot after the rule; the paragraph needs 14.
  FlowLayout layout({std::make_shared<SpacerBlock>(633), Paragraph(u"full"), Mark(u"rule"),
                     HR(Rule(0.5, 0, 0.5, true)), Paragraph(u"kept")});
  // The rule needs only 0.5 + 0.5 = 1 pt itself; it is keeping with the paragraph that sends it,
  // and the mark before it, to the top of the second page.
  EXPECT_EQ(layout.Find(u"rule").first, 1u);
  EXPECT_DOUBLE_EQ(layout.Find(u"rule").second, 720);
}

TEST(HorizontalRuleFlow, ARuleTallerThanAPageIsRefused) {
  try {
    // Thickness and spacing count together: 1 + 700 = 701 pt. The error comes from the
    // constructor, so the layout is built inside the try.
    FlowLayout layout({HR(Rule(1, 0, 700))});
    ADD_FAILURE();
  } catch (const core::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Horizontal rule height exceeds the available page content height.");
  }
}

}  // namespace
}  // namespace marlune::pdf
