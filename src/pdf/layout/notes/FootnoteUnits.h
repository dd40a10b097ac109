#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

inline constexpr const char* kFootnoteMeasurableMessage = "A footnote must have measurable content.";
inline constexpr const char* kFootnoteUnitLimitMessage = "Footnote flow exceeded the 100,000-fragment limit.";
inline constexpr const char* kFootnoteImageRoomMessage =
    "Footnote image spacing leaves no available page body height.";
inline constexpr const char* kFootnoteImageWidthMessage =
    "Footnote image exceeds the available page body width.";
inline constexpr std::size_t kMaxFootnoteUnits = 100000;

// Checks the note's body and decoration stories against the options (a
// page's default styles decide what their blocks become).
void ValidateFootnoteStories(const PdfFootnoteDefinition& footnote, const PdfCreateOptions& options);

// A note cut into units for the usable width of the page's options, with
// its separator, continuation separator and continuation notice; prepared
// once per width for the pass. ArgumentError when the body has nothing to
// measure, InvalidDataError past 100,000 units in one story.
const PreparedFootnote& PrepareFootnote(LayoutContext& context, const PdfFootnoteDefinition& footnote);

// How a flow of blocks is cut. A note story is cut like the body: lines of
// paragraphs and list items, the contents of panels (which keep their
// paddings around them), tables planned a fragment at a time, and keep
// chains that hold blocks together. A cell's flow keeps every block but a
// paragraph whole, measured and painted as the body does.
enum class FootnoteUnitCutting { NoteStory, CellBlocks };

// The units of a flow of blocks at the full usable width, their running
// bottoms completed. NotSupportedError for a block a note story cannot
// hold; ArgumentErrors for a picture too wide or with spacing that leaves
// it no room.
FootnoteStory PrepareFootnoteUnits(LayoutContext& context, const PdfBlockList& blocks,
                                   FootnoteUnitCutting cutting = FootnoteUnitCutting::NoteStory);

// The height of units [start, start + count), as the running bottoms give it.
double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, std::size_t count);

// A table of a fragment as planned (or as a stand-in while it is planned):
// its unit, the height its plan takes, whether it goes on after the
// fragment, and the row its plan starts at.
struct FootnotePlannedTable {
  std::size_t Unit = 0;
  double Height = 0;
  bool Continues = false;
  std::int32_t StartRow = 0;
};

// The height of units [start, start + count) with its planned tables at
// their plan heights: the panels the fragment reopens or leaves open add
// their paddings, a table continued at start drops the top space its panels
// opened before; trailing spacing that would overhang the limit is dropped,
// never more than GetClippableFootnoteSpacing gives.
double MeasureFootnoteFragmentHeight(const FootnoteStory& story, std::size_t start, bool continuedStart,
                                     const std::vector<FootnotePlannedTable>& tables, double limit,
                                     std::size_t count);

// The spacing after of the panels that end with unit end - 1 and let it
// shrink at a page bottom.
double GetClippableFootnoteSpacing(const FootnoteStory& story, std::size_t end);

// The top padding of a panel where a fragment reopens it: that of a frame
// around the table continued at the row, when it has one, else the style's
// fragment top padding.
double GetFootnotePanelTopPadding(const FootnotePanel& panel, bool continued,
                                  const std::vector<FootnotePlannedTable>& tables);

// The planned tables of a fragment, in unit order.
std::vector<FootnotePlannedTable> PlannedTablesOf(const NoteFlowFragment& fragment);

}  // namespace marlune::pdf
