#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace marlune::word {

class WordDocument;
class WordSection;

// Keeping a table's w:tblGrid in step with its preferred widths, and the
// save-time pass that rewrites tables into the shape other Word consumers
// expect. Editing only: no conversion runs these.
namespace WordTableGridNormalization {

// Legacy merges become spans, then, for a table whose widths were set, the
// grid is refreshed and a nested table gets host margins and a top border.
// Failures end the pass silently, keeping what was done.
void NormalizeForOnline(WordDocument& document, pugi::xml_node table);
// The pass over every table of the body, headers and footers (nested ones
// included), when an editable table facade marked the document.
void NormalizeDocumentTables(WordDocument& document);
bool HasCompletePhysicalGrid(pugi::xml_node table);
// w:hMerge restart-continue runs become one cell spanning them.
void ConvertHorizontalMergesToGridSpan(pugi::xml_node table);
void EnsureFirstRowTopBorder(pugi::xml_node table);
void EnsureHostCellVerticalMargins(pugi::xml_node table, std::int32_t twips);
// Rewrites the grid from the cells' preferred widths (linear in rows ×
// grid columns). Bad width text or overflow leaves the grid as it was.
void RefreshTblGridFromColumnWidths(WordDocument& document, pugi::xml_node table);

std::int32_t EstimateTableWidthInDxa(WordDocument& document, pugi::xml_node table);
std::int32_t EstimateContentAreaWidthInDxa(WordDocument& document, pugi::xml_node table);
std::int32_t EstimateContainingCellContentWidthInDxa(WordDocument& document, pugi::xml_node table);
std::optional<std::int32_t> EstimateCellContentWidthInDxa(WordDocument& document, pugi::xml_node cell);
using CellContentWidthEstimator =
    std::function<std::optional<std::int32_t>(std::int32_t span, std::int32_t start, pugi::xml_node cell)>;
CellContentWidthEstimator CreateCellContentWidthEstimatorInDxa(WordDocument& document, pugi::xml_node table);
// Eighths of a point as twips (× 2.5 rounded up, capped); 0 for bad text.
std::int32_t SizeUnitsToTwips(std::string_view size);
WordSection* ResolveOwningSection(WordDocument& document, pugi::xml_node table);
std::int32_t GetSectionTextWidth(const WordSection& section);
std::optional<std::int32_t> GetUnscopedStoryGridWidth(WordDocument& document, pugi::xml_node table);

}  // namespace WordTableGridNormalization
}  // namespace marlune::word
