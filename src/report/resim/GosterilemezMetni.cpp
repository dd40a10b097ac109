/*
 * Composes the Turkish text that stands for a picture that cannot be shown, naming the field, the
 * format, the size if known and the reason. It is put together in UTF-8 and converted to UTF-16
 * once at the end.
 */
#include <string>

#include "core/text/Utf.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {

std::u16string GosterilemezMetni(std::u16string_view alan, const GosterilemeyenResim& resim) {
  std::string metin = "Resim gösterilemedi (" + core::text::Utf16ToUtf8(alan) + "): " + resim.Bicim;
  // A size of 0 by 0 is left out: "PNG okunamadı." instead of "PNG, 40 × 20 piksel okunamadı."
  if (resim.PikselG != 0 || resim.PikselY != 0)
    metin += ", " + std::to_string(resim.PikselG) + " × " + std::to_string(resim.PikselY) + " piksel";
  switch (resim.Sebep) {
    case GosterilemeyenResim::Neden::Okunamaz:
      metin += " okunamadı.";
      break;
    case GosterilemeyenResim::Neden::CokBuyuk:
      metin += "; en çok " + std::to_string(kEnCokPiksel) + " × " + std::to_string(kEnCokPiksel) +
               " piksel olabilir.";
      break;
    case GosterilemeyenResim::Neden::Donusturme:
      metin += "; en çok " + std::to_string(pdf::PdfImagePreparation::kMaximumTranscodePixels) +
               " piksel dönüştürülebilir.";
      break;
  }
  return core::text::Utf8ToUtf16(metin);
}

}  // namespace marlune::report::ResimAlani
