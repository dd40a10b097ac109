#pragma once

#include <optional>
#include <string>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The language text is shaped and measured in: the options' shaping
// override, else their language, in UTF-8; none when blank or absent. The
// answer stays valid until the next call on the same thread, which converts
// again only when the language differs from the last one.
const std::optional<std::string>& ShapingLanguageOf(const PdfCreateOptions& options);

}  // namespace marlune::pdf
