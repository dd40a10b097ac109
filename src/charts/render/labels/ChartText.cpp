/*
 * Places chart text on a drawing and estimates text widths. AddChartText fits the box to the
 * drawing, fills in missing font settings and hands one settings object to the drawing;
 * MeasureChartText needs no drawing and works from the font description alone. The two differ on
 * blank families: drawing takes the family of the style, measuring takes the default family.
 */
#include "charts/render/labels/ChartText.h"

#include <algorithm>

#include "core/fonts/faces/OfficeFontFaceDescriptor.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/OfficeTextMeasurer.h"

namespace marlune::charts::render {

namespace {

// The measurer works at this resolution, and the result is scaled back by 72 / 96 to points.
constexpr double kMeasureDpi = 96;
constexpr double kMinimumBoxSide = 0.01;
constexpr double kMinimumCharacterWidth = 1e-4;

bool IsBlankFamily(const std::optional<std::string>& family) {
  return !family || std::all_of(family->begin(), family->end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

}  // namespace

void AddChartText(core::drawing::OfficeDrawing& drawing, std::u16string_view text, double x, double y,
                  double width, double height, double fontSize, const core::OfficeColor& color,
                  OfficeTextAlignment alignment, const OfficeChartStyle& style,
                  const std::optional<std::string>& fontFamily, std::optional<std::int32_t> fontStyle,
                  const std::optional<ChartTextRotation>& rotation) {
  // White space draws nothing here, whereas MeasureChartText returns 0 early just for an empty
  // text.
  if (core::text::IsBlank(text)) return;
  // + 0.0 turns a negative zero into zero.
  const double left = std::min(std::max(0.0, x), std::max(0.0, drawing.Width() - 1)) + 0.0;
  const double top = std::min(std::max(0.0, y), std::max(0.0, drawing.Height() - 1)) + 0.0;
  // The lower bound keeps the sides positive even when the given width or height is zero or
  // negative.
  const double boxWidth = std::max(kMinimumBoxSide, std::min(width, drawing.Width() - left));
  const double boxHeight = std::max(kMinimumBoxSide, std::min(height, drawing.Height() - top));
  const std::string& family = IsBlankFamily(fontFamily) ? style.FontFamily() : *fontFamily;
  const std::int32_t flags = fontStyle.value_or(0);

  core::drawing::OfficeDrawingTextSettings settings;
  settings.Text = std::u16string(text);
  settings.X = left;
  settings.Y = top;
  settings.Width = boxWidth;
  settings.Height = boxHeight;
  settings.Font = core::fonts::OfficeFontInfo{core::text::Utf8ToUtf16(family), fontSize, flags,
                                              core::fonts::OfficeFontFaceDescriptor::FromStyle(flags)};
  settings.Color = color;
  settings.Alignment = alignment;
  // A box lower than the text still gets a full line: size 10 in a height of 8 gives 11.
  settings.LineHeight = std::max(boxHeight, fontSize + 1);
  // The centre is used as given; it does not follow the box when that was moved inside the
  // drawing.
  if (rotation) {
    settings.RotationDegrees = rotation->Degrees;
    settings.RotationCenterX = rotation->CenterX;
    settings.RotationCenterY = rotation->CenterY;
  }
  drawing.AddText(std::move(settings));
}

double MeasureChartText(std::u16string_view text, const std::optional<std::string>& fontFamily,
                        double fontSize, std::optional<std::int32_t> fontStyle) {
  if (text.empty()) return 0;
  const std::u16string family = IsBlankFamily(fontFamily) ? core::fonts::OfficeFontInfo::Default().FamilyName
                                                          : core::text::Utf8ToUtf16(*fontFamily);
  const std::int32_t flags = fontStyle.value_or(0);
  core::text::OfficeTextMeasurementStyle measuring(
      kMeasureDpi, core::fonts::OfficeFontInfo{family, fontSize, flags,
                                               core::fonts::OfficeFontFaceDescriptor::FromStyle(flags)});
  // Written so that a NaN width also takes the default font. That replaces the whole font,
  // including the requested size and style.
  if (!(measuring.DigitWidth > kMinimumCharacterWidth)) {
    measuring = core::text::OfficeTextMeasurementStyle(kMeasureDpi, core::fonts::OfficeFontInfo::Default());
  }
  return core::text::OfficeTextMeasurer::MeasureWidth(text, measuring) * 72 / kMeasureDpi;
}

}  // namespace marlune::charts::render
