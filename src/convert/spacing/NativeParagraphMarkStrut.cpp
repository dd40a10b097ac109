/*
 * Decides whether a paragraph's last line needs an invisible run to give it height, and builds
 * that run. The decision walks the runs backwards past spaces and tabs to the one that settles it.
 * The strut is made by resolving the paragraph mark's formatting as if it belonged to a real text
 * run.
 */
#include "convert/spacing/NativeParagraphMarkStrut.h"

#include "convert/fonts/NativeFontMap.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

bool IsNativeTrailingSpacingOnly(std::u16string_view text) {
  // A line break is not in the set, so "\n" alone is not trailing spacing.
  return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

bool EndsWithNativeLineBreak(std::u16string_view text) {
  // For "a\n \t" the search stops at index 1, the line break, and the answer is true. Text of
  // spacing alone finds nothing, so npos must be ruled out before indexing.
  const std::size_t end = text.find_last_not_of(u" \t");
  return end != std::u16string_view::npos && text[end] == u'\n';
}

bool NeedsNativeParagraphMarkStrut(const std::vector<pdf::PdfTextRunPtr>& runs, std::size_t first,
                                   bool answerWithoutRuns) {
  // Counting down with i - 1 as the index keeps the unsigned counter from wrapping at zero. When
  // first is at or past the end, the loop is skipped. Runs "abc\n" and "  " give true: the second
  // is passed over and the first decides.
  for (std::size_t i = runs.size(); i > first; --i) {
    const pdf::PdfTextRun& run = *runs[i - 1];
    if (run.InlineElement()) return false;
    if (!IsNativeTrailingSpacingOnly(run.Text())) return EndsWithNativeLineBreak(run.Text());
  }
  return answerWithoutRuns;
}

pdf::PdfTextRunPtr CreateNativeParagraphMarkStrut(pdf::PdfParagraph& target,
                                                  const word::WordParagraph& paragraph,
                                                  const NativeDocumentDefaults& defaults,
                                                  const NativeFontMap* fontMap) {
  word::WordDocument& document = paragraph.Document();
  pugi::xml_node run = ox::AppendElement(document.Scratch(), w::r);
  pugi::xml_node properties = ox::AppendElement(run, w::rPr);
  const pugi::xml_node mark = ox::FirstChild(ox::FirstChild(paragraph.Paragraph(), w::pPr), w::rPr);
  // The mark's properties are copied into a scratch run, so the paragraph's own XML stays
  // unchanged.
  for (pugi::xml_node child : ox::ElementChildren(mark)) properties.append_copy(child);
  const word::WordParagraph markRun = word::WordParagraph::ForRun(document, paragraph.Paragraph(), run);
  NativeResolvedTextStyle style = ResolveNativeTextRunStyle(markRun, &paragraph, defaults, fontMap);
  // The effective size is written in as the explicit one, so the applied style always states a
  // size where the mark gives none.
  if (!style.FontSize) style.FontSize = style.EffectiveFontSize;
  // The style must be applied before the run is created, and reset afterwards so that the mark's
  // formatting does not carry over to later runs.
  ApplyNativeTextStyle(target, style);
  const pdf::PdfTextRunPtr strut = target.CreateRun(u"")->WithLineBoxFlags(true, true);
  ResetNativeTextStyle(target);
  return strut;
}

}  // namespace marlune::convert
