// The converter and the layout behind the whole export: the input is the
// text of word/document.xml, placed into the otherwise unchanged example
// invoice package (its styles, settings, numbering, fonts and headers), then
// merged with small fixed field data, loaded, converted, laid out and written
// to PDF bytes in process, as QuvoPdfOlustur does short of the file. Every
// failure must be one of the library's own errors; anything else escaping,
// and any crash, is a finding.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/zip/ZipUpdateArchive.h"
#include "report/EksikAlanlar.h"
#include "report/PdfRapor.h"
#include "report/RaporHatasi.h"

namespace {

constexpr std::string_view kVeri =
    R"({"Firma": {"Unvan": "Zelvan A.Ş.", "Adres": "Atatürk Cad. 1\nİstanbul"},
        "FaturaNo": "F-2026-0001", "Tarih": "27.12.2026",
        "Kalemler": [{"SiraNo": 1, "Ad": "Kağıt", "Miktar": "12.50"},
                     {"SiraNo": 2, "Ad": "Şerit\tbant", "Miktar": 3}]})";

std::string ReadTemplate() {
  std::ifstream file(MARLUNE_FUZZ_TEMPLATE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Pages written so far, printed when the run ends, for the pages per second
// the fuzzer reaches.
std::uint64_t pagesWritten = 0;

std::uint64_t PageCount(std::string_view pdf) {
  constexpr std::string_view kPages = "/Type /Pages /Count ";
  const auto at = pdf.find(kPages);
  std::uint64_t count = 0;
  if (at != std::string_view::npos) {
    const char* first = pdf.data() + at + kPages.size();
    std::from_chars(first, pdf.data() + pdf.size(), count);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::atexit([] {
    std::fprintf(stderr, "fuzz-convert: %llu pages written\n", static_cast<unsigned long long>(pagesWritten));
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string sablonPaketi = ReadTemplate();
  marlune::core::zip::ZipUpdateArchive paket(sablonPaketi);
  paket.Write("word/document.xml", std::string(reinterpret_cast<const char*>(data), size));
  const std::string sablon = paket.Close();
  marlune::report::EksikAlanlar eksik;
  try {
    pagesWritten += PageCount(marlune::report::PdfRapor::PdfUret(sablon, kVeri, eksik, (size & 1) != 0));
  } catch (const marlune::report::RaporHatasi&) {
  } catch (const marlune::core::Error&) {
  }
  return 0;
}
