/*
 * Converts between style numbers and style ids through one table, in which an id's index is its
 * number.
 */
#include "word/paragraphs/WordParagraphStyle.h"

#include <array>

#include "core/Errors.h"

namespace marlune::word::WordParagraphStyle {
namespace {

// The order is the mapping: "Title" is 12 because it stands at index 12, so moving an entry
// renumbers styles.
constexpr std::array<std::string_view, 14> kIds{
    "Normal",   "Heading1", "Heading2", "Heading3",      "Heading4", "Heading5", "Heading6",
    "Heading7", "Heading8", "Heading9", "ListParagraph", "Custom",   "Title",    "Subtitle"};

}  // namespace

std::string_view ToStringStyle(WordParagraphStyles style) {
  if (style < 0 || style >= static_cast<int>(kIds.size())) {
    throw core::ArgumentOutOfRangeError("style", "Unsupported paragraph style.");
  }
  return kIds[static_cast<std::size_t>(style)];
}

WordParagraphStyles GetStyle(std::optional<std::string_view> styleId) noexcept {
  if (styleId) {
    for (std::size_t i = 0; i < kIds.size(); ++i) {
      if (kIds[i] == *styleId) return static_cast<int>(i);
    }
  }
  // The index of "Custom" in kIds; it must follow if that entry moves.
  return 11;
}

}  // namespace marlune::word::WordParagraphStyle
