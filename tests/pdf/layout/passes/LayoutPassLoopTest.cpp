/*
 * Drives RunLayoutPasses with scripted passes instead of real layout, to pin down when a pass is
 * accepted, repeated or given up. Each script fills a LayoutPassOutcome, the loop compares it with
 * the pass before, and what it learned comes back to the next call through LayoutContextInputs.
 * The number of calls therefore shows at which pass the loop settled. Further tests cover the
 * pieces the loop relies on: the diagnostic buffers that hold warnings back until a pass is
 * accepted, the pattern annotation budget, the destination page map and the cutting of text
 * intervals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/passes/PdfLayoutDiagnosticBuffer.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace marlune::pdf {
namespace {

// A pass that builds its result from a script, one entry per call.
struct ScriptedPass {
  // The call number starts at 1, so a script can behave differently in the first pass and in the
  // repeats.
  std::function<void(int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome)> Script;
  int Calls = 0;

  // The returned function keeps a pointer to this object, so the ScriptedPass must outlive the
  // loop that calls it. Every call gets a fresh outcome with a content store of its own.
  LayoutPassRunner Runner() {
    return [this](LayoutContextInputs inputs) {
      LayoutPassOutcome outcome;
      outcome.Result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
      Script(++Calls, inputs, outcome);
      return outcome;
    };
  }
};

// The position is fixed, so pages built with the same name differ between passes only by where
// they stand in the page list.
PdfWriter::Page PageWithDestination(const std::u16string& name) {
  PdfWriter::Page page;
  page.NamedDestinations.push_back({name, 0, 700, true});
  return page;
}

// The key is the same for every call, so placements recorded in successive passes are compared as
// one picture that moved or changed size.
PictureAnchorPlacement Anchor(double x, double width) {
  PictureAnchorPlacement placement;
  placement.Key.Story = u"Body";
  placement.Page = 1;
  placement.X = x;
  placement.Top = 500;
  placement.Width = width;
  placement.Height = 40;
  return placement;
}

// Shared by the tests that leave the options unchanged. Tests that attach a report or add warnings
// build their own, so that nothing carries over.
const PdfCreateOptionsPtr& Options() {
  static const PdfCreateOptionsPtr options = std::make_shared<PdfCreateOptions>();
  return options;
}

TEST(LayoutPassLoop, AcceptsTheFirstPassWithoutContentsOrAnchors) {
  ScriptedPass pass{[](int, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
    EXPECT_EQ(inputs.PreviousTotalPages, 1);
    EXPECT_FALSE(inputs.PreviousPageNumbers);
    // Three pages are accepted although the pass was told to assume one, since nothing in the
    // result depends on the count.
    outcome.Result.Pages.resize(3);
  }};
  const PdfWriter::LayoutResult result = RunLayoutPasses(pass.Runner(), Options(), {});
  EXPECT_EQ(pass.Calls, 1);
  EXPECT_EQ(result.Pages.size(), 3u);
  EXPECT_EQ(result.LayoutPasses, 1);
}

TEST(LayoutPassLoop, ATableOfContentsNeedsAStableSecondPass) {
  ScriptedPass pass{[](int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
    if (call == 2) {
      // The second pass sees what the first produced: h1 on the second of two pages. It then
      // yields the same result, which is what makes it acceptable. The first pass cannot be
      // accepted, because its contents had no page numbers to show.
      ASSERT_TRUE(inputs.PreviousDestinationPages);
      EXPECT_EQ(inputs.PreviousDestinationPages->at(u"h1"), 2);
      EXPECT_EQ(inputs.PreviousTotalPages, 2);
    }
    outcome.Result.HasTableOfContents = true;
    outcome.Result.Pages = {PdfWriter::Page{}, PageWithDestination(u"h1")};
    outcome.TableOfContentsDestinations = {u"h1"};
  }};
  EXPECT_EQ(RunLayoutPasses(pass.Runner(), Options(), {}).LayoutPasses, 2);
  EXPECT_EQ(pass.Calls, 2);
}

TEST(LayoutPassLoop, AMissingTableOfContentsDestinationFailsWithItsName) {
  ScriptedPass pass{[](int, LayoutContextInputs&, LayoutPassOutcome& outcome) {
    outcome.Result.HasTableOfContents = true;
    outcome.Result.Pages = {PageWithDestination(u"h1")};
    outcome.TableOfContentsDestinations = {u"gone"};
  }};
  // The missing name is reported only after the layout has settled, which takes two passes, as a
  // destination could still appear in a repeat.
  try {
    RunLayoutPasses(pass.Runner(), Options(), {});
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Table of contents destination 'gone' was not emitted by the final layout.");
  }
  EXPECT_EQ(pass.Calls, 2);
}

TEST(LayoutPassLoop, AnchorsStabiliseWithinTheDriftButNotOnASizeChange) {
  struct Case {
    double SecondX, SecondWidth;
    int ExpectedCalls;
  };
  // A shift of 0.0009 in X counts as no movement, so pass 2 is accepted. A width that grows by
  // just 0.0001 counts as a change, and pass 3 is needed to repeat the new size.
  for (const Case c : {Case{10.0009, 50, 2}, Case{10, 50.0001, 3}}) {
    ScriptedPass pass{[&](int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
      outcome.Result.Pages.resize(1);
      inputs.PictureAnchors->Record(call == 1 ? Anchor(10, 50) : Anchor(c.SecondX, c.SecondWidth));
    }};
    RunLayoutPasses(pass.Runner(), Options(), {});
    EXPECT_EQ(pass.Calls, c.ExpectedCalls) << c.SecondX << " " << c.SecondWidth;
  }
}

TEST(LayoutPassLoop, OnlyAPictureSwingingBackToItsEarlierPageIsNoLongerMadeRoomFor) {
  struct Case {
    const char* Name;
    std::vector<std::int32_t> Pages;  // the picture's page in each pass
    // A picture that goes from page 1 to 2 and stays there keeps its room throughout. One that
    // goes 1, 2, 1 has returned to an earlier page, so pass 4 starts without making room for it,
    // which ends the swing.
    std::vector<bool> MadeRoom;       // before the pass places it
  } const cases[] = {
      {"moved once", {1, 2, 2}, {true, true, true}},
      {"swinging", {1, 2, 1, 1}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<bool> madeRoom;
    ScriptedPass pass{[&](int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
      outcome.Result.Pages.resize(2);
      PictureAnchorPlacement placement = Anchor(10, 50);
      // Asked before Record, because placing the picture makes the answer true again for the rest
      // of the pass, even in the pass that began with false.
      madeRoom.push_back(inputs.PictureAnchors->MakesRoom(placement.Key));
      // The bounds-checked access makes a pass beyond the scripted ones throw instead of reading
      // past the list.
      placement.Page = c.Pages.at(static_cast<std::size_t>(call) - 1);
      inputs.PictureAnchors->Record(placement);
      EXPECT_TRUE(inputs.PictureAnchors->MakesRoom(placement.Key)) << "placed in this pass";
    }};
    RunLayoutPasses(pass.Runner(), Options(), {});
    EXPECT_EQ(madeRoom, c.MadeRoom);
  }
}

TEST(LayoutPassLoop, NonConvergenceNamesWhatMoved) {
  PdfRunningContentContext unsettled;  // always claims a one-page document
  struct Case {
    bool Anchors, RunningContent;
    const char* Message;
  };
  // The first case has both causes at once and shows that anchors are named before running
  // content. The message about contents is left for when neither of the others applies.
  for (const Case c :
       {Case{true, true, "Anchored picture layout did not stabilize within five layout passes."},
        Case{false, true, "Running PDF content did not stabilize within five layout passes."},
        Case{false, false, "Generated table of contents did not stabilize within five layout passes."}}) {
    ScriptedPass pass{[&](int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
      outcome.Result.Pages.resize(2);
      if (c.RunningContent) {
        // The context claims one page while the result has two, so no repeat can make them agree.
        outcome.Result.Pages[1].RunningPageContext = unsettled;
        outcome.Result.Pages[1].RunningContentDependsOnContext = true;
      }
      // X alternates between 20 and 10, so each pass differs from the one before by far more than
      // the allowed drift.
      if (c.Anchors) inputs.PictureAnchors->Record(Anchor(call % 2 == 0 ? 10 : 20, 50));
      if (!c.Anchors && !c.RunningContent) {
        outcome.Result.HasTableOfContents = true;
        // The destination sits on the second page in odd passes and on the first in even ones, so
        // the page map never repeats.
        outcome.Result.Pages[call % 2] = PageWithDestination(u"h1");
      }
    }};
    try {
      RunLayoutPasses(pass.Runner(), Options(), {});
      FAIL() << c.Message;
    } catch (const core::InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_EQ(pass.Calls, kMaxLayoutPasses);
  }
}

TEST(LayoutPassLoop, RunningContentSettlesOnceThePageCountIsKnown) {
  ScriptedPass pass{[](int, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
    outcome.Result.Pages.resize(3);
    for (std::int32_t i = 0; i < 3; ++i) {
      PdfRunningContentContext context;
      context.PageNumber = context.PhysicalPageNumber = context.VariantPageNumber = i + 1;
      // In pass 1 the totals are guesses: page 1 claims 1 of 1 and the document count is 1, while
      // three pages come out. Pass 2 is given the count of 3, all figures agree and the loop
      // stops.
      context.TotalPages = context.SectionPages = inputs.PreviousPageNumbers ? 3 : i + 1;
      context.DocumentPages = inputs.PreviousTotalPages;
      outcome.Result.Pages[static_cast<std::size_t>(i)].RunningPageContext = context;
      outcome.Result.Pages[static_cast<std::size_t>(i)].RunningContentDependsOnContext = true;
    }
  }};
  RunLayoutPasses(pass.Runner(), Options(), {});
  EXPECT_EQ(pass.Calls, 2);
}

// The same whether the options name the report or the output scope in
// force provides it.
TEST(LayoutPassLoop, OnlyTheAcceptedPassReportsDiagnosticsOnce) {
  for (const bool fromScope : {false, true}) {
    auto options = std::make_shared<PdfCreateOptions>();
    auto report = std::make_shared<PdfConversionReport>();
    // Declared after the report and inside the loop body, so the scope closes at the end of each
    // round and does not reach into the next.
    std::optional<PdfOutputDiagnosticScope> scope;
    if (fromScope)
      scope.emplace(report);
    else
      options->ReportDiagnosticsTo(report, "Test");
    ScriptedPass pass{[&](int call, LayoutContextInputs&, LayoutPassOutcome& outcome) {
      options->AddUnassessedLayoutWarning("Every", "pass", "reported by every pass");
      if (call == 1) options->AddUnassessedLayoutWarning("First", "pass", "reported by the rejected pass");
      // Warnings are held in a buffer while a pass runs. Two passes add three warnings in total,
      // but only the one from the accepted second pass reaches the report.
      EXPECT_TRUE(report->Warnings()->empty());
      outcome.Result.HasTableOfContents = true;
      outcome.Result.Pages = {PageWithDestination(u"h1")};
    }};
    RunLayoutPasses(pass.Runner(), options, {});
    ASSERT_EQ(report->Warnings()->size(), 1u) << fromScope;
    EXPECT_EQ((*report->Warnings())[0].Message(), "reported by every pass");
  }
}

TEST(LayoutPassLoop, AFailingPassDisposesItsStoreAndReportsNothing) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  // The return type is spelled out because the body only throws; it would otherwise be deduced as
  // void and not fit the runner.
  const LayoutPassRunner failing = [&](LayoutContextInputs) -> LayoutPassOutcome {
    options->AddUnassessedLayoutWarning("Lost", "pass", "from a failed pass");
    throw core::InvalidDataError("boom");
  };
  EXPECT_THROW(RunLayoutPasses(failing, options, {}), core::InvalidDataError);
  EXPECT_TRUE(report->Warnings()->empty());
  // With no buffer open, a diagnostic reaches the report at once.
  options->AddUnassessedLayoutWarning("Now", "here", "direct");
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

TEST(LayoutPassLoop, EveryPassSharesOnePatternAnnotationBudget) {
  ScriptedPass pass{[](int call, LayoutContextInputs& inputs, LayoutPassOutcome& outcome) {
    ASSERT_TRUE(inputs.PatternAnnotationBudget);
    EXPECT_EQ(inputs.PatternAnnotationBudget->Count(), 0);  // a zero limit admits only empty reservations
    inputs.PatternAnnotationBudget->Reserve(0, 3);
    EXPECT_THROW(inputs.PatternAnnotationBudget->Reserve(1, 1), core::InvalidOperationError);
    // Contents in the first pass force a second one, so the budget is checked in a repeat as well.
    if (call == 1) outcome.Result.HasTableOfContents = true;
  }};
  RunLayoutPasses(pass.Runner(), Options(), {});
  EXPECT_EQ(pass.Calls, 2);

  DrawingPatternAnnotationBudget budget(10);
  // A reservation costs the product of its two arguments: 2 times 3 and 1 times 4 use up the limit
  // of 10. The next tile is refused, and the refused request leaves the count at 10.
  budget.Reserve(2, 3);
  budget.Reserve(1, 4);
  try {
    budget.Reserve(1, 1);
    FAIL();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(),
                 "PDF pattern annotation aggregate expansion exceeds the configured tile-count limit.");
  }
  EXPECT_EQ(budget.Count(), 10);
  // The product does not fit in 64 bits, so the budget must refuse it with the usual error and not
  // let it wrap to a small or negative number.
  EXPECT_THROW(budget.Reserve(INT64_MAX, 2), core::InvalidOperationError);
}

TEST(LayoutPassLoop, CancellationStopsBeforeAnyPass) {
  core::CancellationSource source;
  source.Cancel();
  ScriptedPass pass{[](int, LayoutContextInputs&, LayoutPassOutcome&) {}};
  EXPECT_THROW(RunLayoutPasses(pass.Runner(), Options(), source.Token()), core::OperationCanceledError);
  // The token is checked before the runner is called, so not even one pass is spent.
  EXPECT_EQ(pass.Calls, 0);
}

TEST(LayoutPassLoop, DestinationsMapToTheirLastPage) {
  PdfWriter::LayoutResult result;
  result.Pages.resize(5);
  result.Pages[1] = PageWithDestination(u"d");
  result.Pages[4] = PageWithDestination(u"d");
  result.Pages[2] = PageWithDestination(u"D");
  // Page numbers start at 1, so index 4 gives 5 and replaces the 2 from the earlier page. Names
  // are case-sensitive: D is an entry of its own, and the comparison below fails for lack of it.
  const DestinationPageMap map = BuildSectionPageNumbers(result);
  EXPECT_EQ(map.at(u"d"), 5);
  EXPECT_EQ(map.at(u"D"), 3);
  EXPECT_FALSE(SectionPageNumbersEqual(map, {{u"d", 5}}));
}

TEST(LayoutPassLoop, SubtractTextExclusionCutsOnlyOverlaps) {
  using Intervals = std::vector<std::pair<double, double>>;
  struct Case {
    double Left, Right;
    Intervals Expected;
  };
  // Each interval is a start and a width, not a start and an end. Cutting 30 to 60 out of 0 to 100
  // leaves 0 with width 30 and 60 with width 40. An exclusion that merely touches an edge removes
  // nothing, and one that covers the whole interval leaves an empty list.
  for (const Case& c : {Case{30, 60, {{0, 30}, {60, 40}}}, Case{-10, 10, {{10, 90}}},
                        Case{100, 120, {{0, 100}}}, Case{-20, 0, {{0, 100}}}, Case{-1, 101, {}}}) {
    EXPECT_EQ(SubtractTextExclusion({{0, 100}}, c.Left, c.Right), c.Expected) << c.Left << ".." << c.Right;
  }
}

TEST(LayoutDiagnosticBuffer, NestedBuffersReplayIntoTheEnclosingOne) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  PdfLayoutDiagnosticBuffer outer(report.get());
  {
    // A buffer for no report sits between the two for this report, so the inner one must look past
    // it to find the buffer it commits into.
    PdfLayoutDiagnosticBuffer other(nullptr);
    PdfLayoutDiagnosticBuffer inner(report.get());
    options->AddUnassessedLayoutWarning("Nested", "inner", "captured twice");
    inner.Commit();
    // A buffer can be committed once; a second attempt throws and does not replay the warning
    // again.
    EXPECT_THROW(inner.Commit(), core::ObjectDisposedError);
  }
  EXPECT_TRUE(report->Warnings()->empty());
  outer.Commit();
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

// A container lays out with options of its own that end with it; what it
// found still reaches the report when the pass is accepted.
TEST(LayoutDiagnosticBuffer, FindingsOutliveTheOptionsThatReportedThem) {
  auto report = std::make_shared<PdfConversionReport>();
  PdfLayoutDiagnosticBuffer pass(report.get());
  {
    // These options die at the end of the block, before the commit, so the buffer must hold the
    // findings themselves and not rely on the options.
    auto container = std::make_shared<PdfCreateOptions>();
    container->ReportDiagnosticsTo(report, "Test");
    container->AddLayoutDiagnostic("Cut", "cell", "clipped", PdfLayoutDiagnosticKind::ClippedContent,
                                   PdfConversionWarningSeverity::Warning, 1, 2, 3, 4);
    container->AddUnassessedLayoutWarning("Unmeasured", "cell", "not measured");
    container->AddTextShapingDiagnostics(
        {PdfTextShapingDiagnostic("Vertical", false, "stacked", "stacked-fallback", "Vertical", U'A', 0)},
        u"A", "", false, false);
  }
  EXPECT_TRUE(report->Warnings()->empty());
  pass.Commit();
  std::vector<std::string> codes;
  for (const auto& warning : *report->Warnings()) codes.push_back(warning.Code());
  // The findings are replayed in the order they were added, and the shaping diagnostic keeps its
  // own code as the warning code.
  EXPECT_EQ(codes, (std::vector<std::string>{"Cut", "Unmeasured", "stacked-fallback"}));
}

TEST(LayoutDiagnosticBuffer, ABufferClosedOutOfOrderIsUnlinked) {
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  // Held by pointer so that it can be closed ahead of the buffer opened after it, against the
  // usual order of scopes.
  auto outer = std::make_unique<PdfLayoutDiagnosticBuffer>(report.get());
  PdfLayoutDiagnosticBuffer inner(nullptr);
  outer.reset();  // the inner buffer of another report stays open
  options->AddUnassessedLayoutWarning("Direct", "after", "no buffer of this report is open");
  EXPECT_EQ(report->Warnings()->size(), 1u);
}

}  // namespace
}  // namespace marlune::pdf
