#pragma once

namespace marlune::core::ooxml {
class Part;
}  // namespace marlune::core::ooxml

namespace marlune::charts::read {

// The workbook embedded beside a chart part, which holds the cells the
// chart's formulas name.
namespace OfficeOpenXmlChartEmbeddedWorkbook {

inline constexpr const char* kWorkbookContentType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The chart's one embedded package, when c:externalData (if any) names it
// and it is an XLSX workbook; none when the chart embeds nothing. Several
// packages or workbook references, a reference that does not resolve to the
// package, and a package of another format raise NotSupportedError.
core::ooxml::Part* GetSharedEmbeddedWorkbook(core::ooxml::Part& chartPart);

}  // namespace OfficeOpenXmlChartEmbeddedWorkbook
}  // namespace marlune::charts::read
