/*
 * Validates the files attached to a PDF and the rules that tie them to e-invoice metadata and
 * encryption. The size check is also the one that rejects null entries, and the name check
 * dereferences entries directly, so sizes have to be checked first. An unset attachment list
 * passes these checks, and violations surface as exceptions. Snapshots are new objects, not the
 * shared originals.
 */
#include <set>
#include <string>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

void PdfCreateOptions::CheckEmbeddedFiles(std::int64_t maxFileBytes, std::int64_t maxTotalBytes) const {
  if (!embeddedFiles_) return;
  std::int64_t total = 0;
  for (const PdfEmbeddedFilePtr& file : *embeddedFiles_) {
    if (!file) PdfArgument::ThrowNull("EmbeddedFiles");
    const auto size = static_cast<std::int64_t>(file->Data.size());
    if (size > maxFileBytes) {
      throw core::SizeLimitExceededError("The attached file '" + core::text::Utf16ToUtf8(file->FileName) +
                                             "' exceeds the attachment byte limit of " +
                                             std::to_string(maxFileBytes) + " bytes.",
                                         maxFileBytes);
    }
    // Both are within the limits, so the sum cannot overflow.
    if (size > maxTotalBytes - total) {
      // With a total limit of 100 and 70 bytes counted so far, a 30-byte file still fits and a
      // 31-byte file ends up here.
      throw core::SizeLimitExceededError("The attached files exceed the total attachment byte limit of " +
                                             std::to_string(maxTotalBytes) + " bytes.",
                                         maxTotalBytes);
    }
    total += size;
  }
}

void PdfCreateOptions::CheckEmbeddedFileNames() const {
  if (!embeddedFiles_) return;
  // The views borrow from the FileName strings, so the list must stay unchanged while the set
  // lives. Comparison is exact: "A.xml" and "a.xml" count as two names.
  std::set<std::u16string_view> names;
  for (const PdfEmbeddedFilePtr& file : *embeddedFiles_) {
    if (core::text::IsBlank(file->FileName))
      throw core::ArgumentError("PDF attached file names cannot be empty or whitespace.", "EmbeddedFiles");
    if (!names.insert(file->FileName).second) {
      throw core::ArgumentError("PDF attached file names must be unique; '" +
                                    core::text::Utf16ToUtf8(file->FileName) + "' is attached twice.",
                                "EmbeddedFiles");
    }
  }
}

PdfEmbeddedFileList PdfCreateOptions::EmbeddedFileSnapshots() const {
  PdfEmbeddedFileList copies;
  if (!embeddedFiles_) return copies;
  copies.reserve(embeddedFiles_->size());
  for (const PdfEmbeddedFilePtr& file : *embeddedFiles_) {
    if (!file) PdfArgument::ThrowNull("EmbeddedFiles");
    copies.push_back(std::make_shared<PdfEmbeddedFile>(*file));
  }
  return copies;
}

// Metadata without any attachment passes; a matching name is demanded once at least one file is
// attached, and one exact match is enough.
void PdfCreateOptions::ValidateElectronicInvoiceAttachment() const {
  if (!electronicInvoice_ || !embeddedFiles_ || embeddedFiles_->empty()) return;
  for (const PdfEmbeddedFilePtr& file : *embeddedFiles_) {
    if (file && file->FileName == electronicInvoice_->DocumentFileName) return;
  }
  throw core::ArgumentError("The e-invoice metadata names the attached invoice file '" +
                            core::text::Utf16ToUtf8(electronicInvoice_->DocumentFileName) +
                            "', but no attached file has that name.");
}

// The exempt profiles are listed by name, so any other value, including one added to the enum
// later, prohibits encryption. PDF/A or PDF/X identification or e-invoice metadata does so
// whatever the profile.
bool PdfCreateOptions::HasComplianceGroundworkThatProhibitsEncryption() const noexcept {
  if (PdfAIdentificationSnapshot() || PdfXIdentificationSnapshot() || electronicInvoice_) return true;
  return ComplianceProfile != PdfComplianceProfile::None &&
         ComplianceProfile != PdfComplianceProfile::PdfUa1 &&
         ComplianceProfile != PdfComplianceProfile::PdfUa2;
}

void PdfCreateOptions::ValidateOutputEncryption(const PdfEncryptionOptions* encryption) const {
  if (encryption && HasComplianceGroundworkThatProhibitsEncryption()) {
    throw core::ArgumentError(
        "PDF Standard encryption cannot be combined with PDF/A, PDF/X, Factur-X, or ZUGFeRD groundwork.",
        "Encryption");
  }
}

}  // namespace marlune::pdf
