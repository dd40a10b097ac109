#pragma once

#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartValueAxisLayout.h"

namespace marlune::charts::read {

// The secondary value axis the shared renderer draws at the plot's right
// edge: found, qualified (NotSupportedError for what it cannot draw the
// same way as the chart does) and read.
namespace OfficeOpenXmlChartSecondaryAxis {

// The one c:valAx the secondary layers plot against; none without one.
pugi::xml_node Resolve(pugi::xml_node plotArea);
// The number format a qualified chart workbook gives a source-linked axis.
using WorkbookFormat = std::function<std::optional<std::u16string>(pugi::xml_node axis)>;
// Its layout record (scale, units, format, ticks, title); none without a
// secondary axis. A format linked to the workbook comes from workbookFormat;
// without one it is refused unless it is a "General" the axis's caches show
// as "General".
std::optional<OfficeChartValueAxisLayout> Read(pugi::xml_node plotArea,
                                               const WorkbookFormat& workbookFormat = {});
// The secondary axis scale against the primary one, after QualifySecondaryLayout.
void QualifyLinearProjection(pugi::xml_node plotArea, bool allowWorkbookFormat);
// Every axis of the secondary layers: deleted category axes, unpainted
// lines, no grid lines, a one-line title, labels next to the axis.
void QualifySecondaryLayout(pugi::xml_node plotArea);
// Whether the c:numFmt of an axis or c:dLbls is outside what the chart
// number formatter draws (scientific, fractions, text, colours, ...). A
// format linked to the workbook is outside it, except on a value axis whose
// linked "General" shows only "General" caches.
bool HasUnsupportedSharedAxisNumberFormat(pugi::xml_node element);
// The code-level half of that rule.
bool IsUnsupportedSharedNumberFormatCode(std::string_view code);
void QualifyTitle(pugi::xml_node title);
std::optional<std::u16string> ReadTitle(pugi::xml_node title);
OfficeChartAxisTickMark ReadTick(bool hasValue, std::string_view value);
// Whether an axis's c:spPr draws nothing: absent, or only a:ln (w at most)
// holding a:noFill.
bool HasUnpaintedSecondaryAxisShape(pugi::xml_node shapeProperties);

}  // namespace OfficeOpenXmlChartSecondaryAxis
}  // namespace marlune::charts::read
