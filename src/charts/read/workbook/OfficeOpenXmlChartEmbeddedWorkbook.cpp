/*
 * Finds the one XLSX package that belongs to a chart part and checks that the chart's own
 * reference agrees with it. Packages are collected by relationship type, the c:externalData
 * reference is resolved by its relationship id, and both must lead to the same part. A null result
 * means the chart has neither a package nor a reference; doubtful cases throw instead.
 */
#include "charts/read/workbook/OfficeOpenXmlChartEmbeddedWorkbook.h"

#include <string_view>
#include <vector>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::charts::read::OfficeOpenXmlChartEmbeddedWorkbook {

namespace ox = core::ooxml;

namespace {

constexpr std::string_view kPackageRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/package";

}  // namespace

ox::Part* GetSharedEmbeddedWorkbook(ox::Part& chartPart) {
  const std::vector<ox::Part*> packages = chartPart.PartsOfType(kPackageRelationship);
  if (packages.size() > 1)
    throw core::NotSupportedError(
        "Charts with multiple embedded packages require an explicit package selection.");
  ox::Part* package = packages.empty() ? nullptr : packages.front();

  pugi::xml_node reference;
  int references = 0;
  // Looks at direct children of the chart root and runs to the end, so that a second reference is
  // noticed.
  for (pugi::xml_node child = ox::FirstElement(chartPart.Root()); child; child = ox::NextElement(child)) {
    if (!ox::Is(child, ox::QName{"c:externalData"})) continue;
    if (++references > 1)
      throw core::NotSupportedError(
          "Charts with multiple workbook references require an explicit workbook selection.");
    reference = child;
  }
  if (reference) {
    const std::optional<std::string_view> id = ox::Attribute(reference, ox::names::r::id);
    // A missing or blank id counts as unresolved and is refused below.
    const ox::Relationship* relationship =
        id && !core::text::IsBlankUtf8(*id) ? chartPart.FindRelationship(*id) : nullptr;
    // The null tests must come first, as the later ones read the relationship. Comparing part
    // pointers makes sure the reference means this very package.
    if (package == nullptr || relationship == nullptr || relationship->external ||
        relationship->type != kPackageRelationship || chartPart.TargetPart(*relationship) != package)
      throw core::NotSupportedError(
          "Chart data updates require a referenced embedded XLSX workbook; external or unresolved workbook "
          "links are preserved without mutation.");
  }
  // Also applies to a package that no c:externalData names.
  if (package != nullptr &&
      !core::text::EqualsIgnoringAsciiCase(package->ContentType(), kWorkbookContentType))
    throw core::NotSupportedError(
        "Shared chart data updates require an XLSX embedded workbook; the existing package format is "
        "preserved.");
  return package;
}

}  // namespace marlune::charts::read::OfficeOpenXmlChartEmbeddedWorkbook
