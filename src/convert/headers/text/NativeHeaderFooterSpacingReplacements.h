#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

class NativeFontMap;
struct NativeDocumentDefaults;

// One visible piece of a header or footer paragraph: the run view it is
// drawn with, its text and whether it is a page token.
struct NativeHeaderFooterVisibleTextRun {
  word::WordParagraph Run;
  std::u16string Text;
  bool IsToken = false;
};

// The pieces of the field-aware text when the paragraph holds page fields,
// else one item per run with its text.
std::vector<NativeHeaderFooterVisibleTextRun> GetNativeHeaderFooterVisibleTextRuns(
    const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults);

// Whether the spacing changes how text is drawn: a width other than 100 %,
// spacing other than 0 (NaN included), kerning or a ligature setting.
bool HasNativeTextSpacing(const NativeTextSpacing& spacing);

// The styled pieces of one header or footer paragraph, each visible run
// (small-capital stretches apart) with its own run, page tokens styled by
// their fields' runs; none when nothing in the paragraph needs its own run
// (no spacing, kerning, ligatures or small caps, no typed page token).
std::optional<NativeHeaderFooterReplacements> CreateNativeHeaderFooterSpacingReplacements(
    const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
    const NativeFontMap* fontMap);

// The styled pieces of one run's text: nothing for a hidden run or an empty
// text, the whole text for a token, else one piece per cased segment.
void AppendNativeHeaderFooterSpacingReplacements(NativeHeaderFooterReplacements& replacements,
                                                 const word::WordParagraph& paragraph,
                                                 const word::WordParagraph& run, std::u16string_view text,
                                                 bool isToken, const NativeDocumentDefaults& defaults,
                                                 const NativeFontMap* fontMap);

}  // namespace marlune::convert
