#pragma once

#include <cstdint>

namespace marlune::pdf {

// Collapse: a run of spaces is one separator; Preserve: every space keeps its
// width; PreserveStrict: as Preserve, for the line breaker to refine.
enum class PdfTextWhitespaceMode : std::int32_t { Collapse = 0, Preserve = 1, PreserveStrict = 2 };

enum class PdfJustificationMode : std::int32_t { InterWord = 0, Distribute = 1 };

// The word processor's layout rules a paragraph was made under. Justified
// lines of the modern rules may take one more word by narrowing their word
// spaces; the legacy rules only widen them.
enum class PdfLayoutGeneration : std::int32_t { Legacy = 1, Modern = 2 };

enum class PdfKeepTogetherOverflowBehavior : std::int32_t {
  Reject = 0,
  SplitAcrossFrames = 1,
  SplitAcrossPages = 2
};

}  // namespace marlune::pdf
