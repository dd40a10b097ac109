#include "convert/tables/cells/NativeCellParagraphText.h"

#include "convert/equations/NativeEquationText.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

// The text as the run's own style cases it, with no table style, document
// defaults or font map taking part.
std::u16string Cased(std::u16string text, const word::WordParagraph& run, bool applyCapitals) {
  if (!applyCapitals || text.empty()) return text;
  const NativeResolvedTextStyle style =
      ResolveNativeTextRunStyle(run, nullptr, NativeDocumentDefaults(), nullptr);
  return style.AllCaps || style.SmallCaps ? ToUpperNativeText(text, style.Language) : text;
}

}  // namespace

std::u16string GetNativeCellParagraphText(const word::WordParagraph& paragraph, bool applyCapitals) {
  return GetNativeCellParagraphText(paragraph, GetNativeRuns(paragraph, false), applyCapitals);
}

std::u16string GetNativeCellParagraphText(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs, bool applyCapitals) {
  if (HasNativeEquations(paragraph))
    return Cased(AppendNativeTextWithEquation(paragraph.Text(), paragraph), paragraph, applyCapitals);
  const bool hidden = IsNativeHiddenTextRun(paragraph);
  // A facade that stands for a hyperlink shows the whole link's visible
  // text, every run of it.
  if (paragraph.HyperlinkElement() && !paragraph.Run() && !hidden) {
    std::u16string text = paragraph.Text();
    if (!text.empty()) return Cased(std::move(text), paragraph, applyCapitals);
  }
  if (runs.empty() && !hidden) {
    std::u16string text = paragraph.Text();
    if (!text.empty()) return Cased(std::move(text), paragraph, applyCapitals);
  }
  // A run inside a hyperlink gives its own part of the link's text, so a
  // link of several runs is read once.
  std::u16string joined;
  for (const word::WordParagraph& run : runs) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    joined += Cased(run.Text(), run, applyCapitals);
  }
  return joined;
}

}  // namespace marlune::convert
