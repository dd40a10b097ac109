#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/layout/paragraphs/KeptParagraphWraps.h"
#include "pdf/layout/paragraphs/ParagraphFlowPreparation.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"
#include "pdf/layout/running/RunningContentLayout.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

const ParagraphWrapKey kKey{1, 2, 3, 100, 100, 0, 10, 12};

RecordedParagraphWrap OneLineWrap(std::vector<PdfLayoutDiagnosticBuffer::Action> diagnostics = {}) {
  auto wrap = std::make_shared<RichWrapResult>();
  wrap->Lines.emplace_back();
  wrap->Heights.push_back(12);
  return {wrap,
          std::make_shared<const std::vector<PdfLayoutDiagnosticBuffer::Action>>(std::move(diagnostics)),
          nullptr};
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
    PdfLayoutDiagnosticBuffer firstPass(report.get());
    PdfLayoutDiagnosticBuffer recording(PdfLayoutDiagnosticBuffer::EveryReport{});
    options->AddUnassessedLayoutWarning("Wrapped", "paragraph", "found while wrapping");
    RecordedParagraphWrap wrap = OneLineWrap(recording.Captured());
    recording.Commit();
    kept.Keep(kKey, wrap, *options);
    firstPass.Dispose();
  }
  EXPECT_TRUE(report->Warnings()->empty());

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
  wide->Lines[0].Segments.assign(KeptParagraphWraps::kMaxSegments, RichSeg(fields));
  kept.Keep(kKey, {wide, nullptr, nullptr}, *options);
  EXPECT_EQ(kept.Segments(), KeptParagraphWraps::kMaxSegments);
  ParagraphWrapKey other = kKey;
  std::get<0>(other) = 9;
  auto narrow = std::make_shared<RichWrapResult>(*wide);
  narrow->Lines[0].Segments.erase(narrow->Lines[0].Segments.begin() + 1, narrow->Lines[0].Segments.end());
  kept.Keep(other, {narrow, nullptr, nullptr}, *options);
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
    EXPECT_EQ(WrapOnPage(pass, block), first);
    EXPECT_EQ(kept->Segments(), 0u);
    pass.hasTableOfContents = true;
    pass.currentOptions = options->CreateLayoutFrame();
    WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
    EXPECT_EQ(kept->Segments(), 0u);
  }
  {
    LayoutContext pass(PassInputs(options, kept));
    StartPage(pass, options);
    WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
    EXPECT_EQ(kept->Segments(), 0u);
  }
}

// One pass over a page whose header and footer leave the body a frame of
// its own: the pass makes the frame afresh, over the page's own options, as
// every pass does, and lays the body out in it.
struct FramePass {
  LayoutContext Context;
  PdfCreateOptionsPtr Frame;

  FramePass(const PdfCreateOptionsPtr& page, std::shared_ptr<KeptParagraphWraps> kept)
      : Context(PassInputs(page, std::move(kept))) {
    StartPage(Context, page);
    Frame = GetRunningFrameOptions(Context, page, 90, 80);
    Context.currentOptions = Frame;
    Context.hasTableOfContents = true;
  }

  std::shared_ptr<const RichWrapResult> Wrap(const RichParagraphBlock& block) {
    auto wrap = WrapOnPage(Context, block);
    KeepParagraphWrapsForNextPass(Context, block);
    return wrap;
  }
};

std::vector<std::int32_t> UsedGlyphs(PdfCreateOptions& options, const core::fonts::PdfNamedFontFace& face) {
  const auto program = options.TryGetNamedFontProgram(face);
  return program ? program->GetUsedGlyphIds() : std::vector<std::int32_t>{};
}

core::fonts::PdfNamedFontFace Face(const std::string& family) {
  return {PdfCreateOptions::NormalizeNamedFontFamilyKey(family), family, false, false};
}

// The frame of the second pass takes the first one's wrap, and with it what
// wrapping did to the first frame's fonts: the glyphs its family and its
// fallback wrote (what the subsets are made of) and the fallback family it
// registered. Wrapping afresh in a frame of its own gives the same fonts.
TEST(KeptParagraphWraps, AFrameOfALaterPassTakesTheWrapWithItsGlyphsAndFallbacks) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans") ||
      !core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Serif"))
    GTEST_SKIP() << "DejaVu Sans and Serif are not installed";
  auto page = std::make_shared<PdfCreateOptions>();
  const PdfCreateOptions::FontSlotSet slots;
  page->UseTextFallbacks(PdfTextFallbackFeatures::MultilingualFonts | PdfTextFallbackFeatures::SymbolFonts,
                         u"Toplam \u20BA", false, true, &slots);
  // Another family under the fallback's name: the fallback is registered
  // again, under a name of its own, when wrapping first needs it.
  page->RegisterNamedFontFamily(
      core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Serif", "DejaVu Sans"));
  const PdfRunList runs{PdfTextRun::Normal(u"Taraflar \u0130\u015Fbu ")->WithFontFamily(u"DejaVu Sans"),
                        PdfTextRun::Normal(u"toplam 250 \u20BA \u00F6der.")};
  const RichParagraphBlock block(&runs, PdfAlign::Left, std::nullopt, nullptr);
  auto kept = std::make_shared<KeptParagraphWraps>();

  std::shared_ptr<const RichWrapResult> first;
  {
    FramePass pass(page, kept);
    const std::int64_t before = pass.Frame->FontConfigurationRevision();
    first = pass.Wrap(block);
    ASSERT_GT(pass.Frame->FontConfigurationRevision(), before) << "the wrap registers the fallback";
  }
  ASSERT_GT(kept->Segments(), 0u);

  FramePass again(page, kept);
  EXPECT_EQ(again.Wrap(block), first);
  auto control = std::make_shared<KeptParagraphWraps>();
  FramePass fresh(page, control);
  EXPECT_NE(fresh.Wrap(block), first);

  EXPECT_EQ(again.Frame->FontConfigurationRevision(), fresh.Frame->FontConfigurationRevision());
  const core::fonts::PdfNamedFontFace serif = Face("DejaVu Sans");
  EXPECT_FALSE(UsedGlyphs(*again.Frame, serif).empty());
  EXPECT_EQ(UsedGlyphs(*again.Frame, serif), UsedGlyphs(*fresh.Frame, serif));
  const std::string promoted =
      PdfCreateOptions::CreatePromotedFallbackFamilyNameStem("DejaVu Sans", PdfStandardFont::Helvetica);
  ASSERT_NE(again.Frame->TryGetNamedFontFamily(promoted, false), nullptr) << "the fallback is registered";
  const std::vector<std::int32_t> lira = UsedGlyphs(*again.Frame, Face(promoted));
  const auto program = again.Frame->TryGetNamedFontProgram(Face(promoted));
  ASSERT_TRUE(program);
  EXPECT_TRUE(std::ranges::find(lira, program->CoveringGlyph(U'\u20BA')) != lira.end());
  EXPECT_EQ(lira, UsedGlyphs(*fresh.Frame, Face(promoted)));
}

// What wrapping in the first frame reported reaches the report from the
// pass that takes the wrap, once it is accepted, and once only.
TEST(KeptParagraphWraps, AFrameWrapTakenLaterReportsItsWarningsOnce) {
  auto page = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  page->ReportDiagnosticsTo(report, "Test");
  auto kept = std::make_shared<KeptParagraphWraps>();
  ParagraphWrapKey key = kKey;
  {
    FramePass pass(page, kept);
    PdfLayoutDiagnosticBuffer firstPass(report.get());
    std::get<1>(key) = pass.Frame->InstanceId();
    PdfLayoutDiagnosticBuffer recording(PdfLayoutDiagnosticBuffer::EveryReport{});
    const ParagraphWrapFontRecording fonts(*pass.Frame);
    pass.Frame->AddUnassessedLayoutWarning("Wrapped", "paragraph", "found while wrapping");
    RecordedParagraphWrap wrap = OneLineWrap(recording.Captured());
    wrap.FontEffects = fonts.Finish();
    recording.Commit();
    kept->Keep(key, wrap, *pass.Frame);
    firstPass.Dispose();
  }
  EXPECT_TRUE(report->Warnings()->empty());

  FramePass again(page, kept);
  PdfLayoutDiagnosticBuffer secondPass(report.get());
  std::get<1>(key) = again.Frame->InstanceId();
  ASSERT_TRUE(kept->Take(key, *again.Frame));
  EXPECT_FALSE(kept->Take(key, *again.Frame));
  EXPECT_TRUE(report->Warnings()->empty()) << "held back until the pass is accepted";
  secondPass.Commit();
  ASSERT_EQ(report->Warnings()->size(), 1u);
  EXPECT_EQ(report->Warnings()->front().Code(), "Wrapped");
}

// A page whose footer is moved or left out gets a body frame of its own on
// every page, changed from the plain one: a frame of the next pass with the
// same changes takes its wraps, one with other changes does not.
TEST(KeptParagraphWraps, AChangedFrameOfALaterPassTakesTheWrapOfTheSameChanges) {
  auto page = std::make_shared<PdfCreateOptions>();
  const PdfRunList runs{PdfTextRun::Normal(u"Taraflar işbu sözleşmenin hükümlerine uymayı kabul eder.")};
  const RichParagraphBlock block(&runs, PdfAlign::Left, std::nullopt, nullptr);
  auto kept = std::make_shared<KeptParagraphWraps>();
  RunningFrameChanges projected;
  projected.ProjectsFooter = true;
  RunningFrameChanges cleared;
  cleared.ClearsFooter = true;
  cleared.ClearedVariantPage = 1;

  auto wrapInFrame = [&](LayoutContext& pass, const RunningFrameChanges& changes) {
    pass.currentOptions = CreateChangedRunningFrameOptions(pass, page, 90, 80, changes);
    auto wrap = WrapOnPage(pass, block);
    KeepParagraphWrapsForNextPass(pass, block);
    return wrap;
  };
  std::shared_ptr<const RichWrapResult> first;
  {
    LayoutContext pass(PassInputs(page, kept));
    StartPage(pass, page);
    pass.hasTableOfContents = true;
    first = wrapInFrame(pass, projected);
  }
  ASSERT_GT(kept->Segments(), 0u);
  {
    LayoutContext pass(PassInputs(page, kept));
    StartPage(pass, page);
    EXPECT_NE(wrapInFrame(pass, cleared), first);
    EXPECT_GT(kept->Segments(), 0u) << "still kept for the frame it was made in";
    EXPECT_EQ(wrapInFrame(pass, projected), first);
    EXPECT_EQ(kept->Segments(), 0u);
  }
}

// A frame whose fonts changed measures otherwise: the wrap is made again in
// it and nothing of the kept one is replayed. Nor is a frame wrap kept
// without its font effects, which would leave the next frame short of them.
TEST(KeptParagraphWraps, AFrameWrapIsHandedOutOnlyUnderTheFontsItWasMadeIn) {
  auto page = std::make_shared<PdfCreateOptions>();
  const PdfRunList runs{PdfTextRun::Normal(u"Taraflar işbu sözleşmenin hükümlerine uymayı kabul eder.")};
  const RichParagraphBlock block(&runs, PdfAlign::Left, std::nullopt, nullptr);
  auto kept = std::make_shared<KeptParagraphWraps>();
  std::shared_ptr<const RichWrapResult> first;
  {
    FramePass pass(page, kept);
    first = pass.Wrap(block);
  }
  ASSERT_GT(kept->Segments(), 0u);
  {
    FramePass again(page, kept);
    again.Frame->SetHeaderFont(PdfStandardFont::Courier);
    EXPECT_NE(WrapOnPage(again.Context, block), first);
    EXPECT_EQ(kept->Segments(), 0u);
    again.Context.hasTableOfContents = false;
    KeepParagraphWrapsForNextPass(again.Context, block);
  }
  EXPECT_EQ(kept->Segments(), 0u) << "a later pass without a table of contents keeps nothing";
  FramePass third(page, kept);
  kept->Keep(kKey, OneLineWrap(), *third.Frame);
  EXPECT_EQ(kept->Segments(), 0u) << "no font effects";
}

}  // namespace
}  // namespace marlune::pdf
