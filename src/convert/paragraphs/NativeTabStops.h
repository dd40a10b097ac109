#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTabStop.h"
#include "word/paragraphs/values/WordTabStop.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The paragraph's tab stops by precedence (its own w:tabs, its style chain
// from the most derived style, the document defaults), the first seen at a
// position winning, ordered by position. A "clear" stop stays in the list,
// hiding lower-ranked stops at its position. At most 1,024 w:tab children
// are looked at per paragraph.
std::vector<word::WordTabStop> GetNativeParagraphEffectiveTabStops(const word::WordParagraph& paragraph);

// The PDF tab stops, positioned from the left indent (points); a hanging
// first line adds a left stop at 0 unless a non-bar stop is already there.
std::vector<pdf::PdfTabStop> ResolveNativeParagraphTabStops(const word::WordParagraph& paragraph,
                                                            double firstLineIndent, double leftIndent);
// The same from the paragraph's effective stops gathered before.
std::vector<pdf::PdfTabStop> ResolveNativeParagraphTabStops(const word::WordParagraph& paragraph,
                                                            const std::vector<word::WordTabStop>& effective,
                                                            double firstLineIndent, double leftIndent);

// The effective stops that text tabs advance to (no bar or clear stops).
std::vector<word::WordTabStop> GetNativeRenderableTabStops(const word::WordParagraph& paragraph);
// Those of the effective stops gathered before.
std::vector<word::WordTabStop> SelectNativeRenderableTabStops(std::vector<word::WordTabStop> effective);

bool IsNativeRenderableTextTabStop(std::string_view alignment);
// Whether one of the paragraph's effective stops is a bar tab.
bool HasNativeParagraphBarTabs(const word::WordParagraph& paragraph);

pdf::PdfTabLeaderStyle MapNativeTabLeader(std::string_view leader);
pdf::PdfTabAlignment MapNativeTabAlignment(std::string_view alignment);
// w:settings/w:decimalSymbol when it is one character that is neither a
// control character nor a surrogate.
std::optional<char16_t> GetNativeDecimalTabSeparator(const word::WordParagraph& paragraph);

// A w:jc value as a PDF alignment: "left" and "start" give the paragraph's
// start side, "right" and "end" its end side; no value gives the start side.
// Justified values without justification allowed give the start side too.
pdf::PdfAlign MapNativeParagraphAlign(bool allowJustify, std::optional<std::string_view> justification,
                                      bool rightToLeft);
// The paragraph's own w:jc, else its style chain's.
std::optional<std::string> ResolveNativeParagraphJustification(const word::WordParagraph& paragraph);
// The start side (right for a right-to-left paragraph) without any
// justification.
pdf::PdfAlign ResolveNativeParagraphAlign(const word::WordParagraph& paragraph, bool allowJustify);

// Word's justification settings on the style for the explicit w:jc value,
// else the paragraph's own (ResolveNativeParagraphJustification). "both"
// spaces with Word's justification and also stretches lines that end in a
// soft line break, unless the settings' w:doNotExpandShiftReturn is on;
// "distribute" spreads over the characters and stretches every line, the
// last one too. Other values leave the style as it is.
void ApplyNativeParagraphJustification(pdf::PdfParagraphStyle& style, const word::WordParagraph& paragraph,
                                       std::optional<std::string_view> justification = std::nullopt);

// Both readings of ResolveNativeParagraphAlign from one look-up: the text's
// (justification allowed) and the objects' (justification left aligned).
struct NativeParagraphAlignments {
  pdf::PdfAlign Text = pdf::PdfAlign::Left;
  pdf::PdfAlign Objects = pdf::PdfAlign::Left;
};
NativeParagraphAlignments ResolveNativeParagraphAlignments(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
