#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "charts/model/OfficeChartStyle.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/text/layout/OfficeTextAlignment.h"

namespace marlune::charts::render {

using core::text::OfficeTextAlignment;

// A turn of a chart text's box about a point (axis titles turn by -90).
struct ChartTextRotation {
  double Degrees;
  double CenterX;
  double CenterY;
};

// Draws one chart text (title, legend entry, axis label or title, data
// label): blank texts add nothing, the box is pulled inside the drawing, a
// blank family takes the style's family and an unset style is regular.
void AddChartText(core::drawing::OfficeDrawing& drawing, std::u16string_view text, double x, double y,
                  double width, double height, double fontSize, const core::OfficeColor& color,
                  OfficeTextAlignment alignment, const OfficeChartStyle& style,
                  const std::optional<std::string>& fontFamily, std::optional<std::int32_t> fontStyle,
                  const std::optional<ChartTextRotation>& rotation = std::nullopt);

// The estimated width in points of a text in a chart font, without font
// files: a blank family is the default family, and a font the measurer
// cannot size is replaced by the default font.
double MeasureChartText(std::u16string_view text, const std::optional<std::string>& fontFamily,
                        double fontSize, std::optional<std::int32_t> fontStyle);

}  // namespace marlune::charts::render
