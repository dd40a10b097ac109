#pragma once

#include <optional>
#include <string>

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

class WordPdfExportOptions;

// The PDF's keywords: those the options carry, else the package's core
// properties'; none when neither gives any.
std::optional<std::u16string> BuildNativeKeywords(const WordPdfExportOptions* options,
                                                  word::WordDocument& document);

}  // namespace marlune::convert
