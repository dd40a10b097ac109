#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <utility>

#include "charts/model/OfficeChartSnapshot.h"
#include "charts/model/OfficeChartType.h"

namespace marlune::core::ooxml {
class Part;
}

namespace marlune::word {
class WordChart;
}

namespace marlune::convert {

// The snapshot of a chart: plain charts read straight from their cached
// values, every other one handed to the shared reader. False with the
// reason as note when neither can read it; true with the chart layer's
// projection note (may be none).
bool TryCreateNativeWordChartSnapshot(const word::WordChart& chart,
                                      std::optional<charts::OfficeChartSnapshot>& snapshot,
                                      std::optional<std::string>& note);
// The shared reader's snapshot, sized like a direct one.
bool TryCreateSharedNativeWordChartSnapshot(const word::WordChart& chart,
                                            std::optional<charts::OfficeChartSnapshot>& snapshot,
                                            std::optional<std::string>& reason);

// The drawing's extent in points, shrunk to fit 1584 × 460, never
// enlarged, at least 72 × 54; 360 × 216 for a missing extent.
std::pair<double, double> GetNativeWordChartSizePoints(const word::WordChart& chart);

// The drawing's wp:docPr name, else the title, else the chart part's name,
// else "Word chart".
std::u16string GetNativeWordChartName(const word::WordChart& chart, core::ooxml::Part& chartPart,
                                      const std::optional<std::u16string>& title);
bool IsNativeWordChartElement(pugi::xml_node element);
bool IsNativeSupportedWordChartElement(pugi::xml_node element);
bool TryMapNativeWordChartKind(pugi::xml_node element, charts::OfficeChartType& kind);
bool HasMaterialNativeLegendFrame(pugi::xml_node chart);
bool HasNativeExplicitValueAxisScale(pugi::xml_node plotArea);
bool HasMaterialNativeChartAreaShape(pugi::xml_node chartSpace);

}  // namespace marlune::convert
