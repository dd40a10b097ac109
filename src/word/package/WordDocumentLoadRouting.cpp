/*
 * Decides whether input is a legacy binary Word document, by its signature first and by its file
 * name only when no signature is known. IsLegacyDoc rules out ZIP input, then passes compound
 * files to RouteCompoundDocument, which returns true or throws and so never answers false. The
 * functions keep no state.
 */
#include "word/package/WordDocumentLoadRouting.h"

#include <optional>
#include <string>

#include "core/Errors.h"
#include "core/office/reports/OfficeCompoundDocumentDetector.h"

namespace marlune::word::WordDocumentLoadRouting {

namespace Detector = core::OfficeCompoundDocumentDetector;

bool HasZipSignature(std::span<const std::uint8_t> bytes) noexcept {
  return bytes.size() >= 2 && bytes[0] == 0x50 && bytes[1] == 0x4B;
}

// Compares exactly the last four characters, folding ASCII capitals: "REPORT.DOC" matches, while
// "a.docx" ends in "docx" and does not.
bool HasLegacyDocExtension(std::string_view fileName) noexcept {
  if (fileName.size() < 4) return false;
  std::string tail(fileName.substr(fileName.size() - 4));
  for (char& c : tail) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return tail == ".doc" || tail == ".dot";
}

// Content outranks the name: a ZIP archive named "x.doc" gives false, and a compound file is
// routed by its streams whatever it is called.
bool IsLegacyDoc(std::span<const std::uint8_t> bytes, std::string_view fileName) {
  if (HasZipSignature(bytes)) return false;
  if (Detector::HasCompoundSignature(bytes)) return RouteCompoundDocument(bytes);
  return HasLegacyDocExtension(fileName);
}

bool RouteCompoundDocument(std::span<const std::uint8_t> bytes) {
  std::optional<std::string> reason;
  Detector::Result result;
  try {
    result = Detector::Detect(bytes, reason);
  } catch (const core::CompoundStreamLimitError& limit) {
    // A limit reached during detection becomes the inspection's own error, labelled "word", and is
    // not reported as an unrecognized file.
    throw core::OfficeInspectionResourceLimitError("word", limit);
  }
  switch (result) {
    case Detector::WordDocument:
      return true;
    case Detector::ExcelWorkbook:
      throw core::InvalidDataError(
          "The input contains a legacy Excel workbook, not a Word document. Load it with "
          "Vantrelox.Excel.ExcelDocument.");
    case Detector::PowerPointPresentation:
      throw core::InvalidDataError(
          "The input contains a legacy PowerPoint presentation, not a Word document. Load it with "
          "Vantrelox.PowerPoint.PowerPointDocument.");
    case Detector::EncryptedPackage:
      throw core::InvalidDataError(
          "The input is a password-encrypted Office Open XML package. Use WordDocument.Load with "
          "WordLoadOptions.Password.");
    case Detector::SeveralDocuments:
      throw core::InvalidDataError(
          "The OLE compound file contains more than one root Office document stream and cannot be routed "
          "safely.");
    default:
      // The detector's reason, when it gave one, is appended to the message.
      if (reason)
        throw core::InvalidDataError("The OLE compound file could not be identified safely. " + *reason);
      throw core::InvalidDataError(
          "The OLE compound file does not contain a recognizable Word document stream.");
  }
}

}  // namespace marlune::word::WordDocumentLoadRouting
