#include "convert/headings/NativeHeadingText.h"

#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "core/text/WhiteSpace.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordPaperText.h"

namespace marlune::convert {

namespace {

// Capitals and small capitals both read as capitals in a heading's text.
std::u16string InHeadingCase(std::u16string text, const NativeResolvedTextStyle& style) {
  if (!style.AllCaps && !style.SmallCaps) return text;
  return ToUpperNativeText(text, style.Language);
}

}  // namespace

std::u16string GetNativeHeadingText(std::u16string_view directText,
                                    const std::vector<word::WordParagraph>& contentRuns,
                                    const word::WordParagraph& paragraph, NativeRunStyleCache& styles,
                                    bool hasEquations) {
  // The direct text alone holds the text of a paragraph's equations.
  if (!hasEquations) {
    std::u16string buffer;
    for (const word::WordParagraph& run : contentRuns) {
      if (NativeRunCarriesPicture(run) || IsNativeHiddenTextRun(run, &paragraph)) continue;
      // A line break reads as "\n" in the run's text and so becomes one
      // space; page and column breaks have cut the paragraph before.
      const std::u16string text = run.Text();
      if (text.empty()) continue;
      buffer += InHeadingCase(word::WordPaperText::NormalizeIdentifierBreaksForLayout(text), styles.Get(run));
    }
    std::u16string fromRuns = NormalizeNativeDirectText(buffer);
    if (!core::text::IsBlank(fromRuns)) return fromRuns;
  }
  return InHeadingCase(
      word::WordPaperText::NormalizeIdentifierBreaksForLayout(NormalizeNativeDirectText(directText)),
      styles.Get(paragraph));
}

}  // namespace marlune::convert
