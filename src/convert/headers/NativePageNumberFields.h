#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/running/PdfPageNumberStyle.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfPageBuilder;
class PdfCreateOptions;
}  // namespace marlune::pdf

namespace marlune::convert {

class NativeHeaderFooterText;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// A page field as the page writer's token ("{page}" for PAGE,
// "{documentpages}" for NUMPAGES) and the style of its \* switch.
struct NativePageFieldToken {
  std::u16string Token;
  std::optional<pdf::PdfPageNumberStyle> Style;
};

// The token of a field instruction whose first word is PAGE, NUMPAGES or
// SECTIONPAGES (any letter case); none for other fields and blank
// instructions. "{sectionpages}" is counted only by running stories, which
// every story showing it becomes.
std::optional<NativePageFieldToken> TryGetNativeHeaderFooterFieldToken(std::u16string_view instruction);

// The token of the field the paragraph facade stands for (its simple or
// complex field) when that is a PAGE, NUMPAGES or SECTIONPAGES field, with
// the style of its instruction's \* switch; none for other facades.
std::optional<NativePageFieldToken> TryGetNativeHeaderFooterFieldToken(const word::WordParagraph& paragraph);

// The first \* switch word that is not MERGEFORMAT or CHARFORMAT.
std::optional<std::u16string> GetNativePageNumberFieldFormatSwitch(std::u16string_view instruction);
std::optional<pdf::PdfPageNumberStyle> MapNativePageNumberFieldStyle(std::u16string_view instruction);

// One piece of a paragraph's field-aware text: a run's visible text (as
// read, before casing), a tab, a line break, a drawing's text or a page
// token with its field's style. Run is the run element it came from (for a
// token the run that styles it; null when none does).
struct NativeHeaderFooterTextPiece {
  pugi::xml_node Run;
  std::u16string Text;
  bool IsToken = false;
  std::optional<pdf::PdfPageNumberStyle> Style;
};

// The paragraph's visible text with page tokens in place of its page
// fields' stored results; false (and no text or style) when it holds no
// page field. The pieces, when asked for, receive the text piece by piece.
// Fields nested deeper than 256 levels, or results or instructions that
// take more than 65,536 elements to find, are an InvalidDataError.
bool TryBuildNativeHeaderFooterParagraphText(const word::WordParagraph& paragraph,
                                             const NativeDocumentDefaults& defaults, std::u16string& text,
                                             std::optional<pdf::PdfPageNumberStyle>& style,
                                             std::vector<NativeHeaderFooterTextPiece>* pieces = nullptr);

// The run view a piece's run is drawn with: in the run's own paragraph and
// hyperlink, a tracked change's run marked up as the view shows it.
word::WordParagraph CreateNativeHeaderFooterPieceRun(const word::WordParagraph& paragraph,
                                                     pugi::xml_node run);

// The section's w:pgNumType format as a page-number style.
std::optional<pdf::PdfPageNumberStyle> MapNativePageNumberStyle(std::optional<std::string_view> format);
// The section's page-number start and format on the page group's options.
void ConfigureNativePageNumbering(pdf::PdfPageBuilder& page, const word::WordSection& section);
// The style every header and footer text with page fields agrees on wins
// over the section's format; texts may be null.
void ApplyNativeHeaderFooterPageNumberStyle(pdf::PdfCreateOptions& options,
                                            std::initializer_list<const NativeHeaderFooterText*> texts);

// The footer page-number format of the export options ("{current}" and
// "{total}" stand for "{page}" and "{pages}"), else "{page}/{pages}".
std::u16string GetNativePageNumberFormat(const WordPdfExportOptions* options);

}  // namespace marlune::convert
