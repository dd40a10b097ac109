/*
 * Computes a wrapped line's height, the distance from its top to its baseline, and its ink
 * extents. RefreshRichLineMetrics gathers the segments' largest ascents and descents into a
 * request, lets ResolveRichContentHeight turn that into a height, and then has
 * RefreshRichLinePlacementMetrics write the placement into the line. The placement steps build on
 * each other: rises come before ink, and the baseline before the fit height. RichSegmentRunMetrics
 * caches run metrics for one set of options, spacing and paragraph font. Ascents are measured
 * upward from the baseline and descents downward, both as positive numbers.
 */
#include "pdf/layout/lines/RichLineMetrics.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "pdf/layout/lines/RichLineFrameFit.h"
#include "pdf/layout/lines/TabStops.h"
#include "pdf/layout/paragraphs/InlineElementFit.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/forms/PdfInlineFormField.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

namespace {

// The pointer leads into the segment's own fields, so it must not be kept beyond them.
const core::fonts::PdfNamedFontFace* NamedFaceOf(const RichSeg& seg) {
  const auto& named = seg.Fields().NamedFont;
  return named ? &*named : nullptr;
}

// Empty text that only carries leading spaces or a tab.
bool IsWhitespaceOnly(const RichSeg& seg) {
  return seg.Text().empty() && !seg.Fields().InlineElement &&
         (seg.LeadingSpace() || seg.Fields().LeadingIsTab);
}

// An element measured by its own box rather than like text.
const PdfInlineElement* BoxMeasuredElement(const RichSeg& seg) {
  const PdfInlineElement* element = seg.Fields().InlineElement.get();
  return element && !UsesInlineRunTextMetrics(element) ? element : nullptr;
}

// An element 20 high with a baseline offset of -4 has its top at 16 and, by InlineDepth, a depth
// of 4. Raised elements get a negative depth, which the callers' maxima discard.
double InlineTop(const PdfInlineElement& element) {
  return element.Height().ToPoints() + element.BaselineOffset().ToPoints();
}

double InlineDepth(const PdfInlineElement& element) {
  return -element.BaselineOffset().ToPoints();
}

bool IsTabWithoutLeader(const RichSeg& seg, PdfCreateOptions* options) {
  return IsWhitespaceOnly(seg) && seg.Fields().LeadingIsTab && !HasPaintedRichTabLeader(seg, options);
}

// Whitespace that sets no line metrics: spaces, and tabs without a leader.
bool IsBlankFragment(const RichSeg& seg, PdfCreateOptions* options) {
  return IsWhitespaceOnly(seg) && !HasPaintedRichTabLeader(seg, options);
}

bool HasLineBoxMultiplier(const PdfLineSpacing* spacing) {
  return spacing && spacing->FontLineBoxMultiplier().has_value();
}

// The rise that the rule's font line alignment gives text of the style: the
// nominal size's, scaled like the text for superscript and subscript.
double StyleLineAlignmentRise(PdfStandardFont font, PdfTextBaseline baseline,
                              const core::fonts::PdfNamedFontFace* namedFace, double size,
                              PdfCreateOptions* options, const PdfLineSpacing* spacing) {
  if (!spacing || spacing->FontAlignment() == PdfFontLineAlignment::Baseline) return 0;
  const double rise = ResolveFontLineAlignmentRise(font, options, spacing, size, namedFace);
  // A nominal rise of 2 becomes 1.3 for superscript or subscript.
  return baseline == PdfTextBaseline::Normal ? rise : rise * 0.65;
}

double RunLineAlignmentRise(const RichSeg& seg, const RichLineMetricsContext& context) {
  // Pictures and boxes sit on the baseline as they are; only text-like
  // elements follow the font's line alignment.
  const auto& element = seg.Fields().InlineElement;
  if (element && !UsesInlineRunTextMetrics(element.get())) return 0;
  return StyleLineAlignmentRise(seg.Fields().Font, seg.Fields().Baseline, NamedFaceOf(seg),
                                seg.Fields().FontSize, context.Options, context.LineSpacing);
}

}  // namespace

// Remembers one text style at a time: a run of segments in the same style is measured once, and a
// change of style overwrites the result. The returned reference may point at that single slot, so
// read it before asking for another segment.
const RichVerticalMetrics& RichSegmentRunMetrics::Of(const RichSeg& segment) {
  const RichSegFields& f = segment.Fields();
  if (f.InlineElement) {
    if (const RichVerticalMetrics* widget = OfGlyphWidget(f.InlineElement)) return *widget;
  }
  // Options and spacing are not compared because they belong to the cache object. A cache must
  // therefore not be shared between lines with different ones.
  if (known_ && font_ == f.Font && baseline_ == f.Baseline && size_ == f.FontSize &&
      namedFont_ == f.NamedFont)
    return metrics_;
  metrics_ =
      GetRichRunLineMetrics(f.Font, f.Baseline, NamedFaceOf(segment), f.FontSize, options_, lineSpacing_);
  known_ = true;
  font_ = f.Font;
  baseline_ = f.Baseline;
  size_ = f.FontSize;
  namedFont_ = f.NamedFont;
  return metrics_;
}

// Null for an element that is no form widget or has no source run; Of then measures the segment by
// its text style.
const RichVerticalMetrics* RichSegmentRunMetrics::OfGlyphWidget(
    const std::shared_ptr<const PdfInlineElement>& element) {
  const auto* widget = dynamic_cast<const PdfInlineFormWidget*>(element.get());
  if (!widget || !widget->SourceRun()) return nullptr;
  // Widgets are looked up by address and measured on first sight, apart from the single style
  // slot, so a widget between two runs of one style does not evict that style.
  auto [entry, added] = widgets_.try_emplace(element.get());
  if (added)
    entry->second = {element, GetInlineFormWidgetLineMetrics(*widget, paragraphFont_, paragraphSize_,
                                                             options_, lineSpacing_)};
  return &entry->second.Metrics;
}

// A rise shifts the run without changing its total height: with a rise of 3, an ascent of 9 and a
// descent of 3 become 12 and 0.
RichVerticalMetrics GetRichRunLineMetrics(PdfStandardFont font, PdfTextBaseline baseline,
                                          const core::fonts::PdfNamedFontFace* namedFace, double size,
                                          PdfCreateOptions* options, const PdfLineSpacing* lineSpacing) {
  const double effective = EffectiveRichFontSize(baseline, size);
  double rise = TextRiseForBaseline(baseline, size);
  // Under an Exact rule the font alignment rise is left out; the superscript or subscript rise
  // still applies.
  if (lineSpacing && lineSpacing->Rule() != PdfLineSpacingRule::Exact)
    rise += StyleLineAlignmentRise(font, baseline, namedFace, size, options, lineSpacing);
  const double descender = GetDescenderForOptions(font, options, effective, namedFace);
  if (!HasLineBoxMultiplier(lineSpacing))
    return {GetAscenderForOptions(font, options, effective, namedFace) + rise, descender - rise};
  double ratio = *lineSpacing->FontLineBoxMultiplier();
  double descent = descender;
  // The font's own line height and descent, when they can be resolved, take precedence over the
  // rule's multiplier.
  if (const auto metrics = ResolveFontLineMetrics(font, options, namedFace)) {
    ratio = metrics->LineHeight;
    descent = metrics->Descent * effective;
  }
  // The ascent is what the line box leaves above the descent. A ratio of 1.2 at size 10 makes a
  // box of 12; with a descent of 2.5 and no rise the ascent is 9.5.
  return {ratio * effective + rise - descent, descent - rise};
}

// Splits the widget's source run into its fallback fonts and takes the largest ascent and descent
// of the parts, so a glyph from a taller fallback face is accounted for. A part without its own
// size uses the paragraph's.
RichVerticalMetrics GetInlineFormWidgetLineMetrics(const PdfInlineFormWidget& widget,
                                                   PdfStandardFont paragraphFont, double paragraphSize,
                                                   PdfCreateOptions* options,
                                                   const PdfLineSpacing* lineSpacing) {
  RichVerticalMetrics metrics;
  const std::vector<PdfTextRunPtr> source{std::const_pointer_cast<PdfTextRun>(widget.SourceRun())};
  for (const PdfTextRunPtr& run : NormalizeFallbackRuns(source, paragraphFont, options)) {
    const std::optional<core::fonts::PdfNamedFontFace> named = NamedFaceForRun(*run, options);
    const double size = run->FontSize() ? run->FontSize()->ToPoints() : paragraphSize;
    const RichVerticalMetrics part =
        GetRichRunLineMetrics(ResolveFontForRun(*run, paragraphFont), run->Baseline(),
                              named ? &*named : nullptr, size, options, lineSpacing);
    metrics.Ascent = std::max(metrics.Ascent, part.Ascent);
    if (run->ContributesLineBoxDescent()) metrics.Descent = std::max(metrics.Descent, part.Descent);
  }
  return metrics;
}

// Expects the request's maxima to be gathered already. The result is never below
// ProvisionalHeight, and under an Exact rule it is exactly that.
double ResolveRichContentHeight(const RichContentHeightRequest& r) {
  const PdfLineSpacing* spacing = r.LineSpacing;
  const double height = r.ProvisionalHeight;
  if (spacing && spacing->Rule() == PdfLineSpacingRule::Exact) return height;
  const double total = std::max(r.Descent, r.InlineDescent) + std::max(r.Ascent, r.InlineAscent);
  // Past this line the multiplier is known to exist, which the division further down relies on.
  if (!HasLineBoxMultiplier(spacing)) return r.HasBoxInline ? std::max(height, total) : height;
  if (spacing->LineGridPitch()) return std::max(height, spacing->GetGridAdvance(total));
  double content = 0;
  if (spacing->Rule() == PdfLineSpacingRule::AtLeast) {
    content = r.Descent + r.Ascent;
  } else if (r.ContributingAscent != 0 || r.Descent != 0) {
    // The multiple scales just the contributing text; ascent beyond it is added unscaled. With a
    // multiple of 1.8, a multiplier of 1.2, a contributing ascent of 9 and a descent of 3, the
    // content is 1.8 * 12 / 1.2 = 18. A non-contributing ascent of 11 adds 2 more, making 20.
    content = spacing->MultipleValue().value() * (r.ContributingAscent + r.Descent) /
                  *spacing->FontLineBoxMultiplier() +
              std::max(r.Ascent - r.ContributingAscent, 0.0);
  }
  double result = std::max(height, content);
  if (r.HasBoxInline && (r.InlineAscent > r.Ascent || r.InlineDescent > r.Descent)) {
    // A picture taller than the text keeps what the multiple adds to the
    // text below the baseline, as Word lays such a line.
    const double natural = r.ContributingAscent + r.Descent + std::max(r.Ascent - r.ContributingAscent, 0.0);
    result = std::max(result, total + std::max(0.0, content - natural));
  }
  return result;
}

// Returns the new height and updates the line's placement; storing the height is left to the
// caller, except for BarTabHeight. Under an Exact rule the given height is kept, but placement is
// still refreshed.
double RefreshRichLineMetrics(RichLine& line, double lineHeight, const RichLineMetricsContext& context) {
  const PdfLineSpacing* spacing = context.LineSpacing;
  double height = lineHeight;
  if (!spacing || spacing->Rule() != PdfLineSpacingRule::Exact) {
    // Without a spacing rule, larger text grows the line in the paragraph's proportion: 14.4 for
    // size 12 is a factor of 1.2, so a segment of size 20 needs 24. The fixed factor avoids
    // dividing by a zero paragraph size.
    const double factor = context.ParagraphFontSize > 0 ? lineHeight / context.ParagraphFontSize : 1.2;
    RichContentHeightRequest request;
    request.LineSpacing = spacing;
    RichSegmentRunMetrics runMetrics(context.Options, spacing, context.ParagraphFont,
                                     context.ParagraphFontSize);
    for (const RichSeg& seg : line.Segments) {
      if (IsTabWithoutLeader(seg, context.Options)) continue;
      if (const PdfInlineElement* element = BoxMeasuredElement(seg)) {
        const double top = InlineTop(*element);
        const double depth = InlineDepth(*element);
        request.InlineAscent = std::max(request.InlineAscent, top);
        request.InlineDescent = std::max(request.InlineDescent, depth);
        request.HasBoxInline = true;
        if (HasLineBoxMultiplier(spacing)) {
          height = std::max(height, top + depth);
        } else {
          // Without a multiplier, the line also keeps room for the paragraph font around the
          // element. A picture with its top at 20 and no depth, beside a font descent of 3, needs
          // 23.
          const double ascender =
              GetAscenderForOptions(context.ParagraphFont, context.Options, context.ParagraphFontSize);
          const double descender =
              GetDescenderForOptions(context.ParagraphFont, context.Options, context.ParagraphFontSize);
          height = std::max(height, std::max(ascender, top) + std::max(descender, depth));
        }
        continue;
      }
      const double size = seg.Fields().FontSize;
      const bool counts = seg.Fields().ContributesLineBoxDescent;
      if (counts) height = std::max(height, spacing ? spacing->GetAdvance(size) : factor * size);
      // Blank segments have raised the height by their font size above, but add no ascent or
      // descent. Leaderless tabs were skipped before even that.
      if (IsBlankFragment(seg, context.Options)) continue;
      const RichVerticalMetrics& metrics = runMetrics.Of(seg);
      request.Ascent = std::max(request.Ascent, metrics.Ascent);
      if (counts) {
        request.Descent = std::max(request.Descent, metrics.Descent);
        request.ContributingAscent = std::max(request.ContributingAscent, metrics.Ascent);
      }
    }
    request.ProvisionalHeight = height;
    height = ResolveRichContentHeight(request);
  }
  RefreshRichLinePlacementMetrics(line, context);
  if (line.BarTabs) line.BarTabHeight = height;
  return height;
}

// Can be run again on the same line, since each value is recomputed or reset first. The rises are
// set first because the ink measurement reads them from the segments, and BaselineOffset is set
// before the fit height and ink bottom that add to it.
void RefreshRichLinePlacementMetrics(RichLine& line, const RichLineMetricsContext& context) {
  for (RichSeg& seg : line.Segments) seg.LineAlignmentRise = RunLineAlignmentRise(seg, context);
  line.BaselineOffset = ResolveRichLineBaselineOffset(line, context);
  line.InkBottom = 0;
  line.FitHeight.reset();
  // In other cases FitHeight stays unset and GetRichLineFrameFitHeight returns the plain line
  // height.
  if (HasLineBoxMultiplier(context.LineSpacing) &&
      context.LineSpacing->Rule() == PdfLineSpacingRule::Multiple)
    line.FitHeight =
        ResolveImportedLineFrameFitHeight(line, context.ParagraphFont, context.LineSpacing, context.Options,
                                          context.ParagraphFontSize, context.RunMetrics);
  if (!context.LineSpacing)
    line.InkBottom = line.BaselineOffset + GetRichLineInkMetrics(line.Segments, context.Options).Descent;
}

double ResolveRichLineBaselineOffset(const RichLine& line, const RichLineMetricsContext& context) {
  const PdfLineSpacing* spacing = context.LineSpacing;
  const double paragraphAscender =
      context.ParagraphAscender
          ? *context.ParagraphAscender
          : GetAscenderForOptions(context.ParagraphFont, context.Options, context.ParagraphFontSize);
  // An Exact rule ignores the segments, so large text or pictures do not move the baseline.
  if (spacing && spacing->Rule() == PdfLineSpacingRule::Exact)
    return spacing->FixedLineBoxBaseline().value_or(paragraphAscender);
  double smallestSize = std::numeric_limits<double>::max();
  bool sizeSet = false;
  double result = 0;
  double depth = 0;
  double countingAscent = 0;
  double inlineTop = 0;
  std::optional<RichSegmentRunMetrics> ownMetrics;
  RichSegmentRunMetrics& runMetrics =
      context.RunMetrics
          ? *context.RunMetrics
          : ownMetrics.emplace(context.Options, spacing, context.ParagraphFont, context.ParagraphFontSize);
  for (const RichSeg& seg : line.Segments) {
    // Only real text decides the smallest size; spaces, tabs and inline elements would distort the
    // comparison at the end.
    if (!seg.Text().empty() && !seg.Fields().InlineElement) {
      smallestSize = std::min(smallestSize, seg.Fields().FontSize);
      sizeSet = true;
    }
    if (IsBlankFragment(seg, context.Options)) continue;
    if (const PdfInlineElement* element = BoxMeasuredElement(seg)) {
      inlineTop = std::max(inlineTop, InlineTop(*element));
      depth = std::max(depth, InlineDepth(*element));
      result = std::max(result, InlineTop(*element));
      continue;
    }
    const RichVerticalMetrics& metrics = runMetrics.Of(seg);
    result = std::max(result, metrics.Ascent);
    if (seg.Fields().ContributesLineBoxDescent) {
      depth = std::max(depth, metrics.Descent);
      countingAscent = std::max(countingAscent, metrics.Ascent);
    }
  }
  if (spacing && spacing->LineGridPitch()) {
    result += spacing->GetGridBaselineExpansion(result + depth);
  } else if (HasLineBoxMultiplier(spacing)) {
    if (spacing->Rule() == PdfLineSpacingRule::Multiple) {
      // A multiple below the font's own line box takes the missing share off the top. A multiple
      // of 0.9 over a multiplier of 1.2 keeps 0.75, so a counting ascent of 10 loses 2.5. From the
      // multiplier upward nothing is removed, and inlineTop is the floor, so pictures keep their
      // full height.
      const double keep = std::min(1.0, spacing->MultipleValue().value() / *spacing->FontLineBoxMultiplier());
      result = std::max(inlineTop, result - (1 - keep) * countingAscent);
    } else if (spacing->Rule() == PdfLineSpacingRule::AtLeast) {
      // Spare height goes above the text: a minimum of 20 with a depth of 4 puts the baseline at
      // 16, even if the ascent is only 12.
      result = std::max(result, spacing->HeightValue().value().ToPoints() - depth);
    }
  }
  // Nothing reached above the baseline, as in an empty or blank line, so the paragraph font places
  // it.
  if (result == 0) return paragraphAscender;
  // Slightly smaller text keeps the paragraph's baseline. For a paragraph size of 12 the limit is
  // 10.2: a line of size 11 takes the paragraph's ascender, while one containing size 9 keeps its
  // own. A picture reaching above the baseline or any spacing rule turns this off.
  if (!spacing && countingAscent > 0 && inlineTop == 0 && paragraphAscender > countingAscent && sizeSet &&
      smallestSize >= 0.85 * context.ParagraphFontSize)
    result = std::max(paragraphAscender, result);
  return result;
}

// Reads LineAlignmentRise from the segments, so the rises must be up to date. Segments holding
// only spaces still count with their font's ascender and descender, unlike in the baseline
// calculation.
RichVerticalMetrics GetRichLineInkMetrics(const std::vector<RichSeg>& segments, PdfCreateOptions* options) {
  RichVerticalMetrics ink;
  for (const RichSeg& seg : segments) {
    if (seg.Fields().IsLineBoxStrut || IsTabWithoutLeader(seg, options)) continue;
    const auto& f = seg.Fields();
    if (const PdfInlineElement* element = f.InlineElement.get()) {
      const auto* box = dynamic_cast<const PdfInlineBox*>(element);
      if (box && box->SourceRule()) {
        // A rule's ink is its bands, and only where it has width.
        if (box->Width().Emu() <= 0) continue;
        for (const PdfInlineRule::InkBand& band : box->SourceRule()->Bands()) {
          // A band at offset -3 with thickness 1 and no rise reaches 3 below the baseline; one at
          // offset 2 reaches 3 above it and adds no depth.
          ink.Ascent = std::max(ink.Ascent, band.BaselineOffset + band.Thickness + seg.LineAlignmentRise);
          ink.Descent = std::max(ink.Descent, -band.BaselineOffset - seg.LineAlignmentRise);
        }
      } else {
        ink.Ascent = std::max(ink.Ascent, InlineTop(*element));
        ink.Descent = std::max(ink.Descent, InlineDepth(*element));
      }
      continue;
    }
    const double effective = EffectiveRichFontSize(f.Baseline, f.FontSize);
    const double rise = TextRiseForBaseline(f.Baseline, f.FontSize) + seg.LineAlignmentRise;
    ink.Ascent =
        std::max(ink.Ascent, GetAscenderForOptions(f.Font, options, effective, NamedFaceOf(seg)) + rise);
    ink.Descent =
        std::max(ink.Descent, GetDescenderForOptions(f.Font, options, effective, NamedFaceOf(seg)) - rise);
  }
  return ink;
}

double AdjustRichLineBaseline(const RichLine& line, PdfCreateOptions& options, double baselineY, double size,
                              const PdfStandardFont* font) {
  const PdfStandardFont face = font ? *font : PdfWriter::ChooseNormal(options.DefaultFont());
  // Adding the face's ascender goes back up to the line's top edge, and subtracting the offset
  // comes down to its real baseline. With a baseline of 700, an ascender of 9 and an offset of 12
  // the result is 697.
  return baselineY + GetAscenderForOptions(face, &options, size) - line.BaselineOffset;
}

double MeasureRichLineWidth(const RichLine& line) noexcept {
  return MeasureRichLineWidth(line.Segments);
}

// The leading advance counts only when the segment has a leading space. An advance of 30 with a
// leading advance of 3 adds 33, or 30 without the space.
double MeasureRichLineWidth(const std::vector<RichSeg>& segments) noexcept {
  double width = 0;
  for (const RichSeg& seg : segments)
    width += (seg.LeadingSpace() ? seg.LeadingAdvance() : 0) + seg.Advance();
  return width;
}

// The With call returns a changed segment, which has to be assigned back to take effect. An empty
// line has nothing to carry the mark and stays as it is.
void MarkRichLineTextSeparator(RichLine& line) {
  if (!line.Segments.empty()) line.Segments.back() = line.Segments.back().WithEndsWithTextSeparator();
}

// Sets the flag that EndsWithHardBreak looks for; on an empty line the break is not recorded.
void MarkRichLineHardBreak(RichLine& line) {
  if (!line.Segments.empty()) line.Segments.back() = line.Segments.back().WithEndsWithHardBreak();
}

}  // namespace marlune::pdf
