/*
 * Passes text-shaping findings on to the conversion report as warnings. Findings that a shaping
 * provider or OpenType shaping takes care of can be left out first. The rest are wrapped as
 * actions and handed to the layout buffer, which is why duplicates are filtered inside the action
 * and not in the loop.
 */
#include <array>
#include <string_view>

#include "pdf/layout/PdfLayoutDiagnosticBuffer.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"

namespace marlune::pdf {

// The codes are compared as whole strings, so they must match the spelling used where the
// diagnostics are created.
bool PdfCreateOptions::IsProviderCoveredDiagnostic(const PdfTextShapingDiagnostic& diagnostic) {
  static constexpr std::array<std::string_view, 5> kCovered = {
      "unsupported-complex-script-shaping", "unsupported-bidirectional-text-layout",
      "unsupported-font-ligature-substitution", "unsupported-mark-positioning-or-joiner-shaping",
      "unsupported-font-mark-positioning"};
  for (const std::string_view code : kCovered)
    if (diagnostic.Code() == code) return true;
  return false;
}

void PdfCreateOptions::AddTextShapingDiagnostics(const std::vector<PdfTextShapingDiagnostic>& diagnostics,
                                                 bool skipProviderCovered) {
  if (!diagnosticsReport_ || diagnostics.empty()) return;
  const bool shaped = TextShapingProvider || shapingMode_ == core::text::PdfTextShapingMode::OpenTypeShaping;
  for (const PdfTextShapingDiagnostic& diagnostic : diagnostics) {
    if (skipProviderCovered && shaped && IsProviderCoveredDiagnostic(diagnostic)) continue;
    // Admission runs with the report, so a finding held back by a rejected
    // layout pass still reaches the report from the accepted one.
    auto action = [this, diagnostic] {
      if (!diagnosticsReport_ ||
          !AdmitWarning("text|" + diagnostic.Code() + "|" + diagnostic.Source() + "|" + diagnostic.Script()))
        return;
      diagnosticsReport_->Add(diagnostic.ToConversionWarning(diagnosticsSource_));
    };
    PdfLayoutDiagnosticBuffer::Report(diagnosticsReport_.get(), action);
  }
}

}  // namespace marlune::pdf
