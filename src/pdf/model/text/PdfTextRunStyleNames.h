#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The enumerator names ("Single", "Superscript"), as the text forms of the
// records that carry a run's decoration and baseline write them.
inline std::string_view PdfUnderlineStyleName(PdfUnderlineStyle style) {
  static constexpr std::array<std::string_view, 7> kNames{"None",   "Single", "Double", "Dotted",
                                                          "Dashed", "Wavy",   "Words"};
  return kNames.at(static_cast<std::size_t>(style));
}

// Strike styles are the underline styles but "Words".
inline std::string_view PdfStrikeStyleName(PdfStrikeStyle style) {
  return PdfUnderlineStyleName(static_cast<PdfUnderlineStyle>(style));
}

inline std::string_view PdfTextBaselineName(PdfTextBaseline baseline) {
  static constexpr std::array<std::string_view, 3> kNames{"Normal", "Superscript", "Subscript"};
  return kNames.at(static_cast<std::size_t>(baseline));
}

// The names of optional styles; none for none.
inline std::optional<std::string_view> PdfUnderlineStyleName(const std::optional<PdfUnderlineStyle>& style) {
  if (!style) return std::nullopt;
  return PdfUnderlineStyleName(*style);
}
inline std::optional<std::string_view> PdfStrikeStyleName(const std::optional<PdfStrikeStyle>& style) {
  if (!style) return std::nullopt;
  return PdfStrikeStyleName(*style);
}

}  // namespace marlune::pdf
