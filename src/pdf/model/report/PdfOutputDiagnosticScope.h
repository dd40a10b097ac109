#pragma once

#include <memory>
#include <string>
#include <unordered_set>

namespace marlune::pdf {

class PdfConversionReport;

// The ambient output scope of one call: the report diagnostics go to and
// the keys already admitted, shared by every producer inside the call. A
// scope is current on its thread while it lives and restores the previous
// one when it ends. No operation of this system opens one, so producers
// find none and admit keys into their own sets, and diagnostics go to the
// report the options name.
class PdfOutputDiagnosticScope {
 public:
  explicit PdfOutputDiagnosticScope(std::shared_ptr<PdfConversionReport> report);
  ~PdfOutputDiagnosticScope();
  PdfOutputDiagnosticScope(const PdfOutputDiagnosticScope&) = delete;
  PdfOutputDiagnosticScope& operator=(const PdfOutputDiagnosticScope&) = delete;

  const std::shared_ptr<PdfConversionReport>& Report() const noexcept { return report_; }

  // The current scope's report, or none.
  static std::shared_ptr<PdfConversionReport> CurrentReport();
  // The current scope, or none.
  static const PdfOutputDiagnosticScope* Capture() noexcept;
  // True when the key is admitted for the first time: into the current
  // scope's shared set, else into the caller's set.
  static bool Admit(const std::string& key, std::unordered_set<std::string>& localKeys);
  // The same; a missing caller's set is created first.
  static bool Admit(const std::string& key, std::shared_ptr<std::unordered_set<std::string>>& localKeys);

 private:
  std::shared_ptr<PdfConversionReport> report_;
  std::unordered_set<std::string> admittedKeys_;
  PdfOutputDiagnosticScope* previous_;
};

}  // namespace marlune::pdf
