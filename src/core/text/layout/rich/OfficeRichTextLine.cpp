/*
 * Builds laid-out lines and compares and hashes tab placements. Both constructors end in the
 * shared-list one, which cleans the height and offset and totals the segments once, so width and
 * largest font size stay fixed for that list. WithPlacement goes through it again and then carries
 * over the builder's fields.
 */
#include "core/text/layout/rich/OfficeRichTextLine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text/RecordText.h"

namespace marlune::core::text {

std::string OfficeTextTabPlacement::ToString() const {
  return core::text::RecordText("OfficeTextTabPlacement")
      .Add("SourceEnd", SourceEnd)
      .Add("Advance", Advance)
      .Add("StopIndex", StopIndex)
      .Finish();
}

bool operator==(const OfficeTextTabPlacement& a, const OfficeTextTabPlacement& b) noexcept {
  return a.SourceEnd == b.SourceEnd && SameDouble(a.Advance, b.Advance) && a.StopIndex == b.StopIndex;
}

std::int32_t OfficeTextTabPlacement::GetHashCode() const noexcept {
  // Mixes the same three fields that operator== compares; a field added to one belongs in the
  // other too, or equal placements could hash differently.
  std::int32_t hash = CombineHash(HashRecordType("OfficeTextTabPlacement"), SourceEnd);
  hash = CombineHash(hash, HashDouble(Advance));
  return CombineHash(hash, StopIndex);
}

// A null list becomes an empty one, so Segments() can always dereference it. A negative, NaN or
// infinite height becomes 0, while a negative offset is kept.
OfficeRichTextLine::OfficeRichTextLine(SegmentList segments, double height, double offset)
    : segments_(segments ? std::move(segments)
                         : std::make_shared<const std::vector<OfficeRichTextSegment>>()),
      height_(height > 0 && std::isfinite(height) ? height : 0),
      offset_(std::isfinite(offset) ? offset : 0) {
  for (const OfficeRichTextSegment& segment : *segments_) {
    width_ += segment.Width();
    maxFontSize_ = std::max(maxFontSize_, segment.FontSize());
  }
}

OfficeRichTextLine::OfficeRichTextLine(std::vector<OfficeRichTextSegment> segments, double height,
                                       double offset)
    : OfficeRichTextLine(std::make_shared<const std::vector<OfficeRichTextSegment>>(std::move(segments)),
                         height, offset) {}

OfficeRichTextLine OfficeRichTextLine::WithPlacement(SegmentList segments, double height,
                                                     double offset) const {
  OfficeRichTextLine line(std::move(segments), height, offset);
  line.TabPlacements = TabPlacements;
  line.SourceEnd = SourceEnd;
  line.EndsText = EndsText;
  line.EndsWithGeneratedHyphen = EndsWithGeneratedHyphen;
  line.ContentHeight = ContentHeight;
  line.BaselineOffset = BaselineOffset;
  line.FittedExtent = FittedExtent;
  // Compares list pointers, not contents: an equal copy of the segments still loses the tokens.
  if (line.segments_ == segments_) line.RenderTokens = RenderTokens;
  return line;
}

}  // namespace marlune::core::text
