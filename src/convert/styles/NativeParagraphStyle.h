#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "core/office/OfficeLength.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

struct NativeTableStyleDefaults;

// The three paragraph font metrics that the paragraph's runs decide: the
// largest size present, the size that drives the style's font size, and the
// single-line height ratio of its fonts.
struct NativeParagraphFontMetrics {
  double EffectiveFontSize = 0;  // points
  double LayoutFontSize = 0;     // points
  double SingleLineHeight = 1.15;
};

// The PDF paragraph style of a Word paragraph: font size, line spacing and
// line height, spacing before and after, indents, default tab width, the
// keep and widow settings, Word's justification settings, whether the
// paragraph is body text and the layout rules it was made under, deciding
// between direct formatting, the style chain, the document defaults and the
// fallbacks. A negative direct w:before or w:after is refused by the PDF
// style with its argument error. undeclaredSpacingAfter, when given, tells
// whether the spacing after is the document default that the document does
// not declare.
std::shared_ptr<pdf::PdfParagraphStyle> CreateNativeParagraphStyle(const word::WordParagraph& paragraph,
                                                                   const NativeParagraphFontMetrics& metrics,
                                                                   const NativeDocumentDefaults& defaults,
                                                                   bool* undeclaredSpacingAfter = nullptr);

// Spacing before and after (points) given in lines: w:beforeLines /
// w:afterLines of the paragraph over its style chain over the table style
// (a cell paragraph's; null outside tables) over the document defaults,
// times the section's line grid pitch (GetNativeSectionLineGridPitch), else
// 12 points; none where autospacing is on or no lines value is given.
std::pair<std::optional<double>, std::optional<double>> ResolveNativeParagraphSpacingInLines(
    const word::WordParagraph& paragraph, const NativeTableStyleDefaults* tableStyle,
    const NativeDocumentDefaults& defaults, const NativeParagraphStyleDefaults& styleDefaults,
    std::optional<double> sectionPitch);

// points as a length; InvalidDataError ("Initial paragraph spacing" or
// "Paragraph spacing after", then " exceeds the supported PDF layout range.")
// when it does not fit.
core::OfficeLength NativeSpacingLength(bool isBefore, double points);

// Contextual spacing: direct w:contextualSpacing, else the style chain's, else false.
bool UsesNativeContextualSpacing(const word::WordParagraph& paragraph);
// The style id contextual spacing compares: the most derived style of the
// chain (the default paragraph style for a paragraph without w:pStyle).
std::string GetNativeParagraphStyleIdentity(const word::WordParagraph& paragraph);
// Whether the spacing after the paragraph is dropped before the next one.
bool ShouldSuppressNativeContextualSpacingAfter(const word::WordParagraph& paragraph,
                                                const word::WordParagraph* next);
// Whether the spacing before the paragraph is dropped after the w:p before it.
bool ShouldSuppressNativeContextualSpacingBefore(const word::WordParagraph& paragraph);

}  // namespace marlune::convert
