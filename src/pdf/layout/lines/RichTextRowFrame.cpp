#include "pdf/layout/lines/RichTextRowFrame.h"

#include "core/office/OfficeRecordText.h"

namespace marlune::pdf {

std::int32_t RichTextInterval::GetHashCode() const noexcept {
  return core::CombineHash(core::CombineHash(core::HashRecordType("RichTextInterval"), core::HashDouble(X)),
                           core::HashDouble(Width));
}

std::string RichTextInterval::ToString() const {
  return core::OfficeRecordText("RichTextInterval").Number("X", X).Number("Width", Width).Finish();
}

std::int32_t RichTextRowFrame::GetHashCode() const noexcept {
  // The list by identity, as frames compare.
  const auto list = static_cast<std::int32_t>(std::hash<const void*>{}(Intervals.get()));
  return core::CombineHash(core::CombineHash(core::HashRecordType("RichTextRowFrame"), list),
                           core::HashDouble(Gap));
}

std::string RichTextRowFrame::ToString() const {
  static const std::vector<RichTextInterval> kNone;
  return core::OfficeRecordText("RichTextRowFrame")
      .List("Intervals", Intervals ? *Intervals : kNone,
            [](const RichTextInterval& interval) { return interval.ToString(); })
      .Number("Gap", Gap)
      .Finish();
}

}  // namespace marlune::pdf
