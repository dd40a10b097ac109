#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/rich/OfficeRichTextLine.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/rich/OfficeRichTextRun.h"
#include "core/text/layout/rich/RichTextToken.h"
#include "core/text/layout/tabs/OfficeTextTabLeaderBudget.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"

namespace marlune::core::text {

// The line being filled: measured segments from an offset, runs of equal
// style merged into one segment. The text of the last segment is measured
// once it is read, so a long line of one style is not measured again for
// every word added.
//
// In publisher context the trailing segments of one shaping context are
// shaped together whenever text is added, so that kerning and shaping act
// across segment boundaries and what is measured is what is drawn.
class RichTextLineBuilder {
 public:
  explicit RichTextLineBuilder(const OfficeRichTextMeasurement& measure) : measure_(&measure) {}

  // Only while the line is empty; anything but a finite positive x is 0.
  void SetOffset(double x) noexcept;
  double Offset() const noexcept { return offset_; }
  double Width() const;
  bool HasSegments() const noexcept { return !closed_.empty() || open_.has_value(); }
  std::int32_t SourceEnd() const noexcept { return sourceEnd_; }
  void SetSourceEnd(std::int32_t sourceEnd) noexcept { sourceEnd_ = sourceEnd; }
  bool PublisherContext() const noexcept { return measure_->PublisherContext(); }

  // A word of several runs adds each of its parts.
  void Add(const RichTextToken& token) {
    if (token.HasParts()) {
      AddParts(token);
    } else {
      Add(*token.Run, token.Text);
    }
  }
  void Add(const OfficeRichTextRun& run, std::u16string_view text);
  // The line's width once the text is added.
  double MeasureWidthAfter(const RichTextToken& token) const;
  double MeasureWidthAfter(const OfficeRichTextRun& run, std::u16string_view text) const;
  // The line's width up to the end of the text once it is added, shaped
  // with the next element in view in publisher context.
  double MeasureFittingWidthAfter(const OfficeRichTextRun& run, std::u16string_view text,
                                  const OfficeRichTextRun* nextRun, std::u16string_view nextText) const;
  // The width of the first length units of the line's text.
  double MeasurePrefix(std::size_t length) const;
  // The width, measured with shaping context, of the line up to the last
  // element of a broken word; the line's fitted extent.
  void SetFittedWidth(double width) noexcept { fittedWidth_ = width; }

  // An empty segment of the width in the run's family, size, baseline,
  // colour and kerning, without weight, slant, decorations or links.
  void AddAdvance(const OfficeRichTextRun& run, double width,
                  OfficeRichTextSegment::LineLeaderPaint lineLeader = nullptr);
  // The advance of a tab to stop (none for a default stop), after the stop's
  // repeated leader or carrying its drawn leader, both drawn from the
  // budget. True when a leader was cut short.
  bool AddTabAdvance(const OfficeRichTextRun& run, double advance, const OfficeTextTabStop* stop,
                     OfficeTextTabLeaderBudget& budget, const CancellationToken& cancellation);
  // Records where a tab was placed, for the writer; publisher context only.
  void RetainNativeTab(std::int32_t sourceEnd, std::int32_t stopIndex, double advance);

  // The line at the offset, ending at SourceEnd, with no explicit height.
  OfficeRichTextLine ToLine() const;
  // Empties the line; the offset and SourceEnd stay.
  void Clear() noexcept;

  // Whether text in the run's style can join the segment: the segment has
  // text and every style property is equal.
  static bool CanMerge(const OfficeRichTextSegment& segment, const OfficeRichTextStyle& run);
  static bool CanMerge(const OfficeRichTextStyle& segment, const OfficeRichTextStyle& run);
  // Plain text: normal baseline, no decorations, no highlight.
  static bool SimpleStyle(const OfficeRichTextStyle& run) noexcept;
  // Whether the segment and the run can be shaped as one text: both plain,
  // in one size, weight, slant, family and kerning; colour may differ.
  static bool SameContext(const OfficeRichTextSegment& segment, const OfficeRichTextStyle& run);

 private:
  struct OpenSegment {
    OfficeRichTextStyle Style;
    std::u16string Text;
    mutable std::optional<double> Width;
  };
  // The whole line as it would be after adding Text to the run.
  struct ContextPlan {
    const OfficeRichTextRun* Run = nullptr;
    std::u16string Text;
    std::vector<OfficeRichTextSegment> Segments;
    double Width = 0;
  };

  void AddParts(const RichTextToken& token);
  double OpenWidth() const;
  void CloseOpenSegment();
  const ContextPlan& ContextCandidate(const OfficeRichTextRun& run, std::u16string_view text) const;
  // The group's segments measured as slices of one prepared shaping; false
  // when the text cannot be prepared or cut at its segments and words.
  bool MeasurePreparedGroup(std::vector<OfficeRichTextSegment>& group) const;

  const OfficeRichTextMeasurement* measure_;
  std::vector<OfficeRichTextSegment> closed_;
  double closedWidth_ = 0;
  std::optional<OpenSegment> open_;
  double offset_ = 0;
  std::int32_t sourceEnd_ = 0;
  std::optional<double> fittedWidth_;
  std::optional<std::vector<OfficeTextTabPlacement>> tabPlacements_;
  mutable std::optional<ContextPlan> candidate_;
};

}  // namespace marlune::core::text
