#include "core/text/layout/OfficeTextLayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/text/OfficeTextElements.h"
#include "core/text/Utf.h"
#include "core/text/hyphenation/LiangHyphenation.h"
#include "core/text/layout/rich/RichTextLineBuilder.h"
#include "core/text/layout/rich/RichTextToken.h"
#include "core/text/layout/tabs/OfficeTextTabAdvance.h"

namespace marlune::core::text {

namespace {

constexpr double kDefaultLineSpacing = 1.2;
// Lines may overhang their width by this much before they count as wider.
constexpr double kWidthTolerance = 0.01;

struct Offsets {
  double First = 0;
  double Continuation = 0;
};

Offsets OffsetsOf(const std::optional<OfficeTextParagraphIndent>& indent) {
  return indent ? Offsets{indent->FirstLineOffset, indent->ContinuationLineOffset} : Offsets{};
}

// Fills lines token by token; the state of one layout call.
class RichTextLineFiller {
 public:
  RichTextLineFiller(const OfficeRichTextMeasurement& measure, double maxWidth, bool wrap,
                     const CancellationToken& cancellation)
      : measure_(measure), maxWidth_(maxWidth), wrap_(wrap), cancellation_(cancellation), builder_(measure) {}

  std::vector<OfficeRichTextLine>& Lines() noexcept { return lines_; }
  RichTextLineBuilder& Builder() noexcept { return builder_; }

  // False, with the pending line discarded, when the block is full.
  bool AddLine() {
    if (lines_.size() >= OfficeTextLayoutEngine::kMaxLines) {
      builder_.Clear();
      return false;
    }
    lines_.push_back(builder_.ToLine());
    builder_.Clear();
    return true;
  }

  double Available() const { return std::max(0.0, maxWidth_ - builder_.Offset()); }

  // The token's own width; a word of several runs as a line of its own.
  double TokenWidth(const RichTextToken& token) const {
    if (!token.HasParts()) return measure_.Measure(token.Text, *token.Run);
    RichTextLineBuilder alone(measure_);
    alone.Add(token);
    return alone.Width();
  }

  // A word wider than an empty line, placed text element by element; an
  // element wider than the line takes a line of its own. Each element is
  // measured with the next in view, so shaping context across the cut is
  // the one the rest of the word will have.
  bool AddBrokenWord(const RichTextToken& token, double continuation) {
    struct Element {
      const OfficeRichTextRun* Run;
      std::u16string_view Text;
    };
    std::vector<Element> elements;
    const auto addElements = [&](const RichTextToken& part) {
      for (std::u16string_view element : OfficeTextElements::Enumerate(part.Text)) {
        elements.push_back({part.Run, element});
      }
    };
    if (!token.HasParts()) addElements(token);
    for (const RichTextToken& part : token.Parts()) addElements(part);

    std::int32_t position = token.SourceStart;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      cancellation_.ThrowIfCancellationRequested();
      if (lines_.size() >= OfficeTextLayoutEngine::kMaxLines) {
        builder_.Clear();
        return false;
      }
      const Element& element = elements[i];
      const Element* next = i + 1 < elements.size() ? &elements[i + 1] : nullptr;
      const auto fitting = [&] {
        return builder_.MeasureFittingWidthAfter(*element.Run, element.Text, next ? next->Run : nullptr,
                                                 next ? next->Text : std::u16string_view());
      };
      double width = fitting();
      if (width > Available() && builder_.HasSegments()) {
        if (!AddLine()) return false;
        builder_.SetOffset(continuation);
        width = fitting();
      }
      builder_.Add(*element.Run, element.Text);
      if (builder_.PublisherContext()) builder_.SetFittedWidth(width);
      position += static_cast<std::int32_t>(element.Text.size());
      builder_.SetSourceEnd(position);
    }
    return true;
  }

  // The word hyphenated where it does not fit the rest of its line, each
  // head ending its line with a generated hyphen; a word of which nothing
  // fits the rest of a line is tried again at the start of the next. The
  // word becomes the part still to place; false when the block is full.
  bool AddHyphenatedWord(RichTextToken& word, const LiangPatternSet& patterns, double continuation);
  // The head of the word up to its last hyphenation point (of points, which
  // index the word's text) at which the head and a hyphen fit the rest of
  // the line, placed with the hyphen; the word and its points then hold the
  // rest. False when no point fits.
  bool AddHyphenatedHead(RichTextToken& word, std::vector<std::size_t>& points);

  // The tab at tokenIndex advanced to its stop; false when the block is
  // full. clipped is set when the tab does not fit or a leader was cut.
  bool AddTab(const std::vector<RichTextToken>& tokens, std::size_t tokenIndex,
              const OfficeTextTabStops& tabStops, OfficeTextTabLeaderBudget& budget, double continuation,
              bool& clipped) {
    const OfficeTextTabStop* stop = nullptr;
    const auto resolve = [&] {
      return ResolveTabAdvance(tabStops, tokens, builder_.Offset() + builder_.Width(), tokenIndex, measure_,
                               cancellation_, stop);
    };
    const auto room = [&] { return std::max(0.0, maxWidth_ - builder_.Offset() - builder_.Width()); };
    double advance = resolve();
    if (std::isinf(advance) || advance > room()) {
      clipped = true;
      if (wrap_ && builder_.HasSegments()) {
        if (!AddLine()) return false;
        builder_.SetOffset(continuation);
        advance = resolve();
      }
      // Without wrap a reachable stop stays where it is and the line
      // overflows; with wrap the tab cannot move on again.
      if (std::isinf(advance) || (wrap_ && advance > room())) advance = 0;
    }
    const RichTextToken& tab = tokens[tokenIndex];
    const bool cut = builder_.AddTabAdvance(*tab.Run, advance, stop, budget, cancellation_);
    const std::int32_t stopIndex = stop ? static_cast<std::int32_t>(stop - tabStops.Stops().data()) : -1;
    builder_.RetainNativeTab(tab.SourceEnd, stopIndex, advance);
    if (cut && budget.ReportsTruncation) clipped = true;
    return true;
  }

 private:
  const OfficeRichTextMeasurement& measure_;
  double maxWidth_;
  bool wrap_;
  const CancellationToken& cancellation_;
  RichTextLineBuilder builder_;
  std::vector<OfficeRichTextLine> lines_;
};

bool RichTextLineFiller::AddHyphenatedWord(RichTextToken& word, const LiangPatternSet& patterns,
                                           double continuation) {
  std::optional<std::vector<std::size_t>> points;
  while (builder_.MeasureWidthAfter(word) > Available()) {
    if (!points) points = FindLiangHyphenationPoints(patterns, word.Text);
    const bool hyphenated = AddHyphenatedHead(word, *points);
    if (!hyphenated && !builder_.HasSegments()) break;
    if (!AddLine()) return false;
    builder_.SetOffset(continuation);
    if (hyphenated) lines_.back().EndsWithGeneratedHyphen = true;
  }
  return true;
}

bool RichTextLineFiller::AddHyphenatedHead(RichTextToken& word, std::vector<std::size_t>& points) {
  const std::u16string_view text = word.Text;
  while (!points.empty() && points.back() >= text.size()) points.pop_back();
  for (auto point = points.rbegin(); point != points.rend(); ++point) {
    const std::size_t cut = *point;
    std::u16string head(text.substr(0, cut));
    head += u'-';
    if (builder_.MeasureWidthAfter(*word.Run, head) > Available()) continue;
    builder_.Add(*word.Run, head);
    builder_.SetSourceEnd(word.SourceStart + static_cast<std::int32_t>(cut));
    word.Text.erase(0, cut);
    word.SourceStart += static_cast<std::int32_t>(cut);
    // The rest's points, counted from its own start.
    points.erase(points.begin(), point.base());
    for (std::size_t& index : points) index -= cut;
    return true;
  }
  return false;
}

}  // namespace

OfficeRichTextBlockLayout OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
    const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
    double maxHeight, double lineSpacing, bool wrap, bool shrinkToFit, double minimumFontSize,
    OfficeTextOverflowBehavior overflow, const std::optional<OfficeTextParagraphIndent>& indent,
    const CancellationToken& cancellation, bool fitToFrame, const RequiredFrameHeight& requiredFrameHeight,
    bool lineBreaksStartParagraphs, const std::optional<OfficeTextTabStops>& tabStops,
    OfficeTextTabLeaderBudget* leaderBudget, const OfficeRichTextHyphenation* hyphenation) {
  cancellation.ThrowIfCancellationRequested();
  bool inputTruncated = false;
  std::vector<OfficeRichTextRun> laid = NormalizeRichTextRuns(runs, inputTruncated, cancellation);
  maxWidth = NormalizeNonNegative(maxWidth);
  std::optional<OfficeTextParagraphIndent> laidIndent = indent;
  if (shrinkToFit && fitToFrame) {
    double scale = 1;
    laid = FitRichTextRunsToFrame(laid, measure, maxWidth, maxHeight, lineSpacing, wrap, minimumFontSize,
                                  indent, cancellation, requiredFrameHeight, scale);
    if (laidIndent) laidIndent = laidIndent->Scale(scale);
  } else if (shrinkToFit && !wrap) {
    const double width = MeasureMaxUnwrappedRichTextWidth(laid, measure, cancellation, indent);
    if (width > maxWidth) {
      const double maxFont = ResolveMaxRichTextFontSize(laid);
      const double minimumScale =
          std::min(maxFont, std::max(1.0, NormalizePositive(minimumFontSize, 1))) / std::max(1.0, maxFont);
      const double scale = std::max(maxWidth / std::max(1.0, width), minimumScale);
      laid = ScaleRichTextRuns(laid, cancellation, scale);
      if (laidIndent) laidIndent = laidIndent->Scale(scale);
    }
  }
  return LayoutRichTextBlockCore(laid, measure, maxWidth, maxHeight, lineSpacing, wrap, overflow, laidIndent,
                                 inputTruncated, cancellation, lineBreaksStartParagraphs, tabStops,
                                 leaderBudget, hyphenation);
}

OfficeRichTextBlockLayout OfficeTextLayoutEngine::LayoutRichTextBlockCore(
    const std::vector<OfficeRichTextRun>& runs, const OfficeRichTextMeasurement& measure, double maxWidth,
    double maxHeight, double lineSpacing, bool wrap, OfficeTextOverflowBehavior overflow,
    const std::optional<OfficeTextParagraphIndent>& indent, bool inputTruncated,
    const CancellationToken& cancellation, bool lineBreaksStartParagraphs,
    const std::optional<OfficeTextTabStops>& tabStops, OfficeTextTabLeaderBudget* leaderBudget,
    const OfficeRichTextHyphenation* hyphenation) {
  cancellation.ThrowIfCancellationRequested();
  maxWidth = NormalizeNonNegative(maxWidth);
  maxHeight = NormalizeNonNegative(maxHeight);
  const double maxFontSize = ResolveMaxEffectiveRichTextFontSize(runs);
  if (!(lineSpacing > 0 && std::isfinite(lineSpacing))) lineSpacing = kDefaultLineSpacing;
  const double defaultLineHeight = std::max(1.0, std::ceil(maxFontSize * lineSpacing));

  RichTextLineFiller filler(measure, maxWidth, wrap, cancellation);
  RichTextLineBuilder& builder = filler.Builder();
  std::vector<OfficeRichTextLine>& lines = filler.Lines();

  Offsets offsets = OffsetsOf(indent);
  if (!runs.empty() && runs.front().ParagraphIndent()) offsets = OffsetsOf(runs.front().ParagraphIndent());
  builder.SetOffset(offsets.First);

  bool atParagraphStart = true;
  bool clipped = inputTruncated;
  bool stopped = false;
  std::vector<RichTextToken> tokens = CreateRichTextTokens(runs, tabStops.has_value(), cancellation);
  if (measure.PublisherContext()) tokens = CombineContextWords(std::move(tokens), cancellation);
  OfficeTextTabLeaderBudget ownBudget;
  OfficeTextTabLeaderBudget& budget = leaderBudget ? *leaderBudget : ownBudget;
  const LiangPatternSet* patterns =
      wrap && hyphenation ? FindLiangPatterns(Utf8ToUtf16(hyphenation->Language)) : nullptr;

  for (std::size_t index = 0; index < tokens.size() && !stopped; ++index) {
    cancellation.ThrowIfCancellationRequested();
    RichTextToken& token = tokens[index];
    const OfficeRichTextRun& run = *token.Run;
    if (lines.size() >= kMaxLines) {
      clipped = stopped = true;
      break;
    }
    if (token.IsLineBreak) {
      builder.SetSourceEnd(token.SourceEnd);
      if (!filler.AddLine()) {
        clipped = stopped = true;
        break;
      }
      offsets = OffsetsOf(run.ParagraphIndent() ? run.ParagraphIndent() : indent);
      builder.SetOffset(lineBreaksStartParagraphs ? offsets.First : offsets.Continuation);
      atParagraphStart = lineBreaksStartParagraphs;
      continue;
    }
    if (atParagraphStart && run.ParagraphIndent()) {
      offsets = OffsetsOf(run.ParagraphIndent());
      builder.SetOffset(offsets.First);
    }
    if (tabStops && token.IsTab()) {
      if (!filler.AddTab(tokens, index, *tabStops, budget, offsets.Continuation, clipped)) {
        clipped = stopped = true;
        break;
      }
      atParagraphStart = false;
      builder.SetSourceEnd(token.SourceEnd);
      continue;
    }
    if (token.IsWhitespace && !builder.HasSegments() && !tabStops) {
      builder.SetSourceEnd(token.SourceEnd);
      continue;
    }
    atParagraphStart = false;
    if (wrap) {
      // Asked only of a word that does not fit, so that text laid out
      // without hyphenation pays nothing for it.
      const auto hyphenates = [&] { return patterns && token.IsWord() && !token.HasParts(); };
      double available = filler.Available();
      if (builder.MeasureWidthAfter(token) > available && builder.HasSegments()) {
        if (hyphenates()) [[unlikely]] {
          if (!filler.AddHyphenatedWord(token, *patterns, offsets.Continuation)) {
            clipped = stopped = true;
            break;
          }
        } else {
          if (!filler.AddLine()) {
            clipped = stopped = true;
            break;
          }
          builder.SetOffset(offsets.Continuation);
          if (token.IsWhitespace) {
            // The space that did not fit is consumed by the break.
            lines.back().SourceEnd = token.SourceEnd;
            builder.SetSourceEnd(token.SourceEnd);
            continue;
          }
        }
        available = filler.Available();
      }
      if (!builder.HasSegments() && filler.TokenWidth(token) > available) {
        const bool hyphenated = hyphenates();
        if (hyphenated) [[unlikely]] {
          if (!filler.AddHyphenatedWord(token, *patterns, offsets.Continuation)) {
            clipped = stopped = true;
            break;
          }
          available = filler.Available();
        }
        if (!hyphenated || filler.TokenWidth(token) > available) {
          if (!filler.AddBrokenWord(token, offsets.Continuation)) {
            clipped = stopped = true;
            break;
          }
          continue;
        }
      }
    }
    builder.Add(token);
    builder.SetSourceEnd(token.SourceEnd);
  }

  if (!stopped) {
    if (filler.AddLine()) {
      if (!inputTruncated) lines.back().EndsText = true;
    } else {
      clipped = true;
    }
  }
  if (lines.empty()) lines.emplace_back(std::vector<OfficeRichTextSegment>{}, 0, 0);

  ApplyRichTextLineHeights(lines, maxFontSize, lineSpacing);
  const double lineHeight = ResolveMaximumRichTextLineHeight(lines, defaultLineHeight);
  const bool loopClipped = clipped;
  bool horizontalOverflow = false;
  if (!wrap) {
    const auto overflows = [&](const OfficeRichTextLine& line) {
      return line.Offset() + line.Width() > maxWidth + kWidthTolerance;
    };
    if (std::any_of(lines.begin(), lines.end(), overflows)) {
      clipped = horizontalOverflow = true;
      OfficeRichTextLine& first = lines.front();
      if (overflow == OfficeTextOverflowBehavior::Ellipsis && overflows(first)) {
        first = TrimRichTextLineToWidthWithEllipsis(first, measure, std::max(0.0, maxWidth - first.Offset()));
      }
    }
  }
  const bool heightClipped = ClipRichTextLinesToHeight(lines, measure, overflow, maxWidth, maxHeight);
  if (heightClipped) clipped = true;

  OfficeRichTextBlockLayout layout;
  layout.Lines = std::move(lines);
  layout.LineHeight = lineHeight;
  layout.Width = MeasureMaxRichTextLineWidth(layout.Lines);
  layout.Height = MeasureRichTextBlockHeight(layout.Lines, lineHeight);
  layout.IsClipped = clipped;
  layout.ClipsHorizontally =
      horizontalOverflow && !loopClipped && !heightClipped && overflow == OfficeTextOverflowBehavior::Clip;
  return layout;
}

}  // namespace marlune::core::text
