#pragma once

#include <optional>
#include <string>

#include "convert/styles/NativeDocumentDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class NativeFontMap;
struct NativeTableStyleDefaults;

// A cell paragraph's formatting with the cell's table style (after its
// conditional formats) below the paragraph's own and its style chain's.
// Results are points; the document defaults are the conversion's own,
// without the table style folded in.

// The paragraph's own w:jc, else its style chain's, else the table style's.
std::optional<std::string> ResolveNativeTableCellParagraphJustification(
    const word::WordParagraph& paragraph, const NativeTableStyleDefaults& cellStyle);
// Where the paragraph's pictures and charts stand in the cell: the side its
// text aligns to, or its start side when the text is justified (a picture
// alone on its line, as in the body).
pdf::PdfAlign ResolveNativeTableCellObjectAlign(const word::WordParagraph& paragraph,
                                                const NativeTableStyleDefaults& cellStyle);

// Word's indents: Left is w:left (where the paragraph starts), Right w:right.
struct NativeTableCellParagraphIndentation {
  double Left = 0;
  double Right = 0;
  double FirstLine = 0;
};
// Each side from the paragraph's own w:ind, else its style chain's, else
// the table style's (0 without). A list item with list information takes
// its level's left and first-line indents as a body list item does. A NaN
// or infinite indent becomes 0; a direct w:hanging always sets the first
// line to minus it.
NativeTableCellParagraphIndentation ResolveNativeTableCellParagraphIndentation(
    const word::WordParagraph& paragraph, bool isListItem, const NativeTableStyleDefaults& cellStyle);
// The value, or 0 when it is NaN or infinite.
double NormalizeNativeTableCellIndent(double value);

// The paragraph's own positive run size, else its style chain's, else the
// table style's run size, else the document default.
double ResolveNativeTableCellParagraphFontSize(const word::WordParagraph& paragraph,
                                               const NativeTableStyleDefaults& cellStyle,
                                               const NativeParagraphStyleDefaults& styleDefaults,
                                               const NativeDocumentDefaults& defaults);

// The spacing before (after) the paragraph: given in lines, else its own
// w:before (w:after), else its w:spacing's lines or twips, else its style
// chain's, else the table style's, else the document default where the
// document declares one; 0 for anything not positive and finite. A
// negative direct value is 0, not an error.
double GetNativeCellParagraphSpacingBefore(const word::WordParagraph& paragraph,
                                           const NativeTableStyleDefaults& cellStyle,
                                           const NativeFontMap* fontMap,
                                           const NativeDocumentDefaults& defaults);
double GetNativeCellParagraphSpacingAfter(const word::WordParagraph& paragraph,
                                          const NativeTableStyleDefaults& cellStyle,
                                          const NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults);
// The same with the paragraph's style defaults and the section's line
// grid pitch (GetNativeSectionLineGridPitch) the caller has already read.
double GetNativeCellParagraphSpacingBefore(const word::WordParagraph& paragraph,
                                           const NativeTableStyleDefaults& cellStyle,
                                           const NativeFontMap* fontMap,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeParagraphStyleDefaults& styleDefaults,
                                           std::optional<double> sectionPitch);
double GetNativeCellParagraphSpacingAfter(const word::WordParagraph& paragraph,
                                          const NativeTableStyleDefaults& cellStyle,
                                          const NativeFontMap* fontMap,
                                          const NativeDocumentDefaults& defaults,
                                          const NativeParagraphStyleDefaults& styleDefaults,
                                          std::optional<double> sectionPitch);

}  // namespace marlune::convert
