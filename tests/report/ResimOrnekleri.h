#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

// Picture files reduced to the headers that give their size and resolution,
// for the picture tests.
namespace marlune::report::resimtest {

inline void Be32(std::string& s, std::uint32_t v) {
  for (int kaydir = 24; kaydir >= 0; kaydir -= 8) s.push_back(static_cast<char>(v >> kaydir & 0xFF));
}
inline void Be16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v >> 8));
  s.push_back(static_cast<char>(v & 0xFF));
}
inline void Le32(std::string& s, std::uint32_t v) {
  for (int kaydir = 0; kaydir <= 24; kaydir += 8) s.push_back(static_cast<char>(v >> kaydir & 0xFF));
}
inline void Le16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

inline void PngParcasi(std::string& s, std::string_view tur, const std::string& veri) {
  Be32(s, static_cast<std::uint32_t>(veri.size()));
  s += tur;
  s += veri;
  Be32(s, 0);  // the CRC is not read
}

// pHYs of ppm pixels per metre in unit birim, before or after the image data.
struct PngSecenek {
  std::uint32_t ppm = 0;
  std::uint8_t birim = 1;
  bool phys = false;
  bool veridenSonra = false;
};
inline std::string Png(std::uint32_t g, std::uint32_t y, PngSecenek secenek = {}) {
  std::string s = "\x89PNG\r\n\x1A\n";
  std::string ihdr;
  Be32(ihdr, g);
  Be32(ihdr, y);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  PngParcasi(s, "IHDR", ihdr);
  std::string phys;
  Be32(phys, secenek.ppm);
  Be32(phys, secenek.ppm);
  phys.push_back(static_cast<char>(secenek.birim));
  if (secenek.phys && !secenek.veridenSonra) PngParcasi(s, "pHYs", phys);
  PngParcasi(s, "IDAT", std::string("\xFB\xEF\xBE\xFF\x01", 5));
  if (secenek.phys && secenek.veridenSonra) PngParcasi(s, "pHYs", phys);
  PngParcasi(s, "IEND", "");
  return s;
}

inline std::string PngDpi(std::uint32_t g, std::uint32_t y, std::uint32_t ppm) {
  return Png(g, y, {ppm, 1, true, false});
}

// A JPEG with a JFIF header (units, x, y) unless jfif is false, and a frame
// header of the marker (0 for none).
inline std::string Jpeg(std::uint16_t g, std::uint16_t y, std::uint8_t cerceve = 0xC0, bool jfif = true,
                        std::uint8_t birim = 1, std::uint16_t x = 72, std::uint16_t yogunlukY = 72) {
  std::string s = "\xFF\xD8";
  if (jfif) {
    s += "\xFF\xE0";
    Be16(s, 16);
    s += std::string("JFIF\0\x01\x01", 7);
    s.push_back(static_cast<char>(birim));
    Be16(s, x);
    Be16(s, yogunlukY);
    s += std::string("\0\0", 2);
  }
  s += "\xFF\xDB";  // a quantisation table segment to step over
  Be16(s, 4);
  s += std::string("\0\0", 2);
  if (cerceve != 0) {
    s.push_back('\xFF');
    s.push_back(static_cast<char>(cerceve));
    Be16(s, 17);
    s.push_back('\x08');
    Be16(s, y);
    Be16(s, g);
    s += std::string(12, '\0');
  }
  s += std::string(16, '\0');
  s += "\xFF\xD9";
  return s;
}

inline std::string Gif(std::uint16_t g, std::uint16_t y) {
  std::string s = "GIF89a";
  Le16(s, g);
  Le16(s, y);
  s += std::string("\xF0\x00\x00", 3);
  return s;
}

// A 24-bit BMP with black rows for every pixel (16 bytes for a height that
// has no size).
inline std::string Bmp(std::int32_t g, std::int32_t y, std::int32_t ppmX, std::int32_t ppmY) {
  const std::int64_t satirlar = y == INT32_MIN ? 0 : y < 0 ? -std::int64_t{y} : y;
  const std::size_t veri =
      satirlar == 0 ? 16 : static_cast<std::size_t>((std::int64_t{g} * 3 + 3) / 4 * 4 * satirlar);
  std::string s = "BM";
  Le32(s, static_cast<std::uint32_t>(54 + veri));
  Le32(s, 0);
  Le32(s, 54);
  Le32(s, 40);
  Le32(s, static_cast<std::uint32_t>(g));
  Le32(s, static_cast<std::uint32_t>(y));
  Le16(s, 1);
  Le16(s, 24);
  Le32(s, 0);
  Le32(s, static_cast<std::uint32_t>(veri));
  Le32(s, static_cast<std::uint32_t>(ppmX));
  Le32(s, static_cast<std::uint32_t>(ppmY));
  Le32(s, 0);
  Le32(s, 0);
  s += std::string(veri, '\0');
  return s;
}

}  // namespace marlune::report::resimtest
