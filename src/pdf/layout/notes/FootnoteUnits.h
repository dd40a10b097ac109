#pragma once

#include <cstddef>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

inline constexpr const char* kFootnoteMeasurableMessage = "A footnote must have measurable content.";
inline constexpr const char* kFootnoteUnitLimitMessage = "Footnote flow exceeded the 100,000-fragment limit.";
inline constexpr std::size_t kMaxFootnoteUnits = 100000;

// A note cut into units for the usable width of the page's options, with
// its separator, continuation separator and continuation notice; prepared
// once per width for the pass. ArgumentError when the body has nothing to
// measure, InvalidDataError past 100,000 units in one story.
const PreparedFootnote& PrepareFootnote(LayoutContext& context, const PdfFootnoteDefinition& footnote);

// The units of a flow of blocks at the full usable width, their running
// bottoms completed.
FootnoteStory PrepareFootnoteUnits(LayoutContext& context, const PdfBlockList& blocks);

// The height of units [start, start + count).
double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, std::size_t count);

}  // namespace marlune::pdf
