#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/io/OfficeDocumentLifecycle.h"
#include "word/package/OfficeOpenXmlContractMappings.h"

namespace marlune::word {

// How WordDocument::Load opens its input. The defaults are the report
// service's: read-write in memory, nothing saved, legacy input allowed.
struct WordLoadOptions {
  static constexpr std::int64_t kDefaultMaxInputBytes = 536'870'912;  // 512 MiB

  core::DocumentAccessMode AccessMode = core::DocumentAccessMode::ReadWrite;
  core::DocumentPersistenceMode PersistenceMode = core::DocumentPersistenceMode::None;
  std::int64_t MaxInputBytes = kDefaultMaxInputBytes;
  bool AllowLegacyBinaryDocuments = true;
  // Markup-compatibility and format settings; none means the default contract.
  std::optional<OpenXmlContract> Contract;
  // Non-null takes the encrypted-package branch, which this build does not offer.
  std::optional<std::string> Password;
};

}  // namespace marlune::word
