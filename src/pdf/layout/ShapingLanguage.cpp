#include "pdf/layout/ShapingLanguage.h"

#include "core/text/Utf.h"

namespace marlune::pdf {

const std::optional<std::string>& ShapingLanguageOf(const PdfCreateOptions& options) {
  // Every word measured or painted asks this: the last answer is kept.
  thread_local std::optional<std::u16string> source;
  thread_local std::optional<std::string> language;
  const std::optional<std::u16string>& current =
      options.TextShapingLanguageOverride ? options.TextShapingLanguageOverride : options.Language;
  if (current != source) {
    source = current;
    language = current && !current->empty() ? std::optional<std::string>(core::text::Utf16ToUtf8(*current))
                                            : std::nullopt;
  }
  return language;
}

}  // namespace marlune::pdf
