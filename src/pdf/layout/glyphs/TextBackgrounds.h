#pragma once

#include <string>
#include <vector>

#include "core/office/colors/OfficeColor.h"

namespace marlune::pdf {

// A highlight rectangle behind text.
struct TextBackground {
  double X = 0, Y = 0, Width = 0, Height = 0;
  core::OfficeColor Color;
};

// Adds the rectangle, or widens the last one when it has the same colour,
// lies on the same band (y and height within 0.001 pt) and touches it within
// 0.25 pt on either side. The check runs both ways because pieces of a line
// are not always recorded left to right. Rectangles of width or height up to
// 0.001 pt are dropped.
void AddTextBackground(std::vector<TextBackground>& backgrounds, const TextBackground& background);

// Each rectangle in its own q … Q, in recording order.
void AppendTextBackgrounds(std::string& content, const std::vector<TextBackground>& backgrounds);

}  // namespace marlune::pdf
