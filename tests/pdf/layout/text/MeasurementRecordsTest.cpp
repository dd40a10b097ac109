/*
 * Checks that the text measurement records compare by value and print their members by name. The
 * equality cases give a record, its equal and one that differs to a shared helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pdf/layout/glyphs/FontDecoration.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "support/ValueRecordChecks.h"

namespace marlune::pdf {
namespace {

TEST(MeasurementRecords, EqualByValueWithNaNAndBothZerosAlike) {
  struct Case {
    const char* name;
    PositionedTextBoxMeasurement box, same, other;
  };
  // NaN never equals itself as a double, so that row passes only if the records treat two NaNs as
  // equal. The two zeros compare equal but differ in their bits, so a bytewise comparison would
  // part them.
  const Case boxes[] = {
      {"plain", {12.5, 9, 2.25}, {12.5, 9, 2.25}, {12.5, 9, 2.5}},
      {"NaN widths", {NAN, 9, 2}, {NAN, 9, 2}, {12, 9, 2}},
      {"signed zeros", {0.0, -0.0, 1}, {-0.0, 0.0, 1}, {0.0, 0.0, -1}},
  };
  for (const Case& c : boxes) {
    SCOPED_TRACE(c.name);
    test::ExpectValueEquality(c.box, c.same, c.other);
  }
  test::ExpectValueEquality(TextDecorationMeasurement{-1.5, 0.75}, TextDecorationMeasurement{-1.5, 0.75},
                            TextDecorationMeasurement{-1.5, 1});
  test::ExpectValueEquality(TextDecorationMeasurement{NAN, -0.0}, TextDecorationMeasurement{NAN, 0.0},
                            TextDecorationMeasurement{NAN, 1});
}

TEST(MeasurementRecords, TextFormsNameEachMemberInOrder) {
  EXPECT_EQ((PositionedTextBoxMeasurement{12.5, 9, 2.25}.ToString()),
            "PositionedTextBoxMeasurement { Width = 12.5, Ascent = 9, Descent = 2.25 }");
  // Non-finite values print as words, and whole numbers such as 9 print without a decimal point.
  EXPECT_EQ((PositionedTextBoxMeasurement{NAN, INFINITY, -0.1}.ToString()),
            "PositionedTextBoxMeasurement { Width = NaN, Ascent = Infinity, Descent = -0.1 }");
  EXPECT_EQ((TextDecorationMeasurement{-1.5, 0.75}.ToString()),
            "TextDecorationMeasurement { Position = -1.5, Thickness = 0.75 }");
}

}  // namespace
}  // namespace marlune::pdf
