/*
 * Checks how conversion diagnostics and reports validate their constructor arguments, and how a
 * report derives loss from its diagnostics. Bad arguments are told apart by the parameter name
 * that the error carries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Errors.h"
#include "core/office/OfficeConversionException.h"
#include "core/office/OfficeConversionReport.h"
#include "core/office/OfficeDiagnostic.h"

using namespace marlune::core;

TEST(OfficeDiagnostic, ChecksCodeSeverityAndLossKindInOrder) {
  // Gives the parameter name of the ArgumentError thrown by the action, or "none" if it returns
  // normally. Errors of other types pass through and fail the test.
  const auto paramOf = [](auto action) {
    try {
      action();
    } catch (const ArgumentError& error) {
      return error.ParamName();
    }
    return std::string("none");
  };
  // Code, severity and loss kind are all bad here. The next calls repair one argument at a time,
  // so each reported name shows which check runs first.
  EXPECT_EQ(paramOf([] { OfficeDiagnostic(" ", 3, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "code");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", 3, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "severity");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", 2, "m", {}, {}, static_cast<OfficeConversionLossKind>(5)); }),
            "lossKind");
  EXPECT_EQ(paramOf([] { OfficeDiagnostic("c", -1, "m"); }), "severity");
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
  // Compares shared pointers, so the exception must carry this very report and not a copy.
  EXPECT_EQ(lossy->CreateLossException().Report(), lossy);

  EXPECT_THROW(OfficeConversionReport(" ", "Pdf", {}), ArgumentError);
  EXPECT_THROW(OfficeConversionReport("Word", "", {}), ArgumentError);
  // The smallest negative duration is already refused.
  EXPECT_THROW(OfficeConversionReport("Word", "Pdf", {}, std::chrono::nanoseconds(-1)),
               ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeConversionReport("Word", "Pdf", {}, {}, -1), ArgumentOutOfRangeError);
}
