#pragma once

#include <optional>
#include <string>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfInfoDictionaryBuilder {

// "<< " + /Title, /Author, /Subject, /Keywords (when not empty, as hex text
// strings) + "/Producer (Vantrelox.Pdf) " + /Trapped + ">>\n". No dates: the
// file stays deterministic.
std::string Build(const std::optional<std::u16string>& title, const std::optional<std::u16string>& author,
                  const std::optional<std::u16string>& subject, const std::optional<std::u16string>& keywords,
                  std::optional<PdfTrappingStatus> trappingStatus = std::nullopt);

}  // namespace marlune::pdf::PdfInfoDictionaryBuilder
