#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf::PdfInfoDictionaryBuilder {

// A local date and time with its offset from UTC.
struct PdfInfoDateTime {
  std::int32_t Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
  std::int32_t OffsetMinutes = 0;
};

// The dates print production stamps on a file; no conversion sets them.
struct PdfPrintProductionMetadata {
  PdfInfoDateTime CreationDate;
  PdfInfoDateTime ModificationDate;
};

// "<< " + /Title, /Author, /Subject, /Keywords (when not empty, as hex text
// strings) + "/Producer (Vantrelox.Pdf) " + /CreationDate and /ModDate (only
// with print-production metadata, as "D:yyyyMMddHHmmss+HH'mm'") + /Trapped +
// ">>\n". Without print-production metadata there are no dates, so repeated
// saves stay identical.
std::string Build(const std::optional<std::u16string>& title, const std::optional<std::u16string>& author,
                  const std::optional<std::u16string>& subject, const std::optional<std::u16string>& keywords,
                  std::optional<PdfTrappingStatus> trappingStatus = std::nullopt,
                  const std::optional<PdfPrintProductionMetadata>& production = std::nullopt);

}  // namespace marlune::pdf::PdfInfoDictionaryBuilder
