#pragma once

#include <string>
#include <vector>

#include "charts/model/OfficeChartLayout.h"
#include "charts/model/OfficeChartStyle.h"
#include "charts/render/axes/ValueRange.h"
#include "charts/render/labels/ChartText.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::charts::render {

// The height of an axis label box: the label size + 3, at least 10.
double GetAxisLabelBoxHeight(const OfficeChartLayout& layout);

// The width in points of a text in the axis label font.
double MeasureAxisLabelWidth(std::u16string_view text, const OfficeChartLayout& layout);

// The band beside a value axis: its widest label + 6, held within 34 to 92.
double MeasureValueAxisLabelBandWidth(const std::vector<double>& ticks, const OfficeChartLayout& layout,
                                      bool horizontal, bool percent, const ValueRange& range);
// The band beside a vertical category axis: the widest label it shows + 6,
// held within 34 to 92.
double MeasureCategoryAxisLabelBandWidth(const std::vector<std::u16string>& categories,
                                         const OfficeChartLayout& layout);

// The label stride widened until labels stride slots apart are at least
// minimumSpacing apart.
std::int64_t EnsureLabelStride(std::int64_t stride, double slot, double minimumSpacing);

// Category labels under (or over) a horizontal category axis, every
// stride-th one, centred on its slot or its tick-mark point.
void AddCategoryAxisLabels(core::drawing::OfficeDrawing& drawing,
                           const std::vector<std::u16string>& categories, bool tickMarkPoints,
                           const OfficeChartLayout& layout, const OfficeChartStyle& style, double plotWidth,
                           double labelTop, double plotLeft);
// Category labels beside a vertical category axis (bar charts): the first
// category at the bottom unless the axis is reversed.
void AddHorizontalCategoryAxisLabels(core::drawing::OfficeDrawing& drawing,
                                     const std::vector<std::u16string>& categories,
                                     const OfficeChartLayout& layout, const OfficeChartStyle& style,
                                     OfficeTextAlignment alignment, double labelWidth, double labelX,
                                     double plotHeight, double plotTop);

// Value labels beside a vertical value axis, then its display-unit label
// above the plot.
void AddValueAxisLabels(core::drawing::OfficeDrawing& drawing, OfficeTextAlignment alignment, bool percent,
                        const OfficeChartLayout& layout, const OfficeChartStyle& style, double labelWidth,
                        double labelX, double plotHeight, double plotTop, const ValueRange& range);
// Value labels along a horizontal value axis (the end labels aligned
// inwards), then its display-unit label at the plot's right end.
void AddHorizontalValueAxisLabels(core::drawing::OfficeDrawing& drawing, bool atTop, bool percent,
                                  const OfficeChartLayout& layout, const OfficeChartStyle& style,
                                  double labelWidth, double plotWidth, double labelTop, double plotLeft,
                                  const ValueRange& range);

// A display-unit label ("Thousands") in the axis label font, 0.2 smaller.
void AddAxisDisplayUnitLabel(core::drawing::OfficeDrawing& drawing, const std::optional<std::u16string>& text,
                             OfficeTextAlignment alignment, const OfficeChartLayout& layout,
                             const OfficeChartStyle& style, double width, double y, double x);

}  // namespace marlune::charts::render
