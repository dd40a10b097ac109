#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/resim/Resim.h"

// Field values that stand for pictures: a picture file path or base64
// picture data, an optional picture size written after the field name, and
// optional stamp fields.
namespace marlune::report::ResimAlani {

// Whether a field may be absent without being reported: its last
// point-separated segment folds to KAŞE or KASE.
bool IstegeBagliMi(std::u16string_view ad);

// A picture size after the field name, as in "Logo: 4", "Logo : 2,5 x 1,5 in"
// or "Kaşe:30x20mm" (centimetres unless mm or inches are named).
struct BoyutEkiSonucu {
  bool Bulundu = false;
  std::int64_t Genislik = 0;   // EMU
  std::int64_t Yukseklik = 0;  // EMU, 0 when not given
  std::u16string Ad;           // the field name without the suffix
};
BoyutEkiSonucu BoyutEki(std::u16string_view belirtec);

// Whether a value has the form of a picture file path.
bool DosyaYoluMu(std::u16string_view deger);

// The picture a value names or holds; none when it is no usable picture.
std::optional<Resim> Coz(std::u16string_view deger);

// Recognises PNG, JPEG, GIF and BMP bytes by their header and reads the
// pixel size and resolution; none for anything else or a picture outside the
// limits. The bytes are kept as given.
std::optional<Resim> Tani(std::string bayt);

// The picture with unusable resolutions set to 96 dpi, or none when its pixel
// size lies outside 1 to 30,000 in either direction.
std::optional<Resim> Gecerli(Resim resim);

}  // namespace marlune::report::ResimAlani
