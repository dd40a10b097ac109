#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CancellationToken.h"
#include "pdf/layout/breaking/TokenBreakCandidates.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// A token wider than its line is placed as chunks on consecutive lines. The
// strategies below cut it at increasingly arbitrary places: at the options'
// soft line breaks, after the delimiters of paths, identifiers and URLs, at
// the options' hyphenation points, at Unicode line-break opportunities, and
// last between single Unicode scalars. Each one either places the whole
// token or places nothing.

// The line breaker's state as the route reads and changes it. The breaker
// fills it once per long token; every callback acts on its current line (the
// last line) and must be given.
struct LongTokenLineState {
  // The paragraph's width. Chunks after the first are planned against it,
  // because the frames of later lines are known only when those lines start.
  double MaxWidth = 0;
  // Lines are composed into the free intervals of rows, so a new line's
  // width is known only once it has started.
  bool RowComposition = false;

  // The width available to the current line: its frame's, else the first
  // line's or the paragraph's.
  std::function<double()> CurrentMaxWidth;
  // The advance used on the current line so far.
  std::function<double()> LineWidth;
  std::function<bool()> LineHasSegments;
  // Makes sure the current line's frame can hold an item of the width at
  // the run's line height; it may move the line on.
  std::function<void(double width)> PrepareLineFrame;
  // The cross-run kerning between the current line's last segment and the
  // text in the run's style; 0 on an empty line.
  std::function<double(std::u16string_view text)> MeasureBoundary;
  // Appends a segment in the run's style with the text, the segment width
  // and no leading, registers the line height for the run's size and adds
  // lineAdvance (the width with its boundary kerning) to the line width.
  std::function<void(std::u16string text, double segmentWidth, double lineAdvance)> AppendChunk;
  // Closes the current line and opens the next, without a hard break.
  std::function<void()> StartNewLine;
};

// The token and how to measure it in its run's style.
struct LongTokenRequest {
  std::u16string_view Token;
  // The advance of a piece in the run's style, without boundary kerning.
  TokenMeasure Measure;
  // The run's OpenType feature settings and the document options (or none):
  // scalar chunks are measured kerned when the run's "kern" value is at
  // least 1 and no outside shaping engine replaces the built-in one.
  PdfTextRun::FeatureSettingsPtr Features;
  const PdfCreateOptions* Options = nullptr;
  core::CancellationToken Cancellation;
};

// The planning budget: measured UTF-16 units per token unit, at least 4096.
inline constexpr std::size_t kLongTokenWorkPerUnit = 64;
inline constexpr std::size_t kLongTokenMinimumWork = 4096;

struct LongTokenPlanRequest {
  // Ascending, distinct and valid break indexes.
  const std::vector<std::size_t>* Breakpoints = nullptr;
  // The first chunk's width; none: the room left on the current line.
  std::optional<double> FirstWidth;
  bool Hyphenate = false;
  bool AllowFinalOverflow = false;
};

struct LongTokenPlan {
  std::vector<TokenChunk> Chunks;
  // The plan fitted only from a fresh line: start one before placing it.
  bool StartsOnNewLine = false;
};

// The shared greedy planner: the longest fitting piece per line, the first
// chunk measured with its boundary kerning on a non-empty line. When that
// fails on a line that holds segments, the plan is tried again from a fresh
// line. None when neither fits or the work budget runs out.
std::optional<LongTokenPlan> PlanLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request,
                                                 const LongTokenPlanRequest& plan);

// Places the chunks on consecutive lines: each one with its boundary
// kerning against the current line, a new line after every chunk but the
// last. A set remeasure measures each chunk again before placing it,
// otherwise its planned width is placed.
void PlaceLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request,
                          const std::vector<TokenChunk>& chunks, bool remeasure);

// Cuts at the options' soft line breaks; the last chunk may overflow its
// line. False without such breaks or when the token cannot be planned.
bool TryAppendSoftLineBreakLongToken(LongTokenLineState& state, const LongTokenRequest& request);

// Cuts at the options' hyphenation points, every chunk but the last ending
// with "-" (measured with it). False without such points or when the token
// cannot be planned.
bool TryAppendHyphenatedLongToken(LongTokenLineState& state, const LongTokenRequest& request);

// Cuts after the delimiters "-", ".", "_", "/", "\", ":" and "|", keeping a
// delimiter-bounded word group (such as "/docs/") whole when it fits and
// extending an identifier after "/", "\" or "_" letter by letter to the line
// end. False when the token has no delimiter or cannot be planned.
bool TryAppendDelimitedLongToken(LongTokenLineState& state, const LongTokenRequest& request);

// Cuts at the UAX #14 line-break opportunities of the token; the first chunk
// gets the first limit when one is given. Under a row composition the rest
// is planned again on every new line; a rest that has opportunities but no
// plan there is an InvalidOperationError ("A previously admitted Unicode
// token could not continue in its resolved text interval."). False when the
// token has no opportunity or cannot be planned.
bool TryAppendMultilingualLongToken(LongTokenLineState& state, const LongTokenRequest& request,
                                    std::optional<double> firstLimit = std::nullopt);

// The last resort, which always places the token: as many whole Unicode
// scalars per line as fit, one at least on an empty line. Kerned
// measurement is bounded by max(64 x length, 4096) units of work; beyond it
// an InvalidDataError ("PDF text layout exceeds the kerned token work
// limit.").
void AppendScalarLongTokenChunks(LongTokenLineState& state, const LongTokenRequest& request);

// The long-token route after the breaker has closed a non-empty line (unless
// the token continues an earlier long token on it) and cleared its pending
// separators: the soft line-break, delimited, hyphenated and multilingual
// strategies in turn, then scalar chunking.
void AppendLongToken(LongTokenLineState& state, const LongTokenRequest& request);

}  // namespace marlune::pdf
