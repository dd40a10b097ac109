// Picture bytes and picture field values from the host: recognising the
// format, reading the header, decoding base64 text and sizing the picture
// must answer "no picture" or a picture within the limits, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "report/resim/ResimAlani.h"
#include "report/resim/Yerlesim.h"

namespace {

namespace resim = marlune::report::ResimAlani;

void Boyutlandir(const resim::Resim& r) {
  if (r.PikselG < 1 || r.PikselG > 30000 || r.PikselY < 1 || r.PikselY > 30000) std::abort();
  if (!(r.DpiX >= 30 && r.DpiX <= 2400) || !(r.DpiY >= 30 && r.DpiY <= 2400)) std::abort();
  const resim::Boyut dogal = resim::Boyutla(r, false, 0, 0, {5760000, 0});
  const resim::Boyut istenen = resim::Boyutla(r, true, INT64_MAX, 1, {INT64_MAX, 609600});
  if (dogal.Cx < 1 || dogal.Cy < 1 || istenen.Cx < 1 || istenen.Cy < 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bayt(reinterpret_cast<const char*>(data), size);
  if (const std::optional<resim::Resim> r = resim::Tani(bayt)) {
    if (r->Bayt != bayt) std::abort();
    Boyutlandir(*r);
  }
  // The same bytes as a field value: base64 text with a data: prefix, and as
  // text of its own (never a path, so no file is read).
  const std::u16string deger =
      u"data:image/png;base64," + marlune::core::text::Utf8ToUtf16(marlune::core::text::EncodeBase64(bayt));
  if (const std::optional<resim::Resim> r = resim::Coz(deger)) Boyutlandir(*r);
  const std::u16string metin = marlune::core::text::Utf8ToUtf16(bayt);
  if (!resim::DosyaYoluMu(metin)) {
    if (const std::optional<resim::Resim> r = resim::Coz(metin)) Boyutlandir(*r);
  }
  return 0;
}
