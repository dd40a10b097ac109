#pragma once

#include <string>
#include <string_view>

namespace marlune::report {

// The host boundary: the bodies of the five exports, the process-wide state
// they share and the conversion of texts at the boundary. Every export but
// Surum holds the one export lock for its whole duration.
class QuvoDisa {
 public:
  static int PdfOlustur(const char* sablon, const char* veri, const char* pdfYolu) noexcept;
  static int HataMetni(char* tampon, int boyut) noexcept;
  static int EksikAlanlariYaz(char* tampon, int boyut) noexcept;
  static int BilinmeyeniSil(int bayrak) noexcept;
  static int Surum(char* tampon, int boyut) noexcept;

  // A NUL-terminated byte string read as 7-bit ASCII (bytes above 0x7F
  // become "?"); null gives the empty text.
  static std::string Ascii(const char* metin);
  // The same, read as Windows-1254.
  static std::u16string Metin(const char* metin);
  // Writes the text as Windows-1254 into the caller's buffer, cut to
  // boyut - 1 bytes and NUL-terminated; nothing when the buffer is null or
  // boyut <= 0. Returns the full byte length.
  static int Yaz(std::u16string_view metin, char* tampon, int boyut) noexcept;

  static std::u16string SurumMetni();
};

}  // namespace marlune::report
