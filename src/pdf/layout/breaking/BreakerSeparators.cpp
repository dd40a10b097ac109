// Separators of the breaker: spaces and tabs are held pending and placed
// with the next token, because a space at a line end disappears (or is kept
// when spaces are preserved) and a tab's advance depends on the text after
// it and on the line that text lands on.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/office/OfficeLength.h"
#include "pdf/layout/breaking/IntrinsicWrap.h"
#include "pdf/layout/breaking/RichRunLineBreakerState.h"
#include "pdf/layout/text/FontSelection.h"

namespace marlune::pdf {

namespace {

// Only a run that is a tab as a whole is remembered as the tab's source; a tab within longer text
// is not.
bool IsTabRun(const PdfTextRun& run) {
  return run.IsRelativeTab() || run.Text() == u"\t";
}

bool AlignsField(PdfTabAlignment alignment) {
  return AlignsCompleteTabField(alignment);
}

bool IsTabBreak(char16_t c) {
  return c == u'\t' || c == u'\n' || c == u'\r';
}

}  // namespace

// Without a measured line the whole width serves as the anchor, as if the separator stood at the
// field's end.
double BreakerTabField::DecimalAnchorWidth(PdfCreateOptions* options,
                                           std::optional<char16_t> separator) const {
  if (!Lines || Lines->Lines.empty()) return Width;
  return RichTabFieldMeasurement(Lines->Lines.front().Segments, 0).GetDecimalAnchorWidth(options, separator);
}

// Collects what follows a tab, across run borders, up to the next tab or line break, and wraps it
// on its own to learn its width. The breaker's own state stays as it is. With "12" in one run and
// ".50", a tab and "x" in the next, the field is "12" and ".50".
BreakerTabField RichRunLineBreakerState::MeasureTabField(std::size_t runIndex, std::size_t start) const {
  std::vector<PdfTextRunPtr> pieces;
  for (std::size_t i = runIndex; i < runs_.size(); ++i) {
    if (runs_[i]->InlineElement()) {
      // An element belongs to the field whole.
      pieces.push_back(runs_[i]);
      continue;
    }
    // start counts units of runText_, so it applies to the run the field begins in; later runs are
    // read from their first unit.
    const std::u16string_view text = i == runIndex ? runText_ : std::u16string_view(runs_[i]->Text());
    const std::size_t from = i == runIndex ? start : 0;
    std::size_t end = from;
    while (end < text.size() && !IsTabBreak(text[end])) ++end;
    if (end > from) pieces.push_back(runs_[i]->WithText(std::u16string(text.substr(from, end - from))));
    // Stopping short of the run's end means a tab or break was met, which closes the field.
    if (end < text.size()) break;
  }
  BreakerTabField field;
  if (pieces.empty()) return field;
  RichRunBreakRequest measure;
  measure.Runs = pieces;
  // Wide enough to keep the field on one line, yet far enough below the largest double for widths
  // to be added to it.
  measure.MaxWidth = std::numeric_limits<double>::max() / 4;
  measure.Font = request_.Font;
  measure.FontSize = request_.FontSize;
  measure.LineHeight = 1.2 * request_.FontSize;
  measure.DefaultTabWidth = 36;
  measure.Options = options_;
  measure.WhitespaceMode = mode_;
  measure.Cancellation = request_.Cancellation;
  field.Lines = std::make_shared<const RichWrapResult>(WrapRichRunsIntrinsic(std::move(measure)));
  if (!field.Lines->Lines.empty())
    field.Width = RichTabFieldMeasurement(field.Lines->Lines.front().Segments, 0).Width();
  return field;
}

PdfTabAlignment RichRunLineBreakerState::EffectiveTabAlignment() const {
  return tabStop_ ? tabStop_->Alignment() : tabAlignment_;
}

// The request is filled from the current line: its placed width, maximum width and origin. The
// advance therefore holds only while these stay the same, and has to be calculated again after a
// change of line or frame.
double RichRunLineBreakerState::TabAdvance(PdfTabAlignment alignment, const PdfTabStop* stop,
                                           std::u16string_view fieldText, double fieldWidth,
                                           const BreakerTabField* field, double anchorOffset,
                                           const RichSeg& style) const {
  const RichSegFields& f = style.Fields();
  TabAdvanceRequest r;
  r.Alignment = alignment;
  r.FieldText = fieldText;
  r.X = lineWidth_;
  r.FieldWidth = fieldWidth;
  r.Interval = request_.DefaultTabWidth;
  r.Style.Font = f.Font;
  r.Style.Size = f.FontSize;
  r.Style.Baseline = f.Baseline;
  r.Style.Options = options_;
  r.Style.NamedFace = f.NamedFont ? &*f.NamedFont : nullptr;
  r.Style.Features = f.FeatureSettings;
  r.Style.HorizontalScaling = f.HorizontalTextScaling;
  r.Style.CharacterSpacing = f.CharacterSpacing;
  r.MaxWidth = CurrentMaxWidth();
  r.Bounded = true;
  r.Stop = stop;
  r.OriginOffset = CurrentLineOriginOffset();
  const PdfTabAlignment effective = stop ? stop->Alignment() : alignment;
  // anchorOffset is the width of the spaces between tab and field, which push the decimal
  // separator to the right: an anchor 20 points into the field, after 6 points of spaces, counts
  // as 26.
  if (field && effective == PdfTabAlignment::DecimalSeparator) {
    r.AnchorKnown = true;
    r.AnchorWidth =
        field->DecimalAnchorWidth(options_, stop ? stop->DecimalSeparator() : std::nullopt) + anchorOffset;
  }
  return CalculateTabAdvance(r);
}

std::shared_ptr<const PdfTabStop> RichRunLineBreakerState::ResolveRelativeTabStop(
    const PdfTextRun* run) const {
  if (!run || !run->IsRelativeTab()) return nullptr;
  // The fraction is taken of the request's full width, not of the current line's: 0.5 of 400 plus
  // an offset of 10 gives 210. The lower bound keeps the position above zero when a negative
  // offset would cancel it.
  const double position =
      std::max(0.001, run->RelativeTabFraction() * request_.MaxWidth + run->RelativeTabOffset());
  // Scaling the length of one point by the position converts points into the length type a stop is
  // built from.
  return std::make_shared<const PdfTabStop>(
      core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), position),
      run->TabAlignment(), run->TabLeader());
}

std::shared_ptr<const PdfTabStop> RichRunLineBreakerState::ResolveNextExplicitTabStop() {
  const PdfTabStop* stop =
      TakeNextParagraphTabStop(explicitStops_.get(), tabStopCursor_, CurrentLineOriginOffset() + lineWidth_);
  if (!stop) return nullptr;
  // Shares ownership with the normalised list.
  return std::shared_ptr<const PdfTabStop>(explicitStops_, stop);
}

// A relative tab takes its own position and leaves the paragraph's stops and their cursor alone.
std::shared_ptr<const PdfTabStop> RichRunLineBreakerState::ChooseTabStop(const PdfTextRun* sourceRun) {
  if (auto relative = ResolveRelativeTabStop(sourceRun)) return relative;
  return ResolveNextExplicitTabStop();
}

// Holds a tab or space back until the next token is known. A tab gets a provisional advance with
// an empty field, which the resolving methods correct later. A space after a tab first freezes
// that tab into a fragment and then adds itself.
void RichRunLineBreakerState::SetPendingSeparator(bool isTab) {
  // Only one tab can be held at a time, so an earlier one goes onto the line before the new one is
  // measured from there.
  if (isTab && (tabBuffered_ || (pendingTab_ && pendingTab_->Fields().LeadingIsTab))) CommitPendingTab();
  separatorPending_ = true;
  separatorIsTab_ = isTab;
  const RichSeg& blank = *style_.BlankSeparator;
  if (isTab) {
    // Preserved spaces ahead of the tab have to be placed first, because the tab's advance is
    // calculated from lineWidth_.
    if (preserve_ && pendingLeading_ > 0) AppendRetainedSpaceFragments(pendingLeading_, false);
    tabSourceRun_ = IsTabRun(*style_.Run) ? style_.Run : nullptr;
    tabStop_ = ChooseTabStop(tabSourceRun_.get());
    retained_.Clear();
    separatorCount_ = 0;
    tabAlignment_ = tabStop_ ? tabStop_->Alignment() : style_.Run->TabAlignment();
    tabLeader_ = tabStop_ ? tabStop_->Leader() : style_.Run->TabLeader();
    pendingLeading_ = TabAdvance(tabAlignment_, tabStop_.get(), u"", 0, nullptr, 0, blank);
    tabBuffered_ = true;
    pendingTab_ = blank;
    pendingTab_->SourceTabRun = style_.Run;
    // Remembers the line the stop was chosen for; a different index later means that the stop must
    // be chosen again.
    tabLineIndex_ = CurrentLineIndex();
    return;
  }
  // The first space after a tab ends its buffered state. In preserve mode the tab then heads the
  // retained fragments with the spaces behind it; otherwise it waits in pendingTab_.
  // BufferedTabStyle looks in both places.
  if (tabBuffered_ && pendingTab_) {
    RichSeg tab =
        CreatePreservedTabFragment(*pendingTab_, tabStop_, pendingLeading_, tabAlignment_, tabLeader_);
    if (preserve_) {
      retained_.Add(PendingSpaceFragment(std::move(tab)));
      // The queued fragment now cites the note; the source must not cite it twice.
      pendingTab_ = pendingTab_->WithoutFootnoteReference();
    } else {
      pendingTab_ = std::move(tab);
    }
  }
  if (preserve_) {
    // The sum includes a tab that heads the fragments: a tab of 30 and two spaces of 3 make 36.
    pendingLeading_ += style_.SpaceWidth;
    ++separatorCount_;
    // Spaces from one run grow one fragment.
    const bool sameSource = retained_.Count() > 0 &&
                            !retained_[retained_.Count() - 1].Segment().Fields().LeadingIsTab &&
                            lastSpaceSource_ == style_.Index;
    if (sameSource)
      retained_.AddSpaceToLast();
    else
      retained_.Add(PendingSpaceFragment(style_.BlankSeparator));
    lastSpaceSource_ = style_.Index;
  } else {
    // Assigned and not added, so a row of spaces collapses to the width of one.
    pendingLeading_ = style_.SpaceWidth;
    separatorCount_ = 1;
  }
  separatorUnderline_ = style_.Fields.UnderlineStyle;
  separatorDecorationColor_ = style_.Fields.DecorationColor;
  separatorSize_ = style_.EffectiveSize;
  separatorRise_ = style_.Rise;
  // From here the tab lives on in its fragment, so the fields describing a directly pending tab go
  // back to their defaults.
  tabBuffered_ = false;
  tabStop_.reset();
  tabAlignment_ = PdfTabAlignment::Left;
  tabLeader_ = PdfTabLeaderStyle::None;
  tabSourceRun_.reset();
}

void RichRunLineBreakerState::ResetPendingLeading() {
  pendingLeading_ = 0;
  separatorCount_ = 0;
  retained_.Clear();
  pendingTab_.reset();
  // No line has the index -1, so the next tab cannot be taken for one already resolved on its
  // line.
  tabLineIndex_ = -1;
  separatorPending_ = false;
  separatorIsTab_ = false;
  separatorUnderline_ = PdfUnderlineStyle::None;
  separatorDecorationColor_.reset();
  separatorSize_ = 0;
  separatorRise_ = 0;
  tabBuffered_ = false;
  tabStop_.reset();
  tabAlignment_ = PdfTabAlignment::Left;
  tabLeader_ = PdfTabLeaderStyle::None;
  tabSourceRun_.reset();
  lastFieldWidth_ = 0;
  lastSeparatorWidth_ = 0;
  // The largest index matches no run, so the next preserved space starts a fragment of its own.
  lastSpaceSource_ = static_cast<std::size_t>(-1);
}

void RichRunLineBreakerState::AppendPlacedSegment(RichSeg segment, double advance) {
  // Has to come before the move below, which empties the segment.
  RegisterRetainedTabLeaderMetrics(segment);
  CurrentLine().Segments.push_back(std::move(segment));
  lineWidth_ += advance;
}

// Puts retained fragments worth the given width on the current line. A tab at their head is
// settled first, since making room for its leader can change the line or the tab's advance.
void RichRunLineBreakerState::AppendRetainedSpaceFragments(double width, bool partial) {
  if (retained_.Count() > 0 && retained_[0].Segment().Fields().LeadingIsTab) {
    const RichSeg& tab = retained_[0].Segment();
    const double advance = retained_[0].Advance();
    const double taken =
        std::fabs(width - retained_.TotalAdvance()) <= 0.001 ? advance : std::min(advance, width);
    RichSeg settled = PrepareRetainedTabFrame(tab.WithLeadingAdvance(taken), RunLineHeight(style_.Size),
                                              lastFieldWidth_, lastSeparatorWidth_, true, taken, partial);
    // The width follows the tab's new advance: 36 asked for, with a tab that grows from 30 to 40,
    // becomes 46.
    width += settled.LeadingAdvance() - advance;
    retained_.Set(0, PendingSpaceFragment(std::move(settled)));
  }
  // Fetched only after the tab is settled, because that step may have started another line.
  std::vector<RichSeg>& segments = CurrentLine().Segments;
  const std::size_t first = segments.size();
  ConsumePreservedSpaceFragments(retained_, width, segments);
  // lineWidth_ grows by the advances really appended, which need not add up to the width asked
  // for.
  double placed = 0;
  for (std::size_t i = first; i < segments.size(); ++i) {
    placed += segments[i].LeadingAdvance();
    RegisterRetainedTabLeaderMetrics(segments[i]);
  }
  lineWidth_ += placed;
}

// Calculates a pending tab again once the token after it is known. If the token has moved to
// another line, the stop chosen on the earlier line no longer applies and a new one is looked up.
void RichRunLineBreakerState::ResolvePendingLeadingTabForCurrentLine(std::u16string_view token,
                                                                     const BreakerTabField* field) {
  if (!pendingTab_) return;
  if (tabLineIndex_ != CurrentLineIndex()) {
    tabStop_ = ChooseTabStop(tabSourceRun_.get());
    tabLineIndex_ = CurrentLineIndex();
    if (tabStop_) {
      tabAlignment_ = tabStop_->Alignment();
      tabLeader_ = tabStop_->Leader();
    } else {
      // Without a stop on this line the source run's own alignment and leader return, so those of
      // the previous line's stop do not linger.
      tabAlignment_ = pendingTab_->SourceTabRun ? pendingTab_->SourceTabRun->TabAlignment() : tabAlignment_;
      tabLeader_ = pendingTab_->SourceTabRun ? pendingTab_->SourceTabRun->TabLeader() : tabLeader_;
    }
  }
  const PdfTabAlignment alignment = EffectiveTabAlignment();
  const double fieldWidth = field && AlignsField(alignment) ? field->Width : 0;
  pendingLeading_ = TabAdvance(tabAlignment_, tabStop_.get(), token, fieldWidth, field, 0, *pendingTab_);
}

void RichRunLineBreakerState::RevalidateLeadingTabFrame(std::u16string_view token,
                                                        const BreakerTabField* field) {
  if (!tabBuffered_ || !pendingTab_) return;
  const double fieldWidth = field ? field->Width : 0;
  if (HasFrames() && CurrentLine().Segments.empty()) {
    // Tab and frame depend on each other: the frame needs the tab's width, and the tab is measured
    // from the frame's origin. So the frame is prepared with the old advance, the tab measured in
    // it, and the frame prepared again with the new advance.
    PrepareLineFrame(true, nullptr, fieldWidth + pendingLeading_, RunLineHeight(style_.Size));
    ResolvePendingLeadingTabForCurrentLine(token, field);
    PrepareLineFrame(true, nullptr, fieldWidth + pendingLeading_, RunLineHeight(style_.Size));
  }
  RichSeg tab = pendingTab_->WithTabPlacement(tabStop_, pendingLeading_, tabAlignment_, tabLeader_);
  tab = PrepareRetainedTabFrame(std::move(tab), RunLineHeight(style_.Size), fieldWidth, 0, false,
                                std::numeric_limits<double>::max(), false);
  // Making room for the leader may have changed stop, alignment or leader, so the state is read
  // back from the settled tab.
  pendingLeading_ = tab.LeadingAdvance();
  tabStop_ = tab.Fields().TabStop;
  tabAlignment_ = tab.Fields().TabAlignment;
  tabLeader_ = tab.Fields().TabLeader;
  tabLineIndex_ = CurrentLineIndex();
  pendingTab_ = std::move(tab);
}

// Finds a tab that already has spaces after it. A tab still directly pending gives null in
// non-preserve mode, and ResolvePendingLeadingTabForCurrentLine deals with it. The pointer leads
// into retained_ or pendingTab_ and holds only until these change.
const RichSeg* RichRunLineBreakerState::BufferedTabStyle() const {
  if (retained_.Count() > 0 && retained_[0].Segment().Fields().LeadingIsTab) return &retained_[0].Segment();
  if (!preserve_ && !tabBuffered_ && pendingTab_ && pendingTab_->Fields().LeadingIsTab) return &*pendingTab_;
  return nullptr;
}

bool RichRunLineBreakerState::BufferedTabNeedsFieldMeasurement() const {
  const RichSeg* tab = BufferedTabStyle();
  // hasAlignedStops_ is enough even if this tab needs no field width now, because another line can
  // give it another stop.
  return tab && (hasAlignedStops_ || AlignsField(tab->Fields().TabAlignment));
}

// Settles a tab that spaces separate from the token, treating spaces and token together as its
// field. In preserve mode the fragment is updated and stays queued; otherwise the tab goes onto
// the line at once and only the space remains pending.
void RichRunLineBreakerState::ResolveBufferedTab(std::u16string_view token, const BreakerTabField* field) {
  const RichSeg* buffered = BufferedTabStyle();
  if (!buffered) return;
  const bool fromRetained = retained_.Count() > 0 && retained_[0].Segment().Fields().LeadingIsTab;
  // Copied because the places buffered can point into are overwritten or reset below.
  const RichSeg tab = *buffered;
  const double ownAdvance = fromRetained ? retained_[0].Advance() : tab.LeadingAdvance();
  int spaces = 0;
  if (fromRetained) {
    for (std::size_t i = 1; i < retained_.Count(); ++i) spaces += retained_[i].SpaceCount();
  } else {
    spaces = separatorCount_;
  }
  // In preserve mode pendingLeading_ covers tab and spaces, so the tab is taken off: 36 less a tab
  // of 30 leaves 6. Otherwise it holds the space alone.
  const double spacesWidth = fromRetained ? pendingLeading_ - ownAdvance : pendingLeading_;
  std::u16string fieldText(static_cast<std::size_t>(std::max(spaces, 0)), u' ');
  fieldText += token;
  const RichSegFields& f = tab.Fields();
  const PdfTabAlignment alignment = f.TabStop ? f.TabStop->Alignment() : f.TabAlignment;
  const double fieldWidth = field && AlignsField(alignment) ? field->Width : 0;
  const double advance = TabAdvance(f.TabAlignment, f.TabStop.get(), fieldText, fieldWidth + spacesWidth,
                                    field, spacesWidth, tab);
  RichSeg settled = tab.WithTabPlacement(f.TabStop, advance, f.TabAlignment, f.TabLeader);
  settled = PrepareRetainedTabFrame(std::move(settled), RunLineHeight(style_.Size), fieldWidth, spacesWidth,
                                    false, std::numeric_limits<double>::max(), false);
  // Kept for AppendRetainedSpaceFragments, which settles the same tab once more when it is placed.
  lastFieldWidth_ = fieldWidth;
  lastSeparatorWidth_ = spacesWidth;
  if (fromRetained) {
    // Only the tab's share changes: a total of 36 whose tab shrinks from 30 to 24 becomes 30.
    pendingLeading_ += settled.LeadingAdvance() - ownAdvance;
    retained_.Set(0, PendingSpaceFragment(std::move(settled)));
    return;
  }
  const double placed = settled.LeadingAdvance();
  AppendPlacedSegment(std::move(settled), placed);
  pendingTab_.reset();
}

// Answers false and changes nothing unless a directly pending tab has a leader to show. On true
// the pending state is cleared; lineWidth_ is not advanced here, unlike in AppendPlacedSegment.
bool RichRunLineBreakerState::AppendPendingSourceTab(double leading) {
  if (!tabBuffered_ || !pendingTab_ || tabLeader_ == PdfTabLeaderStyle::None) return false;
  RichSeg tab = CreatePreservedTabFragment(*pendingTab_, tabStop_, leading, tabAlignment_, tabLeader_);
  RegisterRetainedTabLeaderMetrics(tab);
  CurrentLine().Segments.push_back(std::move(tab));
  ResetPendingLeading();
  return true;
}

// Places the held tab with no field after it. The retained fragments are searched before
// pendingTab_, because in preserve mode pendingTab_ stays set after its fragment has been queued.
// With no tab found, the pending state is left untouched.
void RichRunLineBreakerState::CommitPendingTab() {
  std::optional<RichSeg> tab;
  if (tabBuffered_ && pendingTab_)
    tab = CreatePreservedTabFragment(*pendingTab_, tabStop_, pendingLeading_, tabAlignment_, tabLeader_);
  else if (retained_.Count() > 0 && retained_[0].Segment().Fields().LeadingIsTab)
    tab = retained_[0].Segment().WithLeadingAdvance(retained_[0].Advance());
  else if (pendingTab_ && pendingTab_->Fields().LeadingIsTab)
    tab = *pendingTab_;
  if (!tab) return;
  RichSeg placed = PrepareRetainedTabFrame(std::move(*tab), RunLineHeight(style_.Size), 0, 0, false,
                                           std::numeric_limits<double>::max(), false);
  const double advance = placed.LeadingAdvance();
  AppendPlacedSegment(std::move(placed), advance);
  ResetPendingLeading();
}

// Makes sure the line has room for the tab's leader. Preparing the frame can change line, width or
// origin, after which the tab is resolved again and may lose its leader or get it back. The steps
// are nested and not looped, so the search ends after a fixed number of tries.
RichSeg RichRunLineBreakerState::PrepareRetainedTabFrame(RichSeg tab, double height, double fieldWidth,
                                                         double separatorWidth, bool usePaintable,
                                                         double limit, bool clip) {
  if (!HasLeaderInk(tab)) return tab;
  if (HasFrames()) {
    const int lineBefore = CurrentLineIndex();
    const double widthBefore = CurrentMaxWidth();
    const double originBefore = CurrentLineOriginOffset();
    const double contentBefore = currentLineHeight_ - (frame_ ? frame_->Gap : 0);
    // The height the line had before the leader asked for more.
    const auto restoreHeight = [&] {
      // On the same line the earlier content height returns; on a new line that height means
      // nothing, so the request's line height is used. The gap is added separately because the
      // frame may have changed.
      const double content = CurrentLineIndex() == lineBefore ? contentBefore : request_.LineHeight;
      currentLineHeight_ =
          std::max(request_.MinimumLineHeight.value_or(0), content) + (frame_ ? frame_->Gap : 0);
    };
    const double tabHeight = std::max(height, SourceTabAdvance(tab));
    // Takes the tab as an argument because tab is replaced between the calls.
    const auto need = [&](const RichSeg& t) {
      return PaintableAdvance(t, clip, limit) + fieldWidth + separatorWidth;
    };
    PrepareLineFrame(true, &tab, need(tab), tabHeight);
    // Differences up to 0.001 point count as rounding; a larger one makes the tab's advance out of
    // date.
    if (CurrentLineIndex() != lineBefore || std::fabs(CurrentMaxWidth() - widthBefore) > 0.001 ||
        std::fabs(CurrentLineOriginOffset() - originBefore) > 0.001) {
      tab = ResolveTabInCurrentFrame(tab, fieldWidth);
      if (!HasLeaderInk(tab)) {
        // Without its leader the tab needs no room for the leader's height.
        restoreHeight();
        PrepareLineFrame(true, nullptr, need(tab), height);
        tab = ResolveTabInCurrentFrame(tab, fieldWidth);
        if (HasLeaderInk(tab)) {
          // The leader is back in a frame prepared without it, so the line's whole width is now
          // asked for at the leader's height.
          const double whole = lines_.size() == 1 && request_.FirstLineMaxWidth ? *request_.FirstLineMaxWidth
                                                                                : request_.MaxWidth;
          PrepareLineFrame(true, &tab, whole, tabHeight);
          tab = ResolveTabInCurrentFrame(tab, fieldWidth);
          // If the leader is gone once more, the plain height is final and no further try follows.
          if (!HasLeaderInk(tab)) {
            restoreHeight();
            PrepareLineFrame(true, nullptr, need(tab), height);
            tab = ResolveTabInCurrentFrame(tab, fieldWidth);
          }
        }
      }
    }
  }
  if (usePaintable) tab = tab.WithLeadingAdvance(PaintableAdvance(tab, clip, limit));
  return tab;
}

// On an unchanged line the stop is kept and only the advance is calculated again, as the frame's
// width or origin may differ. The tab's own source run is preferred, since tabSourceRun_ is
// cleared as soon as a space follows the tab.
RichSeg RichRunLineBreakerState::ResolveTabInCurrentFrame(const RichSeg& tab, double fieldWidth) {
  std::shared_ptr<const PdfTabStop> stop = tab.Fields().TabStop;
  if (tabLineIndex_ != CurrentLineIndex()) {
    stop = ChooseTabStop(tab.SourceTabRun ? tab.SourceTabRun.get() : tabSourceRun_.get());
    tabLineIndex_ = CurrentLineIndex();
  }
  const PdfTabAlignment alignment = stop ? stop->Alignment() : tab.Fields().TabAlignment;
  const PdfTabLeaderStyle leader = stop ? stop->Leader() : tab.Fields().TabLeader;
  const double advance = TabAdvance(alignment, stop.get(), u"", fieldWidth, nullptr, 0, tab);
  return CreatePreservedTabFragment(tab, stop, advance, alignment, leader);
}

double RichRunLineBreakerState::PaintableAdvance(const RichSeg& tab, bool clip, double limit) const {
  const double advance = tab.LeadingAdvance();
  if (!clip) return advance;
  // An advance of 30 with a limit of 20 and 12 points left on the line gives 12; on an overfull
  // line the result is 0.
  return std::min({advance, limit, std::max(0.0, CurrentMaxWidth() - lineWidth_)});
}

bool RichRunLineBreakerState::HasLeaderInk(const RichSeg& tab) const {
  return HasPaintedRichTabLeader(tab, options_);
}

// Gives a vertical measure, the line height of the tab's font size, and not a horizontal advance.
double RichRunLineBreakerState::SourceTabAdvance(const RichSeg& tab) const {
  return LineHeightOfSize(tab.Fields().FontSize, tab.Fields().ContributesLineBoxDescent);
}

// Lets a visible leader raise the line like text would; a tab without one adds nothing. Under
// exact spacing the ascents and descents stay as they are, while the line height is still updated.
void RichRunLineBreakerState::RegisterRetainedTabLeaderMetrics(const RichSeg& tab) {
  if (!HasLeaderInk(tab)) return;
  if (!IsExactSpacing()) {
    const RichSegFields& f = tab.Fields();
    const RichVerticalMetrics metrics =
        GetRichRunLineMetrics(f.Font, f.Baseline, f.NamedFont ? &*f.NamedFont : nullptr, f.FontSize, options_,
                              request_.LineSpacing);
    lineAscent_ = std::max(lineAscent_, metrics.Ascent);
    if (f.ContributesLineBoxDescent) {
      lineDescent_ = std::max(lineDescent_, metrics.Descent);
      lineBoxAscent_ = std::max(lineBoxAscent_, metrics.Ascent);
    }
  }
  // currentLineHeight_ includes the gap, so it is added before comparing: content of 14, a tab
  // height of 16 and a gap of 5 need 21.
  const double gap = frame_ ? frame_->Gap : 0;
  currentLineHeight_ = std::max(
      currentLineHeight_, gap + std::max(CombinedContentHeight(false, nullptr, 0), SourceTabAdvance(tab)));
}

}  // namespace marlune::pdf
