/*
 * Turns a Word paragraph's runs into PDF runs by filling a temporary paragraph through the shared
 * content builder, then trims the tail. The resulting list can be passed to the width function,
 * which adds up the runs as if they stood on one line.
 */
#include "convert/textboxes/running/NativeRunningTextBoxRuns.h"

#include "convert/fonts/NativeFontMap.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

// Compares the whole text, so a run that holds a break among other characters is not taken for
// one.
bool IsBreak(const pdf::PdfTextRunPtr& run) {
  return run->Text() == u"\n" || run->Text() == u"\u2028";
}

}  // namespace

pdf::PdfRunList CreateNativeRunningTextBoxRuns(const word::WordParagraph& paragraph,
                                               const std::vector<word::WordParagraph>& runs,
                                               std::u16string_view text,
                                               const NativeDocumentDefaults& defaults,
                                               const NativeFontMap* fontMap) {
  pdf::PdfParagraph target(pdf::PdfAlign::Left, nullptr, std::nullopt);
  AddNativeParagraphContent(target, paragraph, runs, {}, true, text, defaults, fontMap, false);
  // Only the tail is trimmed: "A", break, "B", break, empty becomes "A", break, "B".
  pdf::PdfRunList result = *target.Runs();
  // A break that ends the text opens no line of its own.
  while (!result.empty() && (IsBreak(result.back()) || result.back()->Text().empty())) result.pop_back();
  return result;
}

std::optional<double> MeasureNativeRunningTextWidth(const pdf::PdfRunList& runs,
                                                    const NativeFontMap* fontMap) {
  if (fontMap == nullptr || !fontMap->Options()) return std::nullopt;
  double width = 0;
  for (const pdf::PdfTextRunPtr& run : runs) {
    if (run->Text().empty() || IsBreak(run)) continue;
    const std::optional<double> measured = pdf::MeasurePositionedText(run, *fontMap->Options());
    // One run that cannot be measured voids the whole sum, so a caller does not get a width that
    // is too small.
    if (!measured) return std::nullopt;
    width += *measured;
  }
  return width;
}

}  // namespace marlune::convert
