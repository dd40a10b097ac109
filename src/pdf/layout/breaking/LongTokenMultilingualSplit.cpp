/*
 * Cuts a token at its Unicode line-break opportunities and places the pieces on consecutive lines.
 * Without row composition one plan covers the whole token and is placed in one go. With it, only
 * the front chunk of each plan is used, and the remainder is planned again until the token is used
 * up.
 */
#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/text/UnicodeLineBreaks.h"
#include "pdf/layout/breaking/LongTokenSplitting.h"

namespace marlune::pdf {

namespace {

// The opportunities after start, as positions in the rest of the token.
std::vector<std::size_t> BreaksOfRest(const std::vector<std::size_t>& breaks, std::size_t start) {
  // Positions are rebased to the rest: breaks 3, 7 and 12 with start 7 leave only 5.
  std::vector<std::size_t> rest;
  for (std::size_t point : breaks)
    if (point > start) rest.push_back(point - start);
  return rest;
}

}  // namespace

bool TryAppendMultilingualLongToken(LongTokenLineState& state, const LongTokenRequest& request,
                                    std::optional<double> firstLimit) {
  const std::vector<std::size_t> breaks = core::text::GetUnicodeLineBreakPositions(request.Token);
  const LongTokenPlanRequest planRequest{&breaks, firstLimit, false, false};
  std::optional<LongTokenPlan> plan = PlanLongTokenChunks(state, request, planRequest);
  if (!plan) return false;
  if (plan->StartsOnNewLine) state.StartNewLine();
  if (!state.RowComposition) {
    PlaceLongTokenChunks(state, request, plan->Chunks, false);
    return true;
  }

  // The interval of each new row is known only once its line starts, so the
  // first planned chunk is placed and the rest planned again there.
  std::vector<TokenChunk> chunks = std::move(plan->Chunks);
  std::size_t start = 0;
  for (;;) {
    PlaceLongTokenChunks(state, request, {chunks.front()}, false);
    // These plans add no hyphen, so the chunk's length is exactly the part of the token it used.
    start += chunks.front().Text.size();
    if (start >= request.Token.size()) return true;
    state.StartNewLine();

    LongTokenRequest rest = request;
    rest.Token = request.Token.substr(start);
    const std::vector<std::size_t> restBreaks = BreaksOfRest(breaks, start);
    const std::u16string_view firstPiece =
        restBreaks.empty() ? rest.Token : rest.Token.substr(0, restBreaks[0]);
    // The frame must be settled before planning, because the plan reads the current line's width.
    // firstLimit no longer applies here.
    state.PrepareLineFrame(request.Measure(firstPiece));
    if (restBreaks.empty()) {
      chunks = {TokenChunk{request.Measure(rest.Token), std::u16string(rest.Token)}};
      continue;
    }
    std::optional<LongTokenPlan> restPlan =
        PlanLongTokenChunks(state, rest, LongTokenPlanRequest{&restBreaks, std::nullopt, false, false});
    // Earlier chunks are already on their lines, so returning false would let the next strategy
    // place the token a second time.
    if (!restPlan)
      throw core::InvalidOperationError(
          "A previously admitted Unicode token could not continue in its resolved text interval.");
    if (restPlan->StartsOnNewLine) state.StartNewLine();
    chunks = std::move(restPlan->Chunks);
  }
}

}  // namespace marlune::pdf
