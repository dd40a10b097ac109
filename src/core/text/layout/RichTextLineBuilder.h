#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "core/text/layout/OfficeRichTextLine.h"
#include "core/text/layout/OfficeRichTextMeasurement.h"
#include "core/text/layout/OfficeRichTextRun.h"
#include "core/text/layout/OfficeTextTabLeaderBudget.h"
#include "core/text/layout/OfficeTextTabStops.h"
#include "core/text/layout/RichTextToken.h"

namespace marlune::core::text {

// The line being filled: measured segments from an offset, runs of equal
// style merged into one segment. The text of the last segment is measured
// once it is read, so a long line of one style is not measured again for
// every word added.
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

  void Add(const RichTextToken& token) { Add(*token.Run, token.Text); }
  void Add(const OfficeRichTextRun& run, std::u16string_view text);
  // The line's width once the text is added.
  double MeasureWidthAfter(const RichTextToken& token) const {
    return MeasureWidthAfter(*token.Run, token.Text);
  }
  double MeasureWidthAfter(const OfficeRichTextRun& run, std::u16string_view text) const;

  // An empty segment of the width in the run's family, size, baseline,
  // colour and kerning, without weight, slant, decorations or links.
  void AddAdvance(const OfficeRichTextRun& run, double width,
                  OfficeRichTextSegment::LineLeaderPaint lineLeader = nullptr);
  // The advance of a tab to stop (none for a default stop), after the stop's
  // repeated leader or carrying its drawn leader, both drawn from the
  // budget. True when a leader was cut short.
  bool AddTabAdvance(const OfficeRichTextRun& run, double advance, const OfficeTextTabStop* stop,
                     OfficeTextTabLeaderBudget& budget, const CancellationToken& cancellation);

  // The line at the offset, ending at SourceEnd, with no explicit height.
  OfficeRichTextLine ToLine() const;
  // Empties the line; the offset and SourceEnd stay.
  void Clear() noexcept;

  // Whether text in the run's style can join the segment: the segment has
  // text and every style property is equal.
  static bool CanMerge(const OfficeRichTextStyle& segment, const OfficeRichTextStyle& run);

 private:
  struct OpenSegment {
    OfficeRichTextStyle Style;
    std::u16string Text;
    mutable std::optional<double> Width;
  };

  double OpenWidth() const;
  void CloseOpenSegment();

  const OfficeRichTextMeasurement* measure_;
  std::vector<OfficeRichTextSegment> closed_;
  double closedWidth_ = 0;
  std::optional<OpenSegment> open_;
  double offset_ = 0;
  std::int32_t sourceEnd_ = 0;
};

}  // namespace marlune::core::text
