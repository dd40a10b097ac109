#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    if (width > 0) unitWidth_ = width / static_cast<double>(piece.size());
    if (first && kernFirst_) width += state_.MeasureBoundary(piece);
    return width;
  }

  // A piece much longer than the line could hold is first measured only as
  // far as twice the line's guessed length: widths grow with the piece, so
  // when that head does not fit, neither does the piece, and the text far
  // past the line end (up to the rest of the token) is never shaped.
  bool Fits(std::size_t start, std::size_t end, double limit, bool first) {
    if (const std::size_t head = HeadEnd(start, limit); head < end) {
      const std::optional<double> headWidth = MeasurePlannedChunk(start, head, first);
      if (!headWidth || *headWidth > limit) return false;
    }
    const std::optional<double> width = MeasurePlannedChunk(start, end, first);
    if (!width || *width > limit) return false;
    width_ = *width;
    return true;
  }

  std::size_t HeadEnd(std::size_t start, double limit) const {
    if (!(unitWidth_ > 0) || !(limit >= 0)) return token_.size();
    const double reach = 2 * (limit / unitWidth_) + 16;
    if (reach >= static_cast<double>(token_.size() - start)) return token_.size();
    std::size_t head = start + static_cast<std::size_t>(reach);
    if (U16_IS_TRAIL(token_[head]) && U16_IS_LEAD(token_[head - 1])) ++head;
    return head;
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

  // Letters and digits after the chunk's end, as many as still fit.
  std::size_t TryExtendIdentifierChunkToAvailableWidth(std::size_t start, std::size_t end, double limit,
                                                       bool first) {
    const auto next = [this](std::size_t at) {
      return at < token_.size() && IsLetterOrDigit(ScalarAt(token_, at)) ? NextScalar(token_, at) : kNoEnd;
    };
    const LastFit fit = FindLastFit(start, end, width_, limit, first, next, false);
    width_ = fit.width;
    return fit.end;
  }

  std::optional<std::size_t> TryPlanCharacterChunkToNextDelimiter(std::size_t start, double limit,
                                                                  bool first) {
    const std::size_t next = NextBreakAfter(start);
    if (next < token_.size() && next - start > 1 && IsLongTokenDelimiterBreakChar(token_[next - 1]) &&
        Fits(start, next - 1, limit, first))
      return next - 1;
    if (exhausted_) return std::nullopt;

    // Scalars up to the next break; a piece that fills the line exactly
    // takes nothing more.
    const auto following = [this, next](std::size_t at) {
      return at < next ? NextScalar(token_, at) : kNoEnd;
    };
    const LastFit fit = FindLastFit(start, start, 0, limit, first, following, true);
    if (exhausted_) return std::nullopt;
    if (fit.end > start) {
      width_ = fit.width;
      return fit.end;
    }
    // A scalar wider than the whole line still makes progress, unless the
    // token could start on a fresh line instead.
    if (!fit.overflow || (first && lineHasWidth_)) return std::nullopt;
    width_ = fit.overflow->width;
    return fit.overflow->end;
  }

  static constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);

  struct Measured {
    std::size_t end = 0;
    double width = 0;
  };
  struct LastFit {
    std::size_t end = 0;
    double width = 0;
    // The first end past the fitting ones, when it was measured and is
    // wider than the limit.
    std::optional<Measured> overflow;
  };

  // The last of the ends that next yields one after another from end (each
  // from the one before; kNoEnd closes them) whose piece from start still
  // fits, with end itself (of the given width) when none does. With
  // exclusive, a piece as wide as the limit fits but takes no end after it.
  // Widths grow with the piece, so the search measures where the line's
  // width should end, then steps away from there in doubling steps and
  // halves the gap: a line costs a few measures of about its length rather
  // than one per character, which on a word of millions of characters is
  // most of the time the paragraph takes.
  LastFit FindLastFit(std::size_t start, std::size_t end, double width, double limit, bool first,
                      const std::function<std::size_t(std::size_t)>& next, bool exclusive) {
    std::vector<std::size_t> ends;  // ends[i - 1] is the i-th end after end
    const auto endAt = [&](std::size_t count) -> std::optional<std::size_t> {
      while (ends.size() < count) {
        const std::size_t after = next(ends.empty() ? end : ends.back());
        if (after == kNoEnd) return std::nullopt;
        ends.push_back(after);
      }
      return ends[count - 1];
    };
    LastFit fit{end, width, std::nullopt};
    std::size_t good = 0;
    std::optional<std::size_t> bad;
    bool full = false;  // the good piece is as wide as the limit
    // True when the count fits; false when it does not, or there is no
    // such end (bad is then the count past the last end).
    const auto probe = [&](std::size_t count) {
      const std::optional<std::size_t> at = endAt(count);
      if (!at) {
        bad = ends.size() + 1;
        return false;
      }
      const std::optional<double> measured = MeasurePlannedChunk(start, *at, first);
      if (!measured) {
        bad = count;
        return false;
      }
      if (*measured > limit) {
        bad = count;
        if (count == good + 1) fit.overflow = Measured{*at, *measured};
        return false;
      }
      good = count;
      fit.end = *at;
      fit.width = *measured;
      full = exclusive && *measured >= limit;
      return true;
    };
    const double room = limit - width;
    const std::size_t guess =
        unitWidth_ > 0 && room > 0 ? static_cast<std::size_t>(std::min(room / unitWidth_, 1e6)) : 1;
    std::size_t step = 1;
    if (probe(std::max<std::size_t>(guess, 1))) {
      while (!full && probe(good + step)) step *= 2;
    } else {
      while (!exhausted_ && *bad > good + 1) {
        if (probe(*bad > good + step ? *bad - step : good + 1)) break;
        step *= 2;
      }
    }
    while (!exhausted_ && !full && *bad > good + 1) probe(good + (*bad - good) / 2);
    if (full || (fit.overflow && *bad != good + 1)) fit.overflow.reset();
    return fit;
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
  // The width per unit of the last piece measured, to guess where a line
  // ends.
  double unitWidth_ = 0;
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
