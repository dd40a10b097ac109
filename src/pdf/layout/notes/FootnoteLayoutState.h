#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/paragraphs/ParagraphStyleResolution.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

class BookmarkBlock;
class PdfFootnoteDefinition;
class PdfPanelStyle;
class RichParagraphBlock;
struct PreparedListLayout;
struct PreparedTableGeometry;
struct TableFlowCursor;
struct TableFragmentPlan;

// One paragraph of a note story wrapped for the usable width; its frame is
// relative to the left margin, so that mirrored pages paint it in place.
struct FootnoteParagraph {
  const RichParagraphBlock* Block = nullptr;
  std::shared_ptr<const RichWrapResult> Wrap;
  double FontSize = 0;
  double Leading = 0;
  double SpacingAfter = 0;
  ParagraphTextFrame Frame;
};

// A panel (a container) of a note story around units [Start, End): its
// frame from the left margin and its style.
struct FootnotePanel {
  double X = 0;
  double Width = 0;
  std::shared_ptr<const PdfPanelStyle> Style;
  PdfBlockPtr Container;
  std::size_t Start = 0;
  std::size_t End = 0;
};

// Units [Start, End) that no cut may divide: always when hard, while they
// fit a page when conditional (a keep-with-next chain).
struct FootnoteKeepRange {
  std::size_t Start = 0;
  std::size_t End = 0;
  bool Conditional = false;
};

// The smallest piece of a note story that is placed or moved whole: one
// wrapped line of a paragraph or list item, a table (cut between its rows
// and lines by a plan), a rule, a picture, a spacer or a bookmark. Heights
// in points, x from the left margin.
struct FootnoteUnit {
  // The space the panels starting (ending) at this unit open above (close
  // below) it.
  double PanelTopSpace = 0;
  double SpacingBefore = 0;
  double ContentHeight = 0;
  double SpacingAfter = 0;
  double PanelBottomSpace = 0;
  // The height of this unit and all before it in the story.
  double Bottom = 0;
  // The tallest fragment an otherwise empty page holds.
  double MaxHeight = std::numeric_limits<double>::infinity();
  // Where the drawn content starts and how wide it is; the frame a table,
  // picture or list item stands in.
  double OffsetX = 0;
  double Width = 0;
  double OriginX = 0;
  double FrameWidth = 0;
  // A whole block: a rule, a picture, a table, or (in a cell's flow) any
  // block painted by the body flow.
  PdfBlockList Block;
  // A table of a note, planned a fragment at a time.
  std::shared_ptr<const PreparedTableGeometry> TableGeometry;
  // A table cut between rows (Block holds the table): its geometry, shared
  // by its units and painted a run of units at a time, and the rows
  // [TableRow, TableRow + TableRowCount) of this unit.
  std::shared_ptr<const PreparedTableGeometry> TableRows;
  std::int32_t TableRow = -1;
  std::int32_t TableRowCount = 0;
  const BookmarkBlock* Bookmark = nullptr;
  // A paragraph line: the index of its paragraph in the story, else -1.
  std::int32_t Paragraph = -1;
  // A list item's line: the list's layout and the item's index.
  std::shared_ptr<const PreparedListLayout> ListLayout;
  std::size_t ListItem = 0;
  std::size_t LineIndex = 0;
  std::size_t LineCount = 0;
  int MinimumOrphanLines = 1;
  int MinimumWidowLines = 1;
  bool KeepLinesTogether = false;
  // Spacers and bookmarks are not visual.
  bool Visual = false;
  // A block of a cell's flow, painted whole by the body flow.
  bool PaintsThroughFlow = false;
  // The panels around the unit, outermost first, and the keep ranges over it.
  std::vector<std::shared_ptr<FootnotePanel>> Panels;
  std::vector<std::shared_ptr<const FootnoteKeepRange>> KeepRanges;

  double Height() const noexcept {
    return PanelTopSpace + SpacingBefore + ContentHeight + SpacingAfter + PanelBottomSpace;
  }
  bool IsParagraphLine() const noexcept { return Paragraph >= 0; }
  bool IsListLine() const noexcept { return ListLayout != nullptr; }
  bool IsLine() const noexcept { return IsParagraphLine() || IsListLine(); }
  bool IsTable() const noexcept { return TableGeometry != nullptr; }
};

// A note body or one of its decorations cut into units.
struct FootnoteStory {
  std::vector<FootnoteUnit> Units;
  std::vector<FootnoteParagraph> Paragraphs;

  double Height() const noexcept { return Units.empty() ? 0 : Units.back().Bottom; }
};

// The three decorations of a note's page area.
struct FootnoteDecorations {
  FootnoteStory Separator;
  FootnoteStory ContinuationSeparator;
  FootnoteStory ContinuationNotice;
};

// A note prepared for one usable width: its body and its decorations,
// shared with the other notes built with the same decoration blocks.
struct PreparedFootnote {
  const PdfFootnoteDefinition* Footnote = nullptr;
  double Width = 0;
  FootnoteStory Body;
  std::shared_ptr<const FootnoteDecorations> Decorations;
};

// Decorations prepared from these blocks with these options at this width.
// The entry holds the options and blocks, so neither address can be taken
// by another object while the entry stands.
struct PreparedFootnoteDecorations {
  PdfCreateOptionsPtr Options;
  double Width = 0;
  PdfBlockList Separator;
  PdfBlockList ContinuationSeparator;
  PdfBlockList ContinuationNotice;
  std::shared_ptr<const FootnoteDecorations> Stories;
};

// The table plans of a fragment, by unit index.
using FootnoteTablePlans = std::map<std::size_t, TableFragmentPlan>;

// Units [Start, Start + Count) of a story, Height tall. A fragment may
// begin inside a table (StartTable, from where its last fragment ended) and
// end inside one (NextTable): the next fragment then starts again at that
// table's unit.
struct NoteFlowFragment {
  std::size_t Start = 0;
  std::size_t Count = 0;
  double Height = 0;
  std::shared_ptr<const FootnoteTablePlans> TablePlans;
  std::shared_ptr<const TableFlowCursor> StartTable;
  std::shared_ptr<const TableFlowCursor> NextTable;

  std::size_t NextStart() const noexcept { return Start + Count - (NextTable ? 1 : 0); }
};

// A fragment of a note planned on the current page.
struct FootnoteFragment {
  const PreparedFootnote* Footnote = nullptr;
  NoteFlowFragment Flow;

  bool Continues() const noexcept { return Flow.NextStart() < Footnote->Body.Units.size(); }
};

// A note that goes on on the next page from NextStart (inside its table
// from NextTable, when set).
struct FootnoteCursor {
  const PreparedFootnote* Footnote = nullptr;
  std::size_t NextStart = 0;
  std::shared_ptr<const TableFlowCursor> NextTable;
};

// The footnote state of one layout pass. Definitions are keyed by the
// object the document holds; they outlive the pass.
struct FootnoteLayoutState {
  // Height reserved above the bottom margin on the current page: the
  // separator, the planned fragments and the continuation notice.
  double ReservedFootnoteHeight = 0;
  // Notes whose first fragment is planned on this or an earlier page.
  std::unordered_set<const PdfFootnoteDefinition*> ScheduledFootnotes;
  // The order in which each note's reference was first met.
  std::unordered_map<const PdfFootnoteDefinition*, std::int32_t> FootnoteSourceOrder;
  // The fragments planned on the current page.
  std::vector<FootnoteFragment> PageFootnotes;
  // Notes that continue from an earlier page, in the order they go on.
  std::vector<FootnoteCursor> PendingFootnotes;
  // The separator painted above the page's notes, and the notice painted
  // below them when a note continues.
  const FootnoteStory* PageFootnoteSeparator = nullptr;
  const FootnoteStory* PageFootnoteNotice = nullptr;
  // The notice is reserved on this page whether or not a note continues.
  bool PageFootnoteNoticeAlways = false;
  // A note planned on this page continues on the next one.
  bool PageFootnoteContinues = false;
  // The options of the page start: notes are prepared and painted with them.
  PdfCreateOptionsPtr FootnotePageOptions;
  // Set while the footnote area is painted: the body bottom is the margin.
  bool PaintingFootnotes = false;
  // Each note prepared once per usable width.
  std::unordered_map<const PdfFootnoteDefinition*, std::vector<std::unique_ptr<PreparedFootnote>>> Prepared;
  // Decorations prepared once per block set, options and width: notes of
  // one section share their decoration blocks.
  std::vector<PreparedFootnoteDecorations> PreparedDecorations;
};

}  // namespace marlune::pdf
