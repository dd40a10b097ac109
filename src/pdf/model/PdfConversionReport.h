#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/office/OfficeConversionReport.h"
#include "pdf/model/PdfConversionWarning.h"

namespace marlune::pdf {

class PdfTextEncodingDiagnostic;

// The warnings of one conversion, its own followed by those of its child
// reports. Used by one conversion at a time; not thread-safe.
class PdfConversionReport final : public core::OfficeConversionReport {
 public:
  using WarningList = std::shared_ptr<const std::vector<PdfConversionWarning>>;

  PdfConversionReport() : core::OfficeConversionReport("Pdf") {}

  void Add(PdfConversionWarning warning);
  void AddRange(const std::vector<PdfConversionWarning>& warnings);
  void AddRange(std::vector<PdfConversionWarning>&& warnings);
  // Each diagnostic's own warning, built with the given source.
  void AddTextDiagnostics(const std::vector<PdfTextEncodingDiagnostic>& diagnostics,
                          const std::string& source);
  // Null is an ArgumentNullError ("report"); a report that holds this one
  // (or is this one) is an ArgumentError, since its warnings would include
  // themselves.
  void AddChildReport(std::shared_ptr<PdfConversionReport> report);

  // Own warnings, then each child's, recursively. The list is kept and
  // handed out again until this report or a child changes.
  WarningList Warnings() const;
  // The change count of this report and all children.
  std::int64_t Version() const;
  bool HasLoss() const override;
  // One fidelity diagnostic per warning.
  std::vector<core::OfficeDiagnostic> GetDiagnostics() const override;
  std::vector<core::OfficeDiagnostic> FidelityDiagnostics() const { return GetDiagnostics(); }

 private:
  bool Contains(const PdfConversionReport* report) const;

  std::vector<PdfConversionWarning> warnings_;
  std::vector<std::shared_ptr<PdfConversionReport>> children_;
  std::int64_t changes_ = 0;
  mutable WarningList combined_;
  mutable std::int64_t combinedVersion_ = -1;
};

}  // namespace marlune::pdf
