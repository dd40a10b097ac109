/*
 * Plans footnotes onto the pages that cite them, keeps their room free above the bottom margin,
 * and carries unfinished notes onto later pages. Body flow first tries a reservation with commit
 * off, shortening its slice if needed, then commits, which adds fragments to the page state and
 * raises the reserved height. Flushing a page paints those fragments and turns the unfinished ones
 * into pending cursors, which the next page start plans before any body content. All of this state
 * sits in context.footnotes, where notes are told apart by the address of their definition. A note
 * is scheduled once, on the page where its first fragment is committed, and later citations
 * reserve nothing.
 */
#include "pdf/layout/notes/PageFootnotes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/notes/FootnoteFragments.h"
#include "pdf/layout/notes/FootnotePainting.h"
#include "pdf/layout/notes/FootnoteUnits.h"
#include "pdf/layout/passes/ClosingContainerSpace.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"

namespace marlune::pdf {
namespace {

// The pointer is borrowed from the segment, and null means that the segment cites nothing. Its
// address is the key in the scheduled set and in the source order.
const PdfFootnoteDefinition* CitedBy(const RichSeg& segment) {
  const auto& extras = segment.Fields().Extras;
  return extras ? extras->FootnoteReference.get() : nullptr;
}

bool CitesUnscheduled(const LayoutContext& context, const RichLine& line) {
  for (const RichSeg& segment : line.Segments) {
    const PdfFootnoteDefinition* note = CitedBy(segment);
    if (note != nullptr && !context.footnotes.ScheduledFootnotes.contains(note)) return true;
  }
  return false;
}

double BottomMargin(const LayoutContext& context) {
  return context.currentOptions->MarginBottom().ToPoints();
}

double StoryHeight(const FootnoteStory* story) {
  return story != nullptr ? story->Height() : 0;
}

}  // namespace

// Blocks must be registered before notes cited in them are reserved or painted, because both steps
// sort by these ordinals.
void RegisterFootnoteSourceOrder(LayoutContext& context, const PdfBlockList& blocks) {
  if (!PdfFootnoteDefinition::AnyDefined()) return;
  auto& order = context.footnotes.FootnoteSourceOrder;
  for (const PdfBlockPtr& block : blocks) {
    context.cancellation.ThrowIfCancellationRequested();
    if (!block) continue;
    PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& note) {
      // The map's size before insertion is the next free ordinal, so the first note gets 0 and the
      // second 1. A repeated citation leaves the first ordinal in place.
      order.try_emplace(note.get(), static_cast<std::int32_t>(order.size()));
      return true;
    });
  }
}

std::int32_t FootnoteSourceOrdinal(const LayoutContext& context, const PdfFootnoteDefinition& footnote) {
  const auto& order = context.footnotes.FootnoteSourceOrder;
  const auto it = order.find(&footnote);
  return it == order.end() ? std::numeric_limits<std::int32_t>::max() : it->second;
}

void CollectCitedFootnotes(const std::vector<RichLine>& lines, std::size_t skip, std::size_t count,
                           std::vector<const PdfFootnoteDefinition*>& cited) {
  const std::size_t end = std::min(lines.size(), skip + count);
  for (std::size_t i = skip; i < end; ++i)
    for (const RichSeg& segment : lines[i].Segments)
      if (const PdfFootnoteDefinition* note = CitedBy(segment)) cited.push_back(note);
}

bool CitesUnscheduledFootnote(const LayoutContext& context, const std::vector<RichLine>& lines,
                              std::size_t skip, std::size_t count) {
  if (!PdfFootnoteDefinition::AnyDefined()) return false;
  const std::size_t end = std::min(lines.size(), skip + count);
  for (std::size_t i = skip; i < end; ++i)
    if (CitesUnscheduled(context, lines[i])) return true;
  return false;
}

double GetFootnoteClosingTextPadding(const LayoutContext& context, const std::vector<RichLine>& lines,
                                     bool includeContainers, double trailingSpace, std::size_t firstLine) {
  const double closing = includeContainers ? GetClosingTextPadding(context, trailingSpace) : 0;
  // From here the result can only be the closing padding or the larger trailing space. With
  // padding 4 and trailing space 10, a page that holds notes gives 10, and one with no notes held
  // or newly cited gives 4. Text of the notes themselves takes the first return, since no note
  // area lies below it.
  if (context.footnotes.PaintingFootnotes || trailingSpace <= 0 || trailingSpace <= closing) return closing;
  if (!context.footnotes.PageFootnotes.empty()) return trailingSpace;
  // The bound check also keeps the unsigned subtraction from wrapping when firstLine is past the
  // last line.
  if (firstLine < lines.size() &&
      CitesUnscheduledFootnote(context, lines, firstLine, lines.size() - firstLine))
    return trailingSpace;
  return closing;
}

bool TryReserveFootnotes(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                         std::size_t count, double bottomY, bool commit) {
  if (!PdfFootnoteDefinition::AnyDefined()) return true;
  std::vector<const PdfFootnoteDefinition*> cited;
  CollectCitedFootnotes(lines, skip, count, cited);
  return TryReserveCitedFootnotes(context, cited, bottomY, commit);
}

namespace {

// The reservation of TryReserveCitedFootnotes; reserved is the footnote
// height the page holds once the notes are planned.
bool ReserveCitedFootnotes(LayoutContext& context, const std::vector<const PdfFootnoteDefinition*>& cited,
                           double bottomY, bool commit, double& reserved) {
  FootnoteLayoutState& state = context.footnotes;
  // Set before the early returns, so a success that adds no note reports the height the page
  // already holds.
  reserved = state.ReservedFootnoteHeight;
  if (!PdfFootnoteDefinition::AnyDefined()) return true;
  context.cancellation.ThrowIfCancellationRequested();
  std::vector<const PdfFootnoteDefinition*> fresh;
  for (const PdfFootnoteDefinition* note : cited) {
    // Already scheduled notes and repeats within this call are skipped before the flow checks, so
    // citing a scheduled note again is accepted even where a new one would throw.
    if (state.ScheduledFootnotes.contains(note) || std::find(fresh.begin(), fresh.end(), note) != fresh.end())
      continue;
    if (context.runningContentMode || state.PaintingFootnotes || context.columnScope != nullptr ||
        HasFloatingTables(context))
      throw core::NotSupportedError(kFootnoteFlowMessage);
    fresh.push_back(note);
  }
  // With no notes held and none new, there is no note area to collide with, so bottomY isn't
  // tested.
  if (fresh.empty() && state.PageFootnotes.empty()) return true;
  // Content that reaches below the body bottom fails even when it cites nothing new.
  // ConstrainFootnoteSlice relies on this by passing an empty line range purely to test a
  // position.
  if (bottomY < FootnoteBodyBottom(context) - kLayoutTolerance) return false;
  if (fresh.empty()) return true;

  // The planner gets the notes in source order. Unregistered notes share the largest ordinal, so
  // they come last, and the stable sort keeps them in citing order.
  std::stable_sort(fresh.begin(), fresh.end(), [&](const auto* a, const auto* b) {
    return FootnoteSourceOrdinal(context, *a) < FootnoteSourceOrdinal(context, *b);
  });
  std::vector<const PreparedFootnote*> notes;
  for (const PdfFootnoteDefinition* note : fresh) notes.push_back(&PrepareFootnote(context, *note));

  // The first notes on a page bring the separator and the notice. Notes added later go under the
  // same separator and keep the notice already chosen, whatever their own decorations are.
  const bool firstOnPage = state.PageFootnotes.empty();
  const FootnoteStory* separator = firstOnPage ? &notes.front()->Decorations->Separator : nullptr;
  const double separatorHeight = StoryHeight(separator);
  const FootnoteStory* notice =
      firstOnPage ? &notes.front()->Decorations->ContinuationNotice : state.PageFootnoteNotice;
  const bool noticeAlways = firstOnPage ? notes.front()->Footnote->AlwaysReserveContinuationNotice()
                                        : state.PageFootnoteNoticeAlways;
  // The notice is taken out of the held reservation here and added back once at the end, so that a
  // second reservation on the page doesn't count it twice.
  const double noticeHeight = StoryHeight(notice);
  // The part of the reservation that is the notice already.
  const double reservedNotice = state.PageFootnoteContinues || state.PageFootnoteNoticeAlways
                                    ? StoryHeight(state.PageFootnoteNotice)
                                    : 0;
  // Room left between the content and the notes already held. With bottomY 200, margin 50, 60
  // reserved of which 10 is the notice, and no new separator, this is 200 - 50 - 50 = 100, and
  // planning gets 90 once the notice is taken off. If the new fragments take 40, the new
  // reservation is 40 + 50 + 10 = 100.
  const double available =
      bottomY - BottomMargin(context) - (state.ReservedFootnoteHeight - reservedNotice) - separatorHeight;
  const bool noticeReserved = state.PageFootnoteContinues || noticeAlways;
  std::vector<FootnoteFragment> fragments;
  if (!TryPlanNewFootnoteFragments(context, notes, fragments,
                                   available - (noticeReserved ? noticeHeight : 0)))
    return false;
  const bool continues = state.PageFootnoteContinues ||
                         std::any_of(fragments.begin(), fragments.end(),
                                     [](const FootnoteFragment& fragment) { return fragment.Continues(); });
  // The first plan assumed that no notice was needed. A fragment that continues calls for one, so
  // the notes are planned again in a room smaller by its height.
  if (continues && !noticeReserved && noticeHeight > 0 &&
      !TryPlanNewFootnoteFragments(context, notes, fragments, available - noticeHeight))
    return false;
  double planned = 0;
  for (const FootnoteFragment& fragment : fragments) planned += fragment.Flow.Height;
  reserved = planned + (state.ReservedFootnoteHeight - reservedNotice + separatorHeight) +
             (continues || noticeAlways ? noticeHeight : 0);
  // The page's footnote fields are written only below this point, so a trial or a failed plan
  // leaves them as they were.
  if (!commit) return true;

  for (const FootnoteFragment& fragment : fragments) {
    state.PageFootnotes.push_back(fragment);
    state.ScheduledFootnotes.insert(fragment.Footnote->Footnote);
  }
  // An empty separator story leaves the pointer null, and painting then skips it.
  if (state.PageFootnoteSeparator == nullptr && separator != nullptr && !separator->Units.empty())
    state.PageFootnoteSeparator = separator;
  state.ReservedFootnoteHeight = reserved;
  state.PageFootnoteNotice = notice;
  state.PageFootnoteNoticeAlways = noticeAlways;
  state.PageFootnoteContinues = continues;
  return true;
}

}  // namespace

bool TryReserveCitedFootnotes(LayoutContext& context, const std::vector<const PdfFootnoteDefinition*>& cited,
                              double bottomY, bool commit) {
  double reserved = 0;
  return ReserveCitedFootnotes(context, cited, bottomY, commit, reserved);
}

std::optional<double> PlanCitedFootnoteHeight(LayoutContext& context,
                                              const std::vector<const PdfFootnoteDefinition*>& cited,
                                              double bottomY) {
  double reserved = 0;
  // Runs the full plan without committing, so the height returned is a forecast and the page still
  // has to reserve the notes later.
  if (!ReserveCitedFootnotes(context, cited, bottomY, false, reserved)) return std::nullopt;
  return reserved;
}

void RequireFootnoteSlice(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                          std::size_t count, double bottomY) {
  if (!TryReserveFootnotes(context, lines, skip, count, bottomY, true))
    throw core::ArgumentError(kFootnoteSliceMessage);
}

bool ConstrainFootnoteSlice(LayoutContext& context, const FootnoteSlice& slice, double& sliceHeight,
                            std::size_t& count) {
  if (!PdfFootnoteDefinition::AnyDefined()) return true;
  const std::vector<RichLine>& lines = *slice.Lines;
  const std::size_t total = lines.size();
  const std::size_t first = slice.FirstLine;
  const auto orphans = static_cast<std::size_t>(std::max(1, slice.OrphanMinimum));
  const auto widows = static_cast<std::size_t>(std::max(1, slice.WidowMinimum));
  // The y axis points up, so the slice's bottom is found by subtraction. The closing padding
  // counts only when the slice ends the paragraph: with y 700, space above 10, height 48 and
  // padding 6, the bottom is 636 for a last slice and 642 otherwise.
  const auto bottom = [&](std::size_t lineCount, double height) {
    return context.y - slice.SpaceAbove - height - (first + lineCount == total ? slice.ClosingPadding : 0);
  };
  const auto heightOf = [&](std::size_t from, std::size_t to) {
    double height = 0;
    for (std::size_t i = from; i < to; ++i) height += slice.HeightOf(i);
    return height;
  };
  const FootnoteLayoutState& state = context.footnotes;

  // Stay above the notes the page holds already.
  if (!state.PageFootnotes.empty() && !state.PaintingFootnotes) {
    // Drops lines from the end, each with its own height, until the rest clears the held notes.
    // The empty range means that new citations aren't considered yet.
    while (count > 0 && !TryReserveFootnotes(context, lines, 0, 0, bottom(count, sliceHeight), false)) {
      --count;
      sliceHeight -= slice.HeightOf(first + count);
    }
    // A remainder shorter than the orphan minimum may still be placed whole: with a minimum of 2
    // and one line left, one line is enough.
    if (count == 0 || count < std::min(orphans, total - first)) {
      count = 0;
      sliceHeight = 0;
      return false;
    }
  }

  // first + count stands for no citing line found, in which case the slice stays as it is.
  std::size_t citing = first + count;
  for (std::size_t i = first; i < first + count; ++i) {
    if (CitesUnscheduled(context, lines[i])) {
      citing = i;
      break;
    }
  }
  if (citing == first + count) return true;

  std::size_t end = std::min(total, std::max(citing + 1, first + orphans));
  if (total - end < widows) end = total;
  end = std::min(end, first + count);
  const double cutHeight = heightOf(first, end);
  // This is only a trial. The notes get their room when the caller reserves the same lines with
  // commit on.
  if (TryReserveFootnotes(context, lines, first, end - first, bottom(end - first, cutHeight), false)) {
    count = end - first;
    sliceHeight = cutHeight;
    return true;
  }
  count = static_cast<std::size_t>(slice.OrphanMinimum) < total - first ? citing - first : 0;
  // When the first line itself cites, no lines are left, the height is 0 and the result is false.
  sliceHeight = heightOf(first, first + count);
  return count > 0;
}

namespace {

// Resets what belongs to one page. Pending cursors and the scheduled set outlive the page and are
// left alone.
void ClearPageFootnotes(FootnoteLayoutState& state) {
  state.PageFootnotes.clear();
  state.PageFootnoteSeparator = nullptr;
  state.PageFootnoteNotice = nullptr;
  state.PageFootnoteNoticeAlways = false;
  state.PageFootnoteContinues = false;
  state.ReservedFootnoteHeight = 0;
}

}  // namespace

void StartPageFootnotes(LayoutContext& context) {
  FootnoteLayoutState& state = context.footnotes;
  // Kept for the flush, which paints the notes with the options the page started with even if the
  // current ones have changed since.
  state.FootnotePageOptions = context.currentOptions;
  ClearPageFootnotes(state);
  if (state.PendingFootnotes.empty()) return;

  const PdfCreateOptions& options = *context.currentOptions;
  for (const FootnoteCursor& cursor : state.PendingFootnotes)
    ValidateFootnoteStories(*cursor.Footnote->Footnote, options);
  const double width =
      options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
  // A cursor points into units cut for the width the note was prepared at, so it can't be resumed
  // at another width.
  for (const FootnoteCursor& cursor : state.PendingFootnotes)
    if (std::abs(cursor.Footnote->Width - width) > kLayoutTolerance)
      throw core::NotSupportedError(kFootnoteContinuedWidthMessage);

  // The first pending note supplies the separator and notice for all the continued notes on this
  // page.
  const PreparedFootnote& first = *state.PendingFootnotes.front().Footnote;
  const double separatorHeight = first.Decorations->ContinuationSeparator.Height();
  const double noticeHeight = first.Decorations->ContinuationNotice.Height();
  const bool noticeAlways = first.Footnote->AlwaysReserveContinuationNotice();
  const double room = context.frameTop - BottomMargin(context) - separatorHeight;
  std::vector<FootnoteFragment> fragments =
      PlanContinuedFootnoteFragments(context, room - (noticeAlways ? noticeHeight : 0));
  const auto anyContinues = [&] {
    // Fewer fragments than cursors means that some notes found no room and must wait, which calls
    // for the notice just as a cut fragment does.
    return fragments.size() < state.PendingFootnotes.size() ||
           std::any_of(fragments.begin(), fragments.end(),
                       [](const FootnoteFragment& fragment) { return fragment.Continues(); });
  };
  bool continues = anyContinues();
  if (continues && !noticeAlways && noticeHeight > 0) {
    fragments = PlanContinuedFootnoteFragments(context, room - noticeHeight);
    continues = anyContinues();
  }
  if (fragments.empty()) throw core::ArgumentError(kFootnoteContinuedRoomMessage);

  double planned = 0;
  for (const FootnoteFragment& fragment : fragments) planned += fragment.Flow.Height;
  // The pending cursors stay in place until the flush, which needs them to find the notes that got
  // no fragment here.
  state.PageFootnotes = std::move(fragments);
  if (!first.Decorations->ContinuationSeparator.Units.empty())
    state.PageFootnoteSeparator = &first.Decorations->ContinuationSeparator;
  state.PageFootnoteNotice = &first.Decorations->ContinuationNotice;
  state.PageFootnoteNoticeAlways = noticeAlways;
  state.PageFootnoteContinues = continues;
  state.ReservedFootnoteHeight = planned + separatorHeight + (continues || noticeAlways ? noticeHeight : 0);
}

namespace {

// Puts the cursor, the body switch, the options, the waiting bookmarks and
// the painting switch back on every exit.
class FootnotePaintScope {
 public:
  // Members are initialised in declaration order, so the old cursor, bookmarks and painting switch
  // are saved before the body changes anything. options_ starts with the page's options, and the
  // swap installs them and leaves the previous ones in options_ for the destructor. The destructor
  // also runs when painting throws.
  explicit FootnotePaintScope(LayoutContext& context)
      : context_(context),
        y_(context.y),
        pageHasBody_(context.pageHasBody),
        options_(context.footnotes.FootnotePageOptions ? context.footnotes.FootnotePageOptions
                                                       : context.currentOptions),
        bookmarks_(std::move(context.pendingFloatingBookmarks)),
        painting_(std::exchange(context.footnotes.PaintingFootnotes, true)) {
    std::swap(context.currentOptions, options_);
    context.pendingFloatingBookmarks.clear();
  }
  ~FootnotePaintScope() {
    context_.y = y_;
    context_.pageHasBody = pageHasBody_;
    context_.currentOptions = std::move(options_);
    context_.pendingFloatingBookmarks = std::move(bookmarks_);
    context_.footnotes.PaintingFootnotes = painting_;
  }
  FootnotePaintScope(const FootnotePaintScope&) = delete;
  FootnotePaintScope& operator=(const FootnotePaintScope&) = delete;

 private:
  LayoutContext& context_;
  double y_;
  bool pageHasBody_;
  PdfCreateOptionsPtr options_;
  std::vector<PendingFloatingBookmark> bookmarks_;
  bool painting_;
};

void PaintWhole(LayoutContext& context, const FootnoteStory* story, double& y) {
  if (story != nullptr) PaintFootnoteUnits(context, *story, 0, story->Units.size(), y, kNoteAreaStructure);
}

}  // namespace

void FlushPageFootnotes(LayoutContext& context) {
  FootnoteLayoutState& state = context.footnotes;
  if (state.PageFootnotes.empty()) return;
  std::vector<FootnoteFragment> fragments = std::move(state.PageFootnotes);
  std::stable_sort(fragments.begin(), fragments.end(),
                   [&](const FootnoteFragment& a, const FootnoteFragment& b) {
                     return FootnoteSourceOrdinal(context, *a.Footnote->Footnote) <
                            FootnoteSourceOrdinal(context, *b.Footnote->Footnote);
                   });
  // One note placed otherwise is enough to send the whole area to the page bottom, since the area
  // is painted as one run.
  const bool beneathText =
      std::all_of(fragments.begin(), fragments.end(), [](const FootnoteFragment& fragment) {
        return fragment.Footnote->Footnote->Placement() == PdfFootnotePlacement::BeneathText;
      });
  {
    // Top of the note area, read before painting starts to move context values. With margin 50 and
    // 90 reserved it is 140, and y is then handed by reference from one paint call to the next.
    double y = beneathText ? context.y : BottomMargin(context) + state.ReservedFootnoteHeight;
    FootnotePaintScope scope(context);
    PaintWhole(context, state.PageFootnoteSeparator, y);
    for (const FootnoteFragment& fragment : fragments)
      PaintFootnoteFragment(context, fragment.Footnote->Body, fragment.Flow, y, kNoteAreaStructure);
    // Room kept for a notice that is always reserved stays blank when no note continues.
    if (state.PageFootnoteContinues) PaintWhole(context, state.PageFootnoteNotice, y);
  }

  // Unfinished fragments come first in source order, then the cursors that got no fragment on this
  // page. Finished notes drop out. The order matters because the front cursor supplies the next
  // page's decorations.
  std::vector<FootnoteCursor> pending;
  for (const FootnoteFragment& fragment : fragments)
    if (fragment.Continues())
      pending.push_back({fragment.Footnote, fragment.Flow.NextStart(), fragment.Flow.NextTable});
  for (const FootnoteCursor& cursor : state.PendingFootnotes) {
    const bool placed =
        std::any_of(fragments.begin(), fragments.end(),
                    [&](const FootnoteFragment& fragment) { return fragment.Footnote == cursor.Footnote; });
    if (!placed) pending.push_back(cursor);
  }
  state.PendingFootnotes = std::move(pending);
  // Must follow painting, which still reads the separator, the notice and the reserved height.
  ClearPageFootnotes(state);
}

void NewPageAfterFootnoteContinuations(LayoutContext& context, bool keepEmpty) {
  // Only the first break honours keepEmpty; the pages added after it carry continued notes. The
  // loop can't go on adding pages without fragments, because StartPageFootnotes throws when none
  // fits.
  NewPage(context, keepEmpty);
  while (!context.footnotes.PageFootnotes.empty()) NewPage(context, false);
}

void FinishFootnoteContinuations(LayoutContext& context) {
  FootnoteLayoutState& state = context.footnotes;
  while (!state.PendingFootnotes.empty() || !state.PageFootnotes.empty()) {
    context.cancellation.ThrowIfCancellationRequested();
    // The flush may turn the page's fragments into pending cursors, so the pending list is tested
    // after it. When nothing is left, the function returns without opening another page.
    if (context.currentPage) FlushPage(context, false);
    if (state.PendingFootnotes.empty()) return;
    StartPage(context, context.pageOptions);
  }
}

}  // namespace marlune::pdf
