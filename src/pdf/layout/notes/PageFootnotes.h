#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr const char* kFootnoteFlowMessage =
    "Page-associated footnotes require ordinary single-column body flow.";
inline constexpr const char* kFootnoteSliceMessage =
    "The reference and first footnote fragment exceed the available page body height.";
inline constexpr const char* kFootnoteContinuedWidthMessage =
    "A continued footnote cannot cross a change in usable page width. Finish the note before changing page "
    "geometry.";
inline constexpr const char* kFootnoteContinuedRoomMessage =
    "The first continued footnote fragment and its separator or notice exceed the available page body "
    "height.";

// Page footnotes: a note starts at the foot of the page that shows the line
// citing it. Before body lines are committed to a page the flow asks
// whether the notes they newly cite can start below them; committing
// reserves their room above the bottom margin, which lifts the body bottom.
// A note longer than that room is cut at a legal place and goes on at the
// foot of the next pages, under the continuation separator, with the
// continuation notice below each fragment that does not finish it.

// Gives each note cited in the blocks its ordinal, the first time it is met.
void RegisterFootnoteSourceOrder(LayoutContext& context, const PdfBlockList& blocks);
// The ordinal, or the largest int for a note never registered.
std::int32_t FootnoteSourceOrdinal(const LayoutContext& context, const PdfFootnoteDefinition& footnote);

// Appends the notes cited by lines [skip, skip + count), in line and
// segment order.
void CollectCitedFootnotes(const std::vector<RichLine>& lines, std::size_t skip, std::size_t count,
                           std::vector<const PdfFootnoteDefinition*>& cited);

// Whether lines [skip, skip + count) cite a note not planned on a page yet.
bool CitesUnscheduledFootnote(const LayoutContext& context, const std::vector<RichLine>& lines,
                              std::size_t skip, std::size_t count);

// The space text must keep below its last line, the trailing space being
// what it would keep there: the closing padding of the enclosing panels
// (when asked to include them), raised to the trailing space when the page
// already holds notes or the lines from firstLine cite a note not planned
// yet, so that the note area does not close in on the text's last line.
double GetFootnoteClosingTextPadding(const LayoutContext& context, const std::vector<RichLine>& lines,
                                     bool includeContainers, double trailingSpace, std::size_t firstLine);

// Whether the notes first cited by lines [skip, skip + count) fit on the
// page together with content reaching down to bottomY; with commit they
// are planned on it. A failed try changes nothing.
bool TryReserveFootnotes(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                         std::size_t count, double bottomY, bool commit);
// The same for the notes cited by content not laid out in lines here (a
// table row), given in citing order.
bool TryReserveCitedFootnotes(LayoutContext& context, const std::vector<const PdfFootnoteDefinition*>& cited,
                              double bottomY, bool commit);
// The footnote height the page would reserve above the bottom margin with
// those notes planned; none when they do not fit.
std::optional<double> PlanCitedFootnoteHeight(LayoutContext& context,
                                              const std::vector<const PdfFootnoteDefinition*>& cited,
                                              double bottomY);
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

// The page lifecycle: a page starts with the next fragments of the notes
// that continue (ArgumentError when not even the first fits, not-supported
// when the usable width changed under them); when it is flushed its
// fragments are painted under their separator in source order, and the
// notes not finished wait for the next page.
void StartPageFootnotes(LayoutContext& context);
void FlushPageFootnotes(LayoutContext& context);
// A page break in the body: body content goes on on the first new page
// that holds no continued notes.
void NewPageAfterFootnoteContinuations(LayoutContext& context, bool keepEmpty);
// Flushes the current page and adds pages until no note continues (at the
// end of a page group and of the layout).
void FinishFootnoteContinuations(LayoutContext& context);

}  // namespace marlune::pdf
