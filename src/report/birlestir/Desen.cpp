#include "report/birlestir/Desen.h"

#include <new>
#include <stdexcept>
#include <string>

namespace marlune::report {

Desen::Desen(std::string_view desen, std::uint32_t secenekler) {
  int hata = 0;
  PCRE2_SIZE konum = 0;
  kod_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(desen.data()), desen.size(),
                       secenekler | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &hata, &konum, nullptr);
  if (kod_ == nullptr) {
    // The patterns are fixed in the code; failing to compile one is a build fault.
    throw std::logic_error("regular expression does not compile at offset " + std::to_string(konum));
  }
  // Without JIT support the interpreter runs the same pattern.
  pcre2_jit_compile(kod_, PCRE2_JIT_COMPLETE);
}

Desen::~Desen() {
  pcre2_code_free(kod_);
}

DesenEslesmesi::DesenEslesmesi(const Desen& desen)
    : desen_(desen), veri_(pcre2_match_data_create_from_pattern(desen.Kod(), nullptr)) {
  if (veri_ == nullptr) throw std::bad_alloc();
}

DesenEslesmesi::~DesenEslesmesi() {
  pcre2_match_data_free(veri_);
}

bool DesenEslesmesi::Ara(std::string_view konu, std::size_t baslangic) {
  const int sonuc = pcre2_match(desen_.Kod(), reinterpret_cast<PCRE2_SPTR>(konu.data()), konu.size(),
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
  grupSayisi_ = static_cast<int>(pcre2_get_ovector_count(veri_));
  return true;
}

std::size_t DesenEslesmesi::Bas(int grup) const noexcept {
  if (grup < 0 || grup >= grupSayisi_) return kYok;
  const PCRE2_SIZE deger = pcre2_get_ovector_pointer(veri_)[2 * grup];
  return deger == PCRE2_UNSET ? kYok : deger;
}

std::size_t DesenEslesmesi::Son(int grup) const noexcept {
  if (grup < 0 || grup >= grupSayisi_) return kYok;
  const PCRE2_SIZE deger = pcre2_get_ovector_pointer(veri_)[2 * grup + 1];
  return deger == PCRE2_UNSET ? kYok : deger;
}

}  // namespace marlune::report
