/*
 * Checks the defaults of a text style, that its setters refuse bad values, and that a clone is
 * independent of its source.
 */
#include <gtest/gtest.h>

#include "../../PdfTestSupport.h"
#include "core/Errors.h"
#include "pdf/model/text/PdfTextStyle.h"

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeColor;
using namespace marlune::pdf;
using pdftest::ExpectError;
using pdftest::Pt;

TEST(PdfTextStyle, DefaultsChecksAndCopies) {
  PdfTextStyle style;
  EXPECT_EQ(style.Font(), PdfStandardFont::Helvetica);
  EXPECT_EQ(style.FontSize(), Pt(11));
  EXPECT_FALSE(style.Color());

  // 12 lies outside the supported fonts; the error names the property, "Font".
  ExpectError<ArgumentOutOfRangeError>(
      [&] { style.SetFont(static_cast<PdfStandardFont>(12)); }, "Font",
      "PDF text style font must be one of the supported standard PDF fonts.");
  ExpectError<ArgumentOutOfRangeError>([&] { style.SetFontSize(Pt(0)); }, "FontSize");
  // A refused setter leaves the earlier size in place.
  EXPECT_EQ(style.FontSize(), Pt(11));

  style.SetFont(PdfStandardFont::CourierBold);
  style.SetFontSize(Pt(9));
  style.SetColor(OfficeColor(1, 2, 3));
  const auto copy = style.Clone();
  // Clearing the colour after cloning shows that the copy shares no state with the original.
  style.SetColor(std::nullopt);
  EXPECT_EQ(copy->Font(), PdfStandardFont::CourierBold);
  EXPECT_EQ(copy->FontSize(), Pt(9));
  EXPECT_EQ(copy->Color(), OfficeColor(1, 2, 3));
}
