#pragma once

#include <vector>

#include "core/office/reports/OfficeConversionReport.h"
#include "core/office/reports/OfficeDiagnostic.h"

namespace marlune::report {

// The warnings of the conversion reports of the reports produced on this
// thread while a scope is open, for the project's own tool: the exports
// never show the report, and a host has no way to ask for it. Scopes nest;
// each restores the one before it when it ends.
class DonusumUyarilari {
 public:
  explicit DonusumUyarilari(std::vector<core::OfficeDiagnostic>& uyarilar) noexcept;
  ~DonusumUyarilari();
  DonusumUyarilari(const DonusumUyarilari&) = delete;
  DonusumUyarilari& operator=(const DonusumUyarilari&) = delete;

  // Adds the report's warnings and errors (not its information) to the open
  // scope's list; nothing without one.
  static void Ekle(const core::OfficeConversionReport& rapor);

 private:
  std::vector<core::OfficeDiagnostic>* onceki_;
};

}  // namespace marlune::report
