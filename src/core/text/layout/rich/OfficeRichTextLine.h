#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "core/text/layout/rich/OfficeRichTextSegment.h"
#include "core/text/layout/rich/RichTextRenderToken.h"

namespace marlune::core::text {

// Where a tab was placed on a line: just past the tab in the source text,
// the width it advanced and the explicit stop it used (−1 for a default
// stop). Two NaN advances count as equal.
struct OfficeTextTabPlacement {
  std::int32_t SourceEnd = 0;
  double Advance = 0;
  std::int32_t StopIndex = -1;

  // "OfficeTextTabPlacement { SourceEnd = 3, Advance = 12.5, StopIndex = -1 }".
  std::string ToString() const;
  friend bool operator==(const OfficeTextTabPlacement& a, const OfficeTextTabPlacement& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
};

// One laid-out line of segments. Height and Offset hold 0 for values that
// cannot be used (a height of 0 means "not set": the block's default line
// height applies); Width and MaxFontSize come from the segments. The
// fields after them are filled by the line builder before the line is
// handed on.
class OfficeRichTextLine {
 public:
  using SegmentList = std::shared_ptr<const std::vector<OfficeRichTextSegment>>;

  struct Extent {
    double Start = 0;
    double End = 0;
  };

  OfficeRichTextLine(SegmentList segments, double height, double offset);
  OfficeRichTextLine(std::vector<OfficeRichTextSegment> segments, double height, double offset);

  const std::vector<OfficeRichTextSegment>& Segments() const noexcept { return *segments_; }
  const SegmentList& SharedSegments() const noexcept { return segments_; }
  double Height() const noexcept { return height_; }
  double Offset() const noexcept { return offset_; }
  double Width() const noexcept { return width_; }
  double MaxFontSize() const noexcept { return maxFontSize_; }

  using RenderTokenList = std::shared_ptr<const std::vector<RichTextRenderToken>>;

  // A new line of these segments that keeps everything the builder set;
  // the render tokens stay only for the very same segment list.
  OfficeRichTextLine WithPlacement(SegmentList segments, double height, double offset) const;

  std::vector<OfficeTextTabPlacement> TabPlacements;
  // Just past the last token the line consumed, in the block's text.
  std::int32_t SourceEnd = 0;
  // The last line of a block whose input was not truncated.
  bool EndsText = false;
  bool EndsWithGeneratedHyphen = false;
  // The glyphs' height without extra leading, and the baseline's distance
  // from the top, from the publisher line geometry.
  std::optional<double> ContentHeight;
  std::optional<double> BaselineOffset;
  // The content's horizontal extent measured with shaping context.
  std::optional<Extent> FittedExtent;
  // The words and spaces of the segments, measured when the line was built
  // with shaping context; valid only for this segment list.
  RenderTokenList RenderTokens;

 private:
  SegmentList segments_;
  double height_;
  double offset_;
  double width_ = 0;
  double maxFontSize_ = 0;
};

}  // namespace marlune::core::text

template <>
struct std::hash<marlune::core::text::OfficeTextTabPlacement>
    : marlune::core::GetHashCodeHasher {};
