#pragma once

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class NativeFontMap;
class NativeListMarkerLookup;
class WordPdfExportOptions;
struct NativeDocumentDefaults;

// The PDF options of the whole document, derived once per conversion from
// the caller's PDF options (or new ones), the first section's page setup,
// the document defaults, settings and background; they are attached to the
// font map before they are returned. The list markers (may be null) show in
// the header and footer texts the fallback fonts are chosen for.
pdf::PdfCreateOptionsPtr CreateNativeOptions(word::WordDocument& document, WordPdfExportOptions& options,
                                             NativeFontMap& fontMap,
                                             const NativeListMarkerLookup* listMarkers = nullptr);

// Makes the caller's DefaultFontFamily, else the first usable family of the
// document defaults and the settings, the default font. False when no
// family was applied, also when the document's family is available already.
bool ApplyNativeDefaultFont(word::WordDocument& document, const WordPdfExportOptions& options,
                            const NativeDocumentDefaults& defaults, pdf::PdfCreateOptions& pdfOptions,
                            bool installedFontsAllowed, bool declaredFontsAllowed, NativeFontMap& fontMap);

// Maps the family to the default font's slot, marks the default font
// registered and reports the substitution when another family stands in.
void RegisterAppliedNativeDefaultFont(const std::string& family, pdf::PdfCreateOptions& pdfOptions,
                                      NativeFontMap& fontMap);

}  // namespace marlune::convert
