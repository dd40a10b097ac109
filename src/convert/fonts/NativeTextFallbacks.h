#pragma once

#include <string>
#include <vector>

#include "convert/headers/text/NativeHeaderFooterTextSources.h"
#include "core/CancellationToken.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The document's texts the fallback fonts are chosen for: the inner text of
// the body, of the footnotes and of the endnotes, with the characters their
// runs show for elements without text (non-breaking and soft hyphens, tabs,
// breaks), the distinct list markers, then per section the zone texts of its
// default, first-page and even-page header and footer as the section
// inherits them (read from the stories' sources, without warnings) and the
// text of its headers' watermarks.
std::vector<std::u16string> EnumerateNativeDocumentFallbackText(word::WordDocument& document,
                                                                const NativeHeaderFooterTextSources& stories,
                                                                const core::CancellationToken& token);

// Registers installed fallback families for the text the document's fonts
// cannot write, when installed fonts are allowed and fallback features are
// asked for; the taken slots are the ones the document's own fonts hold.
// Nothing is registered for plain ASCII text, unless the document holds a
// chart or a diagram, whose text is known only when it is drawn. The slots
// the fallback families then hold join the taken slots (a null set is an
// ArgumentNullError, "registeredFontSlots").
void ApplyNativeTextFallbacks(word::WordDocument& document, const WordPdfExportOptions& options,
                              const NativeHeaderFooterTextSources& stories, bool installedFontsAllowed,
                              pdf::PdfCreateOptions::FontSlotSet* takenSlots,
                              pdf::PdfCreateOptions& pdfOptions);

}  // namespace marlune::convert
