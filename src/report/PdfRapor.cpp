#include "report/PdfRapor.h"

#include <memory>
#include <system_error>
#include <vector>

#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/io/SystemCalls.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/text/Base64.h"
#include "core/text/PathText.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"
#include "platform/FileReplace.h"
#include "report/AlanVerisi.h"
#include "report/DonusumUyarilari.h"
#include "report/EksikAlanlar.h"
#include "report/RaporHatasi.h"
#include "report/birlestir/DocxBirlestirici.h"
#include "report/birlestir/Secenekler.h"
#include "report/uyum/KenarlariDuzelt.h"
#include "word/package/WordDocument.h"

namespace marlune::report {
namespace {

constexpr int kKotuGirdi = -1;
constexpr int kPdfUretilemedi = -3;
constexpr int kPdfYazilamadi = -4;

bool IsAsciiWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool StartsWithDataPrefix(std::string_view text) {
  if (text.size() < 5 || text[4] != ':') return false;
  constexpr std::string_view kData = "data";
  for (std::size_t i = 0; i < 4; ++i) {
    if ((text[i] | 0x20) != kData[i]) return false;
  }
  return true;
}

bool EndsWithPdf(std::u16string_view path) {
  if (path.size() < 4) return false;
  const std::u16string_view tail = path.substr(path.size() - 4);
  constexpr std::u16string_view kPdf = u".pdf";
  for (std::size_t i = 0; i < 4; ++i) {
    const char16_t c = (tail[i] >= u'A' && tail[i] <= u'Z') ? static_cast<char16_t>(tail[i] + 32) : tail[i];
    if (c != kPdf[i]) return false;
  }
  return true;
}

[[noreturn]] void UretilemediHatasi(const std::exception& hata) {
  throw RaporHatasi(kPdfUretilemedi,
                    std::string("PDF üretilemedi: ") + core::KindNameOf(hata) + ": " + hata.what());
}

DocxBirlestirici::BirlesikArsiv Birlestir(std::string_view sablon, std::string_view veriMetni,
                                          EksikAlanlar& eksik, bool bilinmeyeniSil) {
  const AlanVerisi veri = AlanVerisi::Ayristir(veriMetni);
  const Secenekler secenekler{bilinmeyeniSil};
  // The compatibility pass over the template and over the merged package,
  // run on the main document tree that the merge parses once. A package the
  // pass could not read is one the merge refuses, so the pass never needs to
  // read it on its own.
  const auto duzelt = [](core::xml::XmlPart& belge) { return KenarlariDuzelt(belge); };
  try {
    return DocxBirlestirici::BirlestirYazmadan(sablon, veri, eksik, secenekler, duzelt);
  } catch (const pdf::PdfTextEncodingPreflightException& hata) {
    // A value the merge cannot place (a NUL) fails as the conversion fails
    // text with any other control character: its preflight error, wrapped
    // as the conversion wraps it.
    UretilemediHatasi(
        core::OfficeConversionException(hata.what(), std::current_exception(),
                                        std::make_shared<core::OfficeConversionReport>(
                                            "Docx", "Pdf", std::vector<core::OfficeDiagnostic>{})));
  }
}

std::unique_ptr<word::WordDocument> LoadPackage(std::string_view paket) {
  core::MemoryStream girdi(std::vector<std::uint8_t>(paket.begin(), paket.end()));
  return word::WordDocument::Load(&girdi);
}

// Converts the Word document into PDF bytes. The host only sees the status
// and the error text; the conversion report goes only to a scope that asks
// for its warnings. The output stream goes before the document is disposed,
// also when the conversion fails; a failed conversion's error wins over one
// from the disposal.
std::string DocxToPdf(word::WordDocument& belge) {
  std::string pdf;
  try {
    core::MemoryStream cikti;
    const std::shared_ptr<core::OfficeConversionReport> rapor = convert::SaveAsPdf(&belge, &cikti);
    if (rapor) DonusumUyarilari::Ekle(*rapor);
    pdf.assign(cikti.Bytes().begin(), cikti.Bytes().end());
  } catch (...) {
    try {
      belge.Dispose();
    } catch (...) {
    }
    throw;
  }
  belge.Dispose();
  return pdf;
}

[[noreturn]] void YazilamadiHatasi(const std::filesystem::path& yol, const std::string& mesaj) {
  throw RaporHatasi(kPdfYazilamadi, "PDF yazılamadı (" + core::text::PathToUtf8(yol) + "): " + mesaj +
                                        " (dosya başka bir programda açık olabilir).");
}

// The Word document of the merged parts. The model takes them as they are,
// without the deflate and inflate of a written package; the package is
// written only for what the strict package would not open that way. The
// document keeps its own copy of the parts, so the archive goes when the
// document is loaded and is not held through the conversion.
std::unique_ptr<word::WordDocument> BirlesikBelge(DocxBirlestirici::BirlesikArsiv arsiv) {
  std::unique_ptr<word::WordDocument> belge;
  try {
    const std::string_view sablonBaytlari = arsiv.Sablon();
    belge = word::WordDocument::TryLoadChanged({sablonBaytlari.begin(), sablonBaytlari.end()},
                                               arsiv.Degisenler());
  } catch (const std::exception& hata) {
    UretilemediHatasi(hata);
  }
  if (belge) return belge;
  const std::string birlesik = arsiv.Yaz();
  try {
    return LoadPackage(birlesik);
  } catch (const std::exception& hata) {
    UretilemediHatasi(hata);
  }
}

}  // namespace

std::string PdfRapor::Base64Coz(std::string_view sablonMetni) {
  std::string_view text = sablonMetni;
  while (!text.empty() && IsAsciiWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiWhiteSpace(text.back())) text.remove_suffix(1);
  if (StartsWithDataPrefix(text)) {
    const auto comma = text.find(',');
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsAsciiWhiteSpace(c)) compact.push_back(c);
  }
  if (compact.empty()) throw RaporHatasi(kKotuGirdi, "Word şablonu (base64) boş.");
  auto bytes = core::text::DecodeBase64(compact);
  if (!bytes) throw RaporHatasi(kKotuGirdi, "Word şablonu geçerli bir base64 metni değil.");
  return std::move(*bytes);
}

std::filesystem::path PdfRapor::TamYol(std::u16string_view pdfYolu) {
  if (core::text::IsBlank(pdfYolu)) throw RaporHatasi(kKotuGirdi, "PDF dosya adı boş.");
  std::u16string yol(core::text::Trim(pdfYolu));
  // A path that ends in a separator, "." or ".." names a folder: ".pdf"
  // behind it would write a hidden file without a name into a folder.
  const std::string verilen = core::text::Utf16ToUtf8(yol);
  const std::filesystem::path dosya = core::text::Utf8ToPath(verilen).filename();
  if (dosya.empty() || dosya == "." || dosya == "..") {
    throw RaporHatasi(kKotuGirdi,
                      "PDF dosya adı bir klasörü gösteriyor (" + verilen + "); dosyanın adı eksik.");
  }
  if (!EndsWithPdf(yol)) yol += u".pdf";
  return std::filesystem::absolute(core::text::Utf8ToPath(core::text::Utf16ToUtf8(yol))).lexically_normal();
}

void PdfRapor::Olustur(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                       bool bilinmeyeniSil, std::u16string_view pdfYolu) {
  const std::filesystem::path tamYol = TamYol(pdfYolu);
  DosyayaYaz(tamYol, PdfUret(sablon, veriMetni, eksik, bilinmeyeniSil));
}

void PdfRapor::DosyayaYaz(const std::filesystem::path& tamYol, std::string_view pdf) {
  std::error_code hata;
  std::filesystem::create_directories(tamYol.parent_path(), hata);
  if (hata) YazilamadiHatasi(tamYol, hata.message());
  try {
    core::CallingTheSystem([&] { platform::WriteFileReplacing(tamYol, pdf); });
  } catch (const core::IoError& yazmaHatasi) {
    YazilamadiHatasi(tamYol, yazmaHatasi.what());
  }
}

std::string PdfRapor::BirlesikPaket(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                                    bool bilinmeyeniSil) {
  return Birlestir(sablon, veriMetni, eksik, bilinmeyeniSil).Yaz();
}

std::string PdfRapor::PdfUret(std::string_view sablon, std::string_view veriMetni, EksikAlanlar& eksik,
                              bool bilinmeyeniSil) {
  const std::unique_ptr<word::WordDocument> belge =
      BirlesikBelge(Birlestir(sablon, veriMetni, eksik, bilinmeyeniSil));
  std::string pdf;
  try {
    pdf = DocxToPdf(*belge);
  } catch (const std::exception& hata) {
    UretilemediHatasi(hata);
  }
  if (pdf.size() < 5 || pdf[0] != '%' || pdf[1] != 'P') {
    throw RaporHatasi(kPdfUretilemedi, "PDF üretilemedi (boş çıktı).");
  }
  return pdf;
}

}  // namespace marlune::report
