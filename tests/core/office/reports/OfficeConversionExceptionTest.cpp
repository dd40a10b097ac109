/*
 * Checks that a conversion exception keeps its message, inner error and report, and that it cannot
 * be created without a report.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/office/reports/OfficeConversionException.h"

namespace {

using marlune::core::ArgumentNullError;
using marlune::core::InvalidOperationError;
using marlune::core::OfficeConversionException;
using marlune::core::OfficeConversionReport;

TEST(OfficeConversionException, CarriesItsReportAndInnerError) {
  const auto report = std::make_shared<OfficeConversionReport>();
  const auto inner = std::make_exception_ptr(std::runtime_error("inner"));
  const OfficeConversionException error("Lost a chart.", inner, report);
  EXPECT_STREQ(error.what(), "Lost a chart.");
  // The report is compared by pointer, so the exception has to share it rather than copy it.
  EXPECT_EQ(error.Report(), report);
  EXPECT_EQ(error.InnerException(), inner);
  EXPECT_NE(dynamic_cast<const InvalidOperationError*>(&error), nullptr);
  EXPECT_STREQ(error.KindName(), "OfficeConversionException");

  // Leaving out the message selects the default text, and a null inner error is accepted.
  const OfficeConversionException withoutMessage(std::nullopt, nullptr, report);
  EXPECT_STREQ(withoutMessage.what(), OfficeConversionException::kDefaultMessage);
}

TEST(OfficeConversionException, RequiresAReport) {
  try {
    OfficeConversionException error("x", nullptr, nullptr);
    FAIL();
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "report");
  }
}

}  // namespace
