/*
 * Checks which text findings PdfCreateOptions passes on to a conversion report and which it holds
 * back. AddTextShapingDiagnostics drops a finding that the shaping mode, a recorded shaped run or
 * a line-break callback takes care of, or that was reported before. A run therefore has to be
 * recorded before the finding it covers, and attaching a report clears the records. Findings go to
 * the options' own report if one is attached, otherwise to that of the output scope in force.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfFontEmbeddingDiagnostic.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace marlune::pdf {
namespace {

using core::text::PdfTextShapingMode;

// Only the code and the presentation-form flag vary. The other fields are fixed, so two findings
// with the same code look alike to the duplicate check.
PdfTextShapingDiagnostic Finding(const std::string& code, bool presentationForm = false) {
  return PdfTextShapingDiagnostic("generated text", presentationForm, "m", code, "s", U'f', 0);
}

struct Routing {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();

  explicit Routing(PdfTextShapingMode mode, bool attach = true) {
    Options->SetTextShapingMode(mode);
    // With attach false the report stays unconnected and serves as a witness that must remain
    // empty.
    if (attach) Options->ReportDiagnosticsTo(Report, "t");
  }

  // The codes that reach the report from one run.
  std::vector<std::string> Add(const std::vector<PdfTextShapingDiagnostic>& findings,
                               std::u16string_view text, bool skipProviderCovered) {
    // Warnings pile up over the calls on one object, so counting from here returns only what this
    // call added.
    const std::size_t before = Report->Warnings()->size();
    Options->AddTextShapingDiagnostics(findings, text, "F", false, skipProviderCovered);
    std::vector<std::string> codes;
    for (std::size_t i = before; i < Report->Warnings()->size(); ++i)
      codes.push_back((*Report->Warnings())[i].Code());
    return codes;
  }
};

const std::string kLigature = "unsupported-font-ligature-substitution";
const std::string kBidi = "unsupported-bidirectional-text-layout";
const std::string kShaping = "unsupported-text-shaping";

TEST(PdfCreateOptionsTextShaping, ReportsEachFindingOnceUnlessShapingCoversIt) {
  // Without a report nothing happens.
  Routing silent(PdfTextShapingMode::ScalarMapping, false);
  silent.Options->AddTextShapingDiagnostics({Finding(kShaping)}, u"x", "F", false, false);
  EXPECT_EQ(silent.Report->Warnings()->size(), 0U);

  Routing scalar(PdfTextShapingMode::ScalarMapping);
  EXPECT_EQ(scalar.Add({Finding(kBidi), Finding(kBidi)}, u"x", true), std::vector<std::string>{kBidi});
  // The text differs from the call above and the finding is still held back, so another text does
  // not make it new.
  EXPECT_TRUE(scalar.Add({Finding(kBidi)}, u"y", true).empty());

  // Mode 2 drops the five codes shaping takes care of, when deferrable.
  Routing shaped(PdfTextShapingMode::OpenTypeShaping);
  const std::vector<PdfTextShapingDiagnostic> all = {
      Finding("unsupported-complex-script-shaping"),
      Finding(kBidi),
      Finding(kLigature),
      Finding("unsupported-mark-positioning-or-joiner-shaping"),
      Finding("unsupported-font-mark-positioning"),
      Finding(kShaping)};
  // Six findings go in and one comes out: the general code is not among those that shaping covers.
  EXPECT_EQ(shaped.Add(all, u"x", true), std::vector<std::string>{kShaping});

  // Mode 1 writes the presentation forms it has: their ligatures are no loss.
  Routing forms(PdfTextShapingMode::ScalarMappingWithLatinLigatures);
  // The dropped finding goes first. After the reported one, an empty result could also come from
  // the duplicate check and would prove nothing about the flag.
  EXPECT_TRUE(forms.Add({Finding(kLigature, true)}, u"office", false).empty());
  EXPECT_EQ(forms.Add({Finding(kLigature, false)}, u"office", false), std::vector<std::string>{kLigature});
}

TEST(PdfCreateOptionsTextShaping, TheRunShapedLastCoversItsOwnFindings) {
  Routing shaped(PdfTextShapingMode::OpenTypeShaping);
  const auto& record = shaped.Options->RecordProviderShapedTextRunDelegate();
  // The delegate is one lasting object, not a new one for each call, so a reference to it can be
  // kept.
  EXPECT_EQ(&record, &shaped.Options->RecordProviderShapedTextRunDelegate());
  shaped.Options->RecordProviderShapedTextRunDelegate()(u"first", "F", false, true);
  // The last argument marks a run shaped for ligatures only. Without a provider just one run is
  // remembered, so this one replaces "first".
  shaped.Options->RecordProviderShapedTextRunDelegate()(u"second", "F", false, true);
  // A ligature finding of the last ligature-only run is covered; of an
  // earlier run, or of the same text in another font, it is not.
  EXPECT_TRUE(shaped.Add({Finding(kLigature)}, u"second", false).empty());
  EXPECT_EQ(shaped.Add({Finding(kLigature)}, u"first", false), std::vector<std::string>{kLigature});
  // Text and font name match the recorded run; only the flag for a CFF font differs, and that
  // alone makes it another font.
  EXPECT_FALSE(shaped.Options->IsCoveredTextShapingDiagnostic(Finding(kLigature), true, "F", u"second"));
  // A fully shaped run covers every provider-covered finding of its own.
  shaped.Options->RecordProviderShapedTextRun(u"mark", "F", false, false);
  EXPECT_TRUE(shaped.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u"mark"));
  EXPECT_FALSE(shaped.Options->IsCoveredTextShapingDiagnostic(Finding(kShaping), false, "F", u"mark"));
  // An empty text is never covered, whatever run was recorded last.
  EXPECT_FALSE(shaped.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u""));
  // A provider's runs are all remembered.
  Routing provided(PdfTextShapingMode::ScalarMapping);
  // A provider makes runs count even in scalar mapping mode, where they would otherwise not be
  // recorded.
  provided.Options->TextShapingProvider = core::text::IOfficeTextShapingProvider::Default();
  provided.Options->RecordProviderShapedTextRun(u"a", "F", false, false);
  provided.Options->RecordProviderShapedTextRun(u"b", "F", false, false);
  EXPECT_TRUE(provided.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u"a"));
  EXPECT_TRUE(provided.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u"b"));
  // Scalar mapping without a provider records nothing; attaching a report
  // again forgets what was recorded.
  Routing scalar(PdfTextShapingMode::ScalarMapping);
  scalar.Options->RecordProviderShapedTextRun(u"a", "F", false, false);
  EXPECT_FALSE(scalar.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u"a"));
  provided.Options->ReportDiagnosticsTo(provided.Report, "t");
  EXPECT_FALSE(provided.Options->IsCoveredTextShapingDiagnostic(Finding(kBidi), false, "F", u"a"));
  // The key joins the font kind, the font name and the text in UTF-8, where U+05D0 becomes the
  // bytes D7 90. The kind keeps apart fonts that share a name.
  EXPECT_EQ(PdfCreateOptions::BuildProviderShapedTextRunKey(u"\u05D0", "DejaVuSans", true),
            "cff|DejaVuSans|\xD7\x90");
}

// Thai and the like break without a dictionary: a set line-break callback
// that gives the text a break takes care of it, so nothing is reported.
TEST(PdfCreateOptionsTextShaping, ALineBreakCallbackCoversScriptLineBreaking) {
  const std::string scriptBreaks = "unsupported-script-specific-line-breaking";
  const std::u16string thai = u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22";
  const auto breaksAt = [](std::vector<std::size_t> positions) {
    // Holds its own copy of the positions, since the callback is called long after breaksAt has
    // returned. It ignores the text it is given.
    return [positions](std::u16string_view) { return positions; };
  };
  Routing without(PdfTextShapingMode::ScalarMapping);
  EXPECT_EQ(without.Add({Finding(scriptBreaks)}, thai, false), std::vector<std::string>{scriptBreaks});
  Routing covered(PdfTextShapingMode::ScalarMapping);
  // The text is 7 units long, so 4 lies inside it and counts as a break.
  covered.Options->TextLineBreakCallback = breaksAt({4});
  EXPECT_TRUE(covered.Add({Finding(scriptBreaks)}, thai, false).empty());
  EXPECT_EQ(covered.Add({Finding(kShaping)}, thai, false), std::vector<std::string>{kShaping});
  Routing endsOnly(PdfTextShapingMode::ScalarMapping);
  // Positions 0 and 7 are the two ends of the text, where a break splits nothing, so the finding
  // is still reported.
  endsOnly.Options->TextLineBreakCallback = breaksAt({0, thai.size()});
  EXPECT_EQ(endsOnly.Add({Finding(scriptBreaks)}, thai, false), std::vector<std::string>{scriptBreaks});

  struct Case {
    std::u16string text;
    std::vector<std::size_t> positions;
    bool valid;
  };
  // A position counts when it lies strictly inside the text and not within a surrogate pair. One
  // such position is enough, as {0, 2} shows, and one past the end, like 7, is ignored. In the
  // emoji text, 2 falls between the two halves of the pair, while 1 falls before it.
  const Case cases[] = {
      {u"abc", {}, false},          {u"abc", {0, 3, 7}, false},  {u"abc", {0, 2}, true},
      {u"a\U0001F600", {2}, false}, {u"a\U0001F600", {1}, true}, {u"", {0}, false},
  };
  PdfCreateOptions options;
  // Without a callback there is no break point at all.
  EXPECT_FALSE(options.HasValidTextLineBreakPoint(u"abc"));
  for (const Case& c : cases) {
    options.TextLineBreakCallback = breaksAt(c.positions);
    EXPECT_EQ(options.HasValidTextLineBreakPoint(c.text), c.valid) << c.positions.size();
  }
  EXPECT_FALSE(options.IsCoveredByTextLineBreakCallback(Finding(scriptBreaks), u""));
}

// Without a report of their own, options report to the output scope in
// force; a measurement snapshot reports nowhere, and options with a report
// keep to it.
TEST(PdfCreateOptionsTextShaping, TheScopeReportStandsInForAMissingOne) {
  // One entry for each way a warning is produced, so the same routing rules are checked for all of
  // them.
  const std::vector<std::function<void(PdfCreateOptions&)>> producers = {
      [](PdfCreateOptions& o) { o.AddTextShapingDiagnostics({Finding(kShaping)}, u"fi", "F", false, false); },
      [](PdfCreateOptions& o) {
        PdfFontEmbeddingDiagnostic finding;
        finding.FontName = "F";
        o.AddFontDiagnostics(PdfStandardFont::Helvetica, {finding});
      },
      [](PdfCreateOptions& o) { o.AddUnassessedLayoutWarning("Cut", "cell", "clipped"); },
      [](PdfCreateOptions& o) {
        o.AddLayoutDiagnostic("Cut", "cell", "clipped", PdfLayoutDiagnosticKind::ClippedContent,
                              PdfConversionWarningSeverity::Warning, 1, 2, std::nullopt, std::nullopt);
      },
  };
  for (std::size_t i = 0; i < producers.size(); ++i) {
    {
      const auto scoped = std::make_shared<PdfConversionReport>();
      // The scope is in force until the inner block ends, which keeps it from reaching into the
      // second half, where another one is opened.
      PdfOutputDiagnosticScope scope(scoped);
      auto options = std::make_shared<PdfCreateOptions>();
      EXPECT_EQ(options->ReportInEffect(), scoped);
      producers[i](*options->CreateTextMeasurementSnapshot());
      producers[i](*options);
      // Both the snapshot and the options ran the producer, so a count of one means that only the
      // options reported.
      EXPECT_EQ(scoped->Warnings()->size(), 1u) << "producer " << i;
    }
    const auto scoped = std::make_shared<PdfConversionReport>();
    const auto own = std::make_shared<PdfConversionReport>();
    PdfOutputDiagnosticScope scope(scoped);
    auto options = std::make_shared<PdfCreateOptions>();
    // The options get their own report while the scope is open, which shows that the scope does
    // not override it.
    options->ReportDiagnosticsTo(own, "t");
    producers[i](*options);
    EXPECT_TRUE(scoped->Warnings()->empty()) << "producer " << i;
    EXPECT_EQ(own->Warnings()->size(), 1u) << "producer " << i;
  }
}

}  // namespace
}  // namespace marlune::pdf
