#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/running/PdfPageNumberStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::pdf {
struct PdfRunningContentContext;
}

namespace marlune::convert {

struct NativeDocumentDefaults;

// The text with every "{page}", "{pages}", "{sectionpages}" and
// "{documentpages}" (exactly so written) replaced by the context's number,
// in the given style, else in the context's own.
std::u16string FormatNativeRunningPageTokens(std::u16string_view text,
                                             const pdf::PdfRunningContentContext& context,
                                             std::optional<pdf::PdfPageNumberStyle> style = std::nullopt);

// The runs a running header or footer paragraph shows on the page of the
// context: its page fields become runs of that page's numbers (styled as
// the field's result, in the field's number format), the other pieces keep
// their own runs, and the controls its lines cannot hold show their content
// as text. Without a context the paragraph's ordinary content runs.
std::vector<word::WordParagraph> GetNativeRunningContentRuns(const word::WordParagraph& paragraph,
                                                             const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
