#include "pdf/layout/notes/PageFootnotes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Errors.h"
#include "pdf/layout/BlockMeasurement.h"
#include "pdf/layout/BlockSequenceDispatch.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/model/PdfFootnote.h"
#include "pdf/model/PdfFootnoteTraversal.h"

namespace marlune::pdf {
namespace {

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

double MeasureStory(LayoutContext& context, const PdfBlockList& blocks) {
  if (blocks.empty()) return 0;
  const PdfCreateOptions& options = *context.currentOptions;
  const MeasuredHeight measured =
      MeasureBlockSequence(context, std::nullopt, 0, options.DefaultFontSize().ToPoints(),
                           context.contentWidth, options.MarginLeft().ToPoints(), blocks);
  return measured.Height;
}

// Measured once per usable width.
const PreparedFootnote& PrepareFootnote(LayoutContext& context, const PdfFootnoteDefinition& footnote) {
  PreparedFootnote& prepared = context.footnotes.Prepared[&footnote];
  if (prepared.Footnote == nullptr || std::abs(prepared.Width - context.contentWidth) > kLayoutTolerance) {
    prepared.Footnote = &footnote;
    prepared.Width = context.contentWidth;
    prepared.Height = MeasureStory(context, footnote.Blocks());
  }
  return prepared;
}

}  // namespace

void RegisterFootnoteSourceOrder(LayoutContext& context, const PdfBlockList& blocks) {
  if (!PdfFootnoteDefinition::AnyDefined()) return;
  auto& order = context.footnotes.FootnoteSourceOrder;
  for (const PdfBlockPtr& block : blocks) {
    context.cancellation.ThrowIfCancellationRequested();
    if (!block) continue;
    PdfFootnoteTraversal::VisitReferences(*block, [&](const PdfFootnoteDefinitionPtr& note) {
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

bool TryReserveFootnotes(LayoutContext& context, const std::vector<RichLine>& lines, std::size_t skip,
                         std::size_t count, double bottomY, bool commit) {
  if (!PdfFootnoteDefinition::AnyDefined()) return true;
  context.cancellation.ThrowIfCancellationRequested();
  FootnoteLayoutState& state = context.footnotes;
  std::vector<const PdfFootnoteDefinition*> fresh;
  const std::size_t end = std::min(lines.size(), skip + count);
  for (std::size_t i = skip; i < end; ++i) {
    for (const RichSeg& segment : lines[i].Segments) {
      const PdfFootnoteDefinition* note = CitedBy(segment);
      if (note == nullptr || state.ScheduledFootnotes.contains(note) ||
          std::find(fresh.begin(), fresh.end(), note) != fresh.end())
        continue;
      if (context.runningContentMode || state.PaintingFootnotes || context.columnScope != nullptr)
        throw core::NotSupportedError(kFootnoteFlowMessage);
      fresh.push_back(note);
    }
  }
  if (fresh.empty() && state.PageFootnotes.empty()) return true;
  if (bottomY < FootnoteBodyBottom(context) - kLayoutTolerance) return false;
  if (fresh.empty()) return true;

  std::stable_sort(fresh.begin(), fresh.end(), [&](const auto* a, const auto* b) {
    return FootnoteSourceOrdinal(context, *a) < FootnoteSourceOrdinal(context, *b);
  });
  std::vector<PreparedFootnote> planned;
  double notes = 0;
  for (const PdfFootnoteDefinition* note : fresh) {
    planned.push_back(PrepareFootnote(context, *note));
    notes += planned.back().Height;
  }
  const PdfBlockList* separator = state.PageFootnotes.empty() ? &fresh.front()->Separator() : nullptr;
  const double separatorHeight = separator != nullptr ? MeasureStory(context, *separator) : 0;
  const double available = bottomY - BottomMargin(context) - state.ReservedFootnoteHeight - separatorHeight;
  if (notes > available + kLayoutTolerance) return false;
  if (!commit) return true;

  for (const PreparedFootnote& note : planned) {
    state.PageFootnotes.push_back(note);
    state.ScheduledFootnotes.insert(note.Footnote);
  }
  if (state.PageFootnoteSeparator == nullptr && separator != nullptr && !separator->empty()) {
    state.PageFootnoteSeparator = separator;
    state.PageFootnoteSeparatorHeight = separatorHeight;
  }
  state.ReservedFootnoteHeight += separatorHeight + notes;
  return true;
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
    while (count > 0 && !TryReserveFootnotes(context, lines, 0, 0, bottom(count, sliceHeight), false)) {
      --count;
      sliceHeight -= slice.HeightOf(first + count);
    }
    if (count == 0 || count < std::min(orphans, total - first)) {
      count = 0;
      sliceHeight = 0;
      return false;
    }
  }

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
  if (TryReserveFootnotes(context, lines, first, end - first, bottom(end - first, cutHeight), false)) {
    count = end - first;
    sliceHeight = cutHeight;
    return true;
  }
  count = static_cast<std::size_t>(slice.OrphanMinimum) < total - first ? citing - first : 0;
  sliceHeight = heightOf(first, first + count);
  return count > 0;
}

void StartPageFootnotes(LayoutContext& context) {
  FootnoteLayoutState& state = context.footnotes;
  state.PageFootnotes.clear();
  state.PageFootnoteSeparator = nullptr;
  state.PageFootnoteSeparatorHeight = 0;
  state.ReservedFootnoteHeight = 0;
}

namespace {

// Puts the cursor, the body switch and the painting switch back on every exit.
class FootnotePaintScope {
 public:
  explicit FootnotePaintScope(LayoutContext& context)
      : context_(context),
        y_(context.y),
        pageHasBody_(context.pageHasBody),
        painting_(std::exchange(context.footnotes.PaintingFootnotes, true)) {}
  ~FootnotePaintScope() {
    context_.y = y_;
    context_.pageHasBody = pageHasBody_;
    context_.footnotes.PaintingFootnotes = painting_;
  }
  FootnotePaintScope(const FootnotePaintScope&) = delete;
  FootnotePaintScope& operator=(const FootnotePaintScope&) = delete;

 private:
  LayoutContext& context_;
  double y_;
  bool pageHasBody_;
  bool painting_;
};

}  // namespace

void FlushPageFootnotes(LayoutContext& context) {
  FootnoteLayoutState& state = context.footnotes;
  if (state.PageFootnotes.empty()) return;
  std::vector<PreparedFootnote> notes = std::move(state.PageFootnotes);
  std::stable_sort(notes.begin(), notes.end(), [&](const PreparedFootnote& a, const PreparedFootnote& b) {
    return FootnoteSourceOrdinal(context, *a.Footnote) < FootnoteSourceOrdinal(context, *b.Footnote);
  });
  const bool beneathText = std::all_of(notes.begin(), notes.end(), [](const PreparedFootnote& note) {
    return note.Footnote->Placement() == PdfFootnotePlacement::BeneathText;
  });
  const double top = beneathText ? context.y : BottomMargin(context) + state.ReservedFootnoteHeight;
  const PdfBlockList* separator = state.PageFootnoteSeparator;
  {
    FootnotePaintScope scope(context);
    context.y = top;
    if (separator != nullptr) ProcessBlocks(context, *separator, nullptr);
    for (const PreparedFootnote& note : notes) ProcessBlocks(context, note.Footnote->Blocks(), nullptr);
  }
  StartPageFootnotes(context);
}

}  // namespace marlune::pdf
