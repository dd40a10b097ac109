#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/styles/NativeRunTextStyle.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::word {
class WordDocument;
class WordHeaderFooter;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::convert {

class NativeFontMap;
class WordPdfExportOptions;
struct NativeHeaderFooterBlock;
struct NativeDocumentDefaults;

// The stories of one side of a section: default, first page and even pages
// (null when absent or not used).
using NativeHeaderFooterStories = std::vector<const word::WordHeaderFooter*>;

// The styles of the text runs of a story (those of its table cells too, of
// nested tables as well), in document order: runs with a picture or blank
// text count for nothing; a paragraph whose runs all do but whose own text
// is not blank gives its paragraph-level style once.
void EnumerateNativeHeaderFooterTextStyles(const word::WordHeaderFooter* story,
                                           const NativeDocumentDefaults& defaults,
                                           const NativeFontMap* fontMap,
                                           const std::function<void(const NativeResolvedTextStyle&)>& visit);

// One block's text styles, as above: a paragraph's, or those of a table's
// cells row by row; nothing for any other block.
void EnumerateNativeHeaderFooterElementTextStyles(
    const NativeHeaderFooterBlock& block, word::WordDocument& document,
    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
    const std::function<void(const NativeResolvedTextStyle&)>& visit);

// One paragraph's text styles, as above.
void EnumerateNativeParagraphTextStyles(const word::WordParagraph& paragraph,
                                        const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                        const std::function<void(const NativeResolvedTextStyle&)>& visit);

// The positive font sizes (points) of a story's text runs; a run without a
// size of its own has the document's.
std::vector<double> EnumerateNativeHeaderFooterFontSizes(const word::WordHeaderFooter* story,
                                                         const NativeDocumentDefaults& defaults);
std::vector<double> EnumerateNativeHeaderFooterElementFontSizes(const NativeHeaderFooterBlock& block,
                                                                word::WordDocument& document,
                                                                const NativeDocumentDefaults& defaults);
std::vector<double> EnumerateNativeHeaderFooterParagraphFontSizes(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults);

// One font, family, colour and size for a whole side, each only where every
// text run of its stories agrees; none leaves the PDF options' own.
std::optional<pdf::PdfStandardFont> ResolveNativeHeaderFooterFont(pdf::PdfStandardFont baseFont,
                                                                  const NativeHeaderFooterStories& stories,
                                                                  const NativeDocumentDefaults& defaults,
                                                                  const NativeFontMap* fontMap);
std::optional<std::string> ResolveNativeHeaderFooterFontFamily(const NativeHeaderFooterStories& stories,
                                                               const NativeDocumentDefaults& defaults,
                                                               const NativeFontMap* fontMap);
std::optional<core::OfficeColor> ResolveNativeHeaderFooterColor(const NativeHeaderFooterStories& stories,
                                                                const NativeDocumentDefaults& defaults);
std::optional<double> ResolveNativeHeaderFooterFontSize(const NativeHeaderFooterStories& stories,
                                                        const NativeDocumentDefaults& defaults);

// Bold and italic, each unset once two runs disagree.
struct NativeHeaderFooterEmphasis {
  std::optional<bool> Bold;
  std::optional<bool> Italic;
};
// Keeps the state while every later value agrees; a disagreement unsets
// it and sets the conflict, after which later values are ignored.
void MergeNativeHeaderFooterEmphasis(std::optional<bool>& state, bool& conflict, bool value);
NativeHeaderFooterEmphasis ResolveNativeHeaderFooterEmphasis(const NativeHeaderFooterStories& stories,
                                                             const NativeDocumentDefaults& defaults);

// The standard family the side's text falls back to: the export options'
// header (or footer) font, else their default family, else the document's
// default families, then the four default run fonts of its styles as
// written (ASCII, high ANSI, East Asian, complex script); Helvetica when
// none maps.
pdf::PdfStandardFont ResolveNativeHeaderFooterBaseFont(word::WordDocument& document,
                                                       const NativeDocumentDefaults& defaults,
                                                       const WordPdfExportOptions* options,
                                                       const NativeFontMap* fontMap, bool header);

}  // namespace marlune::convert
