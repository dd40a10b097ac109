#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/model/saving/PdfSaveResult.h"
#include "pdf/model/saving/PdfWriteOutcome.h"

namespace marlune::pdf {

class PdfDocument;

// The bytes of a save held back in memory until they are accepted.
struct PdfStagedOutput {
  std::vector<std::uint8_t> Bytes;
  PdfSaveResult SaveResult;
};

// Judges a staged save: called once before saving with no result, then with
// the save's result; it raises to refuse the output.
using PdfLosslessAcceptance = std::function<void(const PdfSaveResult* saveResult)>;

// A converted document with the report its conversion filled. Saving merges
// the warnings raised meanwhile into a snapshot report that the save
// results carry.
class PdfDocumentConversionResult {
 public:
  // Both are required (ArgumentNullError "document", "conversionReport").
  PdfDocumentConversionResult(std::shared_ptr<PdfDocument> document,
                              std::shared_ptr<PdfConversionReport> conversionReport);

  const std::shared_ptr<PdfDocument>& Document() const noexcept { return document_; }
  // The live report the conversion (and the save) writes to.
  const std::shared_ptr<PdfConversionReport>& LiveReport() const noexcept { return liveReport_; }
  const std::shared_ptr<PdfConversionReport>& SnapshotReport() const noexcept { return snapshot_; }
  // The source reports followed by the snapshot.
  PdfConversionReportList ConversionReports() const;

  // PdfDocument::SaveWithEvidence, then (also when it fails) the new live
  // warnings merged into the snapshot; the result carries the snapshot.
  PdfSaveResult Save(core::Stream& destination, const core::CancellationToken& token,
                     const PdfWriteStep& write);
  // Appends to the snapshot each live warning it does not hold yet, once
  // and in order.
  void RefreshConversionReport();
  // Raises the loss error of the first of ConversionReports with loss.
  void ThrowIfLoss() const;
  // Saves into memory for the lossless mode. Without an acceptance, a
  // report with loss refuses the output before and after the save.
  PdfStagedOutput StageLossless(const PdfLosslessAcceptance& accept, const core::CancellationToken& token,
                                const PdfWriteStep& write);

 private:
  std::shared_ptr<PdfDocument> document_;
  std::shared_ptr<PdfConversionReport> liveReport_;
  std::shared_ptr<PdfConversionReport> snapshot_;
  PdfConversionReportList sourceReports_;
};

}  // namespace marlune::pdf
