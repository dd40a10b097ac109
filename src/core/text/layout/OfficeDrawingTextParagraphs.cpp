/*
 * Lays out paragraphs with their labels, paddings and tab stops and stacks them into one block.
 * CreateParagraphs collects the settings, CreateParagraphsWithArea finds the font scale by trying
 * CreateParagraphsCore at several scales, and a last call at the chosen scale makes the result.
 * Inside the core, MeasureParagraph breaks the text into lines, PlaceParagraphLine aligns them and
 * adds the label, and ParagraphStack decides what still fits. A label is resolved before its text
 * is broken, because it moves the padding and indent that set the text width. The clipped flag and
 * the tab leader budget are shared by the paragraphs of one core call.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/OfficeTextPlacement.h"

namespace marlune::core::text {

namespace {

constexpr double kDefaultLineSpacing = 1.2;
constexpr double kMinimumFontSize = 6;
constexpr double kHeightTolerance = 0.000001;
constexpr double kWidthTolerance = 0.01;
constexpr double kUnbounded = std::numeric_limits<double>::max();

using Layout = OfficeDrawingTextLayout;

// A run at the layout scale, and shrunk by fontScale (to no less than 1)
// when that is not exactly 1.
OfficeRichTextRun ScaleRun(const OfficeRichTextRun& run, double scale, double fontScale) {
  // Size 12 at scale 2 and font scale 0.5 gives 12; size 1 at scale 1 and 0.5 is held at 1. With a
  // font scale of exactly 1 there is no lower limit, so a run of 0.5 keeps its size.
  const double size =
      fontScale == 1 ? scale * run.FontSize() : std::max(1.0, scale * run.FontSize() * fontScale);
  std::optional<OfficeTextParagraphIndent> indent = run.ParagraphIndent();
  // Indent and kerning threshold follow the layout scale only; shrinking the fonts to fit leaves
  // them as they are.
  if (indent) indent = indent->Scale(scale);
  OfficeRichTextRun copy = run.WithContent(run.Text(), size, indent);
  if (const std::optional<double>& threshold = run.AutomaticPairKerningThreshold()) {
    copy.SetAutomaticPairKerningThreshold(*threshold * scale);
  }
  return copy;
}

double LineSpacingOf(const OfficeRichTextParagraph& paragraph) {
  return paragraph.LineHeightFactor().value_or(kDefaultLineSpacing);
}

// A line without segments stands for padding, or for the text of a paragraph that has only a
// label.
OfficeRichTextLine EmptyLine(double height, double offset) {
  return OfficeRichTextLine(std::vector<OfficeRichTextSegment>{}, height, offset);
}

// Lines and gaps stacked from the top of the frame.
class ParagraphStack {
 public:
  explicit ParagraphStack(double maxHeight) : maxHeight_(maxHeight) {}

  // A gap of 0 adds nothing; one that does not fit fails.
  bool AddGap(double gap) {
    if (gap == 0) return true;
    // Gaps are lines too and count towards the line limit. Unlike a text line, a gap gets no
    // height tolerance.
    if (y_ + gap > maxHeight_ || lines_.size() >= OfficeTextLayoutEngine::kMaxLines) return false;
    lines_.push_back(EmptyLine(gap, 0));
    y_ += gap;
    return true;
  }

  // The lines of one measured paragraph; false when the stacking ends.
  template <typename Place>
  bool AddParagraph(const OfficeRichTextParagraph& paragraph, const Layout::MeasuredParagraph& measured,
                    double scale, bool overflowVisible, const CancellationToken& cancellation, Place place) {
    for (std::size_t i = 0; i < measured.LineCount(); ++i) {
      cancellation.ThrowIfCancellationRequested();
      const OfficeRichTextLine line = measured.Line(i);
      // The paragraph's fixed line height wins, then the line's own height, then the height of the
      // paragraph's layout. The last case also serves the empty line beside a lone label, whose
      // height is 0.
      double h = paragraph.LineHeight() ? *paragraph.LineHeight() * scale
                                        : (line.Height() > 0 ? line.Height() : measured.Layout.LineHeight);
      // A label taller than the first line raises that line. A fixed line height or a line with
      // its own ContentHeight is left alone, as its height is already settled.
      if (i == 0 && measured.LabelLayout && !line.ContentHeight && !paragraph.LineHeight()) {
        h = std::max(h, measured.LabelLayout->LineHeight);
      }
      if (lines_.size() >= OfficeTextLayoutEngine::kMaxLines) return false;
      // Only the content has to fit, not the spacing below it. A line of 14.4 with content 12 is
      // still placed when 13 is left.
      const double content = line.ContentHeight.value_or(h);
      if (y_ + content > maxHeight_ + kHeightTolerance) {
        // With visible overflow the first text line of the whole stack is placed even when it is
        // too high, so a low frame still shows something. A paragraph whose label was dropped does
        // not get this exception.
        const bool labelPlaced = !paragraph.Label() || measured.LabelLayout;
        if (!(overflowVisible && !placedAny_ && labelPlaced)) return false;
      }
      const OfficeRichTextLine placed = place(line, h, i);
      // The right padding belongs to the edge, so the reported width covers the paragraph's box
      // and not just its text.
      rightEdge_ = std::max(rightEdge_, placed.Offset() + placed.Width() + measured.Padding.Right);
      lines_.push_back(placed);
      y_ += h;
      placedAny_ = true;
      // The part of the last text line that its content does not use; Result takes it off the
      // height. Two lines of 14.4, the last with content 12, give 28.8 - 2.4 = 26.4. It is
      // negative when the content is taller than the line, and then adds to the height.
      trailing_ = h - content;
      lineHeight_ = std::max(lineHeight_, h);
    }
    return true;
  }

  // Callable only on an rvalue, because it moves the lines out; the stack must not be used to
  // collect more lines afterwards.
  OfficeRichTextBlockLayout Result(bool clipped, double width) && {
    OfficeRichTextBlockLayout layout;
    layout.Lines = std::move(lines_);
    layout.LineHeight = lineHeight_;
    layout.Width = width;
    layout.Height = std::max(0.0, y_ - trailing_);
    layout.IsClipped = clipped;
    return layout;
  }
  double RightEdge() const noexcept { return rightEdge_; }

 private:
  double maxHeight_;
  std::vector<OfficeRichTextLine> lines_;
  double y_ = 0;
  bool placedAny_ = false;
  // Starts at 1, so a stack without text lines still reports a positive line height.
  double lineHeight_ = 1;
  double rightEdge_ = 0;
  double trailing_ = 0;
};

}  // namespace

std::size_t Layout::MeasuredParagraph::LineCount() const noexcept {
  return std::max(Layout.Lines.size(), LabelLayout ? std::size_t{1} : std::size_t{0});
}

// The height of 0 makes ParagraphStack take the layout's line height and then the label's, if that
// is larger.
OfficeRichTextLine Layout::MeasuredParagraph::Line(std::size_t index) const {
  return index < Layout.Lines.size() ? Layout.Lines[index] : EmptyLine(0, Indent.FirstLineOffset);
}

OfficeRichTextBlockLayout Layout::CreateParagraphs(
    const drawing::OfficeDrawingRichText& element, const OfficeRichTextMeasurement& measurement, double width,
    double height, double scale, const Metrics::PaintFunction& paint, bool horizontalOverflowClips,
    const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont) {
  ParagraphSettings settings;
  settings.Width = width;
  settings.MaxHeight = height;
  settings.Scale = scale;
  settings.Wrap = element.Settings().Wrap;
  settings.ShrinkToFit = element.Settings().ShrinkToFit;
  // Run sizes are compared after scaling, so the floor has to be in the same unit: 6 at scale 1,
  // 12 at scale 2.
  settings.MinimumFontSize = kMinimumFontSize * scale;
  settings.AreaAlignment = element.TextAreaAlignment();
  settings.OverflowVisible = element.OverflowVisible;
  settings.HorizontalOverflowClips = horizontalOverflowClips;
  return CreateParagraphsWithArea(element.Paragraphs(), measurement, settings, paint, segmentPaint,
                                  publisherFont, CancellationToken());
}

OfficeRichTextBlockLayout Layout::CreateParagraphsWithArea(
    const std::vector<OfficeRichTextParagraph>& paragraphs, const OfficeRichTextMeasurement& measurement,
    const ParagraphSettings& settings, const Metrics::PaintFunction& paint,
    const Metrics::SegmentPaintFunction& segmentPaint, const Metrics::PublisherFontFunction& publisherFont,
    const CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  // An enum can hold a value outside its named ones after a cast, so the range is tested before
  // the alignment is used.
  if (settings.AreaAlignment < drawing::OfficeTextAreaAlignment::FullWidth ||
      settings.AreaAlignment > drawing::OfficeTextAreaAlignment::Right) {
    throw ArgumentOutOfRangeError("areaAlignment", "The text area alignment is not defined.");
  }
  double fontScale = 1;
  if (settings.ShrinkToFit) {
    std::vector<OfficeRichTextRun> fitRuns;
    double largest = 0;
    for (const OfficeRichTextParagraph& paragraph : paragraphs) {
      cancellation.ThrowIfCancellationRequested();
      // Label runs take part in the search as well; a label larger than the text then sets the
      // largest size and so the smallest scale.
      fitRuns.insert(fitRuns.end(), paragraph.Runs().begin(), paragraph.Runs().end());
      if (paragraph.Label()) fitRuns.push_back(paragraph.Label()->Run);
    }
    for (const OfficeRichTextRun& run : fitRuns) largest = std::max(largest, run.FontSize() * settings.Scale);
    largest = std::max(1.0, largest);
    // A largest size of 24 with a floor of 6 allows shrinking to 0.25. A largest size of 4 gives 4
    // / 4 = 1, so small text is not shrunk at all. The lower limit of 1 on largest rules out a
    // division by zero.
    const double minimumScale = std::min(largest, std::max(1.0, settings.MinimumFontSize)) / largest;
    // The probe lays out all text without a height limit and leaves the height to the comparison
    // in fits, which includes ink. Lines that are too wide count as clipped here even where the
    // final layout lets them pass, because the search must see them.
    ParagraphSettings probe = settings;
    probe.MaxHeight = kUnbounded;
    probe.HorizontalOverflowClips = true;
    if (probe.AreaAlignment != drawing::OfficeTextAreaAlignment::FullWidth) {
      // The reported width includes the area's left offset. A right-aligned area of 120 in a frame
      // of 100 would report 120 - 20 = 100 and seem to fit; left alignment reports 120.
      probe.AreaAlignment = drawing::OfficeTextAreaAlignment::Left;
    }
    const auto fits = [&](double scale) {
      const OfficeRichTextBlockLayout layout = CreateParagraphsCore(
          paragraphs, measurement, probe, scale, false, paint, publisherFont, cancellation);
      return !layout.IsClipped && layout.Width <= settings.Width + kWidthTolerance &&
             RequiredFrameHeight(layout, paint, segmentPaint) <= settings.MaxHeight + kHeightTolerance;
    };
    // Both searches get the same test and the same lowest scale; measurements with features use
    // the one that also looks at the runs.
    fontScale =
        measurement.HasMeasureFeatures()
            ? OfficeTextLayoutEngine::ResolveRichTextFrameFitScale(fitRuns, fits, cancellation, minimumScale)
            : OfficeTextLayoutEngine::ResolveFrameFitScale(fits, cancellation, minimumScale);
  }
  OfficeRichTextBlockLayout layout = CreateParagraphsCore(paragraphs, measurement, settings, fontScale, true,
                                                          paint, publisherFont, cancellation);
  return settings.ShrinkToFit
             ? IncludePaintedHeight(std::move(layout), paint, segmentPaint, settings.MaxHeight)
             : layout;
}

OfficeRichTextBlockLayout Layout::CreateParagraphsCore(const std::vector<OfficeRichTextParagraph>& paragraphs,
                                                       const OfficeRichTextMeasurement& measurement,
                                                       const ParagraphSettings& settings, double fontScale,
                                                       bool reportsTruncation,
                                                       const Metrics::PaintFunction& paint,
                                                       const Metrics::PublisherFontFunction& publisherFont,
                                                       const CancellationToken& cancellation) {
  // One budget serves all paragraphs of this call, so what an early paragraph uses is no longer
  // there for later ones. Each call, and so each probe of the fitting search, starts with a fresh
  // one.
  OfficeTextTabLeaderBudget budget{100'000, 100'000, reportsTruncation};
  bool clipped = false;
  const bool intrinsic = settings.AreaAlignment != drawing::OfficeTextAreaAlignment::FullWidth;

  // Every paragraph is measured first only in a text area, whose width
  // comes from the widest line.
  std::vector<std::pair<const OfficeRichTextParagraph*, MeasuredParagraph>> measured;
  double areaWidth = settings.Width;
  double areaLeft = 0;
  if (intrinsic) {
    double widest = 0;
    for (const OfficeRichTextParagraph& paragraph : paragraphs) {
      cancellation.ThrowIfCancellationRequested();
      std::optional<MeasuredParagraph> one = MeasureParagraph(
          paragraph, measurement, settings, fontScale, paint, cancellation, budget, clipped, publisherFont);
      // A paragraph without room is skipped and the next ones are still tried; MeasureParagraph
      // has already set clipped.
      if (!one) continue;
      for (std::size_t i = 0; i < one->LineCount(); ++i) {
        // Measured as if left-aligned, because a right-aligned or centred line would be pushed
        // towards the frame's edge and the area would come out as wide as the frame.
        const OfficeRichTextLine placed =
            PlaceParagraphLine(paragraph, *one, measurement, OfficeTextAlignment::Left, settings.Wrap,
                               settings.Width, 0, i, one->Line(i));
        widest = std::max(widest, placed.Offset() + placed.Width() + one->Padding.Right);
      }
      measured.emplace_back(&paragraph, std::move(*one));
    }
    areaWidth = widest;
    const double factor = settings.AreaAlignment == drawing::OfficeTextAreaAlignment::Center  ? 0.5
                          : settings.AreaAlignment == drawing::OfficeTextAreaAlignment::Right ? 1
                                                                                              : 0;
    // A widest line of 60 in a frame of 100 puts a centred area at 20 and a right-aligned one at
    // 40. For text wider than the frame the offset is negative and the area starts left of it.
    areaLeft = (settings.Width - widest) * factor;
  }

  ParagraphStack stack(settings.MaxHeight);
  const auto stackOne = [&](const OfficeRichTextParagraph& paragraph, const MeasuredParagraph& one) {
    if (!stack.AddGap(one.Padding.Top)) return false;
    const auto place = [&](const OfficeRichTextLine& line, double h, std::size_t i) {
      // Lines are aligned by the paragraph's own alignment inside the area; the area's offset is
      // added afterwards, so the two alignments do not mix.
      OfficeRichTextLine placed = PlaceParagraphLine(paragraph, one, measurement, paragraph.Alignment(),
                                                     settings.Wrap, areaWidth, h, i, line);
      if (areaLeft == 0) return placed;
      OfficeRichTextLine moved =
          placed.WithPlacement(placed.SharedSegments(), placed.Height(), placed.Offset() + areaLeft);
      if (moved.FittedExtent) {
        // The fitted extent is an absolute position like the offset, so it has to move by the same
        // amount.
        moved.FittedExtent = OfficeRichTextLine::Extent{moved.FittedExtent->Start + areaLeft,
                                                        moved.FittedExtent->End + areaLeft};
      }
      return moved;
    };
    if (!stack.AddParagraph(paragraph, one, settings.Scale, settings.OverflowVisible, cancellation, place))
      return false;
    return stack.AddGap(one.Padding.Bottom);
  };

  if (intrinsic) {
    // Uses the measurements from the first pass; measuring again would draw on the leader budget a
    // second time.
    for (const auto& [paragraph, one] : measured) {
      cancellation.ThrowIfCancellationRequested();
      if (!stackOne(*paragraph, one)) {
        clipped = true;
        break;
      }
    }
    // The area's right edge counted from the frame's left: 60 + 20 = 80 for the centred example.
    return std::move(stack).Result(clipped, areaWidth + areaLeft);
  }
  for (const OfficeRichTextParagraph& paragraph : paragraphs) {
    cancellation.ThrowIfCancellationRequested();
    // At full width each paragraph is measured just before it is stacked, so once the frame is
    // full the remaining ones cost nothing.
    const std::optional<MeasuredParagraph> one = MeasureParagraph(
        paragraph, measurement, settings, fontScale, paint, cancellation, budget, clipped, publisherFont);
    if (!one) continue;
    // A bottom padding that does not fit ends the stacking as well and marks the block as clipped,
    // though the paragraph's lines stay in it.
    if (!stackOne(paragraph, *one)) {
      clipped = true;
      break;
    }
  }
  const double width = stack.RightEdge();
  return std::move(stack).Result(clipped, width);
}

std::optional<Layout::MeasuredParagraph> Layout::MeasureParagraph(
    const OfficeRichTextParagraph& paragraph, const OfficeRichTextMeasurement& measurement,
    const ParagraphSettings& settings, double fontScale, const Metrics::PaintFunction& paint,
    const CancellationToken& cancellation, OfficeTextTabLeaderBudget& leaderBudget, bool& clipped,
    const Metrics::PublisherFontFunction& publisherFont) {
  const double scale = settings.Scale;
  OfficeTextPadding padding = paragraph.Padding().Scale(scale);
  OfficeTextParagraphIndent indent = paragraph.Indent().Scale(scale);
  // Saved first, since ResolveParagraphLabel rewrites padding and indent to make room for the
  // label.
  const double unlabelledLeft = padding.Left;
  std::optional<ParagraphLabelLayout> label =
      ResolveParagraphLabel(paragraph, measurement, settings.Width, scale, fontScale, paint, cancellation,
                            padding, indent, clipped);
  const double available = settings.Width - (padding.Left + padding.Right);
  if (available <= 0) {
    clipped = true;
    return std::nullopt;
  }
  std::vector<OfficeRichTextRun> runs;
  runs.reserve(paragraph.Runs().size());
  for (const OfficeRichTextRun& run : paragraph.Runs()) runs.push_back(ScaleRun(run, scale, fontScale));
  const OfficeRichTextMeasurement measure =
      paragraph.UsePublisherContext ? measurement.ForPublisherContext() : measurement;
  std::optional<OfficeTextTabStops> tabStops = paragraph.TabStops();
  // The label may have moved the text's left edge, so the stops are given the difference: an edge
  // moved from 10 to 30 passes -20. Without it, tabs would shift along with the label.
  if (tabStops) tabStops = tabStops->Scale(scale, unlabelledLeft - padding.Left, fontScale);

  // Height is unlimited and shrinking is off here: ParagraphStack cuts the lines to the frame, and
  // the runs already carry the font scale.
  OfficeRichTextBlockLayout layout = OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
      runs, measure, available, kUnbounded, LineSpacingOf(paragraph), settings.Wrap, false, 1,
      OfficeTextOverflowBehavior::Clip, indent, cancellation, false,
      [&](const OfficeRichTextBlockLayout& candidate) {
        return RequiredFrameHeight(candidate, paint, nullptr);
      },
      false, tabStops, &leaderBudget, paragraph.EffectiveHyphenation());
  // Has to follow line breaking, since it sets heights and baselines for finished lines; without a
  // font lookup the engine's geometry stays.
  if (paragraph.UsePublisherLineGeometry && publisherFont) {
    layout = ApplyPublisherLineGeometry(layout, runs, label, scale, publisherFont, paragraph);
  }
  // Clipping by width alone is ignored when the settings allow horizontal overflow. The flag is
  // combined with its old value, so a paragraph that fits does not clear what an earlier one or
  // its label has set.
  clipped = clipped || (layout.IsClipped && (settings.HorizontalOverflowClips || !layout.ClipsHorizontally));
  return MeasuredParagraph{std::move(layout), std::move(label), padding, indent};
}

std::optional<Layout::ParagraphLabelLayout> Layout::ResolveParagraphLabel(
    const OfficeRichTextParagraph& paragraph, const OfficeRichTextMeasurement& measurement, double width,
    double scale, double fontScale, const Metrics::PaintFunction& paint,
    const CancellationToken& cancellation, OfficeTextPadding& padding, OfficeTextParagraphIndent& indent,
    bool& clipped) {
  if (!paragraph.Label()) return std::nullopt;
  const OfficeTextParagraphLabel& label = *paragraph.Label();
  const OfficeRichTextRun run = ScaleRun(label.Run, scale, fontScale);
  // The label is set alone on an unwrapped line without limits, to learn its natural width before
  // it is placed.
  const OfficeRichTextBlockLayout alone = OfficeTextLayoutEngine::LayoutRichTextBlockWithMetrics(
      {run}, measurement, kUnbounded, kUnbounded, LineSpacingOf(paragraph), false, false, 1,
      OfficeTextOverflowBehavior::Ellipsis, std::nullopt, cancellation, false,
      [&](const OfficeRichTextBlockLayout& candidate) {
        return RequiredFrameHeight(candidate, paint, nullptr);
      },
      true, std::nullopt, nullptr);
  const OfficeRichTextLine labelLine = alone.Lines.empty() ? EmptyLine(0, 0) : alone.Lines.front();
  const double w = labelLine.Width();

  const double start = label.Position * scale;
  const double factor = label.Alignment == OfficeTextAlignment::Right    ? 1
                        : label.Alignment == OfficeTextAlignment::Center ? 0.5
                                                                         : 0;
  // With a box the label is aligned inside it: start 10, box 30, label 12, right-aligned gives 10
  // + 18 = 28. Without one, start is the anchor itself, and a right-aligned label ends there. A
  // label wider than its box starts at the box's start.
  double x =
      label.BoxWidth ? start + std::max(0.0, *label.BoxWidth * scale - w) * factor : start - w * factor;
  const double firstStart = padding.Left + indent.FirstLineOffset;
  const double nextStart = padding.Left + indent.ContinuationLineOffset;
  const double gap = label.MinimumGap * scale;
  const double textAt = label.TabPosition ? *label.TabPosition * scale : firstStart;
  if (label.BoxWidth) {
    // A boxed label that comes too close to the text slides left, but not past its box. At 28 with
    // width 12, gap 4 and text at 40 it overshoots by 4 and moves to 24.
    const double overshoot = x + w + gap - textAt;
    if (overshoot > 0) x -= std::min(x - start, overshoot);
  }
  if (x < 0) {
    x = 0;
    clipped = true;
  }
  const double end = x + w;
  // A label that does not fit is dropped before padding and indent are changed, so the paragraph
  // is laid out as if it had none.
  if (end > width - padding.Right + kHeightTolerance) {
    clipped = true;
    return std::nullopt;
  }
  double textStart = end;
  switch (label.Suffix) {
    case OfficeTextLabelSuffix::Space:
      textStart = end + measurement.Measure(u" ", run);
      break;
    case OfficeTextLabelSuffix::Nothing:
      break;
    case OfficeTextLabelSuffix::Tab:
      // The text goes to the tab position unless the label and its gap reach further: a label
      // ending at 36 with gap 4 and text at 40 gives 40, one ending at 50 gives 54.
      textStart = std::max(textAt, end + gap);
      break;
  }
  // The smaller start becomes the new left padding, so neither indent is negative. Text at 40 with
  // continuation lines at 30 gives padding 30 and indents 10 and 0.
  const double newLeft = std::min(textStart, nextStart);
  padding = OfficeTextPadding{newLeft, padding.Top, padding.Right, padding.Bottom}.Scale(1);
  indent = OfficeTextParagraphIndent{textStart - newLeft, nextStart - newLeft}.Scale(1);
  return ParagraphLabelLayout{
      x, OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(labelLine, alone.LineHeight), labelLine,
      label.Suffix != OfficeTextLabelSuffix::Nothing};
}

OfficeRichTextLine Layout::PlaceParagraphLine(const OfficeRichTextParagraph& paragraph,
                                              const MeasuredParagraph& measured,
                                              const OfficeRichTextMeasurement& measurement,
                                              OfficeTextAlignment alignment, bool wrap, double width,
                                              double lineHeight, std::size_t index,
                                              const OfficeRichTextLine& line) {
  // Room left for this line after paddings and its own indent: 200 - 20 - 20 = 160. It never goes
  // below zero.
  const double free = std::max(0.0, width - (measured.Padding.Left + measured.Padding.Right) - line.Offset());
  // In a paragraph with tab stops, a segment with empty text is taken as a tab. The test reads the
  // line before the label is added, as AddParagraphLabel can insert an empty segment of its own.
  const bool hasTab = paragraph.TabStops() && std::any_of(line.Segments().begin(), line.Segments().end(),
                                                          [](const OfficeRichTextSegment& segment) {
                                                            return segment.Text().empty();
                                                          });
  OfficeRichTextLine::SegmentList segments = line.SharedSegments();
  // Pretends there is one more line, so the real last line no longer looks like the last: with
  // three lines, index 2 is compared with a count of 4.
  const std::size_t lineCount = measured.Layout.Lines.size() + (paragraph.JustifyLastLine ? 1 : 0);
  // Lines with tabs are not stretched, since wider spaces would push the text off its stops.
  if (!hasTab &&
      OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, index, lineCount, free, alignment)) {
    segments = std::make_shared<const std::vector<OfficeRichTextSegment>>(
        JustifiedSegments(line, measurement, free));
  }
  const double contentWidth =
      line.FittedExtent ? line.FittedExtent->End - line.FittedExtent->Start : line.Width();
  double shift = 0;
  if (wrap) {
    shift = OfficeTextPlacement::ResolveLineLeft(alignment, 0, free, contentWidth);
  } else if (alignment == OfficeTextAlignment::Right) {
    // Without wrapping the shift may be negative. A line of 120 in a room of 100 starts 20 further
    // left when right-aligned and 10 further left when centred, so it overflows on the side its
    // alignment asks for.
    shift = OfficeTextPlacement::NormalizeNonNegative(free) -
            OfficeTextPlacement::NormalizeNonNegative(line.Width());
  } else if (alignment == OfficeTextAlignment::Center) {
    shift = OfficeTextPlacement::NormalizeNonNegative(free) * 0.5 -
            OfficeTextPlacement::NormalizeNonNegative(line.Width()) * 0.5;
  }
  const bool tabKeepsStart = hasTab && !paragraph.TabStops()->AppliesParagraphAlignment();
  // Justified lines already fill the room through their spaces, and tabbed lines may keep their
  // start; neither takes the alignment shift.
  const double x = alignment == OfficeTextAlignment::Justify || tabKeepsStart
                       ? measured.Padding.Left + line.Offset()
                       : measured.Padding.Left + line.Offset() + shift;
  OfficeRichTextLine result = line.WithPlacement(segments, lineHeight, x);
  // Done after alignment, because the space between label and text is worked out from the line's
  // final offset.
  if (index == 0 && measured.LabelLayout)
    result = AddParagraphLabel(result, *measured.LabelLayout, lineHeight);
  if (!paragraph.Label() && line.FittedExtent) {
    result.FittedExtent = OfficeRichTextLine::Extent{line.FittedExtent->Start + measured.Padding.Left + shift,
                                                     line.FittedExtent->End + measured.Padding.Left + shift};
  } else {
    result.FittedExtent.reset();
  }
  // Segments may have been stretched or a label put in front, so tokens are built again from the
  // placed line, and only where the source line had them.
  if (line.RenderTokens && !result.RenderTokens) {
    result.RenderTokens = std::make_shared<const std::vector<RichTextRenderToken>>(
        OfficeTextBlockRenderer::CreateRichTextRenderTokens(result, measurement));
  }
  return result;
}

// Label, gap and text become one line that starts at the label. The segment widths must add up to
// the old offset or the text would move: label at 10, width 12 and filler 18 keep the text at 40.
OfficeRichTextLine Layout::AddParagraphLabel(const OfficeRichTextLine& line,
                                             const ParagraphLabelLayout& label, double lineHeight) {
  const double filler = std::max(0.0, line.Offset() - label.X - label.Line.Width());
  std::vector<OfficeRichTextSegment> segments = label.Line.Segments();
  if (label.HasGapFiller || filler > 0) {
    // The filler has no decoration and no highlight, so it adds width without visible paint. Its
    // size follows the label but is at least 1, also for a label line without segments.
    const OfficeRichTextStyle style(std::max(1.0, label.Line.MaxFontSize()), OfficeColor(0, 0, 0), false,
                                    false, false, u"Arial", false, std::nullopt,
                                    OfficeTextDecorationStyle::None, OfficeTextDecorationStyle::None,
                                    OfficeTextBaseline::Normal);
    segments.emplace_back(label.HasGapFiller ? u" " : u"", filler, style);
  }
  segments.insert(segments.end(), line.Segments().begin(), line.Segments().end());
  return line.WithPlacement(std::make_shared<const std::vector<OfficeRichTextSegment>>(std::move(segments)),
                            lineHeight, label.X);
}

std::vector<OfficeRichTextSegment> Layout::JustifiedSegments(const OfficeRichTextLine& line,
                                                             const OfficeRichTextMeasurement& measurement,
                                                             double availableWidth) {
  const std::vector<RichTextRenderToken> tokens =
      OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, measurement);
  const double gap = OfficeTextBlockRenderer::ResolveRichTextJustificationGap(tokens, availableWidth);
  std::vector<OfficeRichTextSegment> segments;
  segments.reserve(tokens.size());
  bool seenWord = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const RichTextRenderToken& token = tokens[i];
    double width = token.Width;
    // Only white space between two words is widened. Leading and trailing blanks keep their width,
    // so the first word stays at the line's start and the last one reaches its end.
    if (token.IsWhitespace && seenWord && OfficeTextBlockRenderer::HasWordAfter(tokens, i + 1)) width += gap;
    seenWord = seenWord || !token.IsWhitespace;
    const OfficeRichTextSegment& segment = token.Segment;
    // Prepared shaping describes the segment's whole text, so it is passed on only when the token
    // was not split off from it.
    segments.push_back(segment.WithLayout(
        token.Text, width, token.Text == segment.Text() ? segment.PreparedShaping() : nullptr));
  }
  return segments;
}

Layout::NaturalHorizontalPaint Layout::MeasureNaturalHorizontalPaint(
    const std::vector<OfficeRichTextParagraph>& paragraphs, const Metrics& metrics, double scale,
    const CancellationToken& cancellation) {
  ParagraphSettings settings;
  settings.Width = kUnbounded;
  settings.MaxHeight = kUnbounded;
  settings.Scale = scale;
  // The area takes its width from the widest line, which gives right-aligned and centred
  // paragraphs a finite width to align in. A left area also keeps the offset at 0, where another
  // would be derived from the unbounded frame width.
  settings.AreaAlignment = drawing::OfficeTextAreaAlignment::Left;
  const OfficeRichTextBlockLayout layout =
      CreateParagraphsWithArea(paragraphs, metrics.Measurement(), settings, metrics.Paint(),
                               metrics.SegmentPaint(), metrics.PublisherFont(), cancellation);
  cancellation.ThrowIfCancellationRequested();
  const auto [left, right] = HorizontalPaintEnvelope(layout, metrics.SegmentHorizontalPaint());
  // An envelope of (-2, 103) around a width of 100 gives insets of 2 and 3; ink that stays inside
  // gives 0.
  return {layout.Width, std::max(0.0, -left), std::max(0.0, right - layout.Width)};
}

}  // namespace marlune::core::text
