#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace marlune::pdf {

// What the compliance analysis needs to know about one form field of the
// file: its name (empty when it has none), whether it carries a non-blank
// tool tip and how many widgets show it.
class PdfGeneratedFormAccessibilityEvidence {
 public:
  // A widget count of 0 or less is an ArgumentOutOfRangeError
  // ("widgetCount").
  PdfGeneratedFormAccessibilityEvidence(const std::optional<std::u16string>& fieldName, bool hasToolTip,
                                        std::int32_t widgetCount);

  const std::u16string& FieldName() const noexcept { return fieldName_; }
  bool HasToolTip() const noexcept { return hasToolTip_; }
  std::int32_t WidgetCount() const noexcept { return widgetCount_; }

 private:
  std::u16string fieldName_;
  bool hasToolTip_ = false;
  std::int32_t widgetCount_ = 1;
};

}  // namespace marlune::pdf
