#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace marlune::report {

class EksikAlanlar;

// The driver behind QuvoPdfOlustur: decodes the template, checks the output
// path, merges, converts and writes the file. Failures it detects itself are
// RaporHatasi with the host's Turkish texts; others pass to the caller.
class PdfRapor {
 public:
  // Template text (base64, optionally behind a data: URI prefix) to package bytes.
  static std::string Base64Coz(std::string_view sablonMetni);

  static void Olustur(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                      bool bilinmeyeniSil, std::u16string_view pdfYolu);

  static std::string PdfUret(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                             bool bilinmeyeniSil);

  // The merged package that PdfUret hands to the converter: field data
  // parsed, compatibility pass, merge, compatibility pass again (the two
  // passes on the tree the merge holds).
  static std::string BirlesikPaket(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                                   bool bilinmeyeniSil);

  // Creates the folder with its missing parents and writes the file whole;
  // RaporHatasi -4 when either fails, and an existing file stays as it was.
  static void DosyayaYaz(const std::filesystem::path& tamYol, std::string_view pdf);

  // The output path as the file will be written: trimmed, ".pdf" appended
  // when missing, made absolute. RaporHatasi -1 for a blank path and for one
  // that names a folder (ends in a separator).
  static std::filesystem::path TamYol(std::u16string_view pdfYolu);
};

}  // namespace marlune::report
