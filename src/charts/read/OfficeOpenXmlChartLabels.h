#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "charts/model/OfficeChartEnums.h"
#include "charts/model/OfficeChartType.h"
#include "charts/model/OfficeSeries.h"
#include "charts/read/OfficeOpenXmlChartTextReader.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// The one data-label setting the shared renderer draws for a whole chart.
struct LabelLayout {
  std::optional<std::string> FontFamily;
  std::optional<std::string> Separator;
  std::optional<std::string> NumberFormat;
  OfficeChartDataLabelPosition Position = OfficeChartDataLabelPosition::Default;
  bool ShowValue = false;
  bool ShowCategoryName = false;
  bool ShowSeriesName = false;
  bool ShowPercent = false;
  bool ShowLeaderLines = false;
  std::optional<double> FontSize;
  std::optional<std::int32_t> FontStyle;
  std::optional<core::OfficeColor> Color;

  bool Visible() const noexcept { return ShowValue || ShowCategoryName || ShowSeriesName || ShowPercent; }
  bool SameAs(const LabelLayout& other) const;
};

// Data labels read for the shared renderer: one layout for every layer,
// refused (NotSupportedError) when labels vary by layer, series or point,
// or use a look the renderer cannot draw.
namespace OfficeOpenXmlChartLabels {

inline constexpr std::size_t kMaxSeparatorCharacters = 64;

// The chart part (none for a chart outside a package) gives the chart-style
// label text; the context gives the chart's text defaults.
LabelLayout ReadLabels(core::ooxml::Part* chartPart, pugi::xml_node chart,
                       const OfficeOpenXmlChartTextReader::TextContext& context);
bool HasVisibleLabelContent(pugi::xml_node labels, bool radial);
// One Boolean label element of a c:dLbls (c:showVal and the like): on when
// present without val or with a true one; false without the c:dLbls.
bool LabelFlag(pugi::xml_node labels, const char* element);
// Whether the chart hides labels of values above an explicit axis maximum
// (c:showDLblsOverMax off) while some such value is plotted.
bool HasSuppressedOverMaximumDataLabels(pugi::xml_node chart, const std::vector<OfficeSeries>& series,
                                        OfficeChartType kind);
bool IsStackedForLabelMaximum(OfficeChartType kind) noexcept;
bool IsPercentStackedForLabelMaximum(OfficeChartType kind) noexcept;

}  // namespace OfficeOpenXmlChartLabels
}  // namespace marlune::charts::read
