/*
 * Checks that a wrapped paragraph can be carried from one layout pass to the next. Keep stores a
 * wrap under its key together with the warnings made while wrapping, and Take hands it out once
 * and reports those warnings again into the buffer of the current pass. The first tests drive the
 * store by hand; the last one goes through LayoutContext, where WrapParagraphForFrame takes from
 * the store and KeepParagraphWrapsForNextPass fills it. A pass has to wrap a paragraph before it
 * can keep it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/layout/KeptParagraphWraps.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/layout/ParagraphFlowPreparation.h"
#include "pdf/layout/ParagraphStyleResolution.h"
#include "pdf/layout/PdfLayoutDiagnosticBuffer.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/model/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// The key is a tuple, so a test gets a different paragraph by changing one element of a copy.
const ParagraphWrapKey kKey{1, 2, 3, 100, 100, 0, 10, 12};

RecordedParagraphWrap OneLineWrap(std::vector<PdfLayoutDiagnosticBuffer::Action> diagnostics = {}) {
  auto wrap = std::make_shared<RichWrapResult>();
  wrap->Lines.emplace_back();
  wrap->Heights.push_back(12);
  return {wrap,
          std::make_shared<const std::vector<PdfLayoutDiagnosticBuffer::Action>>(std::move(diagnostics))};
}

// A pass is laid out, rejected and laid out again: the second takes the
// first one's wrap, and the warning wrapping gave reaches the report from
// the accepted pass alone, once.
TEST(KeptParagraphWraps, ATakenWrapReportsItsWarningsToTheAcceptedPassOnce) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  KeptParagraphWraps kept;
  {
    // The buffers are nested. The inner one records what wrapping reports, and its Commit hands
    // the warning on to the buffer of the pass, not to the report. Disposing of the outer one then
    // drops it, as for a rejected pass, which is why the report is still empty after the block.
    PdfLayoutDiagnosticBuffer firstPass(report.get());
    PdfLayoutDiagnosticBuffer recording(PdfLayoutDiagnosticBuffer::EveryReport{});
    options->AddUnassessedLayoutWarning("Wrapped", "paragraph", "found while wrapping");
    RecordedParagraphWrap wrap = OneLineWrap(recording.Captured());
    recording.Commit();
    kept.Keep(kKey, wrap, *options);
    firstPass.Dispose();
  }
  EXPECT_TRUE(report->Warnings()->empty());

  // This buffer has to be open before Take, because the warnings kept with the wrap are reported
  // at that moment. Without it they would reach the report before the pass is accepted.
  PdfLayoutDiagnosticBuffer secondPass(report.get());
  ASSERT_TRUE(kept.Take(kKey, *options));
  EXPECT_FALSE(kept.Take(kKey, *options)) << "a wrap is taken once";
  EXPECT_EQ(kept.Segments(), 0u);
  EXPECT_TRUE(report->Warnings()->empty()) << "held back until the pass is accepted";
  secondPass.Commit();
  ASSERT_EQ(report->Warnings()->size(), 1u);
  EXPECT_EQ(report->Warnings()->front().Code(), "Wrapped");
}

// Fonts registered after the wrap was made may measure it otherwise: it is
// made again, and the kept one reports nothing.
TEST(KeptParagraphWraps, AWrapMadeBeforeTheFontsChangedIsNotHandedOut) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  KeptParagraphWraps kept;
  {
    PdfLayoutDiagnosticBuffer recording(PdfLayoutDiagnosticBuffer::EveryReport{});
    options->AddUnassessedLayoutWarning("Wrapped", "paragraph", "found while wrapping");
    kept.Keep(kKey, OneLineWrap(recording.Captured()), *options);
    // The recorded warning is dropped here and no pass buffer is open below, so a warning found in
    // the report at the end could only have come from Take.
    recording.Dispose();
  }
  options->SetHeaderFont(PdfStandardFont::Courier);
  EXPECT_FALSE(kept.Take(kKey, *options));
  EXPECT_TRUE(report->Warnings()->empty());
}

TEST(KeptParagraphWraps, KeepsNoMoreThanItsSegmentBudget) {
  auto options = std::make_shared<PdfCreateOptions>();
  KeptParagraphWraps kept;
  auto wide = std::make_shared<RichWrapResult>();
  wide->Lines.resize(1);
  RichSegFields fields;
  fields.Text = std::make_shared<const std::u16string>(u"a");
  // The first wrap fills the budget exactly, which is still allowed.
  wide->Lines[0].Segments.assign(KeptParagraphWraps::kMaxSegments, RichSeg(fields));
  kept.Keep(kKey, {wide, nullptr}, *options);
  EXPECT_EQ(kept.Segments(), KeptParagraphWraps::kMaxSegments);
  ParagraphWrapKey other = kKey;
  std::get<0>(other) = 9;
  auto narrow = std::make_shared<RichWrapResult>(*wide);
  // One segment is left in the copy, which makes the total one more than the budget. The newcomer
  // is turned away and the wrap already kept stays, so it can still be taken below.
  narrow->Lines[0].Segments.erase(narrow->Lines[0].Segments.begin() + 1, narrow->Lines[0].Segments.end());
  kept.Keep(other, {narrow, nullptr}, *options);
  EXPECT_FALSE(kept.Take(other, *options)) << "over the budget";
  EXPECT_TRUE(kept.Take(kKey, *options));
  EXPECT_EQ(kept.Segments(), 0u);
}

LayoutContextInputs PassInputs(const PdfCreateOptionsPtr& options, std::shared_ptr<KeptParagraphWraps> kept) {
  LayoutContextInputs inputs;
  inputs.Options = options;
  inputs.KeptWraps = std::move(kept);
  return inputs;
}

// Takes a paragraph through metrics, frame and wrap in the order these depend on each other. The
// result is a shared pointer, so a test can tell a wrap that was taken, the same object, from one
// made again with equal lines.
std::shared_ptr<const RichWrapResult> WrapOnPage(LayoutContext& context, const RichParagraphBlock& block) {
  const ParagraphFlowMetrics metrics = PrepareParagraphFlowMetrics(context, block);
  const ParagraphTextFrame frame = GetParagraphTextFrame(metrics.Style, context.contentWidth, 0);
  return WrapParagraphForFrame(context, block, metrics, frame);
}

// A pass with a table of contents is followed by another, and the page's
// own options serve every pass, so a placed paragraph's wrap is kept for the
// next; a frame a pass makes for itself keeps nothing, nor does a pass
// without a table of contents.
TEST(KeptParagraphWraps, ALaterPassTakesTheWrapOfAPlacedParagraphInThePagesOptions) {
  auto options = std::make_shared<PdfCreateOptions>();
  const PdfRunList runs{PdfTextRun::Normal(u"Taraflar işbu sözleşmenin hükümlerine uymayı kabul eder.")};
  const RichParagraphBlock block(&runs, PdfAlign::Left, std::nullopt, nullptr);
  auto kept = std::make_shared<KeptParagraphWraps>();

  std::shared_ptr<const RichWrapResult> first;
  {
    LayoutContext pass(PassInputs(options, kept));
    StartPage(pass, options);
    pass.hasTableOfContents = true;
    first = WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
  }
  EXPECT_GT(kept->Segments(), 0u);
  {
    LayoutContext pass(PassInputs(options, kept));
    StartPage(pass, options);
    // Equal pointers show that the wrap was taken. The table of contents flag is not set yet, so
    // taking does not depend on it, only keeping does.
    EXPECT_EQ(WrapOnPage(pass, block), first);
    EXPECT_EQ(kept->Segments(), 0u);
    pass.hasTableOfContents = true;
    // The flag is set and the store is empty, so the frame's own options are the one reason left
    // for nothing being kept.
    pass.currentOptions = options->CreateLayoutFrame();
    WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
    EXPECT_EQ(kept->Segments(), 0u);
  }
  {
    // Here the page's options are in place and the table of contents is missing, the opposite of
    // the case before.
    LayoutContext pass(PassInputs(options, kept));
    StartPage(pass, options);
    WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
    EXPECT_EQ(kept->Segments(), 0u);
  }
}

}  // namespace
}  // namespace marlune::pdf
