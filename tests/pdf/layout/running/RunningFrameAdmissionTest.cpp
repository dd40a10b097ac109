/*
 * Checks when a block too tall for the frame that running content leaves may advance to a fresh
 * frame, and how much height headers and footers give back to text. Each test builds options,
 * opens one page through OpenPage and asks with heights set just below or above the capacity
 * measured on that page. Advancing is only counted, so the page stays the same between questions
 * and a changed answer comes from the recorded profiles, the height or the context's mode.
 */
#include <gtest/gtest.h>

#include <memory>

#include "pdf/layout/passes/ContinuationFrameHeights.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/running/RunningFrameAdmission.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::pdf {
namespace running_frame_admission_test {
namespace {

// Letter with 72 pt margins.
PdfCreateOptionsPtr Letter() {
  // No page size is set, so the tests rest on the default one: a frame start of 720 is 792 - 72.
  auto options = std::make_shared<PdfCreateOptions>();
  const core::OfficeLength inch(core::OfficeLength::kEmuPerInch);
  options->SetMargins(PdfPageMargins(inch, inch, inch, inch));
  return options;
}

// The block list ignores the context it is given, so only the composed flag marks the content as
// context dependent. In SetRunningContent, true then places it as header and false as footer.
PdfRunningContentPtr Content(double height, bool composed) {
  return std::make_shared<PdfRunningContent>(
      [height](const PdfRunningContentContext&) {
        return PdfBlockList{std::make_shared<SpacerBlock>(height)};
      },
      36, 0, composed);
}

// A pass with its first page open under the options' running content.
struct OpenPage {
  // Inputs is static because it runs before any member exists; the page can be started only once
  // context is built.
  explicit OpenPage(const PdfCreateOptionsPtr& options) : context(Inputs(options)) {
    StartPage(context, options);
  }
  static LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
    LayoutContextInputs inputs;
    inputs.Options = options;
    return inputs;
  }
  bool Ask(double height) {
    // The callback opens no page, so asking again meets the same situation, and profiles must
    // outlive the call to remember it.
    return TryAdvanceForRunningContent(context, profiles, height, [this](bool) { ++moves; });
  }
  LayoutContext context;
  RunningFrameAdmissionProfiles profiles;
  int moves = 0;
};

TEST(RunningFrameAdmission, ContextIndependentContentIsTriedOncePerSituation) {
  auto options = Letter();
  options->SetRunningContent(Content(10, false), true, PdfRunningContentVariant::Default);
  OpenPage page(options);
  const double capacity = GetMaximumBlockContinuationHeight(page.context);
  // An excess of 0.001 pt still counts as fitting.
  EXPECT_FALSE(page.Ask(capacity + 0.001));
  EXPECT_FALSE(page.profiles) << "no situation recorded for a block that fits";
  EXPECT_TRUE(page.Ask(capacity + 10));
  EXPECT_FALSE(page.Ask(capacity + 10));
  // The required height is part of the situation, so 11 pt over is new although 10 pt over was
  // already tried.
  EXPECT_TRUE(page.Ask(capacity + 11));
  EXPECT_EQ(page.moves, 2);

  page.context.runningContentMode = true;
  // This height was never asked, so the refusal comes from the mode and not from a recorded
  // situation.
  EXPECT_FALSE(page.Ask(capacity + 12));
}

TEST(RunningFrameAdmission, ContextDependentContentAdvancesOnlyUnderAPageLimit) {
  for (const bool limited : {false, true}) {
    auto options = Letter();
    options->SetRunningContent(Content(10, true), false, PdfRunningContentVariant::Default);
    if (limited) options->SetMaxGeneratedPages(50);
    OpenPage page(options);
    const double tall = GetMaximumBlockContinuationHeight(page.context) + 10;
    // With the limit the same height is granted three times: the once-per-situation rule does not
    // apply here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page.Ask(tall), limited);
    EXPECT_EQ(page.moves, limited ? 3 : 0);
  }
}

TEST(RunningFrameAdmission, WhatCountsAsRunningContent) {
  auto none = Letter();
  OpenPage plain(none);
  // Without running content a block that is too tall has nothing to gain from advancing.
  EXPECT_FALSE(plain.Ask(GetMaximumBlockContinuationHeight(plain.context) + 10));

  // A first-page header on the first page is there, but its context
  // dependence does not count: the situation is tried once.
  auto first = Letter();
  first->SetRunningContent(Content(10, true), true, PdfRunningContentVariant::FirstPage);
  OpenPage titled(first);
  const double tall = GetMaximumBlockContinuationHeight(titled.context) + 10;
  EXPECT_TRUE(titled.Ask(tall));
  EXPECT_FALSE(titled.Ask(tall));
}

TEST(RunningFrameAdmission, AFirstLineMayOverlapARaisedFooterWithinTheFrame) {
  auto options = Letter();
  options->SetRunningContent(Content(100, false), false, PdfRunningContentVariant::Default);
  OpenPage page(options);
  auto style = std::make_shared<PdfParagraphStyle>();
  style->SetAllowFooterOverlap(true);
  // Frame start 720, base bottom margin 72.
  EXPECT_TRUE(CanOverlapRunningFooterWithFirstLine(page.context, style.get(), 20));
  // The first line may use 720 - 72 = 648 pt; 0.0005 over is tolerated, 0.01 over is not.
  EXPECT_TRUE(CanOverlapRunningFooterWithFirstLine(page.context, style.get(), 648.0005));
  EXPECT_FALSE(CanOverlapRunningFooterWithFirstLine(page.context, style.get(), 648.01));
  EXPECT_FALSE(CanOverlapRunningFooterWithFirstLine(page.context, nullptr, 20));

  auto low = Letter();
  low->SetRunningContent(Content(10, false), false, PdfRunningContentVariant::Default);
  OpenPage unraised(low);
  // The style and height accepted above are refused here, because a 10 pt footer leaves the bottom
  // margin unraised.
  EXPECT_FALSE(CanOverlapRunningFooterWithFirstLine(unraised.context, style.get(), 20));
}

TEST(RunningFrameAdmission, AParagraphMayCountOnTheRoomOfAHeaderThatFallsBackToText) {
  auto options = Letter();
  options->SetRunningContent(Content(100, false), true, PdfRunningContentVariant::Default);
  OpenPage kept(options);
  // Compared before the fallback is switched on, since both pages are given the same options
  // object.
  EXPECT_DOUBLE_EQ(GetMaximumParagraphContinuationHeight(kept.context),
                   GetMaximumBlockContinuationHeight(kept.context));
  options->AllowRunningContentTextFallback(true);
  OpenPage fallback(options);
  // The regained 64 pt equal 100 + 36 - 72, the part of the header that reaches beyond the top
  // margin.
  EXPECT_NEAR(GetMaximumParagraphContinuationHeight(fallback.context),
              GetMaximumBlockContinuationHeight(fallback.context) + 64, 1e-6);
}

}  // namespace
}  // namespace running_frame_admission_test
}  // namespace marlune::pdf
