/*
 * Fills one line of rich text and keeps its running width, in one of two modes that the measurer
 * selects. Outside publisher context, added text gathers in an open segment, which is measured
 * when its width is first read and closed when the style changes. In publisher context, adding
 * text leaves the open segment unused: the trailing segments are reshaped into a plan for the
 * whole line, which then replaces the closed segments. Measuring a possible addition builds the
 * same plan, so a following Add of that text need not shape again. Code that changes the closed
 * segments must therefore drop the cached plan.
 */
#include "core/text/layout/rich/RichTextLineBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderLayout.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeaderLayout.h"

namespace marlune::core::text {

namespace {

// Building a fresh style, not copying the run, is what leaves link targets behind. The kerning
// threshold is no constructor argument and has to be carried over separately.
OfficeRichTextStyle AdvanceStyle(const OfficeRichTextStyle& run) {
  OfficeRichTextStyle style(run.FontSize(), run.Color(), false, false, false, run.FontFamily(), false,
                            std::nullopt, OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                            run.Baseline());
  style.SetAutomaticPairKerningThreshold(run.AutomaticPairKerningThreshold());
  return style;
}

}  // namespace

// Ignored without notice once a segment exists; after Clear it takes effect again.
void RichTextLineBuilder::SetOffset(double x) noexcept {
  if (HasSegments()) return;
  offset_ = x > 0 && std::isfinite(x) ? x : 0;
}

// Caches through a mutable field, so a const query can fill it. Code that changes the open text
// must reset Width, or the old width is returned.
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
  // Measured before the text is moved out on the next line; the other way round, an emptied string
  // could be measured.
  const double width = OpenWidth();
  closed_.emplace_back(std::move(open_->Text), width, open_->Style);
  closedWidth_ += width;
  open_.reset();
}

// The joined token's own Run is just that of its first part, so each part is added with its own
// run to keep its style.
void RichTextLineBuilder::AddParts(const RichTextToken& token) {
  for (const RichTextToken& part : token.Parts()) Add(*part.Run, part.Text);
}

void RichTextLineBuilder::Add(const OfficeRichTextRun& run, std::u16string_view text) {
  if (text.empty()) return;
  if (PublisherContext()) {
    // A fitted width describes the line as it stood before this text, so it no longer holds.
    fittedWidth_.reset();
    ContextCandidate(run, text);
    // The plan holds the whole line, not just the new text, so it replaces the closed segments and
    // their total instead of being appended.
    closed_ = std::move(candidate_->Segments);
    closedWidth_ = candidate_->Width;
    candidate_.reset();
    return;
  }
  if (open_ && CanMerge(open_->Style, run)) {
    open_->Text.append(text);
    // Forgets the cached width but does not measure, so ten words added in a row without a width
    // query cost one measurement.
    open_->Width.reset();
    return;
  }
  CloseOpenSegment();
  open_.emplace(OpenSegment{run, std::u16string(text), std::nullopt});
}

double RichTextLineBuilder::MeasureWidthAfter(const RichTextToken& token) const {
  if (!token.HasParts()) return MeasureWidthAfter(*token.Run, token.Text);
  // The parts are added to a copy one after another, since each may merge or kern with the part
  // before it. The real line stays as it was.
  RichTextLineBuilder scratch = *this;
  scratch.Add(token);
  return scratch.Width();
}

double RichTextLineBuilder::MeasureWidthAfter(const OfficeRichTextRun& run, std::u16string_view text) const {
  // The plan stays cached, so when the caller accepts the text, Add with the same run and text
  // picks it up.
  if (PublisherContext()) return ContextCandidate(run, text).Width;
  if (open_ && CanMerge(open_->Style, run)) {
    std::u16string merged = open_->Text;
    merged.append(text);
    // Measures the joined text instead of adding two widths, because kerning at the joint can make
    // the whole differ from the sum.
    return closedWidth_ + measure_->Measure(merged, run);
  }
  return Width() + measure_->Measure(text, run);
}

double RichTextLineBuilder::MeasureFittingWidthAfter(const OfficeRichTextRun& run, std::u16string_view text,
                                                     const OfficeRichTextRun* nextRun,
                                                     std::u16string_view nextText) const {
  if (!PublisherContext() || !nextRun || nextText.empty()) return MeasureWidthAfter(run, text);
  RichTextLineBuilder scratch = *this;
  scratch.Add(run, text);
  // Counts the text units up to the end of the added text, before the next element goes in. Closed
  // segments are enough here, as publisher context adds no open one.
  std::size_t length = 0;
  for (const OfficeRichTextSegment& segment : scratch.closed_) length += segment.Text().size();
  scratch.Add(*nextRun, nextText);
  // The next text may have changed the shaping before it, so the prefix is measured again within
  // the longer line.
  return scratch.MeasurePrefix(length);
}

// Walks the segments and uses up length on the way. With "ab" 10 wide followed by "cde" and a
// length of 3, the first segment adds 10 and leaves 1, and the second adds the width of "c". A
// length beyond the text gives the full width.
double RichTextLineBuilder::MeasurePrefix(std::size_t length) const {
  double width = 0;
  const auto measureSegment = [&](std::u16string_view text, const OfficeRichTextSegment& segment,
                                  double segmentWidth) {
    if (length >= text.size()) {
      width += segmentWidth;
      length -= text.size();
      // Stops as soon as the units are used up, so an empty advance segment that follows the last
      // counted text is not included.
      return length == 0;
    }
    if (length == 0) return true;
    OfficePreparedTextShaping::Prepared slice;
    const OfficePreparedTextShaping::Prepared& prepared = segment.PreparedShaping();
    // A slice of the existing shaping keeps the positions the text has in its context. Measuring
    // the cut text alone is the fallback when there is no shaping or it cannot be cut there.
    if (prepared && prepared->TrySlice(0, static_cast<std::int32_t>(length), slice)) {
      width +=
          std::max(0.0, slice->Measure(OfficeRichTextMeasurement::PreparedSize(segment.EffectiveFontSize())));
    } else {
      width += measure_->Measure(text.substr(0, length), static_cast<const OfficeRichTextStyle&>(segment));
    }
    return true;
  };
  for (const OfficeRichTextSegment& segment : closed_) {
    if (measureSegment(segment.Text(), segment, segment.Width())) return width;
  }
  if (open_) measureSegment(open_->Text, OfficeRichTextSegment(open_->Text, 0, open_->Style), OpenWidth());
  return width;
}

// Closes the open text first, so that the advance lands after it. Its empty text keeps later text
// from merging or shaping across it, since both checks refuse an empty segment.
void RichTextLineBuilder::AddAdvance(const OfficeRichTextRun& run, double width,
                                     OfficeRichTextSegment::LineLeaderPaint lineLeader) {
  CloseOpenSegment();
  fittedWidth_.reset();
  // The cached plan was built on the segments before this advance and would lose it if adopted.
  candidate_.reset();
  OfficeRichTextSegment segment(u"", width, AdvanceStyle(run));
  closed_.push_back(lineLeader ? segment.WithTabLineLeader(std::move(lineLeader)) : std::move(segment));
  closedWidth_ += closed_.back().Width();
}

// A text leader takes precedence; a drawn line leader is considered only when the stop has none.
// Either way the segments add up to the advance as long as the leader fits within it.
bool RichTextLineBuilder::AddTabAdvance(const OfficeRichTextRun& run, double advance,
                                        const OfficeTextTabStop* stop, OfficeTextTabLeaderBudget& budget,
                                        const CancellationToken& cancellation) {
  const std::optional<std::u16string>* leader = stop ? &stop->Leader() : nullptr;
  if (leader && *leader) {
    const auto measureLeader = [&](std::u16string_view text) { return measure_->Measure(text, run); };
    const OfficeTextTabLeaderFill fill = OfficeTextTabLeaderLayout::Create(
        **leader, advance, static_cast<std::size_t>(std::max(0, budget.RemainingLeaderCharacters)),
        measureLeader, &cancellation, 0);
    double leaderWidth = 0;
    if (fill.Text && !fill.Text->empty()) {
      // The leader is text in the run's own style, and the blank rest follows it: an advance of 50
      // with a fill of 48 gives a leader segment and an empty one of 2.
      CloseOpenSegment();
      closed_.emplace_back(*fill.Text, fill.Width, run);
      closedWidth_ += fill.Width;
      leaderWidth = fill.Width;
      // The budget is shared through the reference, so characters spent here reduce what later
      // tabs can use.
      budget.RemainingLeaderCharacters -= static_cast<std::int32_t>(fill.Text->size());
    }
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

void RichTextLineBuilder::RetainNativeTab(std::int32_t sourceEnd, std::int32_t stopIndex, double advance) {
  if (!PublisherContext()) return;
  if (!tabPlacements_) tabPlacements_.emplace();
  tabPlacements_->push_back({sourceEnd, advance, stopIndex});
}

// Copies the segments and measures open text without closing it, so the builder can go on being
// filled.
OfficeRichTextLine RichTextLineBuilder::ToLine() const {
  std::vector<OfficeRichTextSegment> segments = closed_;
  if (open_) segments.emplace_back(open_->Text, OpenWidth(), open_->Style);
  OfficeRichTextLine line(std::move(segments), 0, offset_);
  line.SourceEnd = sourceEnd_;
  if (fittedWidth_) line.FittedExtent = OfficeRichTextLine::Extent{offset_, offset_ + *fittedWidth_};
  if (tabPlacements_) line.TabPlacements = *tabPlacements_;
  if (PublisherContext()) {
    // Created last, from a line that already has its segments, source end, fitted extent and tab
    // placements.
    line.RenderTokens = std::make_shared<const std::vector<RichTextRenderToken>>(
        OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, *measure_));
  }
  return line;
}

void RichTextLineBuilder::Clear() noexcept {
  closed_.clear();
  closedWidth_ = 0;
  open_.reset();
  tabPlacements_.reset();
  fittedWidth_.reset();
  candidate_.reset();
}

// Returns a reference into the cache, which holds until the next differing request or change to
// the line. The cache is keyed by the run's address and the text, not by the line's content, which
// is why changes to the line must reset it.
const RichTextLineBuilder::ContextPlan& RichTextLineBuilder::ContextCandidate(
    const OfficeRichTextRun& run, std::u16string_view text) const {
  if (candidate_ && candidate_->Run == &run && candidate_->Text == text) return *candidate_;
  // Finds where the trailing group begins. With a plain red "Hello " closed and a plain blue
  // "World" in the same font coming, the group starts at "Hello " and both are shaped together.
  std::size_t groupStart = closed_.size();
  while (groupStart > 0 && SameContext(closed_[groupStart - 1], run)) --groupStart;
  // A run that cannot share a context still joins a last segment of its
  // own style, so a line holds one segment per style change.
  if (groupStart == closed_.size() && groupStart > 0 && CanMerge(closed_.back(), run)) --groupStart;
  std::vector<OfficeRichTextSegment> group(closed_.begin() + static_cast<std::ptrdiff_t>(groupStart),
                                           closed_.end());
  if (!group.empty() && CanMerge(group.back(), run)) {
    // The width of 0 is a placeholder; the whole group is measured below.
    group.back() = OfficeRichTextSegment(group.back().Text() + std::u16string(text), 0, run);
  } else {
    group.emplace_back(std::u16string(text), 0, run);
  }
  // A failed preparation leaves the group untouched, so its segments can still be measured one by
  // one, then without kerning across their boundaries.
  if (!SimpleStyle(run) || !MeasurePreparedGroup(group)) {
    for (OfficeRichTextSegment& segment : group) {
      const double width =
          measure_->Measure(segment.Text(), static_cast<const OfficeRichTextStyle&>(segment));
      segment = segment.WithLayout(segment.Text(), width);
    }
  }
  ContextPlan plan{&run, std::u16string(text), {}, 0};
  plan.Segments.reserve(groupStart + group.size());
  plan.Segments.assign(closed_.begin(), closed_.begin() + static_cast<std::ptrdiff_t>(groupStart));
  for (OfficeRichTextSegment& segment : group) plan.Segments.push_back(std::move(segment));
  // Summed anew over the whole line, since reshaping can alter the widths of segments that were
  // already closed.
  for (const OfficeRichTextSegment& segment : plan.Segments) plan.Width += segment.Width();
  candidate_ = std::move(plan);
  return *candidate_;
}

// Shapes the joined text once in the first segment's style, which is sound because the group's
// members agree in everything SameContext compares.
bool RichTextLineBuilder::MeasurePreparedGroup(std::vector<OfficeRichTextSegment>& group) const {
  std::u16string combined;
  for (const OfficeRichTextSegment& segment : group) combined += segment.Text();
  const bool printableAscii = std::all_of(combined.begin(), combined.end(),
                                          [](char16_t unit) { return unit >= 0x20 && unit <= 0x7E; });
  if (!printableAscii) return false;
  const OfficePreparedTextShaping::Prepared prepared = measure_->Prepare(combined, group.front());
  if (!prepared) return false;
  std::vector<OfficeRichTextSegment> measured;
  measured.reserve(group.size());
  std::int32_t offset = 0;
  for (const OfficeRichTextSegment& segment : group) {
    const std::u16string& text = segment.Text();
    const auto length = static_cast<std::int32_t>(text.size());
    OfficePreparedTextShaping::Prepared slice;
    if (!prepared->TrySlice(offset, length, slice)) return false;
    // Painting cuts the segment at its words and spaces.
    for (std::int32_t start = 0; start < length;) {
      const bool space = text[static_cast<std::size_t>(start)] == u' ';
      std::int32_t end = start + 1;
      while (end < length && (text[static_cast<std::size_t>(end)] == u' ') == space) ++end;
      OfficePreparedTextShaping::Prepared piece;
      // The piece itself is discarded; this only proves that the cut is possible. For "ab  cd" the
      // pieces tried are "ab", the two spaces and "cd".
      if (!slice->TrySlice(start, end - start, piece)) return false;
      start = end;
    }
    const double width =
        std::max(0.0, slice->Measure(OfficeRichTextMeasurement::PreparedSize(segment.FontSize())));
    measured.push_back(segment.WithLayout(text, width, std::move(slice)));
    offset += length;
  }
  // Replaced only after every cut has succeeded, so a false result never leaves a half-measured
  // group.
  group = std::move(measured);
  return true;
}

bool RichTextLineBuilder::CanMerge(const OfficeRichTextSegment& segment, const OfficeRichTextStyle& run) {
  // The cast selects the overload for styles; without it this function would call itself without
  // end.
  return !segment.Text().empty() && CanMerge(static_cast<const OfficeRichTextStyle&>(segment), run);
}

bool RichTextLineBuilder::SimpleStyle(const OfficeRichTextStyle& run) noexcept {
  return run.Baseline() == OfficeTextBaseline::Normal &&
         run.UnderlineStyle() == OfficeTextDecorationStyle::None &&
         run.StrikethroughStyle() == OfficeTextDecorationStyle::None && !run.BackgroundColor();
}

// Link targets are left out as colour is, so a link boundary alone does not interrupt shaping.
bool RichTextLineBuilder::SameContext(const OfficeRichTextSegment& segment, const OfficeRichTextStyle& run) {
  return !segment.Text().empty() && SimpleStyle(run) && SimpleStyle(segment) &&
         segment.FontSize() == run.FontSize() && segment.Bold() == run.Bold() &&
         segment.Italic() == run.Italic() &&
         segment.AutomaticPairKerningThreshold() == run.AutomaticPairKerningThreshold() &&
         segment.FontFamily() == run.FontFamily();
}

// Merged text keeps a single style, so a property missing from this comparison would be lost for
// part of the text. Sizes are compared exactly.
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
