#pragma once

#include <pugixml.hpp>

#include "charts/read/OfficeOpenXmlChartTextReader.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// What a chart part's chart-style part (cs:chartStyle) says of data-label
// text, and the theme fonts that part refers to.
namespace OfficeOpenXmlChartStyleLabelText {

inline constexpr std::int64_t kMaxStyleCharacters = 131'072;
inline constexpr int kMaxFontSchemeParts = 16;

// The data-label look of the chart's one chart-style part: the empty record
// without one; a NotSupportedError for what cannot be drawn.
OfficeOpenXmlChartTextReader::NativeText ReadChartStyleLabelText(core::ooxml::Part& chartPart,
                                                                 pugi::xml_node colorScheme);

// The a:fontScheme of the theme of the nearest part that holds the chart
// (the main document, a workbook), at most 16 parts away; none otherwise.
pugi::xml_node ResolveChartFontScheme(core::ooxml::Part& chartPart);

}  // namespace OfficeOpenXmlChartStyleLabelText
}  // namespace marlune::charts::read
