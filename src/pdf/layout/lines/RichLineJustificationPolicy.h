#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/text/PdfParagraphModes.h"

namespace marlune::pdf {

class PdfParagraphStyle;

// The justification settings a line is planned with. A segment may pin its
// own policy for the whole line; otherwise the planner builds one from the
// paragraph style.
struct RichLineJustificationPolicy {
  PdfJustificationMode Mode = PdfJustificationMode::InterWord;
  bool JustifyHardBreakLines = false;
  bool JustifyLastLine = false;
  bool IsLastLine = false;
  bool HasHardBreak = false;
  bool UseWordSpacing = false;

  // All settings zero and false without a style.
  static RichLineJustificationPolicy FromStyle(const PdfParagraphStyle* style, bool isLastLine,
                                               bool hasHardBreak) noexcept;

  friend bool operator==(const RichLineJustificationPolicy&, const RichLineJustificationPolicy&) = default;
  // The mode and the five flags.
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::RichLineJustificationPolicy> : marlune::core::GetHashCodeHasher {};
