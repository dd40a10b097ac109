/*
 * Implements value semantics for the cell text frame: equality, a hash and a text form. All three
 * go through the same ten members in declaration order, so a new member has to be added to each of
 * them. If it went into the hash but not the comparison, two equal frames could land in different
 * hash buckets.
 */
#include "core/text/RecordText.h"
#include "pdf/layout/tables/cells/FlowTableCellContent.h"

namespace marlune::pdf {

// Doubles are compared through SameDouble rather than ==, because == would make a frame holding
// NaN unequal to itself.
bool operator==(const FlowTableCellTextFrame& a, const FlowTableCellTextFrame& b) noexcept {
  return core::SameDouble(a.FrameX, b.FrameX) && core::SameDouble(a.FrameTop, b.FrameTop) &&
         core::SameDouble(a.FrameWidth, b.FrameWidth) && core::SameDouble(a.FrameHeight, b.FrameHeight) &&
         a.LineCount == b.LineCount && core::SameDouble(a.ContentWidth, b.ContentWidth) &&
         core::SameDouble(a.VerticalOffset, b.VerticalOffset) &&
         core::SameDouble(a.TextHeight, b.TextHeight) && core::SameDouble(a.TextTop, b.TextTop) &&
         core::SameDouble(a.FirstBaseline, b.FirstBaseline);
}

std::int32_t FlowTableCellTextFrame::GetHashCode() const noexcept {
  std::int32_t hash = core::HashRecordType("FlowTableCellTextFrame");
  for (const double member : {FrameX, FrameTop, FrameWidth, FrameHeight})
    hash = core::CombineHash(hash, core::HashDouble(member));
  // LineCount is the one integer and sits between the doubles, so the members are hashed in two
  // loops around it.
  hash = core::CombineHash(hash, LineCount);
  for (const double member : {ContentWidth, VerticalOffset, TextHeight, TextTop, FirstBaseline})
    hash = core::CombineHash(hash, core::HashDouble(member));
  return hash;
}

std::string FlowTableCellTextFrame::ToString() const {
  return core::text::RecordText("FlowTableCellTextFrame")
      .Add("FrameX", FrameX)
      .Add("FrameTop", FrameTop)
      .Add("FrameWidth", FrameWidth)
      .Add("FrameHeight", FrameHeight)
      .Add("LineCount", LineCount)
      .Add("ContentWidth", ContentWidth)
      .Add("VerticalOffset", VerticalOffset)
      .Add("TextHeight", TextHeight)
      .Add("TextTop", TextTop)
      .Add("FirstBaseline", FirstBaseline)
      .Finish();
}

}  // namespace marlune::pdf
