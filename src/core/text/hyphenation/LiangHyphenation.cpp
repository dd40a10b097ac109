/*
 * Finds the places where words may be hyphenated. FindLiangPatterns picks a pattern set by
 * language tag, FindLiangHyphenationPoints splits the lower-cased text into runs of letters, and
 * HyphenateWord slides the patterns over a run and appends its points. It looks patterns up
 * through LowerBound, so a set must be sorted by its letters in UTF-16 order.
 */
#include "core/text/hyphenation/LiangHyphenation.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/text/CaseMapping.h"

namespace marlune::core::text {

namespace {

bool IsPrimaryLanguage(std::u16string_view primary, std::u16string_view language) noexcept {
  // Only the tag's letters are lowered, so language must be given in lower case. The lengths must
  // match too: "eng" is not "en".
  return std::equal(primary.begin(), primary.end(), language.begin(), language.end(),
                    [](char16_t a, char16_t b) { return (a >= u'A' && a <= u'Z' ? a + 32 : a) == b; });
}

// The first pattern at or after `from` whose letters are not below the key.
std::size_t LowerBound(const LiangPatternSet& patterns, std::size_t from, std::u16string_view key) {
  std::size_t high = patterns.Count;
  while (from < high) {
    const std::size_t middle = from + (high - from) / 2;
    if (patterns.PatternLetters(middle) < key)
      from = middle + 1;
    else
      high = middle;
  }
  return from;
}

// Adds the points of one lower-cased word that starts at `offset` of the text.
void HyphenateWord(const LiangPatternSet& patterns, std::u16string_view word, std::size_t offset,
                   std::vector<std::size_t>& points) {
  if (word.size() < patterns.LeftMin + patterns.RightMin) return;
  // The dots mark the word's ends, so that a pattern with a dot matches there alone.
  std::u16string framed;
  framed.reserve(word.size() + 2);
  framed.append(1, u'.').append(word).append(1, u'.');
  const std::u16string_view letters(framed);
  // The weight of the gap before letters[k].
  std::vector<std::uint8_t> gaps(letters.size() + 1, 0);
  for (std::size_t start = 0; start < letters.size(); ++start) {
    std::size_t candidate = 0;
    const std::size_t longest = std::min(patterns.LongestPattern, letters.size() - start);
    for (std::size_t length = 1; length <= longest; ++length) {
      const std::u16string_view key = letters.substr(start, length);
      // A longer key from the same start sorts no earlier, so the search resumes at the last
      // candidate.
      candidate = LowerBound(patterns, candidate, key);
      if (candidate == patterns.Count) break;
      const std::u16string_view found = patterns.PatternLetters(candidate);
      // The patterns that begin with the key follow it in order: when the
      // first one does not, no longer pattern can match here.
      if (!found.starts_with(key)) break;
      if (found.size() != length) continue;
      const std::string_view weights = patterns.PatternWeights(candidate);
      for (std::size_t i = 0; i < weights.size(); ++i)
        gaps[start + i] = std::max(gaps[start + i], static_cast<std::uint8_t>(weights[i] - '0'));
    }
  }
  // An odd weight allows a break, an even one forbids it. The + 1 skips the leading dot. With
  // minimums of 2 and 3, a word of 6 units is tested at p = 2 and 3. The trail check keeps a
  // surrogate pair whole.
  for (std::size_t p = patterns.LeftMin; p + patterns.RightMin <= word.size(); ++p)
    if (gaps[p + 1] % 2 == 1 && !U16_IS_TRAIL(word[p])) points.push_back(offset + p);
}

}  // namespace

const LiangPatternSet* FindLiangPatterns(std::u16string_view languageTag) noexcept {
  const std::u16string_view primary = languageTag.substr(0, languageTag.find_first_of(u"-_"));
  if (IsPrimaryLanguage(primary, u"en")) return &kEnglishUsLiangPatterns;
  if (IsPrimaryLanguage(primary, u"de")) return &kGermanLiangPatterns;
  return nullptr;
}

std::vector<std::size_t> FindLiangHyphenationPoints(const LiangPatternSet& patterns,
                                                    std::u16string_view text) {
  std::vector<std::size_t> points;
  // The points are offsets into this copy and fit the text as long as lowering keeps its length in
  // UTF-16 units.
  const std::u16string lower = ToLowerInvariant(text);
  const std::u16string_view view(lower);
  std::size_t wordStart = std::u16string_view::npos;
  for (std::size_t next = 0; next < view.size();) {
    const std::size_t at = next;
    UChar32 c = 0;
    U16_NEXT(view.data(), next, view.size(), c);
    if (u_isalpha(c)) {
      if (wordStart == std::u16string_view::npos) wordStart = at;
    } else if (wordStart != std::u16string_view::npos) {
      HyphenateWord(patterns, view.substr(wordStart, at - wordStart), wordStart, points);
      wordStart = std::u16string_view::npos;
    }
  }
  // A word that runs to the end of the text has no following character to close it.
  if (wordStart != std::u16string_view::npos)
    HyphenateWord(patterns, view.substr(wordStart), wordStart, points);
  return points;
}

}  // namespace marlune::core::text
