#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::pdf {

class PdfCreateOptions;

// Break positions inside a token that does not fit a line: a break index i
// (0 < i < length) breaks before the unit at i. The candidates are the
// options' hyphenation points and soft line breaks, the positions after
// long-token delimiters and the Unicode line-break opportunities.

using TokenMeasure = std::function<double(std::u16string_view)>;

// Inside the token and not between the halves of a surrogate pair.
bool IsValidTokenBreakIndex(std::u16string_view token, std::size_t index) noexcept;
// The valid positions of the options' hyphenation callback (or soft
// line-break callback), ascending and distinct; empty without options,
// callback, token or positions.
std::vector<std::size_t> GetValidHyphenationBreakpoints(std::u16string_view token,
                                                        const PdfCreateOptions* options);
std::vector<std::size_t> GetValidSoftLineBreakpoints(std::u16string_view token,
                                                     const PdfCreateOptions* options);
// - . _ / \ : |
bool IsLongTokenDelimiterBreakChar(char16_t c) noexcept;
// The index after each delimiter, when it is a valid break.
std::vector<std::size_t> GetValidLongTokenDelimiterBreakpoints(std::u16string_view token);
// The breakpoints above start, in order, then end: a view over the sorted
// breakpoints, so that planning chunk after chunk of a long token never
// copies the breakpoints that lie ahead of the piece being planned.
class TokenBreakCandidates {
 public:
  class Iterator {
   public:
    Iterator(std::vector<std::size_t>::const_iterator at, std::vector<std::size_t>::const_iterator last,
             std::size_t end, bool done) noexcept
        : at_(at), last_(last), end_(end), done_(done) {}
    std::size_t operator*() const noexcept { return at_ == last_ ? end_ : *at_; }
    Iterator& operator++() noexcept {
      if (at_ == last_)
        done_ = true;
      else
        ++at_;
      return *this;
    }
    bool operator==(const Iterator& other) const noexcept { return at_ == other.at_ && done_ == other.done_; }

   private:
    std::vector<std::size_t>::const_iterator at_;
    std::vector<std::size_t>::const_iterator last_;
    std::size_t end_;
    bool done_;
  };

  Iterator begin() const noexcept { return {first_, last_, end_, false}; }
  Iterator end() const noexcept { return {last_, last_, end_, true}; }

 private:
  friend TokenBreakCandidates EnumerateTokenBreakCandidates(const std::vector<std::size_t>&, std::size_t,
                                                            std::size_t);
  TokenBreakCandidates(std::vector<std::size_t>::const_iterator first,
                       std::vector<std::size_t>::const_iterator last, std::size_t end) noexcept
      : first_(first), last_(last), end_(end) {}

  std::vector<std::size_t>::const_iterator first_;
  std::vector<std::size_t>::const_iterator last_;
  std::size_t end_;
};
TokenBreakCandidates EnumerateTokenBreakCandidates(const std::vector<std::size_t>& breakpoints,
                                                   std::size_t start, std::size_t end);
// Digits, letters, hyphens and # . / _ only, with at least one digit and one
// hyphen: a part number or a date, which is not broken after its hyphens.
bool IsHyphenatedIdentifier(std::u16string_view token);

struct TokenLineEndSplit {
  std::u16string Prefix;  // ends with an added "-" at a hyphenation point
  double Width = 0;       // of the prefix, its hyphen included
  std::size_t BreakIndex = 0;
};
// The longest prefix that fits the width, cut at a Unicode break
// opportunity or, with a hyphen, at one of the options' hyphenation points
// (options may be none).
std::optional<TokenLineEndSplit> TrySplitTokenAtLineEnd(std::u16string_view token,
                                                        const PdfCreateOptions* options,
                                                        const TokenMeasure& measure, double availableWidth,
                                                        const core::CancellationToken& cancellation);

struct TokenChunk {
  double Width = 0;
  std::u16string Text;  // may end with an added "-"
};
struct TokenChunkRequest {
  double FirstChunkWidth = 0;
  double LaterChunkWidth = 0;
  bool AllowLastOverflow = false;
  // Accepts the first chunk instead of the measure when given.
  TokenMeasure FirstChunkMeasure;
  bool AppendHyphen = false;
  bool AllowSingleChunk = false;
};
// The token cut at the breakpoints into chunks that fit their widths; none
// when it cannot be cut, or gives one chunk and a single one is not allowed.
std::optional<std::vector<TokenChunk>> TryBuildTokenChunks(std::u16string_view token,
                                                           const std::vector<std::size_t>& breakpoints,
                                                           const TokenMeasure& measure,
                                                           const TokenChunkRequest& request,
                                                           const core::CancellationToken& cancellation);

}  // namespace marlune::pdf
