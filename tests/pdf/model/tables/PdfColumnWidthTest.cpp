/*
 * Checks PdfColumnWidth at the edges of its valid ranges. The factories refuse bad values at once,
 * while the constructor accepts them and leaves the refusal to Validate, which reports under the
 * name its caller passes in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/tables/PdfColumnWidth.h"

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeLength;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

TEST(PdfColumnWidth, FactoriesAndValidation) {
  ExpectError<ArgumentOutOfRangeError>([] { PdfColumnWidth::Relative(0); }, "weight",
                                       "Column width must be finite and greater than zero.");
  // NaN compares false with every number, so a plain "not greater than zero" comparison such as
  // value <= 0 would let it through.
  ExpectError<ArgumentOutOfRangeError>([] { PdfColumnWidth::Relative(NAN); }, "weight");
  ExpectError<ArgumentOutOfRangeError>([] { PdfColumnWidth::Fixed(OfficeLength(0)); }, "points");
  // The length is stored as a plain number of points, so 36 pt reads back as 36.
  const PdfColumnWidth fixed = PdfColumnWidth::Fixed(Pt(36));
  EXPECT_EQ(fixed.Unit(), PdfColumnWidthUnit::Points);
  EXPECT_DOUBLE_EQ(fixed.Value(), 36);

  struct Case {
    PdfColumnWidth width;
    const char* message;  // null: valid
  };
  // Invalid widths can be built here because construction does not throw. The pairs sit on the
  // limits: 100 percent passes and 100.5 fails; an automatic width accepts a value of 0 and equal
  // bounds of 10 and 10, but not 10 and 9.
  const std::vector<Case> cases{
      {PdfColumnWidth(PdfColumnWidthUnit::Percent, 100), nullptr},
      {PdfColumnWidth(PdfColumnWidthUnit::Percent, 100.5), "Column width cannot exceed 100%."},
      {PdfColumnWidth(PdfColumnWidthUnit::Percent, 0), "Column width must be finite and greater than zero."},
      {PdfColumnWidth(PdfColumnWidthUnit::Relative, -1),
       "Column width must be finite and greater than zero."},
      {PdfColumnWidth(PdfColumnWidthUnit::Points, INFINITY),
       "Column width must be finite and greater than zero."},
      {PdfColumnWidth(PdfColumnWidthUnit::Auto, 0, Pt(10), Pt(10)), nullptr},
      {PdfColumnWidth(PdfColumnWidthUnit::Auto, 0, OfficeLength(-1)),
       "Column width must be finite and non-negative."},
      {PdfColumnWidth(PdfColumnWidthUnit::Auto, 0, Pt(10), Pt(9)),
       "Maximum automatic width cannot be smaller than the minimum width."},
      {PdfColumnWidth(static_cast<PdfColumnWidthUnit>(4), 1), "Unsupported PDF row column width unit."},
  };
  for (const Case& c : cases) {
    if (c.message == nullptr) {
      EXPECT_NO_THROW(c.width.Validate("column"));
    } else {
      ExpectError<ArgumentOutOfRangeError>([&] { c.width.Validate("column"); }, "column", c.message);
    }
  }
}
