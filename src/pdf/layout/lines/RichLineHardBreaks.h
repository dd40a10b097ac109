#pragma once

#include <vector>

#include "pdf/layout/text/RichSeg.h"

namespace marlune::pdf {

// Whether a segment of the line ends in a hard line break, which keeps
// justification off the line unless its policy justifies such lines.
bool EndsWithHardBreak(const std::vector<RichSeg>& segments) noexcept;

}  // namespace marlune::pdf
