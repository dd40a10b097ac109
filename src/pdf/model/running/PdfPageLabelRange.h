#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pdf/model/running/PdfPageNumberStyle.h"

namespace marlune::pdf {

// The prefix rule of page labels: none passes; blank or with a control
// character is an ArgumentError for parameterName.
void ValidatePrefix(const std::optional<std::u16string>& prefix, const std::string& parameterName);

// One page-label range: from a 1-based physical page, numbers in a style
// starting at StartNumber, after an optional prefix. Equal by value, with a
// hash of the same members and a text form naming them in the order
// Prefix, StartPageNumber, Style, StartNumber.
class PdfPageLabelRange {
 public:
  PdfPageLabelRange(std::int32_t startPageNumber, PdfPageNumberStyle style, std::int32_t startNumber = 1,
                    std::optional<std::u16string> prefix = {});

  std::int32_t StartPageNumber() const noexcept { return startPageNumber_; }
  PdfPageNumberStyle Style() const noexcept { return style_; }
  std::int32_t StartNumber() const noexcept { return startNumber_; }
  const std::optional<std::u16string>& Prefix() const noexcept { return prefix_; }

  friend bool operator==(const PdfPageLabelRange&, const PdfPageLabelRange&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;

 private:
  std::int32_t startPageNumber_;
  PdfPageNumberStyle style_;
  std::int32_t startNumber_;
  std::optional<std::u16string> prefix_;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfPageLabelRange> {
  std::size_t operator()(const marlune::pdf::PdfPageLabelRange& range) const noexcept { return range.Hash(); }
};
