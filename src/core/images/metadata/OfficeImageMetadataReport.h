#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/images/metadata/OfficeImageMetadataKinds.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/office/reports/OfficeConversionReport.h"

namespace marlune::core::images {

// What an optimiser kept of a picture's metadata: 0 keeps every kind
// present, 1 none, 2 the present kinds the request selects.
enum class OfficeImageMetadataPolicy : std::int32_t { KeepAll = 0, StripAll = 1, KeepSelected = 2 };

// The metadata a re-encoding kept and lost, with one diagnostic per kind
// that was asked for and not kept.
class OfficeImageMetadataReport final : public OfficeConversionReport {
 public:
  OfficeImageMetadataReport(OfficeImageMetadataPolicy policy, OfficeImageMetadataKinds sourceKinds,
                            OfficeImageMetadataKinds requestedKinds, OfficeImageMetadataKinds retainedKinds,
                            OfficeImageMetadataKinds appliedKinds, bool wasDecoded);

  OfficeImageMetadataPolicy Policy() const noexcept { return policy_; }
  OfficeImageMetadataKinds SourceKinds() const noexcept { return sourceKinds_; }
  OfficeImageMetadataKinds RequestedKinds() const noexcept { return requestedKinds_; }
  OfficeImageMetadataKinds RetainedKinds() const noexcept { return retainedKinds_; }
  OfficeImageMetadataKinds AppliedKinds() const noexcept { return appliedKinds_; }
  bool WasDecoded() const noexcept { return wasDecoded_; }
  // The source kinds not requested, when the source was decoded.
  OfficeImageMetadataKinds Stripped() const noexcept;

  bool HasLoss() const override;
  std::vector<OfficeDiagnostic> GetDiagnostics() const override { return diagnostics_; }
  OfficeConversionException CreateLossException() const override;

 private:
  OfficeImageMetadataPolicy policy_;
  OfficeImageMetadataKinds sourceKinds_, requestedKinds_, retainedKinds_, appliedKinds_;
  bool wasDecoded_;
  std::vector<OfficeDiagnostic> diagnostics_;
};

}  // namespace marlune::core::images
