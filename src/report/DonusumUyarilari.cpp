/*
 * Collects conversion diagnostics through a per-thread pointer to the innermost open list. The
 * constructor swaps it in and the destructor puts the previous one back, so scopes must end in
 * reverse order of opening.
 */
#include "report/DonusumUyarilari.h"

namespace marlune::report {
namespace {

thread_local std::vector<core::OfficeDiagnostic>* acikListe = nullptr;

}  // namespace

DonusumUyarilari::DonusumUyarilari(std::vector<core::OfficeDiagnostic>& uyarilar) noexcept
    : onceki_(acikListe) {
  acikListe = &uyarilar;
}

DonusumUyarilari::~DonusumUyarilari() {
  acikListe = onceki_;
}

void DonusumUyarilari::Ekle(const core::OfficeConversionReport& rapor) {
  if (acikListe == nullptr) return;
  for (core::OfficeDiagnostic& tani : rapor.Diagnostics()) {
    if (tani.Severity() >= 1) acikListe->push_back(std::move(tani));
  }
}

}  // namespace marlune::report
