/*
 * Puts run text on a paragraph in one or more styled pieces. For each piece the style is set on
 * the target first and the text added after it, as link text or plain text. The tab counter is
 * handed on by reference, so one count runs through all pieces.
 */
#include "convert/runs/NativeCasedText.h"

#include "convert/links/NativeHyperLinks.h"
#include "convert/runs/NativeCasedTextSegments.h"
#include "convert/runs/NativeRunProjection.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/sections/WordPaperText.h"

namespace marlune::convert {

void AddNativeCasedText(pdf::PdfParagraph& target, std::u16string_view text,
                        const NativeResolvedTextStyle& style, const std::vector<word::WordTabStop>& tabStops,
                        int& tabCounter, const NativeHyperLinkDecision* link) {
  NativeResolvedTextStyle base = style;
  // Small caps mix two sizes, so the full size is written out; otherwise full-size pieces would
  // carry no size after a reduced piece had set its own.
  if (base.SmallCaps && !base.AllCaps && !base.FontSize) base.FontSize = base.EffectiveFontSize;
  const auto add = [&](std::u16string_view piece) {
    if (link != nullptr) {
      AddNativeHyperLinkText(target, piece, *link, tabStops, tabCounter);
    } else {
      AddNativeRunText(target, piece, tabStops, tabCounter);
    }
  };
  // Text that keeps its case and its joiners is drawn from the caller's
  // buffer: a run's text may be most of a document's memory.
  if (!base.AllCaps && !base.SmallCaps && !word::WordPaperText::HoldsIdentifierBreakCandidates(text)) {
    ApplyNativeTextStyle(target, base);
    add(text);
    return;
  }
  std::u16string prepared = word::WordPaperText::NormalizeIdentifierBreaksForLayout(text);
  // The segments are measured from the same size that full pieces use: at 10 points, "Ab" becomes
  // "A" at 10 and "B" at 8.
  const NativeLetterCase letterCase{base.AllCaps, base.SmallCaps,
                                    base.FontSize.value_or(base.EffectiveFontSize), base.Language};
  for (const NativeCasedTextSegment& segment : GetNativeCasedTextSegments(std::move(prepared), letterCase)) {
    if (segment.SmallCapsFontSize) {
      NativeResolvedTextStyle reduced = base;
      reduced.FontSize = segment.SmallCapsFontSize;
      ApplyNativeTextStyle(target, reduced);
    } else {
      ApplyNativeTextStyle(target, base);
    }
    add(segment.Text);
  }
}

}  // namespace marlune::convert
