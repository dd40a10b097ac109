#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "convert/headers/text/NativeHeaderFooterTextStyle.h"
#include "core/CancellationToken.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

struct NativeHeaderFooterBlock;
struct NativeSectionStories;
class NativeHeaderFooterText;
class NativeHeaderFooterTextCache;
class NativeRunningStoryDecisions;

// How far the top and bottom margins grow (points) so that a section's
// header and footer lines stay clear of the body.
struct NativeHeaderFooterMarginExpansion {
  double Header = 0;
  double Footer = 0;
};

// Nothing with explicit page margins in the export options; otherwise each
// text-zone side's need (a running side reserves its own room), both
// scaled down together when they would leave the body less than 72 pt of
// the page.
NativeHeaderFooterMarginExpansion GetNativeHeaderFooterMarginExpansion(
    const word::WordSection& section, const WordPdfExportOptions& options,
    const NativeDocumentDefaults& defaults, NativeHeaderFooterTextCache& texts,
    NativeRunningStoryDecisions& decisions);

// A side's need from its stories: the lines of the fullest one at the
// stories' line height.
double GetNativeHeaderFooterMarginExpansion(const NativeSectionStories& headers,
                                            const NativeDocumentDefaults& defaults,
                                            NativeHeaderFooterTextCache& texts);
double GetNativeFooterMarginExpansion(const NativeSectionStories& footers,
                                      const NativeDocumentDefaults& defaults,
                                      NativeHeaderFooterTextCache& texts);

// A header needs (lines - 2) x line height + 2 pt from three lines on, a
// footer (lines - 1) x line height + 2 pt from two lines on.
double GetNativeHeaderFooterMarginExpansion(int lines, double lineHeight);
double GetNativeFooterMarginExpansion(int lines, double lineHeight);

// 1.2 times the largest text size of the stories, at least 9 pt.
double GetNativeHeaderFooterLineHeight(const NativeHeaderFooterStories& stories,
                                       const NativeDocumentDefaults& defaults);

// The lines a story takes: the larger of its fullest zone and its blocks'
// lines added up (a paragraph at least one, a table row its fullest cell);
// 0 for a story of blank paragraphs without pictures, shapes or text boxes.
// Its text is read as a text zone's, with its warnings.
int GetNativeHeaderFooterLineCount(const word::WordHeaderFooter* story,
                                   const NativeDocumentDefaults& defaults,
                                   NativeHeaderFooterTextCache& texts);

// A paragraph's lines, at least one; a table's, row by row its fullest
// cell (a cell its paragraphs' lines added up); a block's as its kind's.
int GetNativeHeaderFooterParagraphLineCount(const word::WordParagraph& paragraph,
                                            const NativeDocumentDefaults& defaults);
int GetNativeHeaderFooterTableLineCount(pugi::xml_node table, word::WordDocument& document,
                                        const NativeDocumentDefaults& defaults);
int GetNativeHeaderFooterElementLineCount(const NativeHeaderFooterBlock& block, word::WordDocument& document,
                                          const NativeDocumentDefaults& defaults);

// 1 plus the line breaks of the text (CR LF, CR or LF); 0 for none.
int CountNativeHeaderFooterLines(std::optional<std::u16string_view> text);
// The fullest zone of a text; 0 for none.
int GetNativeHeaderFooterTextLineCount(const NativeHeaderFooterText* text);

}  // namespace marlune::convert
