#pragma once

#include <memory>
#include <optional>
#include <unordered_map>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::pdf {

class PdfInlineFormWidget;

// Heights, baselines and widths of wrapped lines, in points. Ascents are
// measured up from the baseline, descents down, both positive for ordinary
// text. A null line spacing is a paragraph without a rule; null options use
// the standard metrics.

struct RichVerticalMetrics {
  double Ascent = 0;
  double Descent = 0;
};

// 0.65 × size for superscript and subscript.
inline double EffectiveRichFontSize(PdfTextBaseline baseline, double size) noexcept {
  return baseline == PdfTextBaseline::Normal ? size : size * 0.65;
}
// +0.35 × size for superscript, −0.18 × size for subscript, of the nominal size.
inline double TextRiseForBaseline(PdfTextBaseline baseline, double size) noexcept {
  switch (baseline) {
    case PdfTextBaseline::Superscript:
      return size * 0.35;
    case PdfTextBaseline::Subscript:
      return -size * 0.18;
    case PdfTextBaseline::Normal:
      break;
  }
  return 0;
}

RichVerticalMetrics GetRichRunLineMetrics(PdfStandardFont font, PdfTextBaseline baseline,
                                          const core::fonts::PdfNamedFontFace* namedFace, double size,
                                          PdfCreateOptions* options, const PdfLineSpacing* lineSpacing);

// A form widget drawn from a run (a check box's glyph) measured as that
// glyph is painted: its source run split into the runs its fonts and the
// fallback fonts write, each in its face (resolved with the paragraph font),
// named face and size (the paragraph size when it has none). The ascent is
// the greatest of the parts, the descent the greatest of those whose descent
// counts for the line box (0 when none does).
RichVerticalMetrics GetInlineFormWidgetLineMetrics(const PdfInlineFormWidget& widget,
                                                   PdfStandardFont paragraphFont, double paragraphSize,
                                                   PdfCreateOptions* options,
                                                   const PdfLineSpacing* lineSpacing);

// The text metrics of segments (GetRichRunLineMetrics, and
// GetInlineFormWidgetLineMetrics for a widget drawn from a run), asked once
// per stretch of segments in one style: the segments of a run share font,
// baseline, size and named face, and so their metrics, on every line the run
// reaches.
class RichSegmentRunMetrics {
 public:
  RichSegmentRunMetrics(PdfCreateOptions* options, const PdfLineSpacing* lineSpacing,
                        PdfStandardFont paragraphFont, double paragraphSize) noexcept
      : options_(options),
        lineSpacing_(lineSpacing),
        paragraphFont_(paragraphFont),
        paragraphSize_(paragraphSize) {}
  const RichVerticalMetrics& Of(const RichSeg& segment);
  // The metrics of a form widget drawn from a run, measured once per widget;
  // null for any other element and for none.
  const RichVerticalMetrics* OfGlyphWidget(const std::shared_ptr<const PdfInlineElement>& element);

 private:
  PdfCreateOptions* options_;
  const PdfLineSpacing* lineSpacing_;
  PdfStandardFont paragraphFont_;
  double paragraphSize_;
  // The style the metrics are for, kept by value: the segment it came from
  // may be gone by the next call.
  bool known_ = false;
  PdfStandardFont font_ = PdfStandardFont::Helvetica;
  PdfTextBaseline baseline_ = PdfTextBaseline::Normal;
  double size_ = 0;
  RichSegFontFace namedFont_;
  RichVerticalMetrics metrics_;
  // The widgets measured, apart from the text between them; each entry
  // keeps its widget alive, so no address is reused while it stands.
  struct WidgetMetrics {
    std::shared_ptr<const PdfInlineElement> Widget;
    RichVerticalMetrics Metrics;
  };
  std::unordered_map<const PdfInlineElement*, WidgetMetrics> widgets_;
};

// What a line's content height is resolved from: the greatest text ascent,
// the greatest counting descent and counting ascent, and the extents of
// inline elements measured by their own box.
struct RichContentHeightRequest {
  const PdfLineSpacing* LineSpacing = nullptr;
  bool HasBoxInline = false;
  double ProvisionalHeight = 0;
  double Ascent = 0;
  double Descent = 0;
  double ContributingAscent = 0;
  double InlineAscent = 0;
  double InlineDescent = 0;
};
double ResolveRichContentHeight(const RichContentHeightRequest& request);

// The paragraph a line belongs to, as its metrics need it.
struct RichLineMetricsContext {
  PdfStandardFont ParagraphFont = PdfStandardFont::Helvetica;
  double ParagraphFontSize = 0;
  PdfCreateOptions* Options = nullptr;
  const PdfLineSpacing* LineSpacing = nullptr;
  // Run metrics in these options and this spacing, shared by the lines of
  // one paragraph; null gives each line its own.
  RichSegmentRunMetrics* RunMetrics = nullptr;
  // GetAscenderForOptions of the paragraph font at its size, when already
  // known.
  std::optional<double> ParagraphAscender = std::nullopt;
};

// The line's height from the given line height and its content; refreshes
// the placement fields as RefreshRichLinePlacementMetrics does.
double RefreshRichLineMetrics(RichLine& line, double lineHeight, const RichLineMetricsContext& context);
// Sets every segment's LineAlignmentRise, then BaselineOffset and InkBottom.
void RefreshRichLinePlacementMetrics(RichLine& line, const RichLineMetricsContext& context);
double ResolveRichLineBaselineOffset(const RichLine& line, const RichLineMetricsContext& context);
RichVerticalMetrics GetRichLineInkMetrics(const std::vector<RichSeg>& segments, PdfCreateOptions* options);

// The baseline y of a line placed with its top at the baseline of the given
// font (the options' default font in its regular face when none is given).
double AdjustRichLineBaseline(const RichLine& line, PdfCreateOptions& options, double baselineY, double size,
                              const PdfStandardFont* font);

// Leading whitespace (when set), width and kerning of every segment.
double MeasureRichLineWidth(const RichLine& line) noexcept;
double MeasureRichLineWidth(const std::vector<RichSeg>& segments) noexcept;
// Replace the last segment by its separator or hard-break copy; an empty
// line stays as it is.
void MarkRichLineTextSeparator(RichLine& line);
void MarkRichLineHardBreak(RichLine& line);

}  // namespace marlune::pdf
