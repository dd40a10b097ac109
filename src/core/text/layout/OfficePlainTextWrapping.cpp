/*
 * Breaks plain text into lines for a given width, paragraph by paragraph. WrapLines walks runs of
 * white space and words, gathers them greedily into a current line, and gives a word wider than
 * its line to WordBreaker, which cuts it into pieces. All measuring in one call goes through a
 * single BudgetedMeasure, so the work adds up over all paragraphs and too much of it ends in an
 * exception. When the line limit is reached, the lines gathered so far are returned and truncated
 * is set.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/UnicodeLineBreaks.h"
#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeTextLayoutEngine.h"
#include "core/text/layout/PlainTextPreparation.h"

namespace marlune::core::text {

namespace {

// Wrapping measures whole candidate lines, which is quadratic in a line's
// length; this bounds the work of one call.
constexpr std::uint64_t kMeasuredUnitBudget = 20'000'000;
constexpr char16_t kSoftHyphen = 0x00AD;

// Measures at one font size and counts the units measured. Share it by reference, as WordBreaker
// does: a copy would go on with a count of its own. The measure passed in is held by reference too
// and must outlive it.
class BudgetedMeasure {
 public:
  BudgetedMeasure(const OfficeTextLayoutEngine::PlainMeasure& measure, double fontSize)
      : measure_(measure), fontSize_(fontSize) {}

  double operator()(std::u16string_view text) {
    if (text.empty()) return 0;
    // Counted before measuring, so the call that would pass the limit is not made: of three texts
    // with 8,000,000 units each, the third throws.
    measured_ += text.size();
    if (measured_ > kMeasuredUnitBudget)
      throw InvalidDataError("Text wrapping exceeds the measurement work limit.");
    return measure_(text, fontSize_);
  }

 private:
  const OfficeTextLayoutEngine::PlainMeasure& measure_;
  double fontSize_;
  std::uint64_t measured_ = 0;
};

bool IsSpaceOrTab(char16_t unit) noexcept {
  return unit == u' ' || unit == u'\t';
}

// True for an empty text as well, which lets WrapLines treat an empty paragraph like one made of
// blanks.
bool IsWhitespaceRun(std::u16string_view text) noexcept {
  return std::all_of(text.begin(), text.end(), IsSpaceOrTab);
}

std::u16string_view TrimTrailingSoftWrapWhitespace(std::u16string_view text) noexcept {
  while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// Text is a view into the paragraph, so the prepared string has to outlive the tokens.
struct PlainTextToken {
  std::u16string_view Text;
  bool IsWhitespace = false;
};

// Maximal runs of white space and of other characters.
std::vector<PlainTextToken> CreatePlainTextTokens(std::u16string_view paragraph) {
  // "ab  c" becomes "ab", two spaces and "c"; no token is empty, and kinds alternate.
  std::vector<PlainTextToken> tokens;
  std::size_t start = 0;
  while (start < paragraph.size()) {
    const bool whitespace = IsWhiteSpace(paragraph[start]);
    std::size_t end = start + 1;
    while (end < paragraph.size() && IsWhiteSpace(paragraph[end]) == whitespace) ++end;
    tokens.push_back({paragraph.substr(start, end - start), whitespace});
    start = end;
  }
  return tokens;
}

// The paragraphs of a text: "\r\n", "\r" and "\n" each end one.
std::vector<std::u16string_view> SplitParagraphs(std::u16string_view text) {
  std::vector<std::u16string_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    paragraphs.push_back(text.substr(start, i - start));
    // Skips the second half of "\r\n" so that the pair counts as one break: "a\r\n\r\nb" gives
    // "a", an empty paragraph and "b".
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Added even when empty, so an empty text has one paragraph and a text ending in a break has an
  // empty last one.
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

// The pieces of a word wider than its line: as many whole text elements
// as fit (at least one), ended at the last line-break opportunity among
// them when there is one.
class WordBreaker {
 public:
  WordBreaker(std::u16string_view word, BudgetedMeasure& measure) : word_(word), measure_(measure) {
    std::size_t start = 0;
    for (std::u16string_view element : OfficeTextElements::Enumerate(word)) {
      starts_.push_back(start);
      start += element.size();
    }
    for (std::size_t position : GetUnicodeLineBreakPositions(word)) {
      // A break after a soft hyphen is no preferred place to cut; a piece ends there only if the
      // width happens to.
      if (word[position - 1] == kSoftHyphen) continue;
      // Breaks inside a text element are dropped, as is one at the end of the word. The binary
      // search relies on starts_ being built in ascending order.
      if (std::binary_search(starts_.begin(), starts_.end(), position)) breaks_.push_back(position);
    }
  }

  bool Done() const noexcept { return start_ >= word_.size(); }

  // The next piece at most available wide, unless one element is wider.
  std::u16string_view Next(double available) {
    const std::size_t count = FittingElementCount(available);
    std::size_t end = ElementEnd(element_ + count);
    // If the rest of the word does not fit, the cut moves back to the last break after start_. For
    // "ab-cdef" with a break at 3 and five elements fitting, end goes from 5 to 3 and the piece is
    // "ab-". A break at or before start_ is ignored, as it would give an empty piece.
    if (end < word_.size()) {
      const auto last = std::upper_bound(breaks_.begin(), breaks_.end(), end);
      if (last != breaks_.begin() && *(last - 1) > start_) end = *(last - 1);
    }
    const std::u16string_view piece = word_.substr(start_, end - start_);
    start_ = end;
    // The cut may have moved back, so the element index is looked up again from the offset; at the
    // end of the word it becomes the number of elements.
    element_ =
        static_cast<std::size_t>(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin());
    return piece;
  }

 private:
  // The offset where the first elementIndex elements end, which is where the next one starts, or
  // the word's length after the last.
  std::size_t ElementEnd(std::size_t elementIndex) const noexcept {
    return elementIndex < starts_.size() ? starts_[elementIndex] : word_.size();
  }

  bool Fits(std::size_t count, double available) {
    return measure_(word_.substr(start_, ElementEnd(element_ + count) - start_)) <= available;
  }

  // Doubles the count until a prefix does not fit, then bisects.
  std::size_t FittingElementCount(double available) {
    const std::size_t left = starts_.size() - element_;
    std::size_t fitting = 0;
    std::size_t failing = 0;
    // Growing from one keeps the measured prefixes near the fitting length instead of measuring
    // the whole rest. With 100 elements of which 11 fit, it tries 1, 2, 4, 8 and 16, then bisects
    // through 12, 10 and 11.
    for (std::size_t count = 1;; count *= 2) {
      const std::size_t tried = std::min(count, left);
      if (!Fits(tried, available)) {
        failing = tried;
        break;
      }
      fitting = tried;
      if (tried == left) return fitting;
    }
    while (failing - fitting > 1) {
      const std::size_t mid = fitting + (failing - fitting) / 2;
      (Fits(mid, available) ? fitting : failing) = mid;
    }
    // At least one element is taken even at zero width; otherwise the loop over Done would not
    // end.
    return std::max<std::size_t>(1, fitting);
  }

  std::u16string_view word_;
  BudgetedMeasure& measure_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> breaks_;
  std::size_t start_ = 0;
  std::size_t element_ = 0;
};

}  // namespace

std::vector<OfficeTextLine> OfficeTextLayoutEngine::WrapLines(
    std::u16string_view text, const PlainMeasure& measure, bool& truncated,
    const std::optional<OfficeTextParagraphIndent>& indent, double maxWidth, double fontSize) {
  BudgetedMeasure width(measure, fontSize);
  const std::u16string prepared = PreparePlainText(text, truncated);
  maxWidth = std::max(0.0, maxWidth);
  const double first = indent ? indent->FirstLineOffset : 0;
  const double continuation = indent ? indent->ContinuationLineOffset : 0;

  std::vector<OfficeTextLine> lines;
  // False when the block is full: the rest of the text is dropped.
  const auto add = [&](OfficeTextLine line) {
    if (lines.size() >= kMaxLines) {
      truncated = true;
      return false;
    }
    lines.push_back(std::move(line));
    return true;
  };

  for (std::u16string_view paragraph : SplitParagraphs(prepared)) {
    // A blank paragraph keeps its line but loses its blanks, so the line has no text and no width.
    if (IsWhitespaceRun(paragraph)) {
      if (!add({0, first, {}})) return lines;
      continue;
    }
    std::u16string current;
    bool isFirst = true;
    const auto offset = [&] { return isFirst ? first : continuation; };
    const auto close = [&] {
      // Copied before current is cleared, because the trimmed view points into it. If nothing is
      // left, no line is added and the first-line offset stays in force.
      std::u16string kept(TrimTrailingSoftWrapWhitespace(current));
      current.clear();
      if (kept.empty()) return true;
      // Braces evaluate from left to right, so kept is measured before it is moved from.
      if (!add({width(kept), offset(), std::move(kept)})) return false;
      isFirst = false;
      return true;
    };
    // A space that did not fit still ends its line: a narrow word after it
    // must not join the word before it.
    bool spaceDropped = false;
    for (const PlainTextToken& token : CreatePlainTextTokens(paragraph)) {
      const double available = std::max(0.0, maxWidth - offset());
      // White space is kept or dropped as a whole run. Dropping it leaves current as it is and
      // only notes that the line has ended.
      if (token.IsWhitespace) {
        std::u16string extended = current + std::u16string(token.Text);
        if (width(extended) <= available) {
          current = std::move(extended);
        } else {
          spaceDropped = !current.empty();
        }
        continue;
      }
      const bool afterDroppedSpace = std::exchange(spaceDropped, false);
      // The word starts on a fresh line and each of its pieces is a line of its own; current stays
      // empty, so later text does not join the last piece.
      if (width(token.Text) > available) {
        if (!close()) return lines;
        WordBreaker breaker(token.Text, width);
        while (!breaker.Done()) {
          // Worked out for each piece, since the offset changes after the first line of the
          // paragraph.
          const std::u16string_view piece = breaker.Next(std::max(0.0, maxWidth - offset()));
          if (!add({width(piece), offset(), std::u16string(piece)})) return lines;
          isFirst = false;
        }
        continue;
      }
      if (current.empty()) {
        current = token.Text;
        continue;
      }
      std::u16string extended = current + std::u16string(token.Text);
      // With a width of 4 and units 1 wide, "aa bb" holds "aa " and then fails at 5, so "aa" is
      // closed and "bb" starts the next line.
      if (!afterDroppedSpace && width(extended) <= available) {
        current = std::move(extended);
        continue;
      }
      if (!close()) return lines;
      current = token.Text;
    }
    if (!close()) return lines;
  }
  // Gives the caller a line even when no paragraph produced one; its offset is 0, not the indent.
  if (lines.empty()) lines.push_back({0, 0, {}});
  return lines;
}

// The right edge of the line reaching furthest, offset included; never below 0, which is also the
// result for no lines.
double OfficeTextLayoutEngine::MeasureMaxLineWidth(const std::vector<OfficeTextLine>& lines) noexcept {
  double widest = 0;
  for (const OfficeTextLine& line : lines) widest = std::max(widest, line.Offset + line.Width);
  return widest;
}

}  // namespace marlune::core::text
