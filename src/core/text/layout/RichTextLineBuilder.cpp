/*
 * Collects the segments of one line while tracking its width. Text goes into a single open segment
 * that grows as long as the style stays equal; a change of style or an advance measures it and
 * moves it to the closed list, whose widths are kept as a running sum. The total is therefore that
 * sum plus the open segment's width, which is measured on demand and cached until more text
 * arrives.
 */
#include "core/text/layout/RichTextLineBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/text/layout/OfficeTextTabLeaderLayout.h"
#include "core/text/layout/OfficeTextTabLineLeaderLayout.h"

namespace marlune::core::text {

namespace {

// Family, size, baseline, colour and kerning threshold carry over; background, decorations and
// links do not, so the blank advance of a tab paints no highlight or underline.
OfficeRichTextStyle AdvanceStyle(const OfficeRichTextStyle& run) {
  OfficeRichTextStyle style(run.FontSize(), run.Color(), false, false, false, run.FontFamily(), false,
                            std::nullopt, OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                            run.Baseline());
  style.SetAutomaticPairKerningThreshold(run.AutomaticPairKerningThreshold());
  return style;
}

}  // namespace

void RichTextLineBuilder::SetOffset(double x) noexcept {
  // Moving a line that already has content is silently ignored; after Clear the offset can be set
  // again.
  if (HasSegments()) return;
  offset_ = x > 0 && std::isfinite(x) ? x : 0;
}

double RichTextLineBuilder::OpenWidth() const {
  if (!open_) return 0;
  if (!open_->Width) open_->Width = measure_->Measure(open_->Text, open_->Style);
  return *open_->Width;
}

double RichTextLineBuilder::Width() const {
  return closedWidth_ + OpenWidth();
}

void RichTextLineBuilder::CloseOpenSegment() {
  if (!open_) return;
  // The width has to be read before the text is moved out on the next line, since it may still
  // need measuring.
  const double width = OpenWidth();
  closed_.emplace_back(std::move(open_->Text), width, open_->Style);
  closedWidth_ += width;
  open_.reset();
}

void RichTextLineBuilder::Add(const OfficeRichTextRun& run, std::u16string_view text) {
  if (text.empty()) return;
  if (open_ && CanMerge(open_->Style, run)) {
    open_->Text.append(text);
    // The cached width belongs to the shorter text, so it is dropped and the whole joined text is
    // measured at the next read.
    open_->Width.reset();
    return;
  }
  CloseOpenSegment();
  open_.emplace(OpenSegment{run, std::u16string(text), std::nullopt});
}

double RichTextLineBuilder::MeasureWidthAfter(const OfficeRichTextRun& run, std::u16string_view text) const {
  if (open_ && CanMerge(open_->Style, run)) {
    // The joined text is measured as a whole, because its width need not be the sum of its parts,
    // for example when kerning applies across the joint. With 30 closed, "ab" open and "c" to add,
    // the result is 30 plus the width of "abc". The work is done on a copy, so the line itself
    // stays as it was.
    std::u16string merged = open_->Text;
    merged.append(text);
    return closedWidth_ + measure_->Measure(merged, run);
  }
  return Width() + measure_->Measure(text, run);
}

void RichTextLineBuilder::AddAdvance(const OfficeRichTextRun& run, double width,
                                     OfficeRichTextSegment::LineLeaderPaint lineLeader) {
  // Closing first keeps the order of the segments and stops text after the advance from merging
  // with text before it.
  CloseOpenSegment();
  OfficeRichTextSegment segment(u"", width, AdvanceStyle(run));
  closed_.push_back(lineLeader ? segment.WithTabLineLeader(std::move(lineLeader)) : std::move(segment));
  closedWidth_ += closed_.back().Width();
}

bool RichTextLineBuilder::AddTabAdvance(const OfficeRichTextRun& run, double advance,
                                        const OfficeTextTabStop* stop, OfficeTextTabLeaderBudget& budget,
                                        const CancellationToken& cancellation) {
  const std::optional<std::u16string>* leader = stop ? &stop->Leader() : nullptr;
  // A repeated text leader takes precedence; the drawn line leader is looked at only when the stop
  // has no text leader.
  if (leader && *leader) {
    const auto measureLeader = [&](std::u16string_view text) { return measure_->Measure(text, run); };
    // A negative remaining budget is raised to 0 first, as the cast to an unsigned size would turn
    // it into a huge allowance.
    const OfficeTextTabLeaderFill fill = OfficeTextTabLeaderLayout::Create(
        **leader, advance, static_cast<std::size_t>(std::max(0, budget.RemainingLeaderCharacters)),
        measureLeader, &cancellation, 0);
    double leaderWidth = 0;
    if (fill.Text && !fill.Text->empty()) {
      CloseOpenSegment();
      closed_.emplace_back(*fill.Text, fill.Width, run);
      closedWidth_ += fill.Width;
      leaderWidth = fill.Width;
      budget.RemainingLeaderCharacters -= static_cast<std::int32_t>(fill.Text->size());
    }
    // The blank rest follows the leader, so the tab still covers its full advance: 50 with a
    // leader of 44 leaves 6. The bound at 0 covers a leader as wide as the advance or wider.
    AddAdvance(run, std::max(0.0, advance - leaderWidth));
    return fill.Truncated;
  }
  bool cut = false;
  const OfficeTextTabLineLeader* lineLeader = stop && stop->LineLeader() ? &*stop->LineLeader() : nullptr;
  std::optional<OfficeTextTabLineLeaderPaint> paint = OfficeTextTabLineLeaderLayout::Create(
      lineLeader, budget, advance, run.EffectiveFontSize(), run.Color(), &cancellation, cut);
  AddAdvance(run, advance,
             paint ? std::make_shared<const OfficeTextTabLineLeaderPaint>(std::move(*paint)) : nullptr);
  return cut;
}

OfficeRichTextLine RichTextLineBuilder::ToLine() const {
  // The segments are copied and the open one stays open, so the builder can go on adding text
  // after this call.
  std::vector<OfficeRichTextSegment> segments = closed_;
  if (open_) segments.emplace_back(open_->Text, OpenWidth(), open_->Style);
  OfficeRichTextLine line(std::move(segments), 0, offset_);
  line.SourceEnd = sourceEnd_;
  return line;
}

void RichTextLineBuilder::Clear() noexcept {
  closed_.clear();
  closedWidth_ = 0;
  open_.reset();
}

// Sizes and thresholds are compared exactly; the slightest difference starts a new segment. A
// style property added later must be compared here too, or text differing only in it would take on
// the style of the segment it joins.
bool RichTextLineBuilder::CanMerge(const OfficeRichTextStyle& segment, const OfficeRichTextStyle& run) {
  return segment.FontSize() == run.FontSize() && segment.Color() == run.Color() &&
         segment.Bold() == run.Bold() && segment.Italic() == run.Italic() &&
         segment.FontFamily() == run.FontFamily() && segment.BackgroundColor() == run.BackgroundColor() &&
         segment.UnderlineStyle() == run.UnderlineStyle() &&
         segment.StrikethroughStyle() == run.StrikethroughStyle() && segment.Baseline() == run.Baseline() &&
         segment.AutomaticPairKerningThreshold() == run.AutomaticPairKerningThreshold() &&
         segment.LinkUri() == run.LinkUri() && segment.LinkDestinationName() == run.LinkDestinationName();
}

}  // namespace marlune::core::text
