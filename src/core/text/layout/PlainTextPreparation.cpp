/*
 * Brings plain text into the bounded, tab-free form the layout works on, by cutting, expanding
 * tabs and cutting once more.
 */
#include "core/text/layout/PlainTextPreparation.h"

#include <algorithm>

#include "core/text/layout/OfficeTextLayoutEngine.h"

namespace marlune::core::text {

namespace {

constexpr int kTabSize = 4;

}  // namespace

std::u16string_view OfficeTextLayoutEngine::LimitLayoutText(std::u16string_view text,
                                                            bool& truncated) noexcept {
  truncated = false;
  if (text.size() <= kMaxTextUnits) return text;
  truncated = true;
  // A high surrogate as the last unit kept would lose its partner, so the cut then falls one unit
  // earlier.
  const char16_t last = text[kMaxTextUnits - 1];
  const bool splitsPair = last >= 0xD800 && last <= 0xDBFF;
  return text.substr(0, splitsPair ? kMaxTextUnits - 1 : kMaxTextUnits);
}

std::u16string OfficeTextLayoutEngine::ExpandTabs(std::u16string_view text, int tabSize) {
  if (text.find(u'\t') == std::u16string_view::npos) return std::u16string(text);
  const std::size_t size = static_cast<std::size_t>(std::max(1, tabSize));
  std::u16string expanded;
  expanded.reserve(text.size());
  std::size_t column = 0;
  for (char16_t unit : text) {
    if (unit == u'\t') {
      // With size 4, a tab at column 2 gives 2 spaces and one at column 4 gives 4, so a tab is
      // never dropped.
      const std::size_t spaces = size - column % size;
      expanded.append(spaces, u' ');
      column += spaces;
      continue;
    }
    expanded.push_back(unit);
    // Columns count UTF-16 units, so a surrogate pair advances by two.
    column = unit == u'\r' || unit == u'\n' ? 0 : column + 1;
  }
  return expanded;
}

std::u16string PreparePlainText(std::u16string_view text, bool& truncated) {
  bool cut = false;
  const std::u16string expanded =
      OfficeTextLayoutEngine::ExpandTabs(OfficeTextLayoutEngine::LimitLayoutText(text, cut), kTabSize);
  // Expansion can make the text up to four times as long, so the limit has to be applied again.
  bool cutAgain = false;
  std::u16string prepared(OfficeTextLayoutEngine::LimitLayoutText(expanded, cutAgain));
  truncated = cut || cutAgain;
  return prepared;
}

}  // namespace marlune::core::text
