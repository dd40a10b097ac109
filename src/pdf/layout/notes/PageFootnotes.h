#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pdf/layout/LayoutContext.h"
#include "pdf/layout/RichLine.h"

namespace marlune::pdf {

inline constexpr const char* kFootnoteFlowMessage =
    "Page-associated footnotes require ordinary single-column body flow.";
inline constexpr const char* kFootnoteSliceMessage =
    "The reference and first footnote fragment exceed the available page body height.";

// Page footnotes: a note stands at the foot of the page that shows the line
// citing it. Before body lines are committed to a page the flow asks
// whether the notes they newly cite fit below them; committing reserves
// their room above the bottom margin, which lifts the body bottom.

// Gives each note cited in the blocks its ordinal, the first time it is met.
void RegisterFootnoteSourceOrder(LayoutContext& context, const PdfBlockList& blocks);
// The ordinal, or the largest int for a note never registered.
std::int32_t FootnoteSourceOrdinal(const LayoutContext& context, const PdfFootnoteDefinition& footnote);

// Whether the notes first cited by lines [skip, skip + count) fit on the
// page together with content reaching down to bottomY; with commit they
// are planned on it. A failed try changes nothing.
bool TryReserveFootnotes(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                         std::size_t count, double bottomY, bool commit);
// The same with commit; ArgumentError when the notes do not fit.
void RequireFootnoteSlice(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                          std::size_t count, double bottomY);

// The lines of a paragraph about to be placed from firstLine: count lines
// of sliceHeight in all. The slice is cut after the first line citing a
// note not planned yet, keeping orphans and widows, when the note does not
// fit below a longer slice; when even that line cannot keep its note on
// this page, the slice ends before it. False when nothing can be placed.
struct FootnoteSlice {
  const std::vector<RichLine>* Lines = nullptr;
  std::function<double(std::size_t)> HeightOf;
  double ClosingPadding = 0;
  double SpaceAbove = 0;
  int WidowMinimum = 1;
  int OrphanMinimum = 1;
  std::size_t FirstLine = 0;
};
bool ConstrainFootnoteSlice(LayoutContext& context, const FootnoteSlice& slice, double& sliceHeight,
                            std::size_t& count);

// The page lifecycle: a page starts without notes; when it is flushed its
// notes are painted under their separator, in source order.
void StartPageFootnotes(LayoutContext& context);
void FlushPageFootnotes(LayoutContext& context);

}  // namespace marlune::pdf
