/*
 * Keeps a converted document together with its conversion report and carries both through saving.
 * The constructor takes a snapshot of the live report, and every save, failed or not, then copies
 * the warnings the live report has gained into that snapshot. Loss checks read the source reports
 * followed by the snapshot. Staging writes to memory, with one check before the write and one
 * after it.
 */
#include "pdf/model/PdfDocumentConversionResult.h"

#include <unordered_set>

#include "core/io/MemoryStream.h"
#include "core/office/OfficeConversionException.h"
#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfConversionWarningIdentity.h"
#include "pdf/model/PdfDocument.h"

namespace marlune::pdf {

// snapshot_ is built from liveReport_, so the class must declare liveReport_ first: members are
// initialised in declaration order, not in the order of this list.
PdfDocumentConversionResult::PdfDocumentConversionResult(
    std::shared_ptr<PdfDocument> document, std::shared_ptr<PdfConversionReport> conversionReport)
    : document_(std::move(PdfArgument::NotNull(document, "document"))),
      liveReport_(std::move(PdfArgument::NotNull(conversionReport, "conversionReport"))),
      snapshot_(PdfSaveResult::Snapshot(liveReport_)) {}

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
    // A save that fails may already have raised warnings, so they are merged before the original
    // exception goes on to the caller.
    RefreshConversionReport();
    throw;
  }
  // Has to run before WithReport, so that the returned result carries the warnings raised during
  // this write.
  RefreshConversionReport();
  return saved->WithReport(snapshot_, sourceReports_);
}

void PdfDocumentConversionResult::RefreshConversionReport() {
  const auto live = liveReport_->Warnings();
  if (live->empty()) return;
  // Both lists stay alive while the identities point into them.
  const auto kept = snapshot_->Warnings();
  // emplace both tests and records an identity, so repeats within the live list are dropped too:
  // kept {A, B} and live {B, C, C} add C once.
  std::unordered_set<PdfConversionWarningIdentity, PdfConversionWarningIdentity::Hasher> known;
  for (const PdfConversionWarning& warning : *kept) known.emplace(warning);
  for (const PdfConversionWarning& warning : *live) {
    if (known.emplace(warning).second) snapshot_->Add(warning);
  }
}

void PdfDocumentConversionResult::ThrowIfLoss() const {
  // The first report with a loss decides the exception, so a source report takes precedence over
  // the snapshot.
  for (const auto& report : ConversionReports()) {
    if (report->HasLoss()) throw report->CreateLossException();
  }
}

PdfStagedOutput PdfDocumentConversionResult::StageLossless(const PdfLosslessAcceptance& accept,
                                                           const core::CancellationToken& token,
                                                           const PdfWriteStep& write) {
  // A callback replaces both loss checks. It is called with null before anything is written and
  // with the save result afterwards; without it, a loss already known stops the method before the
  // write.
  if (accept) {
    accept(nullptr);
  } else {
    ThrowIfLoss();
  }
  core::MemoryStream buffer;
  PdfSaveResult saved = Save(buffer, token, write);
  if (accept) {
    accept(&saved);
  } else {
    saved.ThrowIfLoss();
  }
  return PdfStagedOutput{buffer.Bytes(), std::move(saved)};
}

}  // namespace marlune::pdf
