#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
class PdfParagraph;
}

namespace marlune::convert {

class NativeFontMap;

// Text of spaces and tabs only (the empty text too).
bool IsNativeTrailingSpacingOnly(std::u16string_view text);
// The text without trailing spaces and tabs is not empty and ends with "\n".
bool EndsWithNativeLineBreak(std::u16string_view text);

// Whether the last line of the runs from first on would have no height:
// the last run with an inline element or with more than spacing decides (an
// inline element needs none, text ending in a line break does); without
// such a run, the given answer.
bool NeedsNativeParagraphMarkStrut(const std::vector<pdf::PdfTextRunPtr>& runs, std::size_t first,
                                   bool answerWithoutRuns);

// An empty run in the formatting of the paragraph mark (its w:pPr/w:rPr),
// marked as a line-box strut, so the last line takes the mark's height.
// Made with the target's run defaults, which are plain again afterwards.
pdf::PdfTextRunPtr CreateNativeParagraphMarkStrut(pdf::PdfParagraph& target,
                                                  const word::WordParagraph& paragraph,
                                                  const NativeDocumentDefaults& defaults,
                                                  const NativeFontMap* fontMap);

}  // namespace marlune::convert
