#include "core/text/OfficeTextElements.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/Errors.h"

namespace marlune::core::text {

namespace {

constexpr std::size_t kCancellationSlice = 1024;

struct Range {
  char32_t first;
  char32_t last;
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) noexcept {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

constexpr Range kRightToLeft[] = {{0x0590, 0x08FF},   {0xFB1D, 0xFDFF},   {0xFE70, 0xFEFF},
                                  {0x10800, 0x10FFF}, {0x1E800, 0x1E8DF}, {0x1E900, 0x1E95F},
                                  {0x1EE00, 0x1EEFF}};
constexpr Range kJoining[] = {{0x0600, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}, {0x1EE00, 0x1EEFF}};
constexpr Range kShaping[] = {{0x0900, 0x109F}, {0x1780, 0x18AF}, {0x1900, 0x19DF},
                              {0x1A00, 0x1AAF}, {0x1B00, 0x1C4F}, {0xA800, 0xA95F},
                              {0xA980, 0xAADF}, {0xABC0, 0xABFF}, {0x11000, 0x11FFF}};
constexpr Range kIgnorable[] = {{0x061C, 0x061C}, {0x200C, 0x200F}, {0x202A, 0x202E},  {0x2060, 0x2060},
                                {0x2066, 0x2069}, {0xFE00, 0xFE0F}, {0xE0100, 0xE01EF}};
constexpr Range kUpright[] = {{0x1100, 0x11FF}, {0x2E80, 0xA4CF}, {0xAC00, 0xD7AF},
                              {0xF900, 0xFAFF}, {0xFE10, 0xFE1F}, {0xFE30, 0xFE6F},
                              {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F000, 0x10FFFF}};

bool IsHigh(char16_t u) noexcept {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) noexcept {
  return u >= 0xDC00 && u <= 0xDFFF;
}

// The scalar at index and its length in code units.
char32_t ScalarAt(std::u16string_view text, std::size_t index, std::size_t& length) noexcept {
  const char16_t unit = text[index];
  if (IsHigh(unit) && index + 1 < text.size() && IsLow(text[index + 1])) {
    length = 2;
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00);
  }
  length = 1;
  return unit;
}

template <typename Predicate>
bool AnyScalar(std::u16string_view text, Predicate predicate) noexcept {
  std::size_t length = 1;
  for (std::size_t i = 0; i < text.size(); i += length) {
    if (predicate(ScalarAt(text, i, length))) return true;
  }
  return false;
}

char32_t FirstScalar(std::u16string_view element) noexcept {
  std::size_t length = 1;
  return element.empty() ? 0 : ScalarAt(element, 0, length);
}

bool IsRegionalIndicator(char32_t c) noexcept {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}
bool IsPictographic(char32_t c) noexcept {
  return (c >= 0x2600 && c <= 0x27BF) || c >= 0x1F000;
}

// The grapheme cluster iterator is costly to create, so each thread keeps
// one; it carries no state from one call to the next.
icu::BreakIterator& CharacterIterator() {
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !created) throw InvalidOperationError("Grapheme segmentation is unavailable.");
    return created;
  }();
  return *iterator;
}

// Grapheme cluster boundaries of the text (0 and the end included).
std::vector<std::size_t> ClusterBoundaries(std::u16string_view text) {
  icu::BreakIterator& iterator = CharacterIterator();
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  iterator.setText(alias);
  std::vector<std::size_t> boundaries;
  for (int32_t at = iterator.first(); at != icu::BreakIterator::DONE; at = iterator.next()) {
    boundaries.push_back(static_cast<std::size_t>(at));
  }
  return boundaries;
}

bool ContinuesEmojiCluster(std::u16string_view accumulated, std::u16string_view next) noexcept {
  const char32_t first = FirstScalar(next);
  if (first == 0x200D || (first >= 0x1F3FB && first <= 0x1F3FF) || (first >= 0xE0020 && first <= 0xE007F)) {
    return true;
  }
  if (!accumulated.empty() && accumulated.back() == u'\u200D' && IsPictographic(first)) return true;
  return accumulated.size() == 2 && IsRegionalIndicator(FirstScalar(accumulated)) &&
         IsRegionalIndicator(first);
}

}  // namespace

void OfficeTextElements::ForEachCluster(std::u16string_view text,
                                        const std::function<void(std::u16string_view)>& visit) {
  const std::vector<std::size_t> boundaries = ClusterBoundaries(text);
  std::size_t start = 0;
  std::size_t end = 0;
  for (std::size_t b = 1; b < boundaries.size(); ++b) {
    const std::u16string_view next = text.substr(boundaries[b - 1], boundaries[b] - boundaries[b - 1]);
    if (end > start && ContinuesEmojiCluster(text.substr(start, end - start), next)) {
      end = boundaries[b];
      continue;
    }
    if (end > start) visit(text.substr(start, end - start));
    start = boundaries[b - 1];
    end = boundaries[b];
  }
  if (end > start) visit(text.substr(start, end - start));
}

std::vector<std::u16string_view> OfficeTextElements::Enumerate(std::u16string_view text) {
  std::vector<std::u16string_view> elements;
  elements.reserve(text.size());
  ForEach(text, [&](std::u16string_view element) { elements.push_back(element); });
  return elements;
}

std::vector<std::u16string> OfficeTextElements::Split(std::u16string_view text, bool emptyAsSingle) {
  std::vector<std::u16string> elements;
  for (const std::u16string_view element : Enumerate(text)) elements.emplace_back(element);
  if (elements.empty() && emptyAsSingle) elements.emplace_back();
  return elements;
}

std::u16string_view OfficeTextElements::NextTextElement(std::u16string_view text, std::size_t index) {
  if (index >= text.size()) return {};
  if (IsIndependentUnit(text[index]) && (index + 1 == text.size() || IsIndependentUnit(text[index + 1]))) {
    return text.substr(index, 1);
  }
  // Over the text in place: a string would copy the whole text for each
  // element, and callers walk long texts element by element.
  icu::BreakIterator& iterator = CharacterIterator();
  UErrorCode status = U_ZERO_ERROR;
  UText view = UTEXT_INITIALIZER;
  utext_openUChars(&view, text.data(), static_cast<int64_t>(text.size()), &status);
  iterator.setText(&view, status);
  const int32_t end = U_SUCCESS(status) ? iterator.following(static_cast<int32_t>(index)) : -1;
  utext_close(&view);
  if (end <= static_cast<int32_t>(index)) return text.substr(index, 1);
  return text.substr(index, static_cast<std::size_t>(end) - index);
}

std::u16string_view OfficeTextElements::RemoveLast(std::u16string_view text) {
  if (text.empty()) return text;
  const std::vector<std::size_t> boundaries = ClusterBoundaries(text);
  return boundaries.size() <= 2 ? std::u16string_view() : text.substr(0, boundaries[boundaries.size() - 2]);
}

bool OfficeTextElements::HasOnlySingleCodeUnitElements(std::u16string_view text,
                                                       const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 0 && i % kCancellationSlice == 0) token.ThrowIfCancellationRequested();
    if (text[i] >= 0x0300 || text[i] == 0x000D) return false;
  }
  return true;
}

bool OfficeTextElements::ContainsRightToLeft(std::u16string_view text) noexcept {
  return AnyScalar(text, IsRightToLeftScalar);
}

bool OfficeTextElements::ContainsJoiningScript(std::u16string_view text) noexcept {
  return AnyScalar(text, IsJoiningScriptScalar);
}

bool OfficeTextElements::ContainsShapingRequiredScript(std::u16string_view text) noexcept {
  return AnyScalar(text, IsShapingRequiredScriptScalar);
}

bool OfficeTextElements::ContainsBidiControl(std::u16string_view text) noexcept {
  for (const char16_t u : text) {
    if (u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
        (u >= 0x2066 && u <= 0x2069)) {
      return true;
    }
  }
  return false;
}

bool OfficeTextElements::ContainsVariationSelector(std::u16string_view text) noexcept {
  return AnyScalar(text,
                   [](char32_t c) { return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); });
}

bool OfficeTextElements::ContainsCombiningMark(std::u16string_view text) noexcept {
  return AnyScalar(text, [](char32_t c) { return c >= 0x0300 && IsCombiningMark(c); });
}

bool OfficeTextElements::ContainsZeroWidthJoinerSequence(std::u16string_view text) noexcept {
  std::size_t length = 1;
  for (std::size_t i = 0; i < text.size(); i += length) {
    if (ScalarAt(text, i, length) == 0x200D && i + length < text.size()) return true;
  }
  return false;
}

bool OfficeTextElements::IsCombiningMark(char32_t scalar) noexcept {
  const auto category = u_charType(static_cast<UChar32>(scalar));
  return category == U_NON_SPACING_MARK || category == U_COMBINING_SPACING_MARK ||
         category == U_ENCLOSING_MARK;
}

bool OfficeTextElements::IsIgnorableFontCoverageScalar(char32_t scalar) noexcept {
  return InRanges(scalar, kIgnorable);
}

bool OfficeTextElements::IsFontCoverageWhitespaceControl(char32_t scalar) noexcept {
  return (scalar >= 0x0009 && scalar <= 0x000D) || scalar == 0x0085 || scalar == 0x2028 || scalar == 0x2029;
}

bool OfficeTextElements::IsRightToLeftScalar(char32_t scalar) noexcept {
  return InRanges(scalar, kRightToLeft);
}
bool OfficeTextElements::IsJoiningScriptScalar(char32_t scalar) noexcept {
  return InRanges(scalar, kJoining);
}
bool OfficeTextElements::IsShapingRequiredScriptScalar(char32_t scalar) noexcept {
  return InRanges(scalar, kShaping);
}

bool OfficeTextElements::IsLetterCategory(int category) noexcept {
  return category == U_UPPERCASE_LETTER || category == U_LOWERCASE_LETTER || category == U_TITLECASE_LETTER ||
         category == U_MODIFIER_LETTER || category == U_OTHER_LETTER;
}

OfficeTextDirection OfficeTextElements::ResolveBaseDirection(std::u16string_view text) noexcept {
  std::size_t length = 1;
  for (std::size_t i = 0; i < text.size(); i += length) {
    const char32_t c = ScalarAt(text, i, length);
    if (c == 0x061C || c == 0x200F) return OfficeTextDirection::RightToLeft;
    const int category = u_charType(static_cast<UChar32>(c));
    if (IsRightToLeftScalar(c) && (IsLetterCategory(category) || category == U_UNASSIGNED)) {
      return OfficeTextDirection::RightToLeft;
    }
    if (c == 0x200E || IsLetterCategory(category)) return OfficeTextDirection::LeftToRight;
  }
  return OfficeTextDirection::Auto;
}

bool OfficeTextElements::IsVerticalMixedOrientationUpright(std::u16string_view text) {
  if (text.empty()) return true;
  std::size_t length = 1;
  const char32_t first = ScalarAt(text, 0, length);
  if (first >= 0xD800 && first <= 0xDFFF) {
    throw ArgumentError("The string contains an invalid surrogate pair at index 0.", "text");
  }
  if (u_isUWhiteSpace(static_cast<UChar32>(first))) return true;
  return InRanges(first, kUpright);
}

}  // namespace marlune::core::text
