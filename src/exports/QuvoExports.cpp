// The five functions the host calls. Nothing may escape them: every failure
// becomes a status code and an error text inside QuvoDisa.
#include <marlune.h>

#include "report/QuvoDisa.h"

using marlune::report::QuvoDisa;

extern "C" {

MARLUNE_API int MARLUNE_CALL QuvoPdfOlustur(const char* sablonBase64, const char* jsonVeri,
                                            const char* pdfYolu) {
  return QuvoDisa::PdfOlustur(sablonBase64, jsonVeri, pdfYolu);
}

MARLUNE_API int MARLUNE_CALL QuvoHataMetni(char* tampon, int boyut) {
  return QuvoDisa::HataMetni(tampon, boyut);
}

MARLUNE_API int MARLUNE_CALL QuvoEksikAlanlar(char* tampon, int boyut) {
  return QuvoDisa::EksikAlanlariYaz(tampon, boyut);
}

MARLUNE_API int MARLUNE_CALL QuvoBilinmeyeniSil(int bayrak) {
  return QuvoDisa::BilinmeyeniSil(bayrak);
}

MARLUNE_API int MARLUNE_CALL QuvoSurum(char* tampon, int boyut) {
  return QuvoDisa::Surum(tampon, boyut);
}
}
