#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/io/OfficeDocumentLifecycle.h"
#include "core/package/OfficePackageSecurityOptions.h"
#include "word/package/OfficeOpenXmlContractMappings.h"

namespace marlune::word {

// The limits handed to the legacy binary importer, which this build does not
// carry; they travel with the options so that a caller's settings survive.
struct WordLegacyImportLimits {
  std::int64_t MaxInputBytes = 67'108'864;
  std::int64_t MaxStreamBytes = 67'108'864;
  std::int64_t MaxTextCharacters = 16'777'216;
  std::int64_t MaxRecordBytes = 67'108'864;
  std::int32_t MaxNestingDepth = 256;
  bool FailOnLimit = true;
};

// How WordDocument::Load opens its input. The defaults are the report
// service's: read-write in memory, nothing saved, legacy input allowed.
struct WordLoadOptions {
  static constexpr std::int64_t kDefaultMaxInputBytes = 536'870'912;  // 512 MiB

  core::DocumentAccessMode AccessMode = core::DocumentAccessMode::ReadWrite;
  core::DocumentPersistenceMode PersistenceMode = core::DocumentPersistenceMode::None;
  std::int64_t MaxInputBytes = kDefaultMaxInputBytes;
  // When set, the package is inspected before it is opened and its first
  // error refuses the load.
  std::optional<core::OfficePackageSecurityOptions> PackageSecurity;
  // Keeps the inspection's report with the document (SecurityReport()).
  bool KeepSecurityReport = false;
  bool AllowLegacyBinaryDocuments = true;
  // Read-write only: the styles part is made when missing, before and after
  // the document's facades are built.
  bool InitializeStyleDefinitions = false;
  // Builds the load report after loading and raises its first error.
  bool FailOnLoadReport = false;
  WordLegacyImportLimits LegacyImportLimits;
  // Markup-compatibility and format settings; none means the default contract.
  std::optional<OpenXmlContract> Contract;
  // Set, Load takes the encrypted-package branch (WordDocument::LoadEncrypted)
  // and decrypts the source with this password.
  std::optional<std::string> Password;

  // The importer's limits, its input cap no larger than MaxInputBytes.
  WordLegacyImportLimits EffectiveLegacyImportLimits() const {
    WordLegacyImportLimits limits = LegacyImportLimits;
    if (MaxInputBytes < limits.MaxInputBytes) limits.MaxInputBytes = MaxInputBytes;
    return limits;
  }
};

}  // namespace marlune::word
