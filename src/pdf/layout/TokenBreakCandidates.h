#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"

namespace marlune::pdf {

// Break positions inside a token that does not fit a line: a break index i
// (0 < i < length) breaks before the unit at i. The options' hyphenation
// provider and soft line-break callback do not exist yet, so the
// candidates are the Unicode line-break opportunities and, for whole-token
// chunking, the caller's breakpoints.

using TokenMeasure = std::function<double(std::u16string_view)>;

// Inside the token and not between the halves of a surrogate pair.
bool IsValidTokenBreakIndex(std::u16string_view token, std::size_t index) noexcept;
// - . _ / \ : |
bool IsLongTokenDelimiterBreakChar(char16_t c) noexcept;
// The index after each delimiter, when it is a valid break.
std::vector<std::size_t> GetValidLongTokenDelimiterBreakpoints(std::u16string_view token);
// The breakpoints above start, in order, then end.
std::vector<std::size_t> EnumerateTokenBreakCandidates(const std::vector<std::size_t>& breakpoints,
                                                       std::size_t start, std::size_t end);
// Digits, letters, hyphens and # . / _ only, with at least one digit and one
// hyphen: a part number or a date, which is not broken after its hyphens.
bool IsHyphenatedIdentifier(std::u16string_view token);

struct TokenLineEndSplit {
  std::u16string Prefix;
  double Width = 0;
  std::size_t BreakIndex = 0;
};
// The longest prefix, at a Unicode break opportunity, that fits the width.
std::optional<TokenLineEndSplit> TrySplitTokenAtLineEnd(std::u16string_view token,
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
