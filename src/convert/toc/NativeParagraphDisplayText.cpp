/*
 * Chooses a heading's text by trying equations, then the paragraph's hyperlink, then its visible
 * runs, and returns from the first that applies.
 */
#include "convert/toc/NativeParagraphDisplayText.h"

#include <optional>
#include <vector>

#include "convert/equations/NativeEquationText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/paragraphs/runs/WordHyperLink.h"

namespace marlune::convert {

std::u16string GetNativeParagraphDisplayText(const word::WordParagraph& paragraph) {
  if (HasNativeEquations(paragraph)) return AppendNativeTextWithEquation(paragraph.Text(), paragraph);
  if (const std::optional<word::WordHyperLink> link = paragraph.Hyperlink()) return link->Text();
  const std::vector<word::WordParagraph> runs = GetNativeRuns(paragraph, false);
  if (runs.empty()) return paragraph.Text();
  std::u16string text;
  for (const word::WordParagraph& run : runs) {
    // The graphic test comes first so that images are enumerated only for candidate runs. A run
    // with a picture loses its text too.
    if (run.HasGraphicCandidate() && !run.EnumerateImages().empty()) continue;
    text += run.Text();
  }
  return text;
}

}  // namespace marlune::convert
