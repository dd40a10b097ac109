#include "convert/toc/NativeParagraphDisplayText.h"

#include <vector>

#include "convert/runs/NativeVisibleRuns.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

std::u16string GetNativeParagraphDisplayText(const word::WordParagraph& paragraph) {
  const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  if (runs.empty()) return paragraph.Text();
  std::u16string text;
  for (const word::WordParagraph& run : runs) {
    if (run.HasGraphicCandidate() && !run.EnumerateImages().empty()) continue;
    text += run.Text();
  }
  return text;
}

}  // namespace marlune::convert
