/*
 * Gathers highlight rectangles while text is laid out, merging neighbours, and later paints them
 * as filled boxes. Only the last recorded rectangle is a candidate for merging, so the order of
 * recording decides what is joined.
 */
#include "pdf/layout/glyphs/TextBackgrounds.h"

#include <algorithm>
#include <cmath>

#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

constexpr double kBandTolerance = 0.001;
constexpr double kTouchTolerance = 0.25;

}  // namespace

void AddTextBackground(std::vector<TextBackground>& backgrounds, const TextBackground& background) {
  if (background.Width <= kBandTolerance || background.Height <= kBandTolerance) return;
  if (!backgrounds.empty()) {
    TextBackground& last = backgrounds.back();
    const double lastRight = last.X + last.Width;
    const double right = background.X + background.Width;
    // With the last rectangle from 10 to 30, a new one from 30.2 to 35.2 is within the 0.25
    // tolerance, and the two become one from 10 to 35.2.
    if (last.Color == background.Color && std::abs(last.Y - background.Y) <= kBandTolerance &&
        std::abs(last.Height - background.Height) <= kBandTolerance &&
        background.X <= lastRight + kTouchTolerance && right >= last.X - kTouchTolerance) {
      const double left = std::min(last.X, background.X);
      // The width is taken from the old right edge, so it is set before X moves.
      last.Width = std::max(lastRight, right) - left;
      last.X = left;
      return;
    }
  }
  backgrounds.push_back(background);
}

void AppendTextBackgrounds(std::string& content, const std::vector<TextBackground>& backgrounds) {
  if (backgrounds.empty()) return;
  ContentStreamBuilder builder(content);
  for (const TextBackground& background : backgrounds) {
    builder.SaveState().FillColor(background.Color);
    builder.Rectangle(background.X, background.Y, background.Width, background.Height).FillPath();
    builder.RestoreState();
  }
}

}  // namespace marlune::pdf
