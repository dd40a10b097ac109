/*
 * Breaks a paragraph's styled runs into lines, token by token. Run prepares the runs, tab stops
 * and first line, sends each run through ProcessRun, and lets Finish close the last line and
 * compute the final line data. Between tokens the state carries the width of the current line and
 * the separator or tab seen last; that whitespace is only placed once the next token shows which
 * line it belongs to. A token is appended whole, cut at the line end, moved to a new line, or
 * handed to the long-token code. Style, run text and measuring follow the current run, so
 * ResolveRunStyle has to come before any token work.
 */
#include "pdf/layout/breaking/RichRunLineBreaker.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/Errors.h"
#include "core/text/UnicodeLineBreaks.h"
#include "pdf/layout/breaking/IntrinsicWrap.h"
#include "pdf/layout/breaking/LongTokenSplitting.h"
#include "pdf/layout/breaking/RichRunLineBreakerState.h"
#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/layout/lines/BidiLineLayout.h"
#include "pdf/layout/lines/RichLineResolution.h"
#include "pdf/layout/lines/RichWordCompression.h"
#include "pdf/layout/paragraphs/InlineElementFit.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/ShownTextMeasure.h"

namespace marlune::pdf {

namespace {

// Slack for width comparisons, so that a sum a rounding error above the line width still fits.
constexpr double kFitTolerance = 1e-7;

// The run's text with every carriage return (alone or before a line feed) as
// one line feed; without one, the run's own text, shared rather than copied.
std::shared_ptr<const std::u16string> NormalizeLineFeeds(const PdfTextRunPtr& run) {
  const std::u16string& text = run->Text();
  // The aliasing constructor points at the run's own text and keeps the run alive for as long as
  // the text is held.
  if (text.find(u'\r') == std::u16string::npos) return std::shared_ptr<const std::u16string>(run, &text);
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r') {
      result.push_back(text[i]);
    } else {
      result.push_back(u'\n');
      // Skips the line feed of a pair, so "a\r\nb\r" becomes "a\nb\n".
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
  }
  return std::make_shared<const std::u16string>(std::move(result));
}

bool HasKernValue(const PdfTextRun& run) {
  // Without an explicit "kern" setting of at least 1 the run counts as not kerned.
  const auto& features = run.FeatureSettings();
  if (!features) return false;
  const auto value = features->TryGetValue("kern");
  return value && *value >= 1;
}

// A blank piece at a line end that only carries spaces.
bool IsBlankTrailingSegment(const RichSeg& segment) {
  // Tabs are left out, so trimming the end of a line in ProcessToken stops at a tab.
  return segment.Text().empty() && segment.LeadingSpace() && !segment.Fields().LeadingIsTab;
}

// Segments are large and the first line has no line before it to size it
// by: room for a segment per word and per space of the paragraph, at most
// those of a full line of body text.
std::size_t FirstLineSegmentEstimate(const std::vector<PdfTextRunPtr>& runs) {
  constexpr std::size_t kFullLine = 32;
  std::size_t count = 0;
  for (const PdfTextRunPtr& run : runs) {
    // One for the run's first word, then two for each separator: "a b" gives 3, for word, space
    // and word.
    count += 1;
    for (const char16_t c : run->Text()) {
      if (count >= kFullLine) return kFullLine;
      if (c == u' ' || c == u'\t' || c == u'\n') count += 2;
    }
  }
  // The count grows by two and can step from 31 to 33 on the last character, past the check in the
  // loop.
  return std::min(count, kFullLine);
}

}  // namespace

RichTextMeasureRequest BreakerRunStyle::Measure(std::u16string_view text, PdfCreateOptions* options) const {
  RichTextMeasureRequest request;
  // Size is the run's own size, not EffectiveSize; the baseline goes along separately.
  // ResolveRunStyle passes an empty text to describe the style alone.
  request.Text = text;
  request.Font = Fields.Font;
  request.NamedFace = Named();
  request.Size = Size;
  request.Baseline = Fields.Baseline;
  request.Options = options;
  request.Features = Fields.FeatureSettings;
  request.HorizontalScaling = Fields.HorizontalTextScaling;
  request.CharacterSpacing = Fields.CharacterSpacing;
  request.Direction = Fields.TextDirection;
  request.PreserveGlyphs = Fields.PreservesPaintedGlyphs;
  return request;
}

// The whitespace mode comes from the request, then the options, then Collapse. The line height
// factor is 1.5 for a height of 18 at size 12, and 1.2 where a size of 0 would make the division
// meaningless. Word spaces are only compressed for a justified paragraph in Layout mode, so
// intrinsic measuring does without. Members initialize in declaration order, so mode_ has to be
// declared before preserve_, which reads it.
RichRunLineBreakerState::RichRunLineBreakerState(const RichRunBreakRequest& request)
    : request_(request),
      options_(request.Options),
      mode_(request.WhitespaceMode.value_or(request.Options ? request.Options->TextWhitespaceMode()
                                                            : PdfTextWhitespaceMode::Collapse)),
      preserve_(mode_ != PdfTextWhitespaceMode::Collapse),
      lineHeightFactor_(request.FontSize > 0 ? request.LineHeight / request.FontSize : 1.2),
      compression_(request.Justification.has_value() && request.CompressWordSpaces &&
                   request.MeasureMode == RichRunMeasureMode::Layout),
      kerning_(request.Options),
      runMetrics_(request.Options, request.LineSpacing, request.Font, request.FontSize) {}

double RichRunLineBreakerState::MeasureText(std::u16string_view text) const {
  return MeasureRichText(style_.Measure(text, options_));
}

// Tries the cheapest source first: a word already shown, then a width measured ahead, then a fresh
// measurement. On return show holds glyphs only in the first case and is null in the others.
double RichRunLineBreakerState::MeasureToken(std::u16string_view token,
                                             std::shared_ptr<const core::fonts::PdfPreparedTextShow>& show) {
  if (auto shown = style_.Shown.Find(token)) {
    // A width measured ahead for this word stays unused in its list; the next lookup skips it by
    // its start.
    show = std::move(shown->Show);
    return shown->Width;
  }
  show = nullptr;
  if (const std::optional<double> ahead = TakeWidthMeasuredAhead(token)) return *ahead;
  return MeasureUnshownToken(token, LineLimitWidth());
}

// The token must be a view into runText_, since its start is found by subtracting pointers.
std::optional<double> RichRunLineBreakerState::TakeWidthMeasuredAhead(std::u16string_view token) {
  if (aheadNext_ >= ahead_.size()) return std::nullopt;
  // Words come in order; what is left of a word cut at a line end starts
  // inside it, where no word measured ahead starts.
  const auto start = static_cast<std::size_t>(token.data() - runText_.data());
  while (aheadNext_ < ahead_.size() && ahead_[aheadNext_].Start < start) ++aheadNext_;
  // A mismatch leaves the entry for its own word. With the next entry starting at 12, a rest that
  // starts at 8 gets nothing, and the word at 12 still finds its width.
  if (aheadNext_ == ahead_.size() || ahead_[aheadNext_].Start != start) return std::nullopt;
  return ahead_[aheadNext_++].Width;
}

double RichRunLineBreakerState::MeasureUnshownToken(std::u16string_view token,
                                                    std::optional<double> enoughWidth) const {
  RichTextMeasureRequest request = style_.Measure(token, options_);
  request.EnoughWidth = enoughWidth;
  return MeasureRichText(request);
}

RichSeg RichRunLineBreakerState::TokenProbe(std::u16string_view token) const {
  return CreateRunKerningProbe(std::u16string(token), *style_.Run, request_.Font, request_.FontSize,
                               options_);
}

// Text inside the current run is shared with the run's owner; text from elsewhere, such as a chunk
// string of a long token, is copied because its buffer may go away.
RichSegText RichRunLineBreakerState::RunText(std::u16string_view text) const {
  if (text.empty()) return {};
  // The built-in comparison of pointers into different buffers has no specified result;
  // std::less_equal orders them consistently.
  const std::less_equal<const char16_t*> notAfter;
  const char16_t* begin = runText_.data();
  if (notAfter(begin, text.data()) && notAfter(text.data() + text.size(), begin + runText_.size()))
    return RichSegText(runTextOwner_, text, runWithoutRightToLeft_);
  return RichSegText::Copy(text);
}

RichWrapResult RichRunLineBreakerState::Run() {
  request_.Cancellation.ThrowIfCancellationRequested();
  runs_ = NormalizeFallbackRuns(std::vector<PdfTextRunPtr>(request_.Runs.begin(), request_.Runs.end()),
                                request_.Font, options_);
  continuations_ = MeasureRichWordContinuations(runs_, request_.Font, request_.FontSize, options_);
  if (auto stops = NormalizeExplicitTabStops(request_.TabStops, request_.MaxWidth)) {
    for (const PdfTabStop& stop : *stops)
      hasAlignedStops_ = hasAlignedStops_ || AlignsCompleteTabField(stop.Alignment());
    explicitStops_ = std::make_shared<const std::vector<PdfTabStop>>(std::move(*stops));
  }
  barStops_ = SnapshotBarTabStops(request_.TabStops, request_.MaxWidth);

  // The line must exist before any step that asks for the current line.
  lines_.emplace_back();
  lines_.back().Segments.reserve(FirstLineSegmentEstimate(runs_));
  fitHeight_ = request_.LineHeight;
  if (request_.RowFrames) rows_.emplace(request_.RowFrames);
  ResolveCurrentFrame(0, CurrentFrameFitHeight(false, nullptr, request_.LineHeight), 0, true);
  // Includes the gap of the frame, so it follows the frame lookup. A minimum of 14, a line height
  // of 12 and a gap of 2 give 16; Finish takes the gap out again for bar tabs.
  currentLineHeight_ =
      std::max(request_.MinimumLineHeight.value_or(0), request_.LineHeight) + (frame_ ? frame_->Gap : 0);
  for (std::size_t i = 0; i < runs_.size(); ++i) ProcessRun(i);
  Finish();
  // The results are moved out, so a state can run only once.
  return RichWrapResult{std::move(lines_), std::move(heights_), std::move(runs_)};
}

// Gathers what the tokens of a run share, in a local style that replaces style_ once it is
// complete. Fields is the template from which the run's segments are made, so a change here
// reaches each of them.
void RichRunLineBreakerState::ResolveRunStyle(std::size_t index) {
  const PdfTextRunPtr& run = runs_[index];
  BreakerRunStyle style;
  style.Run = run;
  style.Index = index;
  style.Kerns = HasKernValue(*run);
  style.Size = run->FontSize() ? run->FontSize()->ToPoints() : request_.FontSize;
  style.EffectiveSize = EffectiveRichFontSize(run->Baseline(), style.Size);
  style.Rise = TextRiseForBaseline(run->Baseline(), style.Size);
  style.NamedFace = NamedFaceForRun(*run, options_);
  style.Contributes = run->ContributesLineBoxDescent();

  RichSegFields& f = style.Fields;
  f.Bold = run->Bold();
  f.Italic = run->Italic();
  f.Underline = run->Underline();
  // Words keeps its style: the painter underlines word by word from it.
  f.UnderlineStyle = run->UnderlineStyle();
  f.Strike = run->Strike();
  f.StrikeStyle = run->StrikeStyle();
  f.Color = run->Color();
  f.Extras = RichSegExtras::Of(*run, true);
  // Without a decoration color of its own, a run's lines take the text color.
  f.DecorationColor = run->DecorationColor() ? run->DecorationColor() : run->Color();
  f.Font = ResolveFontForRun(*run, request_.Font);
  f.FontSize = style.Size;
  f.Baseline = run->Baseline();
  f.NamedFont = style.NamedFace;
  f.FeatureSettings = run->FeatureSettings();
  f.TextDirection = run->TextDirection();
  f.TabLeader = run->TabLeader();
  f.TabAlignment = run->TabAlignment();
  f.HorizontalTextScaling = run->HorizontalTextScaling();
  f.CharacterSpacing = run->CharacterSpacing().ToPoints();
  f.FontSizeScale = 1;
  f.ContributesLineBoxDescent = style.Contributes;
  f.PreservesPaintedGlyphs = run->PreservePaintedGlyphs();

  const RichVerticalMetrics* widget =
      run->InlineElement() ? runMetrics_.OfGlyphWidget(run->InlineElement()) : nullptr;
  style.Metrics = widget ? *widget
                         : GetRichRunLineMetrics(f.Font, f.Baseline, style.Named(), style.Size, options_,
                                                 request_.LineSpacing);
  // The run still counts with its other metrics, but adds no depth below the baseline.
  if (!style.Contributes) style.Metrics.Descent = 0;
  if (const auto& element = run->InlineElement(); element && !UsesInlineRunTextMetrics(element.get())) {
    // The box's reach above and below the baseline, neither below 0. Height 10 with offset -3
    // gives 7 above and 3 below; with offset 4 it gives 14 above and 0 below.
    const double top = element->Height().ToPoints() + element->BaselineOffset().ToPoints();
    style.BoxInline = true;
    style.InlineMetrics = {std::max(0.0, top), std::max(0.0, -element->BaselineOffset().ToPoints())};
  }
  style_ = std::move(style);
  // The owner is replaced before the view onto it. Segments made from the previous run are
  // unaffected, as they hold their own share of its text.
  runTextOwner_ = NormalizeLineFeeds(run);
  runText_ = *runTextOwner_;
  runWithoutRightToLeft_ = !ContainsRightToLeftText(runText_);
  if (!run->InlineElement() && !runText_.empty()) {
    const RichTextMeasureRequest plain = style_.Measure({}, options_);
    // The finder is given a raw pointer to the program, so the program is stored in style_ first.
    style_.Program = ShownTextProgram(plain);
    style_.Shown = ShownRichTextFinder(plain, style_.Program.get());
  }
}

// Struts and inline elements are placed as a unit and never reach the tokenizer. Text is passed on
// token by token, each with the separator that follows it.
void RichRunLineBreakerState::ProcessRun(std::size_t index) {
  ResolveRunStyle(index);
  RecordPendingFootnoteReference();
  if (style_.Run->IsLineBoxStrut()) {
    ProcessStrut();
    return;
  }
  if (style_.Run->InlineElement()) {
    ProcessInlineElement();
    return;
  }
  // A run without a space or tab skips this measurement. Otherwise one blank segment is built that
  // all spaces of the run can share.
  if (runText_.find_first_of(u" \t") != std::u16string_view::npos) {
    style_.SpaceWidth = MeasureText(u" ");
    RichSegFields blank = style_.Fields;
    blank.LeadingAdvance = style_.SpaceWidth;
    blank.LeadingSpaceUnit = style_.SpaceWidth;
    blank.LeadingSpaceJustifiable = true;
    blank.LeadingIsSpace = true;
    blank.LeadingSpaceCount = 1;
    style_.BlankSeparator = std::make_shared<const RichSeg>(std::move(blank));
  }
  EnsureLinesLeftCanHoldRun();
  ForEachRunToken(runText_, [this](std::u16string_view token, char16_t separator, std::size_t start) {
    // A separator of 0 means that the run ended without one, so its last word may go on in the
    // next run.
    ProcessToken(token, separator, separator == u'\0', start);
  });
}

// Adds a segment that counts for the height of the line but leaves lineWidth_ alone.
void RichRunLineBreakerState::ProcessStrut() {
  const double height = RunLineHeight(style_.Size);
  PrepareLineFrame(true, nullptr, 0, height);
  RichSegFields fields = style_.Fields;
  fields.IsLineBoxStrut = true;
  CurrentLine().Segments.emplace_back(std::move(fields));
  RegisterLineHeight(style_.Size);
}

// Places one token, then records its separator. The token is empty where separators follow each
// other. The loop comes round again only after a split at the line end, with the rest of the
// token; the other paths leave it after one pass.
void RichRunLineBreakerState::ProcessToken(std::u16string_view token, char16_t separator, bool lastOfRun,
                                           std::size_t tokenStart) {
  for (;;) {
    // A word painted before brings its glyphs, which its segment keeps for
    // painting.
    std::shared_ptr<const core::fonts::PdfPreparedTextShow> tokenShow;
    const double tokenWidth = token.empty() ? 0 : MeasureToken(token, tokenShow);
    const RichWordContinuation* continuation = nullptr;
    // The last token of a run may be the start of a word that the next run finishes. The entry at
    // the next run's index holds the width of that remainder, so that a 20 wide token with a 15
    // wide continuation is tested as 35.
    if (lastOfRun && style_.Index + 1 < runs_.size() && style_.Index + 1 < continuations_.Entries.size())
      continuation = &continuations_.Entries[style_.Index + 1];
    if (continuation && continuation->Width == 0 && continuation->Probes.empty()) continuation = nullptr;

    // The kerning probe is made when first needed.
    const bool probed = style_.Kerns || compression_ || (continuation && continuation->Kern);
    // The probe is a member and would still hold the previous token, or the whole token after a
    // split.
    tokenProbe_.reset();
    const auto probe = [&]() -> const RichSeg* {
      if (!probed) return nullptr;
      if (!tokenProbe_) tokenProbe_ = TokenProbe(token);
      return &*tokenProbe_;
    };
    double widthWithContinuation = tokenWidth + (continuation ? continuation->Width : 0);
    if (continuation && continuation->Kern && !longTokenMode_ && probed)
      widthWithContinuation += kerning_.MeasureWordAdjustment(*probe(), continuation->Probes);
    // A continuation in a larger font already raises the line on which the word begins.
    const double heightSize = std::max(style_.Size, continuation ? continuation->Size : 0.0);
    if (rows_ && !token.empty()) {
      // The interval must hold the token up to its first break opportunity.
      const std::vector<std::size_t> breaks = core::text::GetUnicodeLineBreakPositions(token);
      const double head = breaks.empty() ? tokenWidth : MeasureText(token.substr(0, breaks.front()));
      PrepareLineFrame(true, nullptr, head <= request_.MaxWidth ? head : 0, RunLineHeight(style_.Size));
    }

    // Preserve drops the spaces before a line feed, while PreserveStrict leaves them queued for
    // the placement below. A buffered tab is committed, since no token will come to resolve it on
    // this line.
    if (token.empty() && separator == u'\n') {
      if (tabBuffered_)
        CommitPendingTab();
      else if (mode_ == PdfTextWhitespaceMode::Preserve)
        ResetPendingLeading();
    }

    BreakerTabField field;
    const BreakerTabField* fieldPtr = nullptr;
    if (!token.empty()) {
      // An aligned stop depends on the whole field after the tab, not just on this token, so the
      // field is measured first.
      if ((tabBuffered_ && (AlignsCompleteTabField(EffectiveTabAlignment()) || hasAlignedStops_)) ||
          BufferedTabNeedsFieldMeasurement()) {
        field = MeasureTabField(style_.Index, tokenStart);
        fieldPtr = &field;
      }
      ResolveBufferedTab(token, fieldPtr);
    }

    const bool lineHasSegments = !CurrentLine().Segments.empty();
    // In Collapse mode whitespace at the start of a line takes no width, unless it is a tab.
    const double leading = lineHasSegments || preserve_ || tabBuffered_ ? pendingLeading_ : 0;
    // Kerning across the boundary applies only where the token touches the text before it.
    const double boundary = separatorPending_ || !lineHasSegments || !probed
                                ? 0
                                : kerning_.MeasureBoundary(CurrentLine().Segments, probe());
    // Leading 3, a line of 80, a word of 20 and a boundary of -0.5 give 102.5.
    const double candidateWidth = leading + lineWidth_ + widthWithContinuation + boundary;

    bool fitsByCompression = false;
    // Asks whether the line would hold the token with its word spaces shrunk to their minimum.
    if (compression_ && !token.empty())
      fitsByCompression = MinimumCandidateWidth(candidateWidth) <= CurrentMaxWidth() + kFitTolerance;
    bool preferExpansionBreak = false;
    // The steps below may start a new line. A preference weighed for this line must not then break
    // the next one, so the index is compared again before breaking.
    const int measuredLine = CurrentLineIndex();
    if (request_.Justification && *request_.Justification == PdfJustificationMode::InterWord &&
        !HasFrames() && separatorPending_ && !separatorIsTab_ && fitsByCompression && !tabBuffered_ &&
        widthWithContinuation <= request_.MaxWidth + kFitTolerance &&
        // Without overflow nothing is preferred; the candidate line is only
        // built when the token does not fit as it is.
        candidateWidth > CurrentMaxWidth())
      preferExpansionBreak =
          PreferWordExpansionBreak(CurrentLine().Segments, CompressionCandidate(probe(), continuation, true),
                                   lineWidth_, candidateWidth, CurrentMaxWidth());
    if (fitsByCompression && !preferExpansionBreak && preserve_ && !tabBuffered_ && retained_.Count() > 0) {
      // The spaces are on the line now; the token takes no leading.
      AppendRetainedSpaceFragments(retained_.TotalAdvance(), false);
      ResetPendingLeading();
    }

    if (preserve_ && !tabBuffered_ && retained_.Count() > 0 && (!token.empty() || separator == u'\n')) {
      // Spaces without width are still appended, so that they are not lost from the line.
      if (pendingLeading_ <= 0.001) {
        AppendRetainedSpaceFragments(pendingLeading_, false);
      } else {
        // PreserveStrict carries spaces over as many lines as they need: 25 of spaces with 10 left
        // on the line and 12 on each new one are placed as 10, 12 and 3. Preserve places what fits
        // once, or breaks the line if nothing fits.
        const bool wraps = mode_ == PdfTextWhitespaceMode::PreserveStrict;
        while (pendingLeading_ > 0.001) {
          double room = CurrentMaxWidth() - lineWidth_;
          if (room <= 0.001) {
            if (!wraps && CurrentMaxWidth() <= 0.001) break;
            StartNewLine(false);
            if (!wraps) break;
            room = CurrentMaxWidth();
            // A new line without width would never use up the spaces, and the loop would not end.
            if (room <= 0.001)
              throw core::InvalidOperationError("No width is available for preserved text spacing.");
          }
          const double placed = std::min(room, pendingLeading_);
          AppendRetainedSpaceFragments(placed, placed < pendingLeading_);
          RegisterLineHeight(style_.Size);
          pendingLeading_ -= placed;
          if (!wraps) break;
        }
      }
      // Spaces that did not fit are dropped.
      ResetPendingLeading();
    }

    // Saved before this token can switch the mode on: only a token that follows another piece of a
    // long word may continue on its line.
    const bool wasLongTokenMode = longTokenMode_;
    const double lineLimit = std::min(CurrentMaxWidth(), request_.MaxWidth);
    // Once set, the mode outlasts this token, so the later pieces of the same word are treated
    // alike. HardBreak clears it.
    if (!fitsByCompression && lineLimit + kFitTolerance < widthWithContinuation) longTokenMode_ = true;

    // Text glued to a spacer box may start beside it on the same line.
    if (!token.empty() && !separatorPending_ && pendingLeading_ == 0 && FollowsTextSpacer() &&
        tokenWidth + lineWidth_ > CurrentMaxWidth()) {
      LongTokenLineState state = LongTokenState();
      if (TryAppendMultilingualLongToken(state, LongTokenRequestFor(token),
                                         std::max(0.0, CurrentMaxWidth() - lineWidth_)))
        break;
    }

    // A token takes the long route if it is wider than the line by itself, or if it is glued to a
    // long word and overflows. At a line width of 100, a token of 130 qualifies, and so does one
    // of 40 after 70 of the same word.
    const bool longRoute =
        !fitsByCompression && (tokenWidth > CurrentMaxWidth() + kFitTolerance ||
                               (longTokenMode_ && !separatorPending_ && !CurrentLine().Segments.empty() &&
                                tokenWidth + lineWidth_ + boundary > CurrentMaxWidth() + kFitTolerance));
    if (longRoute) {
      AppendLongToken(token, tokenWidth,
                      wasLongTokenMode && !separatorPending_ && !CurrentLine().Segments.empty());
    } else {
      // The normal route.
      if (!token.empty() && tabBuffered_) {
        // The tab is resolved against the line as it stands now, then its frame is checked with
        // the result.
        ResolvePendingLeadingTabForCurrentLine(token, fieldPtr);
        RevalidateLeadingTabFrame(token, fieldPtr);
      }
      // The continuation counts only if the whole word can fit on a line. Otherwise the word has
      // to be cut anyway, and the token is judged by its own width.
      double advance = tokenWidth;
      if (fitsByCompression)
        advance = widthWithContinuation;
      else if (!longTokenMode_ && lineLimit + kFitTolerance >= widthWithContinuation)
        advance = widthWithContinuation;
      // Read again, as the steps since the first check may have added spaces or started a line.
      const bool emptyLine = CurrentLine().Segments.empty();
      const double fitWidth = advance + (emptyLine && !tabBuffered_ && !preserve_ ? 0 : pendingLeading_);
      const double lineBoundary = separatorPending_ || emptyLine || !probed
                                      ? 0
                                      : kerning_.MeasureBoundary(CurrentLine().Segments, probe());

      const double overflowWidth = fitWidth + lineWidth_ + lineBoundary - LineCompressionCapacity();
      // With word splitting switched off, only a word wider than the full paragraph width may
      // still be cut.
      const bool splitAllowed =
          !options_ || options_->SplitWordsAtLineEnd || advance > request_.MaxWidth + kFitTolerance;
      // Splitting needs text already on the line, at least two code units and a token that is a
      // complete word. A buffered tab rules it out, and so does Preserve mode.
      if (overflowWidth > CurrentMaxWidth() + kFitTolerance && !emptyLine && token.size() >= 2 &&
          !continuation && !tabBuffered_ && mode_ != PdfTextWhitespaceMode::Preserve && splitAllowed) {
        // What remains for the first piece after the text on the line, the kerning and the space
        // before it.
        const double available = CurrentMaxWidth() + kFitTolerance - lineWidth_ - lineBoundary -
                                 (separatorPending_ ? pendingLeading_ : 0);
        const TokenMeasure measure = [this](std::u16string_view piece) { return MeasureText(piece); };
        if (const auto split =
                TrySplitTokenAtLineEnd(token, options_, measure, available, request_.Cancellation)) {
          const double headLeading = separatorPending_ && lineWidth_ > 0 ? pendingLeading_ : 0;
          AppendTokenSegment(split->Prefix, split->Width, lineBoundary, headLeading);
          StartNewLine(false);
          // The rest is still a view into the run's text, so its segment can share that text. It
          // goes through the whole loop again because width, probe and route all have to be found
          // anew.
          token = token.substr(split->BreakIndex);
          PrepareLineFrame(true, nullptr, MeasureText(token), RunLineHeight(heightSize));
          continue;
        }
      }

      bool breakLine = false;
      if (preferExpansionBreak && CurrentLineIndex() == measuredLine)
        breakLine = true;
      else
        breakLine =
            MinimumCandidateWidth(fitWidth + lineWidth_ + lineBoundary) > CurrentMaxWidth() + kFitTolerance;
      double appendBoundary = lineBoundary;
      // A token that overflows an empty line stays there, since another line would gain nothing.
      // In Preserve mode an empty token does not cause a break either.
      if (breakLine && !CurrentLine().Segments.empty() &&
          (!token.empty() || mode_ != PdfTextWhitespaceMode::Preserve)) {
        if (mode_ == PdfTextWhitespaceMode::Preserve) {
          std::vector<RichSeg>& segments = CurrentLine().Segments;
          bool dropped = false;
          // Preserve removes the blanks at the end of the line and their width: a line of 98 that
          // ends in two spaces of 3 shrinks to 92. The marks below have to be set before
          // StartNewLine, while CurrentLine() is still the line being left.
          while (!segments.empty() && IsBlankTrailingSegment(segments.back())) {
            lineWidth_ -= segments.back().LeadingAdvance();
            segments.pop_back();
            dropped = true;
          }
          if (separatorPending_) {
            MarkRichLineTextSeparator(CurrentLine());
          } else if (dropped && !segments.empty()) {
            segments.back().MarkEndsAtDroppedSpaces();
          }
        } else if (separatorPending_) {
          MarkRichLineTextSeparator(CurrentLine());
        }
        StartNewLine(false);
        PrepareLineFrame(true, nullptr, advance, RunLineHeight(heightSize));
        // On the new line there is no neighbor to kern with.
        appendBoundary = 0;
        // The position of the tab depends on the line it starts from, so it is resolved again
        // after the break.
        if (tabBuffered_ && !token.empty()) {
          ResolvePendingLeadingTabForCurrentLine(token, fieldPtr);
          RevalidateLeadingTabFrame(token, fieldPtr);
        }
      }
      if (!token.empty()) {
        const double tokenLeading =
            separatorPending_ && (lineWidth_ > 0 || tabBuffered_ || preserve_) ? pendingLeading_ : 0;
        // The segment gets the token's own width. The continuation only took part in deciding the
        // fit; its text is added when its own run is processed.
        AppendTokenSegment(token, tokenWidth, appendBoundary, tokenLeading);
        // The word is shaped once, here: painting shows these glyphs.
        if (!tokenShow) tokenShow = style_.Shown.Prepare(token);
        if (tokenShow) {
          RichSeg& segment = CurrentLine().Segments.back();
          // The command is read before the move below empties tokenShow.
          segment.PreparedGlyphs = tokenShow->Command();
          segment.PreparedShow = std::move(tokenShow);
        }
        RegisterLineHeight(heightSize);
      }
    }
    break;
  }

  // Runs once for each token, after it has been placed. Without a separator nothing is recorded,
  // which leaves the next run's first token glued to this one.
  if (separator == u'\n') {
    HardBreak();
  } else if (separator == u' ' || separator == u'\t') {
    SetPendingSeparator(separator == u'\t');
  }
}

void RichRunLineBreakerState::AppendTokenSegment(std::u16string_view token, double width, double boundary,
                                                 double leading,
                                                 std::shared_ptr<const PdfInlineElement> element) {
  const bool sourceTab = AppendPendingSourceTab(leading);
  // A tab counts as leading even with an advance of 0, so that its stop, alignment and leader are
  // kept.
  const bool leads = !sourceTab && (leading > 0 || (separatorPending_ && separatorIsTab_ && tabBuffered_));
  RichSeg& segment = CurrentLine().Segments.emplace_back(style_.Fields, [&](RichSegFields& fields) {
    fields.Text = RunText(token);
    fields.Width = width;
    fields.InlineElement = std::move(element);
    if (!leads) return;
    fields.LeadingSpace = true;
    fields.LeadingAdvance = leading;
    fields.LeadingSpaceCount = separatorIsTab_ ? 0 : separatorCount_;
    fields.LeadingIsTab = separatorIsTab_;
    fields.LeadingIsSpace = !separatorIsTab_;
    fields.LeadingSpaceJustifiable = !separatorIsTab_;
    fields.LeadingSpaceUnit = separatorIsTab_ ? 0 : style_.SpaceWidth;
    fields.LeadingSpaceUnderlineStyle = separatorUnderline_;
    fields.LeadingSpaceDecorationColor = separatorDecorationColor_;
    fields.LeadingSpaceFontSize = separatorSize_;
    fields.LeadingSpaceRise = separatorRise_;
    if (separatorIsTab_) {
      fields.TabStop = tabStop_;
      fields.TabAlignment = tabAlignment_;
      fields.TabLeader = tabLeader_;
    }
  });
  // The run that made the tab, for painting its leader and alignment.
  if (tabBuffered_ && !sourceTab && pendingTab_) segment.SourceTabRun = pendingTab_->SourceTabRun;
  lineWidth_ += leading + width + boundary;
  // Comes last because the fields above are filled from the pending separator and tab.
  ResetPendingLeading();
}

// Starts a long token on a line of its own, unless it continues one already there. The space
// before it is recorded as a text separator on the line left behind and takes no width on the new
// one.
void RichRunLineBreakerState::AppendLongToken(std::u16string_view token, double tokenWidth,
                                              bool continuesLongToken) {
  EnsureLinesLeftCanHold(token, tokenWidth);
  if (!CurrentLine().Segments.empty() && !continuesLongToken) {
    if (separatorPending_) MarkRichLineTextSeparator(CurrentLine());
    StartNewLine(false);
  }
  ResetPendingLeading();
  LongTokenLineState state = LongTokenState();
  // The qualifier is needed: the member of the same name hides the free function.
  pdf::AppendLongToken(state, LongTokenRequestFor(token));
}

bool RichRunLineBreakerState::FollowsTextSpacer() const {
  const std::vector<RichSeg>& segments = CurrentLine().Segments;
  if (segments.empty()) return false;
  // The cast gives null for a segment without an element as well as for other kinds of element.
  const auto* box = dynamic_cast<const PdfInlineBox*>(segments.back().Fields().InlineElement.get());
  return box && box->IsTextSpacer();
}

// Gives the long-token code access to the current line through callbacks. They capture this and
// read the line anew on each call, so they stay correct across line starts but must not outlive
// the breaker state.
LongTokenLineState RichRunLineBreakerState::LongTokenState() {
  const double size = style_.Size;
  LongTokenLineState state;
  state.MaxWidth = request_.MaxWidth;
  state.RowComposition = rows_.has_value();
  state.CurrentMaxWidth = [this] { return CurrentMaxWidth(); };
  state.LineWidth = [this] { return lineWidth_; };
  state.LineHasSegments = [this] { return !CurrentLine().Segments.empty(); };
  state.PrepareLineFrame = [this, size](double width) {
    PrepareLineFrame(true, nullptr, width, RunLineHeight(size));
  };
  state.MeasureBoundary = [this](std::u16string_view text) {
    if (CurrentLine().Segments.empty() || !style_.Kerns) return 0.0;
    // Made for each piece, because tokenProbe_ describes the whole token.
    const RichSeg probe = TokenProbe(text);
    return kerning_.MeasureBoundary(CurrentLine().Segments, &probe);
  };
  // Segment width and line advance are separate values, so the line can grow by a different amount
  // than the segment's own width. The chunk is a local string, which RunText copies.
  state.AppendChunk = [this, size](std::u16string text, double segmentWidth, double lineAdvance) {
    RichSegFields fields = style_.Fields;
    fields.Text = RunText(text);
    fields.Width = segmentWidth;
    CurrentLine().Segments.emplace_back(std::move(fields));
    lineWidth_ += lineAdvance;
    RegisterLineHeight(size);
  };
  state.StartNewLine = [this] { StartNewLine(false); };
  return state;
}

LongTokenRequest RichRunLineBreakerState::LongTokenRequestFor(std::u16string_view token) const {
  LongTokenRequest request;
  request.Token = token;
  request.Measure = [this](std::u16string_view piece) { return MeasureText(piece); };
  request.Features = style_.Fields.FeatureSettings;
  request.Options = options_;
  request.Cancellation = request_.Cancellation;
  return request;
}

// Closes the line at a line feed. The height and the break segment go in before StartNewLine, so a
// line that holds nothing but a line feed keeps its height and is not empty. The next token begins
// a new word, which ends long-token mode.
void RichRunLineBreakerState::HardBreak() {
  longTokenMode_ = false;
  PrepareLineFrame(true, nullptr, 0, RunLineHeight(style_.Size));
  RegisterLineHeight(style_.Size);
  CurrentLine().Segments.push_back(
      CreateRichLineBreakSegment(*style_.Run, style_.Fields.Font, style_.Named(), style_.Size));
  MarkRichLineHardBreak(CurrentLine());
  StartNewLine(true);
  ResetPendingLeading();
}

// Settles what is still pending, closes the last line and then completes all lines. The tab and
// footnote steps come first, as they may still add to the line that is tested for being empty.
void RichRunLineBreakerState::Finish() {
  CommitPendingTab();
  InsertPendingFootnoteReferences();
  const double gap = frame_ ? frame_->Gap : 0;
  if (barStops_)
    BindRichLineBarTabs(CurrentLine(), barStops_, currentLineHeight_ - gap, CurrentLineOriginOffset());
  // Text that ends in a line feed leaves an empty line behind, which is dropped. With bar tabs the
  // only line of a paragraph is kept even when empty.
  if (CurrentLine().Segments.empty() && (!barStops_ || lines_.size() >= 2)) {
    lines_.pop_back();
  } else {
    // Heights and widths run parallel to the lines, so the last line adds its values only if it
    // stays.
    heights_.push_back(currentLineHeight_);
    widths_.push_back(CurrentMaxWidth());
  }
  RichLineMetricsContext context{.ParagraphFont = request_.Font,
                                 .ParagraphFontSize = request_.FontSize,
                                 .Options = options_,
                                 .LineSpacing = request_.LineSpacing,
                                 .RunMetrics = &runMetrics_};
  // Every line's baseline starts from the paragraph font's ascender.
  if (!lines_.empty())
    context.ParagraphAscender = GetAscenderForOptions(request_.Font, options_, request_.FontSize);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    RichLine& line = lines_[i];
    // Kerning changes the advances, so it precedes the compression plan, and the placement metrics
    // are taken from the finished segments.
    kerning_.Apply(line.Segments);
    if (compression_) BindWordCompressionPlan(line.Segments, widths_[i]);
    RefreshRichLinePlacementMetrics(line, context);
  }
  if (rows_) {
    // Composing rows replaces both lists, so the first and last line are marked only afterwards.
    RichRowComposition::Composed composed = rows_->Complete(lines_, heights_, context);
    lines_ = std::move(composed.Lines);
    heights_ = std::move(composed.Heights);
  }
  if (!lines_.empty()) {
    lines_.front().IsFirstParagraphLine = true;
    lines_.back().IsLastParagraphLine = true;
  }
}

// Each request gets a fresh breaker state, so nothing carries over between paragraphs.
RichWrapResult WrapRichRunsCoreWithFirstLineOrigin(const RichRunBreakRequest& request) {
  RichRunLineBreakerState state(request);
  return state.Run();
}

// Takes the request by value, so the caller's measure mode is left alone. Intrinsic mode also
// turns off word space compression.
RichWrapResult WrapRichRunsIntrinsic(RichRunBreakRequest request) {
  request.MeasureMode = RichRunMeasureMode::Intrinsic;
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

RichWrapResult WrapRichRunsCore(const RichRunWrapInput& input) {
  RichRunBreakRequest request;
  // Assigns only the base part from the input; the breaker's own settings keep their defaults.
  static_cast<RichRunWrapInput&>(request) = input;
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

RichWrapResult WrapRichRunsWithSpacing(const RichRunWrapInput& input, const PdfLineSpacing* lineSpacing,
                                       std::optional<PdfJustificationMode> justification) {
  RichRunBreakRequest request;
  static_cast<RichRunWrapInput&>(request) = input;
  // The pointer is kept only for the duration of this call, so the spacing has to live until it
  // returns.
  request.LineSpacing = lineSpacing;
  request.Justification = justification;
  return WrapRichRunsCoreWithFirstLineOrigin(request);
}

}  // namespace marlune::pdf
