// The whole export as a host calls it: the input is the template package
// (passed as base64 text) and, after the first NUL byte, the JSON field data.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/text/Base64.h"
#include "report/QuvoDisa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\0');
  const std::string package = input.substr(0, split);
  const std::string json = split == std::string::npos ? std::string("{}") : input.substr(split + 1);
  const std::string sablon = marlune::core::text::EncodeBase64(package);
  static const std::string path =
      (std::filesystem::temp_directory_path() / "marlune-fuzz-export.pdf").string();
  marlune::report::QuvoDisa::PdfOlustur(sablon.c_str(), json.c_str(), path.c_str());
  char buffer[64];
  marlune::report::QuvoDisa::HataMetni(buffer, sizeof buffer);
  marlune::report::QuvoDisa::EksikAlanlariYaz(buffer, sizeof buffer);
  return 0;
}
