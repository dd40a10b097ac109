/*
 * Picks the keywords written to the PDF: a non-empty value in the options wins, and the core
 * properties are read only when it is missing.
 */
#include "convert/document/NativeDocumentKeywords.h"

#include "convert/WordPdfExportOptions.h"
#include "word/package/WordCoreProperties.h"

namespace marlune::convert {

std::optional<std::u16string> BuildNativeKeywords(const WordPdfExportOptions* options,
                                                  word::WordDocument& document) {
  if (options != nullptr && options->Keywords && !options->Keywords->empty()) return options->Keywords;
  std::optional<std::u16string> keywords = word::WordCoreProperties::Read(document).Keywords;
  // An empty stored value counts as none.
  if (keywords && keywords->empty()) return std::nullopt;
  return keywords;
}

}  // namespace marlune::convert
