#include "core/text/layout/rich/OfficeRichTextLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace marlune::core::text {

namespace {

template <typename T>
void AppendNumber(std::string& text, T value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

}  // namespace

std::string OfficeTextTabPlacement::ToString() const {
  std::string text = "OfficeTextTabPlacement { SourceEnd = ";
  AppendNumber(text, SourceEnd);
  text += ", Advance = ";
  AppendNumber(text, Advance);
  text += ", StopIndex = ";
  AppendNumber(text, StopIndex);
  text += " }";
  return text;
}

bool operator==(const OfficeTextTabPlacement& a, const OfficeTextTabPlacement& b) noexcept {
  const bool sameAdvance = a.Advance == b.Advance || (std::isnan(a.Advance) && std::isnan(b.Advance));
  return a.SourceEnd == b.SourceEnd && sameAdvance && a.StopIndex == b.StopIndex;
}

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
  if (line.segments_ == segments_) line.RenderTokens = RenderTokens;
  return line;
}

}  // namespace marlune::core::text
