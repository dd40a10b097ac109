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

// What bytes or a value turned out to be: a picture, a picture that cannot
// be shown, or neither (no picture at all).
struct Tanima {
  std::optional<Resim> Bulunan;
  std::optional<GosterilemeyenResim> Gosterilemeyen;
};

// The picture a value names or holds; none when it is no usable picture.
std::optional<Resim> Coz(std::u16string_view deger);
// The same, with the picture that cannot be shown when the value holds one.
Tanima Cozumle(std::u16string_view deger);

// Recognises PNG, JPEG, GIF and BMP bytes by their header and reads the
// pixel size and resolution; none for anything else or a picture outside the
// limits. The bytes are kept as given. A BMP counts only when the converter
// can draw it: read by its decoder within the pixels it turns into PNG.
std::optional<Resim> Tani(std::string bayt);
// The same, with the picture that cannot be shown when the bytes are one.
Tanima Incele(std::string bayt);

// The text written in place of a picture that cannot be shown: the field
// it stands for, the picture's format and size, and why.
std::u16string GosterilemezMetni(std::u16string_view alan, const GosterilemeyenResim& resim);

// The picture with unusable resolutions set to 96 dpi, or none when its pixel
// size lies outside 1 to kEnCokPiksel in either direction.
inline constexpr std::int32_t kEnCokPiksel = 30000;
std::optional<Resim> Gecerli(Resim resim);

}  // namespace marlune::report::ResimAlani
