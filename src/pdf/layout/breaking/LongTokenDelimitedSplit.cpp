#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>

#include "pdf/layout/breaking/LongTokenSplitting.h"

namespace marlune::pdf {

namespace {

char32_t ScalarAt(std::u16string_view text, std::size_t index) {
  char32_t c = 0;
  U16_NEXT(text.data(), index, text.size(), c);
  return c;
}

std::size_t NextScalar(std::u16string_view text, std::size_t index) {
  U16_FWD_1(text.data(), index, text.size());
  return index;
}

bool IsLetter(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c));
}

bool IsLetterOrDigit(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c)) || u_isdigit(static_cast<UChar32>(c));
}

// A delimiter at start, one at end, at least two letters between: a path
// segment such as "/docs/".
bool IsDelimiterBoundedWordGroup(std::u16string_view token, std::size_t start, std::size_t end) {
  if (end - start + 1 < 4) return false;
  for (std::size_t i = start + 1; i < end; i = NextScalar(token, i))
    if (!IsLetter(ScalarAt(token, i))) return false;
  return true;
}

// A chunk ending right after "/", "\" or "_" before a letter or digit.
bool CanExtendDelimitedIdentifierChunk(std::u16string_view token, std::size_t end) {
  if (end == 0 || end >= token.size()) return false;
  const char16_t last = token[end - 1];
  return (last == u'/' || last == u'\\' || last == u'_') && IsLetterOrDigit(ScalarAt(token, end));
}

// Plans one chunk after another from position 0; none when the strategy
// cannot go on, with retryOnFreshLine set when the first chunk found no room
// after the line's content.
class DelimitedPlanner {
 public:
  DelimitedPlanner(LongTokenLineState& state, const LongTokenRequest& request,
                   const std::vector<std::size_t>& breaks, bool freshLine)
      : state_(state),
        request_(request),
        token_(request.Token),
        breaks_(breaks),
        kernFirst_(!freshLine && state.LineHasSegments()),
        lineHasWidth_(!freshLine && state.LineWidth() > 0),
        firstLimit_(freshLine ? state.MaxWidth : std::max(0.0, state.CurrentMaxWidth() - state.LineWidth())),
        budget_(std::max(kLongTokenMinimumWork, kLongTokenWorkPerUnit * token_.size())) {}

  std::optional<std::vector<TokenChunk>> Plan(bool& retryOnFreshLine) {
    retryOnFreshLine = false;
    std::vector<TokenChunk> chunks;
    for (std::size_t start = 0; start < token_.size();) {
      const bool first = chunks.empty();
      const double limit = first ? firstLimit_ : state_.MaxWidth;
      std::optional<std::size_t> end = TryPlanDelimiterBoundedWordGroup(start, limit, first);
      if (!end) {
        end = TryPlanLongestPrefix(start, limit, first);
        if (end && CanExtendDelimitedIdentifierChunk(token_, *end))
          end = TryExtendIdentifierChunkToAvailableWidth(start, *end, limit, first);
      }
      if (!end) end = TryPlanCharacterChunkToNextDelimiter(start, limit, first);
      if (!end || exhausted_) {
        retryOnFreshLine = first && lineHasWidth_ && !exhausted_;
        return std::nullopt;
      }
      const std::u16string_view piece = token_.substr(start, *end - start);
      chunks.push_back(TokenChunk{width_, std::u16string(piece)});
      start = *end;
    }
    return chunks;
  }

 private:
  // The piece's width, with its boundary kerning for the first chunk on a
  // line that holds segments; none once the work budget is spent.
  std::optional<double> MeasurePlannedChunk(std::size_t start, std::size_t end, bool first) {
    request_.Cancellation.ThrowIfCancellationRequested();
    const std::size_t cost = (end - start) * (first && kernFirst_ ? 2 : 1);
    if (cost > budget_) {
      exhausted_ = true;
      return std::nullopt;
    }
    budget_ -= cost;
    const std::u16string_view piece = token_.substr(start, end - start);
    double width = request_.Measure(piece);
    if (first && kernFirst_) width += state_.MeasureBoundary(piece);
    return width;
  }

  bool Fits(std::size_t start, std::size_t end, double limit, bool first) {
    const std::optional<double> width = MeasurePlannedChunk(start, end, first);
    if (!width || *width > limit) return false;
    width_ = *width;
    return true;
  }

  std::size_t NextBreakAfter(std::size_t start) const {
    const auto it = std::upper_bound(breaks_.begin(), breaks_.end(), start);
    return it == breaks_.end() ? token_.size() : *it;
  }

  std::optional<std::size_t> TryPlanDelimiterBoundedWordGroup(std::size_t start, double limit, bool first) {
    if (!IsLongTokenDelimiterBreakChar(token_[start])) return std::nullopt;
    std::size_t next = start + 1;
    while (next < token_.size() && !IsLongTokenDelimiterBreakChar(token_[next])) ++next;
    if (next >= token_.size() || next - start < 2 || !IsDelimiterBoundedWordGroup(token_, start, next))
      return std::nullopt;
    if (!Fits(start, next + 1, limit, first)) return std::nullopt;
    return next + 1;
  }

  // Widths grow with the piece, so the search ends at the first piece that
  // does not fit.
  std::optional<std::size_t> TryPlanLongestPrefix(std::size_t start, double limit, bool first) {
    std::optional<std::size_t> best;
    double bestWidth = 0;
    for (std::size_t end : EnumerateTokenBreakCandidates(breaks_, start, token_.size())) {
      if (!Fits(start, end, limit, first)) break;
      best = end;
      bestWidth = width_;
    }
    width_ = bestWidth;
    return best;
  }

  std::size_t TryExtendIdentifierChunkToAvailableWidth(std::size_t start, std::size_t end, double limit,
                                                       bool first) {
    double width = width_;
    while (end < token_.size() && IsLetterOrDigit(ScalarAt(token_, end))) {
      const std::size_t next = NextScalar(token_, end);
      if (!Fits(start, next, limit, first)) break;
      end = next;
      width = width_;
    }
    width_ = width;
    return end;
  }

  std::optional<std::size_t> TryPlanCharacterChunkToNextDelimiter(std::size_t start, double limit,
                                                                  bool first) {
    const std::size_t next = NextBreakAfter(start);
    if (next < token_.size() && next - start > 1 && IsLongTokenDelimiterBreakChar(token_[next - 1]) &&
        Fits(start, next - 1, limit, first))
      return next - 1;
    if (exhausted_) return std::nullopt;

    std::optional<std::size_t> end;
    double width = 0;
    for (std::size_t at = start; at < next;) {
      const std::size_t after = NextScalar(token_, at);
      const std::optional<double> measured = MeasurePlannedChunk(start, after, first);
      if (!measured) return std::nullopt;
      if (*measured > limit) {
        // A scalar wider than the whole line still makes progress, unless
        // the token could start on a fresh line instead.
        if (!end && !(first && lineHasWidth_)) {
          end = after;
          width = *measured;
        }
        break;
      }
      end = after;
      width = *measured;
      if (width >= limit) break;
      at = after;
    }
    width_ = width;
    return end;
  }

  LongTokenLineState& state_;
  const LongTokenRequest& request_;
  std::u16string_view token_;
  const std::vector<std::size_t>& breaks_;
  bool kernFirst_;
  bool lineHasWidth_;
  double firstLimit_;
  std::size_t budget_;
  bool exhausted_ = false;
  double width_ = 0;  // of the last piece that fitted
};

}  // namespace

bool TryAppendDelimitedLongToken(LongTokenLineState& state, const LongTokenRequest& request) {
  const std::vector<std::size_t> breaks = GetValidLongTokenDelimiterBreakpoints(request.Token);
  if (breaks.empty()) return false;
  bool retry = false;
  std::optional<std::vector<TokenChunk>> chunks = DelimitedPlanner(state, request, breaks, false).Plan(retry);
  if (!chunks && retry) {
    chunks = DelimitedPlanner(state, request, breaks, true).Plan(retry);
    if (chunks) state.StartNewLine();
  }
  if (!chunks) return false;
  PlaceLongTokenChunks(state, request, *chunks, true);
  return true;
}

}  // namespace marlune::pdf
