// Line geometry of the breaker: the width and origin each line may use, the
// frames callers give lines, line heights from the runs' metrics, and the
// closing of one line and opening of the next.
#include <unicode/utf16.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/Errors.h"
#include "pdf/layout/breaking/RichRunLineBreakerState.h"
#include "pdf/layout/lines/RichLineResolution.h"
#include "pdf/layout/lines/RichWordCompression.h"

namespace marlune::pdf {

namespace {

// Counts rows where lines are composed into rows, and lines otherwise. The same number is the text
// length below which a run is not measured ahead.
constexpr int kMaxParagraphLines = 100'000;
constexpr const char* kLineLimitMessage = "PDF paragraph layout exceeds the 100,000-line limit.";
// Beyond this many different characters a token's widest one is not looked for.
constexpr std::size_t kWidestCharacterSearch = 256;

// CurrentFrameFitHeight dereferences the multiplier only after this test has passed.
bool HasLineBoxMultiplier(const PdfLineSpacing* spacing) {
  return spacing && spacing->Rule() == PdfLineSpacingRule::Multiple && spacing->FontLineBoxMultiplier();
}

}  // namespace

// Exact spacing leaves the fonts' ascent and descent out of the line height, so the metric methods
// below return early on it.
bool RichRunLineBreakerState::IsExactSpacing() const {
  return request_.LineSpacing && request_.LineSpacing->Rule() == PdfLineSpacingRule::Exact;
}

// A resolved frame overrides the request's widths. The open line is already the last entry of
// lines_, so a size of 1 means the first line is still being filled.
double RichRunLineBreakerState::CurrentMaxWidth() const {
  if (frame_) return frame_->Width;
  if (lines_.size() == 1 && request_.FirstLineMaxWidth) return *request_.FirstLineMaxWidth;
  return request_.MaxWidth;
}

// Follows the same precedence as CurrentMaxWidth; without a frame, lines after the first start at
// 0.
double RichRunLineBreakerState::CurrentLineOriginOffset() const {
  if (frame_) return frame_->Origin;
  if (lines_.size() == 1) return request_.FirstLineOrigin.value_or(0);
  return 0;
}

// A run that does not contribute yields 0, which can never raise the line in the callers'
// std::max. Without line spacing, size 10 at a factor of 1.2 gives 12.
double RichRunLineBreakerState::LineHeightOfSize(double fontSize, bool contributes) const {
  if (!contributes) return 0;
  return request_.LineSpacing ? request_.LineSpacing->GetAdvance(fontSize) : fontSize * lineHeightFactor_;
}

double RichRunLineBreakerState::RunLineHeight(double fontSize) const {
  return LineHeightOfSize(fontSize, style_.Contributes);
}

// Pairs the run and its size and gap with the line values they affect, so that two snapshots
// compare equal only when registering would change nothing.
RichRunLineBreakerState::LineRegistration RichRunLineBreakerState::CurrentLineRegistration(double fontSize,
                                                                                           double gap) const {
  return {style_.Index,       fontSize,          gap,
          currentLineHeight_, lineAscent_,       lineDescent_,
          lineBoxAscent_,     lineInlineAscent_, lineInlineDescent_,
          lineHasBoxInline_};
}

void RichRunLineBreakerState::RegisterLineHeight(double fontSize) {
  const double gap = frame_ ? frame_->Gap : 0;
  // Every value below only grows by the run's own: once the run is in,
  // registering it again gives the same line.
  if (lastRegistration_ && *lastRegistration_ == CurrentLineRegistration(fontSize, gap)) return;
  currentLineHeight_ = std::max(currentLineHeight_, RunLineHeight(fontSize) + gap);
  RegisterLineMetrics();
  // Taken after the values have grown, because the next call compares against the line as this one
  // left it. A change since then in the run, its size, the gap or a line value makes the
  // comparison fail.
  lastRegistration_ = CurrentLineRegistration(fontSize, gap);
}

// Boxes and text are kept in separate maxima because the height calculation treats them
// differently: the inline ascent is a floor that a line spacing ratio must not cut into.
void RichRunLineBreakerState::RegisterLineMetrics() {
  if (IsExactSpacing()) return;
  if (style_.BoxInline) {
    lineInlineAscent_ = std::max(lineInlineAscent_, style_.InlineMetrics.Ascent);
    lineInlineDescent_ = std::max(lineInlineDescent_, style_.InlineMetrics.Descent);
    lineHasBoxInline_ = true;
  } else {
    lineAscent_ = std::max(lineAscent_, style_.Metrics.Ascent);
    lineDescent_ = std::max(lineDescent_, style_.Metrics.Descent);
    // A run that does not contribute still raises lineAscent_, but not the part of the ascent that
    // the spacing ratio scales in CurrentFrameFitHeight.
    if (style_.Contributes) lineBoxAscent_ = std::max(lineBoxAscent_, style_.Metrics.Ascent);
  }
  const double gap = frame_ ? frame_->Gap : 0;
  // The run is already in the maxima, so it is not included a second time. The gap is added
  // because currentLineHeight_ holds the gap as well as the content.
  currentLineHeight_ = std::max(currentLineHeight_, CombinedContentHeight(false, nullptr, 0) + gap);
}

// Returns the tab's metrics and sets boxAscent to the part of its ascent that counts towards the
// line box. A null tab gives zeros, so callers can take maxima without testing for it.
RichVerticalMetrics RichRunLineBreakerState::SourceTabFrameMetrics(const RichSeg* tab,
                                                                   double& boxAscent) const {
  boxAscent = 0;
  if (!tab) return {};
  const RichSegFields& f = tab->Fields();
  const RichVerticalMetrics metrics = GetRichRunLineMetrics(
      f.Font, f.Baseline, f.NamedFont ? &*f.NamedFont : nullptr, f.FontSize, options_, request_.LineSpacing);
  // Such a tab still needs room above the baseline, but adds no descent and leaves boxAscent at 0.
  if (!f.ContributesLineBoxDescent) return {metrics.Ascent, 0};
  boxAscent = metrics.Ascent;
  return metrics;
}

// Computes the height the line would have with the current run and a tab added, without changing
// the line. Callers can therefore try an item before deciding which line takes it. Under exact
// spacing runHeight comes back unchanged.
double RichRunLineBreakerState::CombinedContentHeight(bool includeRun, const RichSeg* tab,
                                                      double runHeight) const {
  if (IsExactSpacing()) return runHeight;
  RichContentHeightRequest r;
  r.LineSpacing = request_.LineSpacing;
  r.ProvisionalHeight = runHeight;
  r.Ascent = lineAscent_;
  r.Descent = lineDescent_;
  r.ContributingAscent = lineBoxAscent_;
  r.InlineAscent = lineInlineAscent_;
  r.InlineDescent = lineInlineDescent_;
  r.HasBoxInline = lineHasBoxInline_;
  if (includeRun && style_.BoxInline) {
    r.InlineAscent = std::max(r.InlineAscent, style_.InlineMetrics.Ascent);
    r.InlineDescent = std::max(r.InlineDescent, style_.InlineMetrics.Descent);
    r.HasBoxInline = true;
  } else if (includeRun) {
    r.Ascent = std::max(r.Ascent, style_.Metrics.Ascent);
    r.Descent = std::max(r.Descent, style_.Metrics.Descent);
    if (style_.Contributes) r.ContributingAscent = std::max(r.ContributingAscent, style_.Metrics.Ascent);
  }
  double tabBoxAscent = 0;
  const RichVerticalMetrics tabMetrics = SourceTabFrameMetrics(tab, tabBoxAscent);
  r.Ascent = std::max(r.Ascent, tabMetrics.Ascent);
  r.Descent = std::max(r.Descent, tabMetrics.Descent);
  r.ContributingAscent = std::max(r.ContributingAscent, tabBoxAscent);
  return ResolveRichContentHeight(r);
}

// Gives the height a frame must offer the line. It differs from the given height only under
// multiple spacing with a font line box multiplier, where it is rebuilt from ascents and descents,
// and it is never less than the given height.
double RichRunLineBreakerState::CurrentFrameFitHeight(bool includeRun, const RichSeg* tab,
                                                      double height) const {
  const PdfLineSpacing* spacing = request_.LineSpacing;
  if (!HasLineBoxMultiplier(spacing)) return height;
  double ascent = lineAscent_;
  double descent = lineDescent_;
  double boxAscent = lineBoxAscent_;
  double inlineAscent = lineInlineAscent_;
  double inlineDescent = lineInlineDescent_;
  if (includeRun && style_.BoxInline) {
    inlineAscent = std::max(inlineAscent, style_.InlineMetrics.Ascent);
    inlineDescent = std::max(inlineDescent, style_.InlineMetrics.Descent);
  } else if (includeRun) {
    ascent = std::max(ascent, style_.Metrics.Ascent);
    descent = std::max(descent, style_.Metrics.Descent);
    if (style_.Contributes) boxAscent = std::max(boxAscent, style_.Metrics.Ascent);
  }
  // inlineAscent is merged into the ascent but also kept on its own, since the ratio below needs
  // it as a lower bound.
  ascent = std::max(ascent, inlineAscent);
  descent = std::max(descent, inlineDescent);
  double tabBoxAscent = 0;
  const RichVerticalMetrics tabMetrics = SourceTabFrameMetrics(tab, tabBoxAscent);
  ascent = std::max(ascent, tabMetrics.Ascent);
  descent = std::max(descent, tabMetrics.Descent);
  boxAscent = std::max(boxAscent, tabBoxAscent);
  // With nothing measured on the line, the paragraph's own font stands in, and its whole ascent
  // counts as box ascent. Otherwise the line would ask for no room of its own.
  if (ascent == 0 && descent == 0) {
    const RichVerticalMetrics paragraph = GetRichRunLineMetrics(
        request_.Font, PdfTextBaseline::Normal, nullptr, request_.FontSize, options_, spacing);
    ascent = paragraph.Ascent;
    descent = paragraph.Descent;
    boxAscent = ascent;
  }
  if (spacing->LineGridPitch()) {
    ascent += spacing->GetGridBaselineExpansion(ascent + descent);
  } else {
    // A factor below the multiplier takes a share of the box ascent away. With factor 0.9 and
    // multiplier 1.2 the ratio is 0.75, so an ascent of 10 with a box ascent of 8 drops to 10 -
    // 0.25 * 8 = 8; an inline ascent of 9 would hold it at 9. A factor at or above the multiplier
    // cuts nothing.
    const double ratio = std::min(1.0, spacing->MultipleFactor() / *spacing->FontLineBoxMultiplier());
    ascent = std::max(inlineAscent, ascent - (1 - ratio) * boxAscent);
  }
  return std::max(height, std::max(0.0, ascent + descent));
}

// Replaces frame_ and returns true only when the row composition finds no room. The frame is
// overwritten even then, so a caller that may need the old one has to save it first. With neither
// rows nor a resolver, frame_ is cleared and the request's own widths apply.
bool RichRunLineBreakerState::ResolveCurrentFrame(int lineIndex, double fitHeight, double requiredWidth,
                                                  bool lineEmpty) {
  if (rows_) {
    bool noRoom = false;
    const RichRowPlacement placement =
        rows_->Resolve(lineIndex, consumedHeight_, fitHeight, requiredWidth, lineEmpty, noRoom);
    frame_ = RichLineFrame{placement.Width, placement.X, placement.Gap};
    return noRoom;
  }
  if (!request_.FrameResolver) {
    frame_.reset();
    return false;
  }
  frame_ = request_.FrameResolver(lineIndex, consumedHeight_, fitHeight, requiredWidth);
  return false;
}

// Finds the frame for the line with an item of the given width and height added. The item stays on
// the line, starts the next row, or starts the next line. On return frame_, requiredWidth_ and
// currentLineHeight_ describe the line that takes the item, which may be a new one, so callers
// must not hold on to a line from before the call.
void RichRunLineBreakerState::PrepareLineFrame(bool includeRun, const RichSeg* tab, double width,
                                               double height) {
  if (!HasFrames()) return;
  if (IsExactSpacing()) height = request_.LineHeight;
  const double combined = CombinedContentHeight(includeRun, tab, height);
  fitHeight_ = std::max(combined, request_.LineHeight);
  const bool hasSegments = !CurrentLine().Segments.empty();
  // currentLineHeight_ includes the gap, so the gap is taken off to get the content: a height of
  // 20 with a gap of 6 leaves 14.
  const double previousGap = frame_ ? frame_->Gap : 0;
  const std::optional<RichLineFrame> previous = frame_;
  // The minimum line height bounds an empty line's content here too, or a
  // frame resolution would drop it.
  double content = hasSegments ? std::max(combined, currentLineHeight_ - previousGap)
                               : std::max(fitHeight_, request_.MinimumLineHeight.value_or(0));
  // The width asked for never shrinks while a line fills, so a small item cannot move the line to
  // a frame too narrow for what an earlier item required.
  const double required = std::max(width, requiredWidth_);
  const bool noRoom = ResolveCurrentFrame(CurrentLineIndex(), CurrentFrameFitHeight(includeRun, tab, content),
                                          required, !hasSegments);
  double requested = required;

  // The old frame must be back before StartNewLine, which reads the closing line's width, origin
  // and gap from it.
  if (noRoom) {
    // No interval of the row is wide enough: the item starts the next row.
    frame_ = previous;
    StartNewLine(true);
    content = std::max({request_.LineHeight, combined, request_.MinimumLineHeight.value_or(0)});
    ResolveCurrentFrame(CurrentLineIndex(), CurrentFrameFitHeight(includeRun, tab, content), width, true);
    requested = width;
  } else if (hasSegments) {
    // Counts the line at its narrowest, with its word spaces fully compressed. A line of 182 that
    // can give up 4 counts as 178, so it fits a frame of 178 but is closed when the new frame is
    // 170 wide. The 0.001 absorbs rounding. A larger gap also closes the line, but only for an
    // item that has width.
    const double used = lineWidth_ - LineCompressionCapacity();
    if (used > frame_->Width + 0.001 || (width > 0 && frame_->Gap > previousGap + 0.001)) {
      // The line stays on the frame it was filled in; the item starts the
      // next line. Asking for the line's own height again puts a row
      // composition back on that row, so the closed line keeps its place
      // and the next line continues among the row's own intervals.
      ResolveCurrentFrame(CurrentLineIndex(),
                          CurrentFrameFitHeight(false, nullptr, currentLineHeight_ - previousGap),
                          requiredWidth_, false);
      frame_ = previous;
      StartNewLine(false);
      content = std::max({request_.LineHeight, combined, request_.MinimumLineHeight.value_or(0)});
      ResolveCurrentFrame(CurrentLineIndex(), CurrentFrameFitHeight(includeRun, tab, content), width, true);
      requested = width;
    }
  }
  // After a break this holds only the item's own width, so the closed line's needs do not narrow
  // the choice of frames for the new one.
  requiredWidth_ = requested;
  // Keeps the rule that the line height is gap plus content; the subtractions of the gap elsewhere
  // depend on it.
  currentLineHeight_ = frame_->Gap + content;
}

// Measures each different code point once and returns the largest width, 0 for an empty token. No
// value means that there were too many different characters to look at, and the caller then raises
// no error.
std::optional<double> RichRunLineBreakerState::WidestCharacterWidth(std::u16string_view token) const {
  std::unordered_set<char32_t> seen;
  double widest = 0;
  for (std::size_t i = 0; i < token.size();) {
    const std::size_t start = i;
    UChar32 c = 0;
    // Advances i past a whole surrogate pair, so the substring measured below never splits a
    // character.
    U16_NEXT(token.data(), i, token.size(), c);
    if (!seen.insert(static_cast<char32_t>(c)).second) continue;
    if (seen.size() > kWidestCharacterSearch) return std::nullopt;
    widest = std::max(widest, MeasureText(token.substr(start, i - start)));
  }
  return widest;
}

// The open line counts as still available: 100,000 with one line open, 1 with 100,000. The result
// is a double because it is multiplied by widths.
double RichRunLineBreakerState::LinesLeft() const {
  return kMaxParagraphLines - static_cast<double>(lines_.size() - 1);
}

// An upper bound on the text width the remaining lines can take, with one font size added to each
// line as slack. With 100,000 lines left, a width of 200 and size 10 it is 100,000 * 210 =
// 21,000,000. Frames give each line its own width, so no bound is offered for them.
std::optional<double> RichRunLineBreakerState::LineLimitWidth() const {
  if (HasFrames()) return std::nullopt;
  return LinesLeft() * (std::max(CurrentMaxWidth(), request_.MaxWidth) + style_.Size);
}

// Refuses a token that cannot fit in the remaining lines before it is broken up. The cheap bound
// comes first, and the widest character is searched for only when that is exceeded.
void RichRunLineBreakerState::EnsureLinesLeftCanHold(std::u16string_view token, double tokenWidth) const {
  const std::optional<double> limit = LineLimitWidth();
  if (!limit || tokenWidth <= *limit) return;
  const std::optional<double> widest = WidestCharacterWidth(token);
  const double lineWidth = std::max(CurrentMaxWidth(), request_.MaxWidth);
  // Each line is granted at least the widest character, so very narrow lines do not cause a
  // refusal too early. With width 5, size 10 and a widest character of 12, a line counts as 22
  // rather than 15.
  if (widest && tokenWidth > LinesLeft() * (std::max(lineWidth, *widest) + style_.Size))
    throw core::InvalidDataError(kLineLimitMessage);
}

// Adds up a very long run's word widths before any line is built and throws once they exceed the
// limit. Widths found on the way are kept in ahead_ with their start offsets, in text order.
void RichRunLineBreakerState::EnsureLinesLeftCanHoldRun() {
  // Cleared before the early returns, so a run that is not measured ahead cannot pick up widths
  // left by the run before it.
  ahead_.clear();
  aheadNext_ = 0;
  // A run of fewer characters than the limit has lines makes lines of little
  // cost, and hardly a glyph is wider than two ems: a run that would fit even
  // at that width a character is left to the walk, which judges its words as
  // they come. Only text of millions of characters is measured ahead.
  if (runText_.size() < static_cast<std::size_t>(kMaxParagraphLines)) return;
  const std::optional<double> limit = LineLimitWidth();
  if (!limit) return;
  const RichSegFields& f = style_.Fields;
  // Size 10 at 100 percent scaling with a spacing of 0.5 gives 20.5 a character. Negative spacing
  // counts as 0 to keep this an upper bound.
  const double characterBound =
      2 * style_.Size * f.HorizontalTextScaling / 100 + std::max(0.0, f.CharacterSpacing);
  if (static_cast<double>(runText_.size()) * characterBound <= *limit) return;
  const double lineWidth = std::max(CurrentMaxWidth(), request_.MaxWidth);
  double words = 0;
  // A return inside the callback only skips to the next token; words keeps its sum across the
  // tokens.
  ForEachRunToken(runText_, [&](std::u16string_view token, char16_t, std::size_t start) {
    if (token.empty()) return;
    double width = 0;
    if (const std::optional<ShownTextMeasure> shown = style_.Shown.Find(token)) {
      width = shown->Width;
    } else {
      // A word wider than a line is measured no further than that, and
      // again as it comes.
      width = MeasureUnshownToken(token, lineWidth);
      if (width <= lineWidth) ahead_.push_back({start, width});
    }
    // A word wider than a line stays out of the sum, because its width was only measured far
    // enough to show that it is too wide.
    if (width > lineWidth) return;
    words += width;
    if (words > *limit) throw core::InvalidDataError(kLineLimitMessage);
  });
}

// Closes the current line, recording its width and height, then opens an empty one and resolves
// its frame. The closing values must be taken before lines_ grows, since the current width and
// origin depend on the number of lines. When the row continues, the new line is another interval
// at the same height.
void RichRunLineBreakerState::StartNewLine(bool hardBreak) {
  const bool continuesRow = rows_ && rows_->TryContinue(static_cast<int>(lines_.size()), hardBreak);
  const std::size_t count = rows_ ? static_cast<std::size_t>(rows_->RowIndex()) : lines_.size();
  // Tested before anything is recorded. Without rows, the open line is included in the count, so
  // the 100,000th line may be filled but not followed by another.
  if (count >= static_cast<std::size_t>(kMaxParagraphLines)) throw core::InvalidDataError(kLineLimitMessage);
  const double gap = frame_ ? frame_->Gap : 0;
  RichLine& closing = CurrentLine();
  if (barStops_) BindRichLineBarTabs(closing, barStops_, currentLineHeight_ - gap, CurrentLineOriginOffset());
  widths_.push_back(CurrentMaxWidth());
  const double closedHeight = currentLineHeight_;
  // A row's height is carried by its last line.
  heights_.push_back(continuesRow ? 0 : closedHeight);
  // Adds a row's height once. For a row of three intervals that is 14 high, the recorded heights
  // are 0, 0 and 14, and consumedHeight_ grows by 14.
  if (!continuesRow) consumedHeight_ += closedHeight;

  // Read before emplace_back, which may move the lines and leave the closing reference dangling.
  const std::size_t capacity = closing.Segments.size();
  lines_.emplace_back();
  lines_.back().Segments.reserve(capacity);
  lineWidth_ = 0;
  // A continued row keeps its metrics, so that its later intervals are laid out at the height the
  // earlier ones reached.
  if (!continuesRow) {
    lineAscent_ = 0;
    lineDescent_ = 0;
    lineBoxAscent_ = 0;
    lineInlineAscent_ = 0;
    lineInlineDescent_ = 0;
    lineHasBoxInline_ = false;
    fitHeight_ = request_.LineHeight;
  }
  // The new line has no content yet, so it asks for a frame with no width requirement and is
  // marked empty.
  ResolveCurrentFrame(CurrentLineIndex(), CurrentFrameFitHeight(false, nullptr, fitHeight_), 0, true);
  currentLineHeight_ =
      std::max(request_.MinimumLineHeight.value_or(0), fitHeight_) + (frame_ ? frame_->Gap : 0);
  if (continuesRow) currentLineHeight_ = std::max(currentLineHeight_, closedHeight);
  requiredWidth_ = 0;
  tabStopCursor_ = 0;
}

// Describes the line as it would be with the pending separators, the probe word and its
// continuation added, and has WordCompressionCandidate build the segments. The line itself is not
// changed.
std::vector<RichSeg> RichRunLineBreakerState::CompressionCandidate(const RichSeg* probe,
                                                                   const RichWordContinuation* continuation,
                                                                   bool withLine) const {
  static const std::vector<RichSeg> kNoSegments;
  WordCompressionCandidateRequest r;
  r.LineSegments = withLine ? &CurrentLine().Segments : &kNoSegments;
  // Separators at the start of an empty line are left out unless spaces are preserved or a tab is
  // buffered. CandidateCompressionCapacity uses the same condition, and the two must stay alike to
  // judge the same line.
  const bool withSeparators = preserve_ || !CurrentLine().Segments.empty() || tabBuffered_;
  if (withSeparators && retained_.Count() > 0) r.PendingSpaces = &retained_;
  if (withSeparators && retained_.Count() == 0) {
    r.LeadingAdvance = pendingLeading_;
    r.LeadingSpaceCount = separatorCount_;
    r.LeadingIsTab = tabBuffered_ || (separatorPending_ && separatorIsTab_);
    r.LeadingIsSpace = separatorPending_ && !separatorIsTab_;
    r.LeadingSpaceJustifiable = r.LeadingIsSpace;
    r.LeadingTabAlignment = tabAlignment_;
  }
  r.WordSegment = probe;
  // Passed by pointer, so it has to live until the call at the end.
  std::vector<RichSeg> following;
  if (continuation) following.assign(continuation->Probes.begin(), continuation->Probes.end());
  r.FollowingSegments = &following;
  r.Font = style_.Fields.Font;
  r.FontSize = style_.Size;
  r.NamedFace = style_.Named();
  return WordCompressionCandidate(r);
}

double RichRunLineBreakerState::CandidateCompressionCapacity() const {
  // The line's own capacity is a running figure; only the pending
  // separators are looked at again (the token and its continuation bring no
  // spaces). A tab among them starts the compressible part anew, and after
  // a tab that is not left-aligned nothing compresses.
  double capacity = LineCompressionCapacity();
  bool frozen = false;
  const auto visit = [&](double advance, bool isSpace, bool justifiable, bool isTab,
                         PdfTabAlignment alignment) {
    if (isTab) {
      // Spaces before a tab no longer count, so the capacity gathered so far is dropped. A later
      // left tab lifts the freeze again.
      capacity = 0;
      frozen = alignment != PdfTabAlignment::Left;
    } else if (!frozen && advance > 0 && isSpace && justifiable) {
      // A space can give up a quarter of its advance: 2.5 wide yields 0.625.
      capacity += 0.25 * advance;
    }
  };
  if (!(preserve_ || !CurrentLine().Segments.empty() || tabBuffered_)) return capacity;
  if (retained_.Count() > 0) {
    for (const PendingSpaceFragment& pending : retained_) {
      const RichSegFields& f = pending.Segment().Fields();
      visit(pending.Advance(), f.LeadingIsSpace, f.LeadingSpaceJustifiable, f.LeadingIsTab, f.TabAlignment);
    }
  } else {
    const bool isTab = tabBuffered_ || (separatorPending_ && separatorIsTab_);
    const bool isSpace = separatorPending_ && !separatorIsTab_;
    visit(pendingLeading_, isSpace, isSpace, isTab, tabAlignment_);
  }
  return capacity;
}

// The narrowest the candidate can become with its spaces fully compressed; callers pass its
// natural width. Without compression the width is returned as it is.
double RichRunLineBreakerState::MinimumCandidateWidth(double width) const {
  if (!compression_) return width;
  return width - CandidateCompressionCapacity();
}

// Caches the measured capacity by line index and segment count, since it is asked for repeatedly
// while a line fills. Adding or removing a segment refreshes it, but changing one in place keeps
// the count and so the old value.
double RichRunLineBreakerState::LineCompressionCapacity() const {
  if (!compression_) return 0;
  const std::vector<RichSeg>& segments = CurrentLine().Segments;
  if (capacityLine_ != CurrentLineIndex() || capacityCount_ != segments.size()) {
    capacityLine_ = CurrentLineIndex();
    capacityCount_ = segments.size();
    capacityValue_ = MeasureWordCompressionCapacity(segments);
  }
  return capacityValue_;
}

}  // namespace marlune::pdf
