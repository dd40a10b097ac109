/*
 * Runs one compiled pattern over UTF-8 text and keeps the offsets of the latest search. Ara must
 * come before Bas, Son and Var, which answer from the match data it filled; a failed search makes
 * them report kYok for any group.
 */
#include "report/birlestir/Desen.h"

#include <new>

namespace marlune::report {

DesenEslesmesi::DesenEslesmesi(const Desen& desen)
    : desen_(desen), veri_(pcre2_match_data_create_from_pattern(desen.Code(), nullptr)) {
  if (veri_ == nullptr) throw std::bad_alloc();
}

DesenEslesmesi::~DesenEslesmesi() {
  pcre2_match_data_free(veri_);
}

bool DesenEslesmesi::Ara(std::string_view konu, std::size_t baslangic) {
  const int sonuc = pcre2_match(desen_.Code(), reinterpret_cast<PCRE2_SPTR>(konu.data()), konu.size(),
                                baslangic, 0, veri_, nullptr);
  if (sonuc == PCRE2_ERROR_NOMATCH) {
    grupSayisi_ = 0;
    return false;
  }
  if (sonuc < 0) {
    if (sonuc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    // Match limits are the only other outcome for these simple patterns;
    // treated as no match, like an unusable subject.
    grupSayisi_ = 0;
    return false;
  }
  // This is the group count of the pattern plus one for the whole match, not the number of groups
  // that took part. A group that did not take part is thus in range and reads as PCRE2_UNSET.
  grupSayisi_ = static_cast<int>(pcre2_get_ovector_count(veri_));
  return true;
}

std::size_t DesenEslesmesi::Bas(int grup) const noexcept {
  if (grup < 0 || grup >= grupSayisi_) return kYok;
  // Offsets lie in pairs: group 2 starts at entry 4 and ends at entry 5.
  const PCRE2_SIZE deger = pcre2_get_ovector_pointer(veri_)[2 * grup];
  return deger == PCRE2_UNSET ? kYok : deger;
}

std::size_t DesenEslesmesi::Son(int grup) const noexcept {
  if (grup < 0 || grup >= grupSayisi_) return kYok;
  const PCRE2_SIZE deger = pcre2_get_ovector_pointer(veri_)[2 * grup + 1];
  return deger == PCRE2_UNSET ? kYok : deger;
}

}  // namespace marlune::report
