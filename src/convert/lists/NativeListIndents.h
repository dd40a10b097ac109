#pragma once

#include <optional>
#include <string_view>

#include "convert/spacing/NativeTextSpacing.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeListMarkerMetrics;

// The geometry of a list paragraph's three columns: the marker at the first
// line, the body at the body position, the suffix between them. Points.

// The paragraph style's indents count over the level's unless the paragraph
// has no style or is in "ListParagraph".
bool ShouldApplyNativeListParagraphStyleIndent(const word::WordParagraph& paragraph);

// A list paragraph's left and first-line indents (points) from the
// numbering level, direct indents and a counting style winning; a level
// without indents steps 36 pt per level with an 18 pt hanging. A level's
// negative left indent gives negativeLevelLeft. None without list
// information.
struct NativeListIndents {
  double Left = 0;
  double FirstLine = 0;
};
std::optional<NativeListIndents> ResolveNativeListIndents(const word::WordParagraph& paragraph,
                                                          double negativeLevelLeft);

// Sets the style's left and first-line indents from the numbering level (a
// negative level indent giving 0) and recomputes its tab stops. Nothing
// without list information.
void ApplyNativeInlineListIndent(const word::WordParagraph& paragraph, pdf::PdfParagraphStyle& style);
// The same, only for a level that shows no marker.
void ApplyNativeMarkerlessListIndent(const word::WordParagraph& paragraph, pdf::PdfParagraphStyle& style);

// Under the legacy layout with w:doNotUseIndentAsNumberingTabStop the left
// indent is no tab stop for the marker.
bool IgnoresNativeNumberingIndentStop(const word::WordParagraph& paragraph);

// Where the text after a tab suffix starts: the next renderable tab stop
// after the marker end (no later than the indent stop when that serves),
// else the indent stop, else the next default tab position.
double ResolveNativeListTabBodyPosition(const word::WordParagraph& paragraph, double markerEnd,
                                        double indentStop, const NativeDocumentDefaults& defaults);

// The width of an inline marker's column on a style with the list indents
// applied: from the marker start to the body (measured marker, estimated
// without measurement); the hanging amount without a marker and for space
// and nothing suffixes.
double ResolveNativeInlineListMarkerColumnWidth(const word::WordParagraph& paragraph,
                                                const NativeListMarkerMetrics* marker,
                                                const NativeDocumentDefaults& defaults,
                                                const pdf::PdfParagraphStyle& style);

// The space of a space suffix, in Arial at the marker size with the
// marker's spacing; size and spacing are also handed back.
pdf::PdfTextRunPtr CreateNativeListSpaceSuffixTextRun(const word::WordParagraph& paragraph,
                                                      const NativeFontMap* fontMap,
                                                      const NativeDocumentDefaults& defaults,
                                                      double& fontSize, NativeTextSpacing& spacing);
// Its width, measured or estimated; never negative.
double ResolveNativeListSpaceSuffixWidth(const word::WordParagraph& paragraph, const NativeFontMap* fontMap,
                                         const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
