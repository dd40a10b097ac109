/*
 * Hashes and prints row fragments, copies a line's placement and looks for hard breaks among its
 * segments.
 */
#include "pdf/layout/lines/RichLine.h"

#include <algorithm>

#include "core/text/RecordText.h"
#include "pdf/layout/lines/RichLineHardBreaks.h"

namespace marlune::pdf {

// Hashes the four fields that operator== compares. A field hashed but not compared would let equal
// fragments hash differently.
std::int32_t RichLineFragment::GetHashCode() const noexcept {
  std::int32_t hash = core::CombineHash(core::HashRecordType("RichLineFragment"), Start);
  hash = core::CombineHash(hash, Count);
  hash = core::CombineHash(hash, core::HashDouble(Origin));
  return core::CombineHash(hash, core::HashDouble(Width));
}

std::string RichLineFragment::ToString() const {
  return core::text::RecordText("RichLineFragment")
      .Add("Start", Start)
      .Add("Count", Count)
      .Add("Origin", Origin)
      .Add("Width", Width)
      .Finish();
}

// Copies field by field, so a new placement field stays at its default in the copy until it is
// added here. BarTabs is a shared pointer: both lines then refer to the same stops.
RichLine RichLine::CopyPlacement() const {
  RichLine copy;
  copy.BaselineOffset = BaselineOffset;
  copy.InkBottom = InkBottom;
  copy.BarTabOffset = BarTabOffset;
  copy.BarTabHeight = BarTabHeight;
  copy.SpaceBefore = SpaceBefore;
  copy.SpaceAfter = SpaceAfter;
  copy.BarTabs = BarTabs;
  copy.SeparatorPositions = SeparatorPositions;
  copy.IsComposedRow = IsComposedRow;
  copy.IsFirstParagraphLine = IsFirstParagraphLine;
  copy.IsLastParagraphLine = IsLastParagraphLine;
  copy.FitHeight = FitHeight;
  return copy;
}

// A flag on any segment counts, not just on the last one; an empty line gives false.
bool EndsWithHardBreak(const std::vector<RichSeg>& segments) noexcept {
  return std::any_of(segments.begin(), segments.end(),
                     [](const RichSeg& segment) { return segment.Fields().EndsWithHardBreak; });
}

}  // namespace marlune::pdf
