#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word/math/WordEquation.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The paragraph's equations, from the conversion's cache; empty for a
// paragraph without any.
using NativeEquationOccurrences = std::shared_ptr<const std::vector<word::WordEquationOccurrence>>;
NativeEquationOccurrences GetNativeEquationOccurrences(const word::WordParagraph& paragraph);
bool HasNativeEquations(const word::WordParagraph& paragraph);

// The visible pieces of a paragraph that holds equations, in reading order:
// none without equations or when the paragraph's style hides its text;
// hidden runs are left out.
std::vector<word::WordEquationContentSegment> GetNativeVisibleEquationContentSegments(
    const word::WordParagraph& paragraph);

// What one piece shows: an equation its linear text, text itself, a break
// a line break (page and column breaks too), anything else nothing.
std::u16string GetNativeEquationSegmentText(const word::WordEquationContentSegment& segment);

// The paragraph's visible pieces joined, equations as their text; empty
// when it shows none.
std::u16string JoinNativeEquationContent(const word::WordParagraph& paragraph);
// That text, or the given text when it is empty.
std::u16string AppendNativeTextWithEquation(std::u16string_view text, const word::WordParagraph& paragraph);

// The non-blank texts of the paragraph's equations joined by spaces, else
// its math text; none when blank.
std::optional<std::u16string> GetNativeEquationText(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
