/*
 * Holds the shared plan-then-place machinery for long tokens and the route that tries the
 * strategies in order. Planning only measures; lines change once a complete plan exists, which is
 * what lets a failed strategy hand the untouched line to the next one. The soft-break and
 * hyphenation strategies differ only in their breakpoints and flags.
 */
#include "pdf/layout/breaking/LongTokenSplitting.h"

#include <algorithm>
#include <utility>

namespace marlune::pdf {

std::optional<LongTokenPlan> PlanLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request,
                                                 const LongTokenPlanRequest& plan) {
  TokenChunkRequest chunkRequest;
  chunkRequest.FirstChunkWidth =
      plan.FirstWidth ? *plan.FirstWidth : std::max(0.0, state.CurrentMaxWidth() - state.LineWidth());
  chunkRequest.LaterChunkWidth = state.MaxWidth;
  chunkRequest.AllowLastOverflow = plan.AllowFinalOverflow;
  chunkRequest.AppendHyphen = plan.Hyphenate;
  chunkRequest.AllowSingleChunk = true;
  const bool lineHasSegments = state.LineHasSegments();
  if (lineHasSegments) {
    chunkRequest.FirstChunkMeasure = [&](std::u16string_view piece) {
      return request.Measure(piece) + state.MeasureBoundary(piece);
    };
  }
  auto chunks = TryBuildTokenChunks(request.Token, *plan.Breakpoints, request.Measure, chunkRequest,
                                    request.Cancellation);
  if (chunks) return LongTokenPlan{std::move(*chunks), false};
  // An empty line gets no second attempt, even when its frame is narrower than MaxWidth.
  if (!lineHasSegments) return std::nullopt;

  // From a fresh line the whole paragraph width is free and no kerning joins
  // the first chunk to earlier text.
  chunkRequest.FirstChunkWidth = state.MaxWidth;
  // The retry also replaces a FirstWidth given by the caller, since that width belonged to the
  // line being left.
  chunkRequest.FirstChunkMeasure = nullptr;
  chunks = TryBuildTokenChunks(request.Token, *plan.Breakpoints, request.Measure, chunkRequest,
                               request.Cancellation);
  if (!chunks) return std::nullopt;
  return LongTokenPlan{std::move(*chunks), true};
}

void PlaceLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request,
                          const std::vector<TokenChunk>& chunks, bool remeasure) {
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const TokenChunk& chunk = chunks[i];
    // This call may move the line on, so the boundary kerning is measured after it, against the
    // line that really receives the chunk.
    state.PrepareLineFrame(chunk.Width);
    const double boundary = state.MeasureBoundary(chunk.Text);
    const double width = remeasure ? request.Measure(chunk.Text) : chunk.Width;
    // The segment keeps its own width while the line advances by the kerned one: a chunk
    // remeasured at 40 with kerning of -1.5 passes 40 and 38.5.
    state.AppendChunk(chunk.Text, width, width + boundary);
    // The line of the last chunk stays open, so following text can continue on it.
    if (i + 1 < chunks.size()) state.StartNewLine();
  }
}

namespace {

// Plans the token at the breakpoints and places the plan, from a fresh line
// when it fits only there.
bool TryAppendPlannedLongToken(LongTokenLineState& state, const LongTokenRequest& request,
                               const std::vector<std::size_t>& breakpoints, bool hyphenate,
                               bool allowOverflow) {
  if (breakpoints.empty()) return false;
  const std::optional<LongTokenPlan> plan = PlanLongTokenChunks(
      state, request, LongTokenPlanRequest{&breakpoints, std::nullopt, hyphenate, allowOverflow});
  if (!plan) return false;
  if (plan->StartsOnNewLine) state.StartNewLine();
  // A hyphenated chunk is measured again as it is placed; a soft-break chunk
  // keeps its planned width.
  PlaceLongTokenChunks(state, request, plan->Chunks, hyphenate);
  return true;
}

}  // namespace

bool TryAppendSoftLineBreakLongToken(LongTokenLineState& state, const LongTokenRequest& request) {
  return TryAppendPlannedLongToken(state, request,
                                   GetValidSoftLineBreakpoints(request.Token, request.Options), false, true);
}

bool TryAppendHyphenatedLongToken(LongTokenLineState& state, const LongTokenRequest& request) {
  return TryAppendPlannedLongToken(
      state, request, GetValidHyphenationBreakpoints(request.Token, request.Options), true, false);
}

void AppendLongToken(LongTokenLineState& state, const LongTokenRequest& request) {
  // A strategy returns true only after placing the whole token, so the first success must end the
  // route or the text would appear twice.
  if (TryAppendSoftLineBreakLongToken(state, request)) return;
  if (TryAppendDelimitedLongToken(state, request)) return;
  if (TryAppendHyphenatedLongToken(state, request)) return;
  if (TryAppendMultilingualLongToken(state, request)) return;
  // Needs no result: it takes at least one scalar on an empty line, so it finishes the token or
  // throws.
  AppendScalarLongTokenChunks(state, request);
}

}  // namespace marlune::pdf
