#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// Kerning between adjacent segments of different runs (a word split over
// two runs of one style, a token joined again after a split). The text
// encoder kerns inside one run; this adds the pair at each join, so that the
// breaker fits tokens with their kerned widths and a final line carries the
// kerning in its segments' KerningAdjustment. One object per breaker call;
// all work is charged to one budget of 1,000,000 units.
class RichRunKerning {
 public:
  static constexpr std::int64_t kWorkBudget = 1'000'000;

  explicit RichRunKerning(PdfCreateOptions* options) : options_(options) {}

  // InvalidDataError "PDF text layout exceeds the cross-run kerning work
  // limit." when the amount no longer fits the budget.
  void SpendWork(std::int64_t amount);
  std::int64_t Work() const noexcept { return work_; }

  // Whether the two may be kerned across: same face, size, baseline,
  // scaling, spacing and features with "kern" on, no white space or control
  // at the join, no tab, break or separator between them, left-to-right
  // text that needs no complex shaping.
  bool Compatible(const RichSeg& left, const RichSeg& right);
  // Extra kerning created by joining the two lists.
  double MeasureJoin(std::span<const RichSeg> left, std::span<const RichSeg> right);
  // Extra kerning between the line's compatible tail and the next segment.
  double MeasureBoundary(std::span<const RichSeg> line, const RichSeg* next);
  // Kerning of the segment followed by its followers.
  double MeasureWordAdjustment(const RichSeg& segment, std::span<const RichSeg> followers);
  // Total kerning of the segments.
  double GetAdjustment(std::span<const RichSeg> segments);
  // Total kerning over maximal compatible spans; with apply, each segment's
  // KerningAdjustment becomes the kerning after it.
  double PositionSpans(std::span<RichSeg> segments, bool apply);
  void Apply(std::vector<RichSeg>& line) { PositionSpans(line, true); }

 private:
  double PositionSpan(std::span<RichSeg> span, bool apply);
  // The pair kerning between the last scalar of a and the first of b.
  double JoinKerning(const RichSeg& a, const RichSeg& b);
  bool HasEmbeddedProgram(const RichSeg& segment);

  PdfCreateOptions* options_;
  std::int64_t work_ = 0;
};

// "kern" above 0 in the segment's features.
bool HasKerningFeature(const RichSeg& segment);
// Scaling other than 100 percent or character spacing other than 0.
bool HasRichTextSpacing(double horizontalScaling, double characterSpacing) noexcept;

// A zero-width segment with the kerning-relevant style of the run: its
// resolved face, size (the default when it has none), baseline, features,
// direction, scaling, spacing and, with options, its named face.
RichSeg CreateRunKerningProbe(std::u16string text, const PdfTextRun& run, PdfStandardFont paragraphFont,
                              double defaultSize, PdfCreateOptions* options);

}  // namespace marlune::pdf
