#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdf/layout/ParagraphStyleResolution.h"
#include "pdf/layout/RichRunLineBreaker.h"
#include "pdf/model/IPdfBlock.h"
#include "pdf/model/PdfCreateOptions.h"

namespace marlune::pdf {

class BookmarkBlock;
class PdfFootnoteDefinition;
class RichParagraphBlock;
struct PreparedTableGeometry;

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

// The smallest piece of a note story that is placed or moved whole: one
// wrapped line of a paragraph, or a whole block (a table, a rule, a
// picture), a spacer or a bookmark. Heights in points.
struct FootnoteUnit {
  double SpacingBefore = 0;
  double ContentHeight = 0;
  double SpacingAfter = 0;
  // The height of this unit and all before it in the story.
  double Bottom = 0;
  // The tallest fragment an otherwise empty page holds.
  double MaxHeight = std::numeric_limits<double>::infinity();
  // A whole block, painted by the body flow.
  PdfBlockList Block;
  // A table cut between rows (Block holds the table): its geometry, shared
  // by its units and painted a run of units at a time, and the rows
  // [TableRow, TableRow + TableRowCount) of this unit.
  std::shared_ptr<const PreparedTableGeometry> TableRows;
  std::int32_t TableRow = -1;
  std::int32_t TableRowCount = 0;
  const BookmarkBlock* Bookmark = nullptr;
  // A paragraph line: the index of its paragraph in the story, else -1.
  std::int32_t Paragraph = -1;
  std::size_t LineIndex = 0;
  std::size_t LineCount = 0;
  int MinimumOrphanLines = 1;
  int MinimumWidowLines = 1;
  bool KeepLinesTogether = false;
  // Spacers and bookmarks are not visual.
  bool Visual = false;

  double Height() const noexcept { return SpacingBefore + ContentHeight + SpacingAfter; }
  bool IsLine() const noexcept { return Paragraph >= 0; }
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

// Units [Start, Start + Count) of a story, Height tall.
struct NoteFlowFragment {
  std::size_t Start = 0;
  std::size_t Count = 0;
  double Height = 0;

  std::size_t NextStart() const noexcept { return Start + Count; }
};

// A fragment of a note planned on the current page.
struct FootnoteFragment {
  const PreparedFootnote* Footnote = nullptr;
  NoteFlowFragment Flow;

  bool Continues() const noexcept { return Flow.NextStart() < Footnote->Body.Units.size(); }
};

// A note that goes on on the next page from NextStart.
struct FootnoteCursor {
  const PreparedFootnote* Footnote = nullptr;
  std::size_t NextStart = 0;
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
