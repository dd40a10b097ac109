/*
 * Gives row intervals and frames their hash and text forms, each built from the record's name and
 * its members in declaration order.
 */
#include "pdf/layout/lines/RichTextRowFrame.h"

#include "core/text/RecordText.h"

namespace marlune::pdf {

std::int32_t RichTextInterval::GetHashCode() const noexcept {
  return core::CombineHash(core::CombineHash(core::HashRecordType("RichTextInterval"), core::HashDouble(X)),
                           core::HashDouble(Width));
}

std::string RichTextInterval::ToString() const {
  return core::text::RecordText("RichTextInterval").Add("X", X).Add("Width", Width).Finish();
}

// Separate lists with the same intervals count as different here. The hash derives from an
// address, so it means nothing outside the running process.
std::int32_t RichTextRowFrame::GetHashCode() const noexcept {
  // The list by identity, as frames compare.
  const auto list = static_cast<std::int32_t>(std::hash<const void*>{}(Intervals.get()));
  return core::CombineHash(core::CombineHash(core::HashRecordType("RichTextRowFrame"), list),
                           core::HashDouble(Gap));
}

std::string RichTextRowFrame::ToString() const {
  // Lets a frame with a null list print as one with no intervals.
  static const std::vector<RichTextInterval> kNone;
  return core::text::RecordText("RichTextRowFrame")
      .List("Intervals", Intervals ? *Intervals : kNone,
            [](const RichTextInterval& interval) { return interval.ToString(); })
      .Add("Gap", Gap)
      .Finish();
}

}  // namespace marlune::pdf
