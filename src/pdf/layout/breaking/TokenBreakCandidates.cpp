/*
 * Finds where a token may be cut and cuts it, either once at the end of a line or into a run of
 * chunks. A break position is the UTF-16 index at which the rest of the token starts, so it lies
 * strictly inside the token. The line-end split gathers its own positions, while chunking takes a
 * list that must be ascending. Both measure candidate pieces through the caller's function and
 * charge the units measured to a budget, which bounds the work on long tokens. Nothing is kept
 * between calls.
 */
#include "pdf/layout/breaking/TokenBreakCandidates.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string_view>

#include "core/text/UnicodeLineBreaks.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

namespace {

constexpr std::u16string_view kDelimiters = u"-._/\\:|";

bool IsIdentifierHyphen(char32_t c) noexcept {
  return c == u'-' || c == 0x2010 || c == 0x2011;
}

bool IsIdentifierDigit(char32_t c) noexcept {
  // No character up to U+00FF other than 0 to 9 is a decimal digit, so the property lookup is left
  // to higher ones.
  return (c >= u'0' && c <= u'9') ||
         (c > 0xFF && u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER);
}

bool IsIdentifierLetter(char32_t c) noexcept {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  return u_isalpha(static_cast<UChar32>(c));
}

std::size_t Budget(std::size_t length, std::size_t perUnit) {
  // At 32 per unit, a token of 100 units gets the floor of 4096 and one of 200 gets 6400.
  return std::max<std::size_t>(4096, perUnit * length);
}

// The line-break and the hyphenation callbacks have one type.
std::vector<std::size_t> ValidCallbackBreakpoints(std::u16string_view token,
                                                  const PdfTextHyphenationCallback& callback) {
  if (!callback || token.empty()) return {};
  std::vector<std::size_t> breakpoints = callback(token);
  // Callback results may come unordered, repeated or out of range, but callers merge and search
  // them as ascending unique positions. For a five-letter token, {5, 2, 2, 0} becomes {2}.
  std::erase_if(breakpoints, [&](std::size_t index) { return !IsValidTokenBreakIndex(token, index); });
  std::sort(breakpoints.begin(), breakpoints.end());
  breakpoints.erase(std::unique(breakpoints.begin(), breakpoints.end()), breakpoints.end());
  return breakpoints;
}

}  // namespace

bool IsValidTokenBreakIndex(std::u16string_view token, std::size_t index) noexcept {
  // Index 0 or the token's size would leave one side empty, and ruling them out first keeps both
  // reads below in range. The second test refuses to cut a surrogate pair in two.
  if (index < 1 || index >= token.size()) return false;
  return !(U16_IS_LEAD(token[index - 1]) && U16_IS_TRAIL(token[index]));
}

std::vector<std::size_t> GetValidHyphenationBreakpoints(std::u16string_view token,
                                                        const PdfCreateOptions* options) {
  if (options == nullptr) return {};
  return ValidCallbackBreakpoints(token, options->TextHyphenationCallback);
}

std::vector<std::size_t> GetValidSoftLineBreakpoints(std::u16string_view token,
                                                     const PdfCreateOptions* options) {
  if (options == nullptr) return {};
  return ValidCallbackBreakpoints(token, options->TextLineBreakCallback);
}

bool IsLongTokenDelimiterBreakChar(char16_t c) noexcept {
  return kDelimiters.find(c) != std::u16string_view::npos;
}

std::vector<std::size_t> GetValidLongTokenDelimiterBreakpoints(std::u16string_view token) {
  std::vector<std::size_t> breakpoints;
  // The cut comes after the delimiter, which stays with the earlier piece: "a/b" gives {2}, and
  // "ab-" gives none.
  for (std::size_t i = 0; i < token.size(); ++i)
    if (IsLongTokenDelimiterBreakChar(token[i]) && IsValidTokenBreakIndex(token, i + 1))
      breakpoints.push_back(i + 1);
  return breakpoints;
}

TokenBreakCandidates EnumerateTokenBreakCandidates(const std::vector<std::size_t>& breakpoints,
                                                   std::size_t start, std::size_t end) {
  // Positions at or before start are skipped, so no candidate piece is empty. The binary search
  // relies on ascending breakpoints.
  return {std::upper_bound(breakpoints.begin(), breakpoints.end(), start), breakpoints.end(), end};
}

bool IsHyphenatedIdentifier(std::u16string_view token) {
  bool digit = false;
  bool hyphen = false;
  for (std::size_t i = 0; i < token.size();) {
    char32_t c = 0;
    U16_NEXT(token.data(), i, token.size(), c);
    if (IsIdentifierDigit(c)) {
      digit = true;
    } else if (IsIdentifierHyphen(c)) {
      hyphen = true;
    } else if (!IsIdentifierLetter(c) && c != u'#' && c != u'.' && c != u'/' && c != u'_') {
      return false;
    }
  }
  // "AB-12" qualifies; "well-known" has no digit, and the comma in "1-2,3" has already ended the
  // scan.
  return digit && hyphen;
}

std::optional<TokenLineEndSplit> TrySplitTokenAtLineEnd(std::u16string_view token,
                                                        const PdfCreateOptions* options,
                                                        const TokenMeasure& measure, double availableWidth,
                                                        const core::CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  // Written as a negation so that a NaN width is refused too.
  if (!(availableWidth > 0)) return std::nullopt;
  const bool identifier = IsHyphenatedIdentifier(token);
  std::size_t budget = Budget(token.size(), 32);
  // The Unicode opportunities merged in ascending order with the
  // hyphenation points at other places, which add a hyphen.
  const std::vector<std::size_t> opportunities = core::text::GetUnicodeLineBreakPositions(token);
  const std::vector<std::size_t> hyphenation = GetValidHyphenationBreakpoints(token, options);
  std::optional<TokenLineEndSplit> best;
  std::u16string hyphenated;
  for (std::size_t o = 0, h = 0; o < opportunities.size() || h < hyphenation.size();) {
    cancellation.ThrowIfCancellationRequested();
    // On a tie the Unicode position wins, so no hyphen is added there. Opportunities {4, 9} with
    // hyphenation {2, 4} are tried as 2 with a hyphen, then 4 and 9 without.
    const bool hyphen =
        o == opportunities.size() || (h < hyphenation.size() && hyphenation[h] < opportunities[o]);
    const std::size_t index = hyphen ? hyphenation[h++] : opportunities[o++];
    if (!hyphen && h < hyphenation.size() && hyphenation[h] == index) ++h;
    if (!IsValidTokenBreakIndex(token, index)) continue;
    // The line-break rules do not cut a part number or a date after its own
    // hyphens.
    if (identifier && !hyphen && IsIdentifierHyphen(token[index - 1])) continue;
    const std::size_t cost = index + (hyphen ? 1 : 0);
    // Every prefix is measured from the token's start, so costs never fall from one candidate to
    // the next. When the budget runs out, the best split found so far still stands.
    if (cost > budget) break;
    budget -= cost;
    std::u16string_view prefix = token.substr(0, index);
    if (hyphen) {
      hyphenated.assign(prefix);
      hyphenated.push_back(u'-');
      prefix = hyphenated;
    }
    const double width = measure(prefix);
    // The search goes on because a longer prefix can be narrower: one without a hyphen may fit
    // where a shorter hyphenated one did not.
    if (width > availableWidth) continue;
    // Text and width include an added hyphen, but the index does not count it.
    best = TokenLineEndSplit{std::u16string(prefix), width, index};
  }
  return best;
}

// Fills each chunk greedily with the longest piece found to fit. With units 1 wide, ten units,
// breakpoints {3, 6, 8}, widths 4 then 5 and no hyphens, the chunks are 0-3, 3-8 and 8-10.
std::optional<std::vector<TokenChunk>> TryBuildTokenChunks(std::u16string_view token,
                                                           const std::vector<std::size_t>& breakpoints,
                                                           const TokenMeasure& measure,
                                                           const TokenChunkRequest& request,
                                                           const core::CancellationToken& cancellation) {
  cancellation.ThrowIfCancellationRequested();
  if (breakpoints.empty()) return std::nullopt;
  std::size_t budget = Budget(token.size(), 64);
  std::vector<TokenChunk> chunks;
  for (std::size_t start = 0; start < token.size();) {
    const bool first = chunks.empty() && start == 0;
    const double limit = std::max(0.0, first ? request.FirstChunkWidth : request.LaterChunkWidth);
    std::optional<TokenChunk> best;
    std::size_t bestEnd = start;
    for (std::size_t end : EnumerateTokenBreakCandidates(breakpoints, start, token.size())) {
      cancellation.ThrowIfCancellationRequested();
      const bool hyphen = request.AppendHyphen && end < token.size();
      std::size_t cost = end - start + (hyphen ? 1 : 0);
      if (first && request.FirstChunkMeasure) cost *= 2;
      // Unlike the line-end split, running out of budget drops the chunks already built, since a
      // partial list would lose the token's tail.
      if (cost > budget) return std::nullopt;
      budget -= cost;
      std::u16string piece(token.substr(start, end - start));
      if (hyphen) piece.push_back(u'-');
      const double width = measure(piece);
      // The first chunk's own measure only decides whether it fits; the width stored is still the
      // ordinary one.
      const double accepted = first && request.FirstChunkMeasure ? request.FirstChunkMeasure(piece) : width;
      // A tail wider than the limit is taken only when allowed, after an earlier chunk and when no
      // shorter piece fitted.
      const bool acceptable =
          accepted <= limit || (request.AllowLastOverflow && end == token.size() && !chunks.empty() && !best);
      if (acceptable) {
        best = TokenChunk{width, std::move(piece)};
        bestEnd = end;
      } else if (best) {
        // Too-wide candidates before the first fit are passed over; after a fit, the first one too
        // wide ends the chunk.
        break;
      }
    }
    if (!best || best->Text.empty()) return std::nullopt;
    chunks.push_back(std::move(*best));
    start = bestEnd;
    cancellation.ThrowIfCancellationRequested();
  }
  // A single chunk is the whole token uncut, which counts as failure unless the request accepts
  // it.
  if (chunks.size() >= 2 || request.AllowSingleChunk) return chunks;
  return std::nullopt;
}

}  // namespace marlune::pdf
