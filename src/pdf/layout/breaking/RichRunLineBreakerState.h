#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/breaking/LongTokenSplitting.h"
#include "pdf/layout/breaking/PendingSpaceFragments.h"
#include "pdf/layout/breaking/RichRunLineBreaker.h"
#include "pdf/layout/breaking/WordContinuations.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/lines/TabStops.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/layout/text/ShownTextMeasure.h"

namespace marlune::pdf {

// The style of the run being broken, resolved once per run.
struct BreakerRunStyle {
  PdfTextRunPtr Run;
  std::size_t Index = 0;
  // The style every segment of the run starts from (no text, no width).
  RichSegFields Fields;
  RichSegFontFace NamedFace;
  double Size = 0;
  double EffectiveSize = 0;
  double Rise = 0;
  RichVerticalMetrics Metrics;
  bool Contributes = true;
  double SpaceWidth = 0;
  // Whether the run turns kerning on: its boundaries with the line are
  // measured.
  bool Kerns = false;
  // The program the run's words are measured and painted in, if any, and
  // the glyphs it already made for them.
  PdfCreateOptions::TrueTypeProgramPtr Program;
  ShownRichTextFinder Shown;
  // The blank segment pending spaces and tabs are made from.
  std::shared_ptr<const RichSeg> BlankSeparator;
  // An inline element measured by its own box, not like text: its extent
  // above and below the baseline.
  bool BoxInline = false;
  RichVerticalMetrics InlineMetrics;

  const core::fonts::PdfNamedFontFace* Named() const { return NamedFace.Get(); }
  RichTextMeasureRequest Measure(std::u16string_view text, PdfCreateOptions* options) const;
};

// The text after a tab up to the next tab or line feed, laid out as one line.
struct BreakerTabField {
  std::shared_ptr<const RichWrapResult> Lines;
  double Width = 0;

  // The advance before the decimal separator (the given one, else the first
  // "." or ","); the whole width without one.
  double DecimalAnchorWidth(PdfCreateOptions* options, std::optional<char16_t> separator) const;
};

// Calls visit(token, separator, start) for each piece of a run's text
// between the separators lines break at (space, tab, line feed), in order;
// the last piece, which no separator ends, comes with u'\0'.
template <typename Visit>
void ForEachRunToken(std::u16string_view text, Visit&& visit) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The separators lie at or below the space: one compare passes a letter.
    if (c > u' ' || (c != u' ' && c != u'\t' && c != u'\n')) continue;
    visit(text.substr(start, i - start), c, start);
    start = i + 1;
  }
  visit(text.substr(start), u'\0', start);
}

// The working state of one breaker call. The token walk lives in
// RichRunLineBreaker.cpp, the line geometry in LineFrames.cpp, the
// separators and tabs in BreakerSeparators.cpp and the inline elements in
// BreakerInlineElements.cpp.
class RichRunLineBreakerState {
 public:
  explicit RichRunLineBreakerState(const RichRunBreakRequest& request);
  RichWrapResult Run();

 private:
  // The token walk.
  void ProcessRun(std::size_t index);
  void ResolveRunStyle(std::size_t index);
  void ProcessStrut();
  void ProcessToken(std::u16string_view token, char16_t separator, bool lastOfRun, std::size_t tokenStart);
  void AppendTokenSegment(std::u16string_view token, double width, double boundary, double leading,
                          std::shared_ptr<const PdfInlineElement> element = nullptr);
  // The run's element as one unbreakable item.
  void ProcessInlineElement();
  double InlineRuleWidth() const;
  void AppendLongToken(std::u16string_view token, double tokenWidth, bool continuesLongToken);
  LongTokenLineState LongTokenState();
  LongTokenRequest LongTokenRequestFor(std::u16string_view token) const;
  // The current line ends with a box that stands for white space.
  bool FollowsTextSpacer() const;
  void HardBreak();
  // A note reference whose run shows no text (an empty label) is kept as a
  // segment of no width on the line it came to, so that the page of that
  // line still holds the note; placed when the runs are done, unless a
  // segment of the paragraph carries the reference already.
  void RecordPendingFootnoteReference();
  void InsertPendingFootnoteReferences();
  void Finish();
  RichSeg TokenProbe(std::u16string_view token) const;
  // A segment text for characters of the run being broken (a view into its
  // text), or a copy of characters made elsewhere.
  RichSegText RunText(std::u16string_view text) const;
  double MeasureText(std::u16string_view text) const;
  // MeasureText for a word, with the glyphs painting it when a program
  // already keeps them (else null); a word not kept takes the width it was
  // measured ahead at, else is measured no further than past the line
  // limit's width.
  double MeasureToken(std::u16string_view token,
                      std::shared_ptr<const core::fonts::PdfPreparedTextShow>& show);
  // The width the word of the run being broken was measured ahead at.
  std::optional<double> TakeWidthMeasuredAhead(std::u16string_view token);
  // MeasureText for a word no program keeps, no further than past
  // enoughWidth.
  double MeasureUnshownToken(std::u16string_view token, std::optional<double> enoughWidth) const;

  // Line geometry.
  double CurrentMaxWidth() const;
  double CurrentLineOriginOffset() const;
  double RunLineHeight(double fontSize) const;
  double LineHeightOfSize(double fontSize, bool contributes) const;
  void RegisterLineHeight(double fontSize);
  void RegisterLineMetrics();
  double CombinedContentHeight(bool includeRun, const RichSeg* tabSegment, double runHeight) const;
  double CurrentFrameFitHeight(bool includeRun, const RichSeg* tabSegment, double height) const;
  RichVerticalMetrics SourceTabFrameMetrics(const RichSeg* tabSegment, double& boxAscent) const;
  // Whether the row had no interval wide enough.
  bool ResolveCurrentFrame(int lineIndex, double fitHeight, double requiredWidth, bool lineEmpty);
  void PrepareLineFrame(bool includeRun, const RichSeg* tabSegment, double width, double height);
  // A hard break never continues the row in its next interval.
  void StartNewLine(bool hardBreak);
  // A token wider than the lines left could hold, each filled to its width
  // (or to the token's widest character) with an em to spare for the
  // kerning a cut loses, overflows the line limit however it is cut: it is
  // refused before its chunks are planned, which for a word of millions of
  // characters takes minutes. Lines in frames have widths of their own and
  // are not judged ahead.
  void EnsureLinesLeftCanHold(std::u16string_view token, double tokenWidth) const;
  // The same for the words of a run too long for the lines left at two ems
  // a character, before its lines are made: a line holds no more words than
  // its width (an em to spare), so words together wider than the lines left
  // overflow the limit however they wrap, and a run of millions of words
  // would otherwise hold a segment per word and per space of every line
  // before the last. A word wider than a line is judged alone as it comes.
  // The widths measured wait for the walk, which measures no word twice.
  void EnsureLinesLeftCanHoldRun();
  // The lines a paragraph may still start, the current one counted.
  double LinesLeft() const;
  // The width of text the lines left could hold at most (each as wide as
  // the widest line, an em to spare); none when frames set line widths. A
  // word's width is measured no further than past it.
  std::optional<double> LineLimitWidth() const;
  // The advance of the token's widest character; none for a token of more
  // than a few hundred different characters.
  std::optional<double> WidestCharacterWidth(std::u16string_view token) const;
  // The segments word compression would see with the token; without the
  // line, only what the token brings.
  std::vector<RichSeg> CompressionCandidate(const RichSeg* probe, const RichWordContinuation* continuation,
                                            bool withLine) const;
  double CandidateCompressionCapacity() const;
  // The width less the compression capacity of the line with the pending
  // separators, when compression is on.
  double MinimumCandidateWidth(double width) const;
  double LineCompressionCapacity() const;
  bool HasFrames() const { return static_cast<bool>(request_.FrameResolver) || rows_.has_value(); }
  bool IsExactSpacing() const;
  RichLine& CurrentLine() { return lines_.back(); }
  const RichLine& CurrentLine() const { return lines_.back(); }
  int CurrentLineIndex() const { return static_cast<int>(lines_.size()) - 1; }

  // Separators and tabs.
  void SetPendingSeparator(bool isTab);
  void ResetPendingLeading();
  void AppendRetainedSpaceFragments(double width, bool partial);
  std::shared_ptr<const PdfTabStop> ResolveRelativeTabStop(const PdfTextRun* tabRun) const;
  std::shared_ptr<const PdfTabStop> ResolveNextExplicitTabStop();
  std::shared_ptr<const PdfTabStop> ChooseTabStop(const PdfTextRun* sourceRun);
  double TabAdvance(PdfTabAlignment alignment, const PdfTabStop* stop, std::u16string_view fieldText,
                    double fieldWidth, const BreakerTabField* field, double anchorOffset,
                    const RichSeg& style) const;
  void ResolvePendingLeadingTabForCurrentLine(std::u16string_view token, const BreakerTabField* field);
  void RevalidateLeadingTabFrame(std::u16string_view token, const BreakerTabField* field);
  const RichSeg* BufferedTabStyle() const;
  bool BufferedTabNeedsFieldMeasurement() const;
  void ResolveBufferedTab(std::u16string_view token, const BreakerTabField* field);
  bool AppendPendingSourceTab(double leading);
  void CommitPendingTab();
  RichSeg PrepareRetainedTabFrame(RichSeg tab, double height, double fieldWidth, double separatorWidth,
                                  bool usePaintable, double limit, bool clip);
  RichSeg ResolveTabInCurrentFrame(const RichSeg& tab, double fieldWidth);
  double PaintableAdvance(const RichSeg& tab, bool clip, double limit) const;
  bool HasLeaderInk(const RichSeg& tab) const;
  double SourceTabAdvance(const RichSeg& tab) const;
  void RegisterRetainedTabLeaderMetrics(const RichSeg& tab);
  void AppendPlacedSegment(RichSeg segment, double advance);
  BreakerTabField MeasureTabField(std::size_t runIndex, std::size_t start) const;
  PdfTabAlignment EffectiveTabAlignment() const;

  const RichRunBreakRequest& request_;
  PdfCreateOptions* options_;
  PdfTextWhitespaceMode mode_;
  bool preserve_;
  double lineHeightFactor_;
  bool compression_;
  std::vector<PdfTextRunPtr> runs_;
  RichWordContinuations continuations_;
  RichRunKerning kerning_;
  // Text and widget metrics, shared by the wrap and the lines' placement.
  RichSegmentRunMetrics runMetrics_;
  std::shared_ptr<const std::vector<PdfTabStop>> explicitStops_;
  std::shared_ptr<const std::vector<PdfTabStop>> barStops_;
  std::optional<RichRowComposition> rows_;
  bool hasAlignedStops_ = false;

  struct PendingFootnoteReference {
    std::size_t Line = 0;
    RichSeg Segment;
  };
  std::vector<PendingFootnoteReference> pendingReferences_;

  std::vector<RichLine> lines_;
  std::vector<double> widths_;
  std::vector<double> heights_;
  double lineWidth_ = 0;
  double currentLineHeight_ = 0;
  bool longTokenMode_ = false;

  // Geometry of the current line.
  std::optional<RichLineFrame> frame_;
  double fitHeight_ = 0;
  double consumedHeight_ = 0;
  double requiredWidth_ = 0;
  double lineAscent_ = 0;
  double lineDescent_ = 0;
  double lineBoxAscent_ = 0;
  // Inline elements measured by their own box.
  double lineInlineAscent_ = 0;
  double lineInlineDescent_ = 0;
  bool lineHasBoxInline_ = false;
  // The line as the last height registration left it, and what it
  // registered: the words of a run register the same again and again, and
  // on an unchanged line that changes nothing.
  struct LineRegistration {
    std::size_t Run = 0;
    double FontSize = 0;
    double Gap = 0;
    double Height = 0;
    double Ascent = 0;
    double Descent = 0;
    double BoxAscent = 0;
    double InlineAscent = 0;
    double InlineDescent = 0;
    bool HasBoxInline = false;

    friend bool operator==(const LineRegistration&, const LineRegistration&) = default;
  };
  LineRegistration CurrentLineRegistration(double fontSize, double gap) const;
  std::optional<LineRegistration> lastRegistration_;
  // The line's compression capacity, kept for its segment count.
  mutable int capacityLine_ = -1;
  mutable std::size_t capacityCount_ = 0;
  mutable double capacityValue_ = 0;

  // The kerning probe of the token being placed, made when first needed. A
  // member, so that a token that needs none pays nothing for its room.
  std::optional<RichSeg> tokenProbe_;

  // The run being broken.
  BreakerRunStyle style_;
  // The words of its text measured ahead, by where they start, and the
  // next one the walk may take.
  struct MeasuredWord {
    std::size_t Start = 0;
    double Width = 0;
  };
  std::vector<MeasuredWord> ahead_;
  std::size_t aheadNext_ = 0;
  // The run's text with its line feeds normalised, which its segments view.
  std::shared_ptr<const std::u16string> runTextOwner_;
  std::u16string_view runText_;
  // Whether that text holds no right-to-left character, noted on its
  // segments' texts.
  bool runWithoutRightToLeft_ = false;

  // Separators.
  double pendingLeading_ = 0;
  int separatorCount_ = 0;
  bool separatorPending_ = false;
  bool separatorIsTab_ = false;
  PdfUnderlineStyle separatorUnderline_ = PdfUnderlineStyle::None;
  RichSegColor separatorDecorationColor_;
  double separatorSize_ = 0;
  double separatorRise_ = 0;
  PendingSpaceFragments retained_;
  std::optional<RichSeg> pendingTab_;
  std::shared_ptr<const PdfTabStop> tabStop_;
  PdfTabAlignment tabAlignment_ = PdfTabAlignment::Left;
  PdfTabLeaderStyle tabLeader_ = PdfTabLeaderStyle::None;
  int tabLineIndex_ = -1;
  PdfTextRunPtr tabSourceRun_;
  bool tabBuffered_ = false;
  std::size_t tabStopCursor_ = 0;
  // The last tab-field resolution.
  double lastFieldWidth_ = 0;
  double lastSeparatorWidth_ = 0;
  // The run whose spaces the last retained fragment counts.
  std::size_t lastSpaceSource_ = static_cast<std::size_t>(-1);
};

}  // namespace marlune::pdf
