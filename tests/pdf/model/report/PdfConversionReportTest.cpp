/*
 * Checks the way a problem found during output takes into a conversion report: layout and text
 * diagnostics become warnings, warnings get a severity and a loss kind, and reports collect, merge
 * and cache them. Repeats are dropped by two means, a set of admitted keys while output runs, and
 * warning identities when one report is merged into another. The later tests join these parts,
 * ending with PdfCreateOptions, which feeds the report attached to it. Many checks turn on whether
 * two calls return the same object or on the order of entries, so the order of the Add calls is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/report/PdfConversionWarningIdentity.h"
#include "pdf/model/report/PdfLayoutDiagnostic.h"
#include "pdf/model/report/PdfOutputDiagnosticScope.h"
#include "pdf/model/report/PdfTextEncodingDiagnostic.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeConversionLossKind;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

namespace {

// Source, location and code are fixed to "S", "L" and "C", so that warnings differ just by what a
// test passes in. No loss kind is given, which leaves it to be derived from the severity.
PdfConversionWarning Warning(PdfConversionWarningSeverity severity, std::string message,
                             const PdfWarningDetails& details = {}) {
  return PdfConversionWarning("S", details, std::nullopt, severity, std::move(message), "L", "C");
}

// Fills in the encoding name and leaves the optional texts empty and the positions unset, so the
// message is the standard one. A test adds run, cell or field afterwards through the With methods.
PdfTextEncodingDiagnostic WinAnsiDiagnostic(std::string text, std::string codePoint, std::int32_t index,
                                            bool control = false) {
  return PdfTextEncodingDiagnostic("Paragraph 1", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   "", "", "PDF WinAnsiEncoding", control, std::move(text),
                                   std::move(codePoint), index);
}

// Moves the diagnostics into a shared constant list, the form in which a report takes findings.
PdfConversionReport::TextFindingList Findings(std::vector<PdfTextEncodingDiagnostic> diagnostics) {
  return std::make_shared<const std::vector<PdfTextEncodingDiagnostic>>(std::move(diagnostics));
}

}  // namespace

TEST(PdfLayoutDiagnostic, TextFormsWithAndWithoutBounds) {
  EXPECT_EQ(PdfLayoutDiagnostic(PdfLayoutDiagnosticKind::Overflow).ToString(), "Overflow: ");
  EXPECT_EQ(PdfLayoutDiagnostic(PdfLayoutDiagnosticKind::SkippedContent, "c", "m").ToString(),
            "SkippedContent [c]: m");

  PdfLayoutDiagnostic clipped(PdfLayoutDiagnosticKind::ClippedContent, "PdfCanvasTextBox", "cut");
  clipped.X = Pt(10);
  clipped.Y = Pt(20.5);
  clipped.Width = Pt(100);
  // Bounds count when X, Y, Width and Height are all set. Height is still missing here, so the
  // text form leaves out the three values that are known instead of printing a partial box.
  EXPECT_FALSE(clipped.HasBounds());
  EXPECT_EQ(clipped.ToString(), "ClippedContent [PdfCanvasTextBox]: cut");
  clipped.Height = Pt(14.25);
  EXPECT_TRUE(clipped.HasBounds());
  EXPECT_EQ(clipped.ToString(), "ClippedContent [PdfCanvasTextBox] at 10,20.5,100,14.25: cut");
  // Three decimals at most, halves away from zero, on either side of zero.
  clipped.X = marlune::core::OfficeLength(-7);  // -0.00055 pt
  clipped.Y = Pt(1.23456);
  // Worked through: -0.00055 is 0.55 thousandths below zero, which rounds to -0.001, and 1.23456
  // becomes 1.235. Whole numbers are printed without decimals, as 100 shows.
  EXPECT_EQ(clipped.ToString(), "ClippedContent [PdfCanvasTextBox] at -0.001,1.235,100,14.25: cut");
}

TEST(PdfOutputDiagnosticScope, AdmitsAKeyOncePerSet) {
  std::unordered_set<std::string> keys;
  EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("layout|x", keys));
  EXPECT_FALSE(PdfOutputDiagnosticScope::Admit("layout|x", keys));
  // Keys are independent of each other: the refusal of one must not block the next.
  EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("layout|y", keys));
}

TEST(PdfOutputDiagnosticScope, AnOpenScopeSharesItsReportAndKeys) {
  // Starts from a thread of control with no scope open, where both lookups give null; the last
  // checks of the test expect to get back to this state.
  EXPECT_EQ(PdfOutputDiagnosticScope::CurrentReport(), nullptr);
  EXPECT_EQ(PdfOutputDiagnosticScope::Capture(), nullptr);
  // This overload takes a pointer that may still be null and creates the set on the first key, so
  // a producer without anything to report needs no set.
  std::shared_ptr<std::unordered_set<std::string>> created;
  EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("k", created));
  ASSERT_TRUE(created);
  EXPECT_FALSE(PdfOutputDiagnosticScope::Admit("k", created));

  const auto report = std::make_shared<PdfConversionReport>();
  std::unordered_set<std::string> first, second;
  {
    PdfOutputDiagnosticScope outer(report);
    EXPECT_EQ(PdfOutputDiagnosticScope::CurrentReport(), report);
    EXPECT_EQ(PdfOutputDiagnosticScope::Capture(), &outer);
    // Two producers with sets of their own report a key once per scope.
    EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("shared", first));
    // The second producer's own set has never seen the key. It is refused because the open scope,
    // which both share, already holds it.
    EXPECT_FALSE(PdfOutputDiagnosticScope::Admit("shared", second));
    // While a scope is open the key goes into the scope's set and leaves the caller's untouched.
    EXPECT_TRUE(first.empty());
    {
      // Even with a null report the inner scope hides the outer one and starts with no keys, so
      // "shared" is admitted again.
      PdfOutputDiagnosticScope inner(nullptr);
      EXPECT_EQ(PdfOutputDiagnosticScope::Capture(), &inner);
      EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("shared", first));
    }
    // Leaving the block destroys the inner scope, and that makes the outer one current again.
    // Scopes therefore have to end in the reverse order of their creation.
    EXPECT_EQ(PdfOutputDiagnosticScope::Capture(), &outer);
  }
  EXPECT_EQ(PdfOutputDiagnosticScope::Capture(), nullptr);
  // Succeeds because this set is still empty: the key admitted inside the inner scope went to that
  // scope, not here. With no scope open the caller's set is used once more.
  EXPECT_TRUE(PdfOutputDiagnosticScope::Admit("shared", first));
}

// The constructor takes plain numbers in points, while the fields are lengths and have to be
// compared as such.
TEST(PdfLayoutRegion, StoresPointsAsLengths) {
  const PdfLayoutRegion region(2, 10, 20.5, 100, 14.25);
  EXPECT_EQ(region.PageNumber, 2);
  EXPECT_EQ(region.X, Pt(10));
  EXPECT_EQ(region.Y, Pt(20.5));
  EXPECT_EQ(region.Width, Pt(100));
  EXPECT_EQ(region.Height, Pt(14.25));
}

TEST(PdfConversionWarning, LossKindDefaultsAndTextForms) {
  using Severity = PdfConversionWarningSeverity;
  EXPECT_EQ(Warning(Severity::Information, "m").LossKind(), OfficeConversionLossKind::None);
  EXPECT_EQ(Warning(Severity::Warning, "m").LossKind(), OfficeConversionLossKind::Approximation);
  EXPECT_EQ(Warning(Severity::Error, "m").LossKind(), OfficeConversionLossKind::Failure);
  // Asks for an error without any loss. The loss kind is raised to Failure, and an empty source
  // and a blank code are each replaced by a default.
  const PdfConversionWarning raised("", {}, std::nullopt, OfficeConversionLossKind::None, Severity::Error,
                                    "m", "", " ");
  EXPECT_EQ(raised.LossKind(), OfficeConversionLossKind::Failure);
  EXPECT_EQ(raised.Source(), "Vantrelox.Pdf");
  EXPECT_EQ(raised.Code(), "pdf-conversion-warning");
  EXPECT_EQ(raised.ToString(), "Vantrelox.Pdf/pdf-conversion-warning: m");
  // The location is shown in brackets when there is one; the warning above has none and prints
  // without them.
  EXPECT_EQ(Warning(Severity::Warning, "M").ToString(), "S/C [L]: M");
  // 5 lies outside the enumeration. The cast compiles, so the constructor has to refuse the value
  // at run time and name the parameter.
  ExpectError<ArgumentOutOfRangeError>(
      [] {
        PdfConversionWarning("S", {}, std::nullopt, static_cast<OfficeConversionLossKind>(5),
                             Severity::Warning, "m", "", "C");
      },
      "lossKind");

  // An empty message is replaced in the fidelity diagnostic by a sentence built from the code,
  // here "C". The severity crosses over as a number: 1 for a warning and, in a later test, 2 for
  // an error.
  const auto blank =
      Warning(Severity::Warning, "", {{"a", "1"}, {"b", "2"}, {"a", "3"}}).ToFidelityDiagnostic();
  EXPECT_EQ(blank.Message(), "C was reported without a diagnostic message.");
  EXPECT_EQ(blank.Location(), "L");
  EXPECT_EQ(blank.Source(), "S");
  EXPECT_EQ(blank.Severity(), 1);
  const auto details = Warning(Severity::Warning, "", {{"a", "1"}, {"b", "2"}, {"a", "3"}}).Details();
  // When a key is given twice the later value wins, so "a" ends up as 3 and the list holds two
  // entries instead of three.
  EXPECT_EQ(details, (PdfWarningDetails{{"a", "3"}, {"b", "2"}}));
}

TEST(PdfConversionWarningIdentity, IgnoresDetailsButNotTheIdentityFields) {
  using Severity = PdfConversionWarningSeverity;
  // An identity points at its warning, so the warnings outlive the comparisons.
  const PdfConversionWarning warnings[] = {
      Warning(Severity::Warning, "m", {{"k", "1"}}), Warning(Severity::Warning, "m", {{"k", "2"}}),
      Warning(Severity::Warning, "m"), Warning(Severity::Warning, "n"), Warning(Severity::Error, "m")};
  // Differing details leave two identities equal, whereas another message or another severity
  // separates them.
  const PdfConversionWarningIdentity first(warnings[0]);
  EXPECT_EQ(first, PdfConversionWarningIdentity(warnings[1]));
  // Equal identities must have equal hashes, or a hashed set would take the same warning twice.
  // This one is compared with a warning that has no details at all.
  EXPECT_EQ(first.Hash(), PdfConversionWarningIdentity(warnings[2]).Hash());
  EXPECT_FALSE(first == PdfConversionWarningIdentity(warnings[3]));
  EXPECT_FALSE(first == PdfConversionWarningIdentity(warnings[4]));
}

TEST(PdfConversionReport, CombinesChildrenAndCachesByVersion) {
  auto parent = std::make_shared<PdfConversionReport>();
  auto child = std::make_shared<PdfConversionReport>();
  parent->Add(Warning(PdfConversionWarningSeverity::Information, "own"));
  parent->AddChildReport(child);
  // Added after the child was attached: the parent has to read the child when asked, not copy it
  // on attachment.
  child->Add(Warning(PdfConversionWarningSeverity::Information, "child"));
  // Two warnings are present, but both are mere information, which carries the loss kind None.
  EXPECT_FALSE(parent->HasLoss());

  const auto first = parent->Warnings();
  ASSERT_EQ(first->size(), 2u);
  EXPECT_EQ((*first)[0].Message(), "own");
  EXPECT_EQ((*first)[1].Message(), "child");
  // Nothing changed since the last call, so the same list object is returned instead of a new one.
  EXPECT_EQ(parent->Warnings(), first);

  // Changes the child and not the parent. The parent's kept list must still be given up, or the
  // error would stay hidden from anyone asking the parent.
  child->Add(Warning(PdfConversionWarningSeverity::Error, "lost"));
  const auto second = parent->Warnings();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->size(), 3u);
  EXPECT_TRUE(parent->HasLoss());
  const auto diagnostics = parent->Diagnostics();
  ASSERT_EQ(diagnostics.size(), 3u);
  EXPECT_EQ(diagnostics[2].LossKind(), OfficeConversionLossKind::Failure);
  EXPECT_EQ(diagnostics[2].Severity(), 2);

  const marlune::core::OfficeConversionException loss = parent->CreateLossException();
  EXPECT_STREQ(loss.what(),
               "The conversion reported fidelity loss. Inspect the report diagnostics for details.");
  // The exception carries the report itself, so whoever catches it can look up the diagnostics
  // that the message mentions.
  EXPECT_EQ(loss.Report(), parent);

  // The parent already holds the child, so the reverse link would close a circle, and collecting
  // the warnings would never end. The direct case, a report added to itself, follows.
  ExpectError<ArgumentError>([&] { child->AddChildReport(parent); }, "report",
                             "A PDF conversion report cannot contain itself.");
  ExpectError<ArgumentError>([&] { parent->AddChildReport(parent); }, "report");
}

TEST(PdfTextEncodingDiagnostic, StandardMessagesAndCodes) {
  // Texts are UTF-8: these four bytes are the single character U+1F600, quoted as such in the
  // message next to its code point.
  const auto emoji = WinAnsiDiagnostic("\xF0\x9F\x98\x80", "U+1F600", 4);
  EXPECT_EQ(emoji.Message(),
            "Text contains character U+1F600 '\xF0\x9F\x98\x80' at index 4 that cannot be encoded with PDF "
            "WinAnsiEncoding.");
  EXPECT_EQ(emoji.Code(), "unsupported-text-glyph");

  // The control flag selects both another code and another message, and no character is quoted
  // since the text is empty.
  const auto control = WinAnsiDiagnostic("", "U+0001", 1, true);
  EXPECT_EQ(control.Code(), "unsupported-control-character");
  EXPECT_EQ(
      control.Message(),
      "Text contains control character U+0001 at index 1. PDF text output cannot render control characters "
      "directly; use paragraphs, line breaks, tables, or spacing primitives for layout.");

  // A blank encoding name falls back to the WinAnsi one. The message then also advises embedded
  // Unicode fonts, which the emoji message above, with its encoding named, does not.
  const PdfTextEncodingDiagnostic blankEncoding("", "", std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, "", "", " ", false, "", "U+0100", 0);
  EXPECT_EQ(
      blankEncoding.Message(),
      "Text contains character U+0100 at index 0 that cannot be encoded with PDF WinAnsiEncoding. Embedded "
      "Unicode fonts are required for this text.");
  // A remedy given by the caller closes the message in place of the standard advice.
  const PdfTextEncodingDiagnostic remedied("", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "",
                                           "Use a Unicode font.", "Helvetica", false, "x", "U+0078", 2);
  EXPECT_EQ(
      remedied.Message(),
      "Text contains character U+0078 'x' at index 2 that cannot be encoded with Helvetica. Use a Unicode "
      "font.");

  // The message comes from a function of the index. WithIndex can therefore give the right text
  // for 9 when the diagnostic was made for 3; a ready string would keep the old number.
  const PdfTextEncodingDiagnostic callback(
      "s", [](std::int32_t index) { return "bad at " + std::to_string(index); }, "custom", false, "x",
      "U+0078", 3);
  EXPECT_EQ(callback.Message(), "bad at 3");
  EXPECT_EQ(callback.WithIndex(9).Message(), "bad at 9");
  EXPECT_EQ(callback.Code(), "custom");
  // The standard message follows a changed index too.
  EXPECT_NE(emoji.WithIndex(7).Message().find(" at index 7 "), std::string::npos);
}

TEST(PdfTextEncodingDiagnostic, LocationChecks) {
  // Sets just the table and page position and leaves the rest neutral, so an error can come from
  // these three alone. Mind the order of the arguments: column, row, page.
  const auto make = [](std::optional<std::int32_t> column, std::optional<std::int32_t> row,
                       std::optional<std::int32_t> page) {
    return PdfTextEncodingDiagnostic("", "", column, row, page, std::nullopt, "", "", "", false, "", "U+0100",
                                     0);
  };
  ExpectError<ArgumentOutOfRangeError>([&] { make(std::nullopt, std::nullopt, 0); }, "pageNumber",
                                       "PDF diagnostic page number must be a positive one-based value.");
  // A cell is either fully known or not given; a row without its column is refused even though 1
  // is a valid row.
  ExpectError<ArgumentError>([&] { make(std::nullopt, 1, std::nullopt); }, "tableRowIndex",
                             "PDF diagnostic table row and column indexes must be supplied together.");
  // The other index is a valid 0 here and in the next check, so the exception can be tied to the
  // negative one. Row and column count from zero, unlike the page number, which starts at one.
  ExpectError<ArgumentOutOfRangeError>([&] { make(0, -1, std::nullopt); }, "tableRowIndex",
                                       "PDF diagnostic table row index must be zero or greater.");
  ExpectError<ArgumentOutOfRangeError>([&] { make(-1, 0, std::nullopt); }, "tableColumnIndex",
                                       "PDF diagnostic table column index must be zero or greater.");

  const auto diagnostic = make(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(diagnostic.WithTableCell(0, 0).TableRowIndex(), 0);
  // The With methods check their input as the constructor does, but name their own parameters,
  // such as rowIndex in place of tableRowIndex.
  ExpectError<ArgumentOutOfRangeError>([&] { diagnostic.WithTableCell(-1, 0); }, "rowIndex");
  ExpectError<ArgumentOutOfRangeError>([&] { diagnostic.WithTableCell(0, -1); }, "columnIndex");
  ExpectError<ArgumentOutOfRangeError>([&] { diagnostic.WithPageNumber(0); }, "pageNumber",
                                       "Parameter 'pageNumber' must be a positive integer.");
  // The page location replaces the run location as a whole. Had the run index of 2 been kept, it
  // would belong to a location that is no longer there.
  const auto paged = diagnostic.WithRunLocation("run", 2).WithPageLocation("page", 3);
  EXPECT_EQ(paged.Location(), "page");
  EXPECT_EQ(paged.PageNumber(), 3);
  EXPECT_FALSE(paged.RunIndex());
  // A blank field name is stored as empty, which leaves one value to test for when there is no
  // field.
  EXPECT_EQ(diagnostic.WithFieldName(" ").FieldName(), "");
}

TEST(PdfTextEncodingDiagnostic, ConversionWarningCarriesTheLocatedDetails) {
  const auto warning = WinAnsiDiagnostic("\xC5\x9E", "U+015E", 0)
                           .WithRunLocation("Paragraph 1, run 2", 1)
                           .WithTableCell(3, 4)
                           .WithFieldName("Ad")
                           .ToConversionWarning("Vantrelox.Word.Pdf");
  EXPECT_EQ(warning.Source(), "Vantrelox.Word.Pdf");
  // The warning's location is the text first given to the diagnostic. The finer "Paragraph 1, run
  // 2" from WithRunLocation appears among the details, beside a run index of 1 that counts from
  // zero.
  EXPECT_EQ(warning.Location(), "Paragraph 1");
  EXPECT_EQ(warning.Code(), "unsupported-text-glyph");
  EXPECT_EQ(warning.Severity(), PdfConversionWarningSeverity::Error);
  EXPECT_EQ(warning.LossKind(), OfficeConversionLossKind::Failure);
  // Numbers and flags are written out as text. No page number was set on this diagnostic, and the
  // details accordingly have no entry for one.
  EXPECT_EQ(warning.Details(), (PdfWarningDetails{{"index", "0"},
                                                  {"codePoint", "U+015E"},
                                                  {"text", "\xC5\x9E"},
                                                  {"isControlCharacter", "false"},
                                                  {"encoding", "PDF WinAnsiEncoding"},
                                                  {"location", "Paragraph 1, run 2"},
                                                  {"runIndex", "1"},
                                                  {"tableRowIndex", "3"},
                                                  {"tableColumnIndex", "4"},
                                                  {"fieldName", "Ad"}}));
  ASSERT_TRUE(warning.LayoutDiagnostic());
  // A character that cannot be encoded counts as simplified content, a control character as
  // skipped content.
  EXPECT_EQ(warning.LayoutDiagnostic()->Kind(), PdfLayoutDiagnosticKind::SimplifiedContent);
  EXPECT_EQ(WinAnsiDiagnostic("", "U+0001", 0, true).ToConversionWarning("x").LayoutDiagnostic()->Kind(),
            PdfLayoutDiagnosticKind::SkippedContent);

  PdfConversionReport report;
  report.AddTextDiagnostics(Findings({WinAnsiDiagnostic("x", "U+0078", 0)}), "src");
  EXPECT_EQ(report.Warnings()->front().Source(), "src");
}

// Findings keep their place among the warnings, give the diagnostics their
// warnings would, and merge into another report by the same identities as
// built warnings: a finding equal to a warning or to an earlier finding is
// taken once.
TEST(PdfConversionReport, FindingsStandForTheirWarningsUntilBuilt) {
  using Severity = PdfConversionWarningSeverity;
  // The first and third findings are equal on purpose, to see where repeats are kept and where
  // they are dropped.
  const auto findings = Findings({WinAnsiDiagnostic("x", "U+0078", 0), WinAnsiDiagnostic("y", "U+0079", 1),
                                  WinAnsiDiagnostic("x", "U+0078", 0), WinAnsiDiagnostic("z", "U+007A", 2)});
  const PdfConversionWarning before = Warning(Severity::Information, "before");
  // The warning that the second finding would turn into, built with the same empty source so that
  // their identities match.
  const PdfConversionWarning asFinding = (*findings)[1].ToConversionWarning("");
  PdfConversionReport live;
  live.Add(before);
  live.AddTextDiagnostics(findings, "");
  live.Add(Warning(Severity::Warning, "after"));
  EXPECT_TRUE(live.HasLoss());

  std::vector<std::string> eager;
  // Asking for the warnings builds them. The six entries are before, x, y, x, z and after: adding
  // findings to a report does not remove the repeated x.
  for (const PdfConversionWarning& warning : *live.Warnings()) eager.push_back(warning.ToString());
  PdfConversionReport reference;
  reference.AddRange(*live.Warnings());
  const auto lazy = std::make_shared<PdfConversionReport>();
  lazy->AddTextDiagnostics(findings, "");
  // Filled like the first report, but its warnings are not requested, so the comparisons below
  // read findings that have not been built.
  PdfConversionReport fresh;
  fresh.Add(before);
  fresh.AddTextDiagnostics(findings, "");
  fresh.Add(Warning(Severity::Warning, "after"));
  // Joins the fields of each diagnostic into one string, with "-" for an absent location or
  // source, so that a mismatch shows which field differs.
  const auto texts = [](const PdfConversionReport& report) {
    std::vector<std::string> texts;
    for (const auto& d : report.GetDiagnostics())
      texts.push_back(d.Code() + "|" + std::to_string(d.Severity()) + "|" + d.Message() + "|" +
                      d.Location().value_or("-") + "|" + d.Source().value_or("-") + "|" +
                      std::to_string(static_cast<int>(d.LossKind())));
    return texts;
  };
  // One side comes from unbuilt findings, the other from finished warnings added one by one; the
  // diagnostics must not reveal which.
  EXPECT_EQ(texts(fresh), texts(reference));
  ASSERT_EQ(eager.size(), 6u);

  PdfConversionReport snapshot;
  snapshot.Add(asFinding);
  snapshot.AddDistinct(fresh);
  std::vector<std::string> merged;
  for (const PdfConversionWarning& warning : *snapshot.Warnings()) merged.push_back(warning.ToString());
  // The y finding was there first, so it leads. Then before and x are taken, y is refused as
  // already present, the second x as a repeat, and z and after close the list: entries 2, 0, 1, 4,
  // 5.
  EXPECT_EQ(merged, (std::vector<std::string>{eager[2], eager[0], eager[1], eager[4], eager[5]}));

  auto parent = std::make_shared<PdfConversionReport>();
  parent->AddChildReport(lazy);
  // The parent reads through to this very report, so merging it would feed the report with its own
  // entries; it is refused, naming the parameter.
  ExpectError<ArgumentError>([&] { lazy->AddDistinct(*parent); }, "other");
}

TEST(PdfCreateOptionsDiagnostics, LayoutDiagnosticsBecomeWarningsOncePerReport) {
  using Severity = PdfConversionWarningSeverity;
  auto options = std::make_shared<PdfCreateOptions>();
  // Output code may report without knowing whether anyone listens, so this must pass quietly. The
  // counts below confirm that it is not delivered later either.
  options->AddLayoutDiagnostic("c", "l", "m", PdfLayoutDiagnosticKind::Overflow,
                               Severity::Warning);  // no report

  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Vantrelox.Word.Pdf");
  const auto clip = [&](PdfCreateOptions& target, const std::string& message) {
    target.AddLayoutDiagnostic("canvas-text-box-content-clipped", "PdfCanvasTextBox", message,
                               PdfLayoutDiagnosticKind::ClippedContent, Severity::Warning, 10, 20.5, 100,
                               14.25);
  };
  clip(*options, "Text was clipped.");
  clip(*options, "Text was clipped.");
  // The same warning once more, from a frame derived from the options and without bounds. It is
  // still a repeat, so the position plays no part in deciding that.
  options->CreateRunningContentFrame(72, 72)->AddLayoutDiagnostic(
      "canvas-text-box-content-clipped", "PdfCanvasTextBox", "Text was clipped.",
      PdfLayoutDiagnosticKind::ClippedContent, Severity::Warning);
  ASSERT_EQ(report->Warnings()->size(), 1u);
  const PdfConversionWarning& warning = report->Warnings()->front();
  EXPECT_EQ(warning.Source(), "Vantrelox.Word.Pdf");
  EXPECT_EQ(warning.Code(), "canvas-text-box-content-clipped");
  EXPECT_EQ(warning.Location(), "PdfCanvasTextBox");
  EXPECT_EQ(warning.LossKind(), OfficeConversionLossKind::Approximation);
  ASSERT_TRUE(warning.LayoutDiagnostic());
  // The bounds are those of the first call, which was the one admitted.
  EXPECT_EQ(warning.LayoutDiagnostic()->ToString(),
            "ClippedContent [PdfCanvasTextBox] at 10,20.5,100,14.25: Text was clipped.");

  options->AddLayoutDiagnostic("moved", "", "", PdfLayoutDiagnosticKind::AdjustedGeometry,
                               Severity::Information, 1, 2);
  // Just X and Y were passed, and without width and height the diagnostic has no bounds.
  EXPECT_FALSE(report->Warnings()->back().LayoutDiagnostic()->HasBounds());
  // Used where the effect could not be measured: the loss kind says so itself, the severity stays
  // at information, and no layout diagnostic is attached.
  options->AddUnassessedLayoutWarning("inline-form-paint-bounds-unmeasured", "inline form", "no glyphs");
  const PdfConversionWarning& unassessed = report->Warnings()->back();
  EXPECT_EQ(unassessed.LossKind(), OfficeConversionLossKind::Unassessed);
  EXPECT_EQ(unassessed.Severity(), Severity::Information);
  EXPECT_FALSE(unassessed.LayoutDiagnostic());
  // One clipped text, one moved item and one unassessed form; the repeats left no entry.
  EXPECT_EQ(report->Warnings()->size(), 3u);

  // Frames made before anything was reported admit into the report's one
  // set: a warning that one frame's pass recorded and the next frame says
  // again reaches the report once.
  auto fresh = std::make_shared<PdfConversionReport>();
  auto page = std::make_shared<PdfCreateOptions>();
  page->ReportDiagnosticsTo(fresh, "s");
  // Both frames are made before the first warning on purpose. If each created its own set at its
  // first report, the same text would come through twice.
  const auto firstFrame = page->CreateRunningContentFrame(72, 72);
  const auto secondFrame = page->CreateRunningContentFrame(72, 72);
  clip(*firstFrame, "Text was clipped.");
  clip(*secondFrame, "Text was clipped.");
  clip(*page, "Text was clipped.");
  EXPECT_EQ(fresh->Warnings()->size(), 1u);

  // A clone shares the report but not what was reported through the original.
  clip(*options->Clone(), "Text was clipped.");
  // The three from before plus the one that came through the clone.
  EXPECT_EQ(report->Warnings()->size(), 4u);
  // A new report hears every warning again.
  auto next = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(next, " ");
  clip(*options, "Text was clipped.");
  ASSERT_EQ(next->Warnings()->size(), 1u);
  // A blank source name is accepted and replaced by the default one.
  EXPECT_EQ(next->Warnings()->front().Source(), "Vantrelox.Pdf");

  // Text findings passed to the options travel to the attached report as well, where they show up
  // as warnings.
  options->AddTextDiagnostics({WinAnsiDiagnostic("x", "U+0078", 0)});
  EXPECT_EQ(next->Warnings()->back().Code(), "unsupported-text-glyph");
  // The report is required: null is refused and cannot serve to detach the current one.
  ExpectError<marlune::core::ArgumentNullError>([&] { options->ReportDiagnosticsTo(nullptr, "s"); },
                                                "report");
}
