/*
 * Carries page-break permission and declared row heights from a Word table into the PDF style.
 * Exact heights and minimums are collected in separate passes over the rows, so a row contributes
 * to one kind at most. Where rows agree, a single table-wide value stands in for a per-row list,
 * except for exact heights, which stay per row.
 */
#include "convert/tables/layout/NativeTableRowOptions.h"

#include <cmath>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/tables/PdfTableStyle.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// Empty entries stay in place, because the position in the list is the row index.
std::vector<std::optional<core::OfficeLength>> ToLengths(const NativeTableRowHeights& heights) {
  std::vector<std::optional<core::OfficeLength>> lengths;
  lengths.reserve(heights.size());
  for (const auto& height : heights) {
    lengths.push_back(height ? std::optional(core::OfficeLength::FromPoints(*height)) : std::nullopt);
  }
  return lengths;
}

}  // namespace

// Permissions of true, true, false return the whole list; a table without rows returns none, since
// the comparison loop never runs.
std::optional<std::vector<bool>> GetNativeTableRowBreakPolicies(word::WordTable& table) {
  std::vector<bool> policies;
  for (word::WordTableRow* row : table.Rows()) policies.push_back(row->AllowRowToBreakAcrossPages());
  for (bool policy : policies) {
    if (policy != policies.front()) return policies;
  }
  return std::nullopt;
}

std::optional<NativeTableRowHeights> GetNativeTableRowHeights(word::WordTable& table, bool exact) {
  NativeTableRowHeights heights;
  bool any = false;
  for (word::WordTableRow* row : table.Rows()) {
    const pugi::xml_node height = ox::FirstChild(ox::FirstChild(row->Element(), w::trPr), w::trHeight);
    const bool isExact = ox::Attribute(height, ox::QName{"w:hRule"}) == "exact";
    std::optional<double> entry;
    if (const auto length = row->Height(); length && isExact == exact) {
      // One twip is 635 EMU. Rounding to whole twips removes conversion noise: 12700 EMU gives 20
      // twips, or 1 point. Lengths that round to zero count as undeclared.
      const double twips = std::round(static_cast<double>(length->Emu()) / 635.0);
      if (twips > 0) entry = twips / 20.0;
    }
    any = any || entry.has_value();
    // Rows without a matching height still add an empty entry, which keeps the list aligned with
    // the rows.
    heights.push_back(entry);
  }
  if (!any) return std::nullopt;
  return heights;
}

std::optional<double> GetNativeUniformTableRowHeight(const NativeTableRowHeights& heights) {
  if (heights.empty() || !heights.front()) return std::nullopt;
  for (const auto& height : heights) {
    // Each height is compared with the first, not with its neighbour, so small differences cannot
    // add up down the table. One row without a height is enough to rule out a uniform value.
    if (!height || std::abs(*height - *heights.front()) > 0.001) return std::nullopt;
  }
  return heights.front();
}

void ApplyNativeTableRowOptions(word::WordTable& table, pdf::PdfTableStyle& style) {
  style.AllowRowBreakAcrossPages = table.AllowRowToBreakAcrossPages();
  if (auto policies = GetNativeTableRowBreakPolicies(table)) {
    style.RowAllowBreakAcrossPages.assign(policies->begin(), policies->end());
  }
  if (auto minimums = GetNativeTableRowHeights(table, false)) {
    // Heights of 12, 12 and 12 become one table minimum; 12, none and 12 stay a list, so the
    // middle row gains no minimum.
    if (auto uniform = GetNativeUniformTableRowHeight(*minimums)) {
      style.SetMinRowHeight(core::OfficeLength::FromPoints(*uniform));
    } else {
      style.SetRowMinHeights(ToLengths(*minimums));
    }
  }
  if (auto fixed = GetNativeTableRowHeights(table, true)) style.SetFixedRowHeights(ToLengths(*fixed));
}

}  // namespace marlune::convert
