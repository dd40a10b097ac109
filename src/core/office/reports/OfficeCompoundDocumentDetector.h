#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/Errors.h"

namespace marlune::core {

// A resource limit of the compound-file reader was reached; names the limit
// and its maximum. Loaders turn it into OfficeInspectionResourceLimitError.
class CompoundStreamLimitError : public InvalidDataError {
 public:
  CompoundStreamLimitError(std::string limitName, std::int64_t maximum);
  const char* KindName() const noexcept override { return "CompoundStreamLimitError"; }
  const std::string& LimitName() const noexcept { return limitName_; }
  std::int64_t Maximum() const noexcept { return maximum_; }

 private:
  std::string limitName_;
  std::int64_t maximum_;
};

// An inspection limit met while looking at the input of a loader ("word").
class OfficeInspectionResourceLimitError : public InvalidDataError {
 public:
  OfficeInspectionResourceLimitError(const std::string& sourceKind, const CompoundStreamLimitError& limit);
  const char* KindName() const noexcept override { return "OfficeInspectionResourceLimitException"; }
};

// Tells what an OLE compound file (MS-CFB) holds by the names of its
// directory entries. Sector chains are bounded by the file and checked for
// loops, so damaged input cannot make the reader spin or read outside it.
namespace OfficeCompoundDocumentDetector {

enum Result : int {
  NotCompound = 0,
  WordDocument = 1,
  ExcelWorkbook = 2,
  PowerPointPresentation = 3,
  EncryptedPackage = 4,
  SeveralDocuments = 5,
  Unknown = 6,
};

inline constexpr std::int64_t kMaxDirectoryEntries = 65'536;

bool HasCompoundSignature(std::span<const std::uint8_t> bytes) noexcept;
// NotCompound without the signature; Unknown with a reason when the file is
// damaged or holds no document stream it knows.
Result Detect(std::span<const std::uint8_t> bytes, std::optional<std::string>& reason);

}  // namespace OfficeCompoundDocumentDetector
}  // namespace marlune::core
