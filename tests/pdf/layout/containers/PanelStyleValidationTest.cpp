/*
 * Checks that panel validation refuses a width which the horizontal padding uses up, and accepts a
 * style's own alignment and maximum width.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Errors.h"
#include "pdf/layout/containers/PanelStyleValidation.h"

namespace marlune::pdf {
namespace {

core::OfficeLength Pt(double points) {
  return core::OfficeLength::FromPoints(points);
}

TEST(PanelStyleValidation, PaddingMustLeaveTextWidth) {
  PdfPanelStyle style;
  style.SetPaddingX(Pt(50));
  EXPECT_NO_THROW(ValidatePanelStyle(style, 100.5));
  // Padding counts on both sides: 100.5 leaves 0.5 pt and passes, while 100 leaves exactly zero
  // and is already refused, as is 60 at minus 40.
  for (const double width : {100.0, 60.0, 0.0}) {
    try {
      ValidatePanelStyle(style, width);
      ADD_FAILURE() << width;
    } catch (const core::ArgumentError& error) {
      EXPECT_NE(std::string(error.what()).find("Panel horizontal padding must leave a positive text width."),
                std::string::npos);
    }
  }
  // The style's own values pass: its setters refused anything else.
  PdfPanelStyle plain;
  plain.SetAlign(PdfAlign::End);
  plain.SetMaxWidth(Pt(200));
  EXPECT_NO_THROW(ValidatePanelStyle(plain, 2 * plain.PaddingX().ToPoints() + 1));
}

}  // namespace
}  // namespace marlune::pdf
