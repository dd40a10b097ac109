/*
 * Ties a document to a live report, which keeps receiving warnings, and to a snapshot that takes
 * over the new ones after each save. Staging runs the same save into memory and gives out the
 * bytes only when the checks before and after it pass.
 */
#include "pdf/model/report/PdfDocumentConversionResult.h"

#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

// The snapshot is made from the liveReport_ member, so that member must stay declared before
// snapshot_.
PdfDocumentConversionResult::PdfDocumentConversionResult(
    std::shared_ptr<PdfDocument> document, std::shared_ptr<PdfConversionReport> conversionReport)
    : document_(std::move(PdfArgument::NotNull(document, "document"))),
      liveReport_(std::move(PdfArgument::NotNull(conversionReport, "conversionReport"))),
      snapshot_(PdfSaveResult::Snapshot(liveReport_)) {}

// The list is a copy but shares the snapshot, so a later refresh also shows in lists handed out
// earlier.
PdfConversionReportList PdfDocumentConversionResult::ConversionReports() const {
  PdfConversionReportList reports = sourceReports_;
  reports.push_back(snapshot_);
  return reports;
}

PdfSaveResult PdfDocumentConversionResult::Save(core::Stream& destination,
                                                const core::CancellationToken& token,
                                                const PdfWriteStep& write) {
  std::optional<PdfSaveResult> saved;
  try {
    saved.emplace(document_->SaveWithEvidence(destination, token, write));
  } catch (...) {
    // Warnings raised before the failure reach the snapshot, then the same exception goes on.
    RefreshConversionReport();
    throw;
  }
  RefreshConversionReport();
  return saved->WithReport(snapshot_, sourceReports_);
}

// Repeating this without new live warnings adds nothing.
void PdfDocumentConversionResult::RefreshConversionReport() {
  snapshot_->AddDistinct(*liveReport_);
}

void PdfDocumentConversionResult::ThrowIfLoss() const {
  for (const auto& report : ConversionReports()) {
    if (report->HasLoss()) throw report->CreateLossException();
  }
}

PdfStagedOutput PdfDocumentConversionResult::StageLossless(const PdfLosslessAcceptance& accept,
                                                           const core::CancellationToken& token,
                                                           const PdfWriteStep& write) {
  if (accept) {
    // Loss already known from the conversion can refuse the output before the work of saving.
    accept(nullptr);
  } else {
    ThrowIfLoss();
  }
  core::MemoryStream buffer;
  PdfSaveResult saved = Save(buffer, token, write);
  // The save may have raised new warnings, hence the second check; if it throws, the buffer is
  // discarded.
  if (accept) {
    accept(&saved);
  } else {
    saved.ThrowIfLoss();
  }
  return PdfStagedOutput{buffer.Bytes(), std::move(saved)};
}

}  // namespace marlune::pdf
