/*
 * Computes how far the ink of standard-font text reaches, from glyph bounds where the metrics have
 * them and from the font's overall box otherwise. The vertical and the horizontal bounds both take
 * their box from GetStandardFontBoundingBox, whose range check therefore guards them too.
 */
#include "pdf/writer/fonts/StandardFontPaintBounds.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Errors.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "pdf/writer/fonts/PdfStandardFontWidths.h"

namespace marlune::pdf {

namespace {

// The FontBBox values of the core fonts' metrics, in PdfStandardFont order.
constexpr std::array<std::array<double, 4>, 12> kStandardFontBoxes{{
    {-166, -225, 1000, 931},  // Helvetica
    {-170, -225, 1116, 931},  // Helvetica-Oblique
    {-170, -228, 1003, 962},  // Helvetica-Bold
    {-174, -228, 1114, 962},  // Helvetica-BoldOblique
    {-168, -218, 1000, 898},  // Times-Roman
    {-169, -217, 1010, 883},  // Times-Italic
    {-168, -218, 1000, 935},  // Times-Bold
    {-200, -218, 996, 921},   // Times-BoldItalic
    {-23, -250, 715, 805},    // Courier
    {-27, -250, 849, 805},    // Courier-Oblique
    {-113, -250, 749, 801},   // Courier-Bold
    {-57, -250, 869, 801},    // Courier-BoldOblique
}};

}  // namespace

// The enum value is the table index, so the table rows and the enum must stay in the same order.
std::array<double, 4> GetStandardFontBoundingBox(PdfStandardFont font) {
  const auto index = static_cast<std::int32_t>(font);
  if (index < 0 || index >= static_cast<std::int32_t>(kStandardFontBoxes.size()))
    throw core::ArgumentOutOfRangeError("font", "Specified argument was out of the range of valid values.");
  return kStandardFontBoxes[static_cast<std::size_t>(index)];
}

std::array<double, 2> GetStandardFontPaintBounds(std::u16string_view text, double size, PdfStandardFont font) {
  const std::array<double, 4> box = GetStandardFontBoundingBox(font);
  // Starting from opposite infinities lets the first counted character set both bounds, and leaves
  // bottom above top when no character counts.
  double top = -std::numeric_limits<double>::infinity();
  double bottom = std::numeric_limits<double>::infinity();
  for (const char16_t unit : text) {
    if (unit == u' ' || unit == u'\u00A0') continue;
    std::int32_t low = 0;
    std::int32_t high = 0;
    if (core::text::PdfWinAnsiEncoding::TryGetByte(unit) &&
        PdfStandardFontWidths::TryGetVerticalBounds1000(font, unit, low, high)) {
      top = std::max(top, static_cast<double>(high));
      bottom = std::min(bottom, static_cast<double>(low));
    } else {
      // The font box is at least a cautious bound for a character without its own metrics.
      top = std::max(top, box[3]);
      bottom = std::min(bottom, box[1]);
    }
  }
  if (bottom > top) return {0, 0};
  // The sign flips because metrics grow upwards and the result downwards: Helvetica's box at size
  // 10 gives -9.31 and 2.25.
  return {-top * size / 1000, -bottom * size / 1000};
}

std::array<double, 2> GetStandardFontHorizontalPaintBounds(PdfStandardFont font, double advance, double size) {
  const std::array<double, 4> box = GetStandardFontBoundingBox(font);
  // The clamps keep the run itself inside the bounds. Helvetica at size 10 with an advance of 20
  // gives -1.66 and 30.
  return {std::min(0.0, box[0] * size / 1000), advance + std::max(0.0, box[2] * size / 1000)};
}

}  // namespace marlune::pdf
