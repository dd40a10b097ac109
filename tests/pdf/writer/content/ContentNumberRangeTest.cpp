/*
 * Checks that ContentNumbersWithinRange accepts number operands up to 2147483647 on either side of
 * zero and refuses larger ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdf/writer/content/ContentNumberRange.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Only number operands count: the digits of glyph strings, names, comments
// and dictionaries never send content to the raster.
TEST(ContentNumberRange, OnlyNumberOperandsBeyondTheIntegerRangeFail) {
  // The 400-digit operand is beyond even a double and must still come out as too large, whereas a
  // tiny fraction is fine. In the string row, the escaped parenthesis closes nothing and the inner
  // pair is balanced, so the digits after them still belong to the string.
  const struct {
    std::string Content;
    bool Within;
  } cases[] = {
      {"1.5 217.5 m 76.5 217.5 l h f", true},
      {"-2147483647 0 m 2147483647 0.5 l S", true},
      {"2147483648 0 m", false},
      {"0 -2147483647.5 l", false},
      {"262.5 -15000000000000000000000000000000 m", false},
      {"1 0 0 1 0 " + std::string(400, '9') + " cm", false},
      {"+3000000000 w", false},
      {"[6 6] 0 d 0.000000000001 w", true},
      {"BT /F1 12 Tf <00030011001200130014001500160017> Tj ET", true},
      {"BT (12345678901234567890 \\) (99999999999)) Tj ET", true},
      {"/Span <</ActualText <FEFF00310032003300340035003600370038>>> BDC EMC", true},
      {"/GS12345678901234 gs /Sh99999999999 sh", true},
      {"% 99999999999999 in a comment\n0 0 m", true},
      {"q 1 0 0 1 0 0 cm Q", true},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentNumbersWithinRange(c.Content), c.Within) << c.Content;
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
