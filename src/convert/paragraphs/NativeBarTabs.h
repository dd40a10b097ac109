#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "convert/paragraphs/NativeTabStops.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class WordPdfExportOptions;

inline constexpr const char* kNativeBarTabOmittedCode = "native-paragraph-bar-tab-omitted";
inline constexpr const char* kNativeBarTabApproximatedCode = "native-paragraph-bar-tab-approximated";

// Bar tab stops draw a vertical rule on every line of a paragraph. The PDF
// paragraph draws them; what it cannot keep is reported once per paragraph.

// HasNativeParagraphBarTabs (NativeTabStops.h) tells whether an effective
// tab stop of the paragraph is a bar.
// The paragraph lies in a cell that continues a horizontal or vertical merge.
bool IsNativeBarInMergeContinuation(const word::WordParagraph& paragraph);
// Records, once per key element (the paragraph's own w:p when none is
// given), that its bar tabs are omitted or approximated; nothing without
// options, bar tabs, or visible mark and text, or in a merge continuation.
void RecordNativeParagraphBarTabDiagnostics(const word::WordParagraph& paragraph,
                                            WordPdfExportOptions* options, const std::string& source,
                                            bool omitted, pugi::xml_node key = {});
// The same for a paragraph whose PDF tab stops are resolved: whether it has
// bar tabs is read from them rather than from its effective stops again.
void RecordNativeParagraphBarTabDiagnostics(const word::WordParagraph& paragraph,
                                            const std::vector<pdf::PdfTabStop>& stops,
                                            WordPdfExportOptions* options, const std::string& source,
                                            bool omitted);
// A table-cell paragraph: approximated for itself, omitted for the
// paragraphs of text boxes anchored in it (source + " text box").
void RecordNativeCellBarTabDiagnostics(const word::WordParagraph& paragraph, WordPdfExportOptions* options,
                                       const std::string& source);
// An empty paragraph whose style has a bar tab stop still gets its line:
// one paragraph holding only the paragraph-mark strut. False without one.
bool TryRenderNativeBarEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                      const pdf::PdfParagraphStyle& style,
                                      const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap);
// After a body ending in a table, the empty paragraph Word shows there when
// the default paragraph style has bar tabs.
void RenderNativeImplicitTerminalBodyBarParagraph(INativePdfFlow& flow, const word::WordSection& section,
                                                  WordPdfExportOptions* options,
                                                  const NativeDocumentDefaults& defaults,
                                                  NativeFontMap* fontMap);

}  // namespace marlune::convert
