/*
 * Tells the kind of Office document in an OLE compound file from the names in its directory,
 * without opening a stream. Detect checks the eight signature bytes, lets OfficeCompoundFileReader
 * parse the input, then turns the entry names into one Result. Damage comes back as Unknown with a
 * reason, while a CompoundStreamLimitError is not caught here and reaches the caller, which can
 * wrap it in OfficeInspectionResourceLimitError.
 */
#include "core/office/reports/OfficeCompoundDocumentDetector.h"

#include <vector>

#include "core/office/reports/OfficeCompoundFileReader.h"

namespace marlune::core {

CompoundStreamLimitError::CompoundStreamLimitError(std::string limitName, std::int64_t maximum)
    : InvalidDataError("The compound file exceeds its " + limitName + " limit of " + std::to_string(maximum) +
                       "."),
      limitName_(std::move(limitName)),
      maximum_(maximum) {}

OfficeInspectionResourceLimitError::OfficeInspectionResourceLimitError(const std::string& sourceKind,
                                                                       const CompoundStreamLimitError& limit)
    : InvalidDataError("The " + sourceKind + " input exceeds the inspection limit " + limit.LimitName() +
                       " (" + std::to_string(limit.Maximum()) + ").") {}

namespace OfficeCompoundDocumentDetector {
namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

}  // namespace

bool HasCompoundSignature(std::span<const std::uint8_t> bytes) noexcept {
  if (bytes.size() < 8) return false;
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] != kSignature[i]) return false;
  }
  return true;
}

Result Detect(std::span<const std::uint8_t> bytes, std::optional<std::string>& reason) {
  // Cleared first, so text left from an earlier call cannot accompany this result.
  reason.reset();
  if (!HasCompoundSignature(bytes)) return NotCompound;
  std::vector<std::u16string> names;
  try {
    names = OfficeCompoundFileReader(bytes).EntryNames();
  } catch (const CompoundFileDamagedError& damaged) {
    reason = damaged.what();
    return Unknown;
  }
  bool word = false, excel = false, powerPoint = false, info = false, package = false;
  for (const std::u16string& name : names) {
    word |= name == u"WordDocument";
    excel |= name == u"Workbook" || name == u"Book";
    powerPoint |= name == u"PowerPoint Document";
    info |= name == u"EncryptionInfo";
    package |= name == u"EncryptedPackage";
  }
  // Both names are needed; EncryptionInfo alone does not count as an encrypted package.
  const bool encrypted = info && package;
  // Workbook and Book together count once and still give ExcelWorkbook, while WordDocument beside
  // Workbook makes 2 and gives SeveralDocuments.
  const int kinds = int{word} + int{excel} + int{powerPoint} + int{encrypted};
  if (kinds > 1) return SeveralDocuments;
  if (word) return WordDocument;
  if (excel) return ExcelWorkbook;
  if (powerPoint) return PowerPointPresentation;
  if (encrypted) return EncryptedPackage;
  return Unknown;
}

}  // namespace OfficeCompoundDocumentDetector
}  // namespace marlune::core
