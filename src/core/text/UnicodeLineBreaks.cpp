#include "core/text/UnicodeLineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <memory>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

// The line iterator is costly to create, so each thread keeps one; it
// carries no state from one call to the next.
icu::BreakIterator& LineIterator() {
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !created) throw InvalidOperationError("Unicode line breaking is unavailable.");
    return created;
  }();
  return *iterator;
}

}  // namespace

std::vector<std::size_t> GetUnicodeLineBreakPositions(std::u16string_view text) {
  std::vector<std::size_t> positions;
  if (text.size() < 2) return positions;
  icu::BreakIterator& iterator = LineIterator();
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  iterator.setText(alias);
  for (int32_t at = iterator.first(); at != icu::BreakIterator::DONE; at = iterator.next())
    if (at > 0 && static_cast<std::size_t>(at) < text.size())
      positions.push_back(static_cast<std::size_t>(at));
  return positions;
}

}  // namespace marlune::core::text
