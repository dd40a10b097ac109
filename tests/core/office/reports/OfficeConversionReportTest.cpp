/*
 * Checks the argument rules of diagnostics and reports, and how a failing conversion step becomes
 * an exception that carries a report. Diagnostics with a loss kind decide whether a report counts
 * as lossy, and Run extends a report with a failure entry when the step it calls throws an
 * ordinary error. Reports are held through shared pointers and travel inside the exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "core/Errors.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/office/reports/OfficeConversionFailures.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "core/office/reports/OfficeDiagnostic.h"

using namespace marlune::core;

TEST(OfficeDiagnostic, ChecksCodeSeverityAndLossKindInOrder) {
  // Gives the name of the rejected argument, or none when the constructor accepts the input.
  const auto paramOf = [](auto action) {
    try {
      action();
    } catch (const ArgumentError& error) {
      return error.ParamName();
    }
    return std::string("none");
  };
  // All three arguments are wrong at first and the next two calls each correct one more, so the
  // reported name shows the order of the checks. Severity runs from 0 to 2.
  EXPECT_EQ(paramOf([] { OfficeDiagnostic(" ", 3, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "code");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", 3, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "severity");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", 2, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "lossKind");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", -1, "m"); }), "severity");
  // An empty message is accepted, unlike a blank code.
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", 0, "", {}, {}, OfficeConversionLossKind::Unassessed); }),
            "none");
}

TEST(OfficeConversionReport, FixedDiagnosticsLossAndChecks) {
  const auto clean = std::make_shared<OfficeConversionReport>(
      "Word", "Pdf", std::vector<OfficeDiagnostic>{OfficeDiagnostic("info", 0, "m")});
  EXPECT_FALSE(clean->HasLoss());
  const auto lossy = std::make_shared<OfficeConversionReport>(
      "Word", "Pdf",
      std::vector<OfficeDiagnostic>{
          OfficeDiagnostic("cut", 1, "m", {}, {}, OfficeConversionLossKind::Omission)},
      std::chrono::milliseconds(5), 10, 0);
  EXPECT_TRUE(lossy->HasLoss());
  EXPECT_EQ(lossy->ItemsWritten(), 10);
  // The exception shares this very report; a copy would fail the pointer comparison.
  EXPECT_EQ(lossy->CreateLossException().Report(), lossy);

  EXPECT_THROW(OfficeConversionReport(" ", "Pdf", {}), ArgumentError);
  EXPECT_THROW(OfficeConversionReport("Word", "", {}), ArgumentError);
  EXPECT_THROW(OfficeConversionReport("Word", "Pdf", {}, std::chrono::nanoseconds(-1)),
               ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeConversionReport("Word", "Pdf", {}, {}, -1), ArgumentOutOfRangeError);
}

TEST(OfficeConversionFailures, WrapsOrdinaryFailuresUnderTheReport) {
  const auto report = std::make_shared<OfficeConversionReport>(
      "Word", "Pdf", std::vector<OfficeDiagnostic>{OfficeDiagnostic("earlier", 1, "m")},
      std::chrono::seconds(2), 7, 3);
  try {
    // The earlier diagnostic, the counts and the elapsed time are carried over, and Run appends
    // one failure entry whose source is the report's target format.
    OfficeConversionFailures::Run(report, [] { throw IoError("disk full"); });
    ADD_FAILURE();
  } catch (const OfficeConversionException& error) {
    EXPECT_STREQ(error.what(), "disk full");
    EXPECT_TRUE(error.InnerException());
    const auto& wrapped = *error.Report();
    EXPECT_EQ(wrapped.ItemsWritten(), 7);
    EXPECT_EQ(wrapped.Value(), 3);
    EXPECT_EQ(wrapped.Elapsed(), std::chrono::seconds(2));
    const auto diagnostics = wrapped.Diagnostics();
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(diagnostics[1].Code(), "conversion-output-failed");
    EXPECT_EQ(diagnostics[1].Source(), "Pdf");
    EXPECT_EQ(diagnostics[1].LossKind(), OfficeConversionLossKind::Failure);
    EXPECT_EQ(diagnostics[1].Message(), "disk full");
  }

  const auto own = std::make_shared<OfficeConversionReport>(
      "Word", "Pdf", std::vector<OfficeDiagnostic>{OfficeDiagnostic("own", 2, "o")});
  try {
    // One entry from the outer report, one from the thrown exception's own report and one added by
    // Run make three.
    OfficeConversionFailures::Run(report, [&] { throw OfficeConversionException("lost", nullptr, own); });
    ADD_FAILURE();
  } catch (const OfficeConversionException& error) {
    const auto diagnostics = error.Report()->Diagnostics();
    ASSERT_EQ(diagnostics.size(), 3u);
    EXPECT_EQ(diagnostics[1].Code(), "own");
  }
  // Cancellation and memory exhaustion pass through unwrapped, so callers can still catch them by
  // type.
  EXPECT_THROW(OfficeConversionFailures::Run(report, [] { throw OperationCanceledError("c"); }),
               OperationCanceledError);
  EXPECT_THROW(OfficeConversionFailures::Run(report, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_NO_THROW(OfficeConversionFailures::Run(report, [] {}));
}
