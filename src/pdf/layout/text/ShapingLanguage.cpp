/*
 * Picks the shaping language, the override before the general one, and converts it to UTF-8 only
 * when it differs from the last one asked for on the same thread.
 */
#include "pdf/layout/text/ShapingLanguage.h"

#include "core/text/Utf.h"

namespace marlune::pdf {

const std::optional<std::string>& ShapingLanguageOf(const PdfCreateOptions& options) {
  // Every word measured or painted asks this: the last answer is kept.
  struct Last {
    std::optional<std::u16string> source;
    std::optional<std::string> language;
  };
  thread_local Last last;
  // An override that is set but empty still wins, and gives no language.
  const std::optional<std::u16string>& current =
      options.TextShapingLanguageOverride ? options.TextShapingLanguageOverride : options.Language;
  if (current != last.source) {
    last.source = current;
    last.language = current && !current->empty()
                        ? std::optional<std::string>(core::text::Utf16ToUtf8(*current))
                        : std::nullopt;
  }
  return last.language;
}

}  // namespace marlune::pdf
