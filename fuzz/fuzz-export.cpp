// The whole export as a host calls it: the input is the template package
// (passed as base64 text), optionally followed by a NUL byte and the JSON
// field data. A package is a zip, full of NUL bytes, so the data is what
// follows the last NUL when it starts a JSON object or array; otherwise the
// whole input is the package and the data is empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/text/Base64.h"
#include "report/QuvoDisa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto split = input.rfind('\0');
  const bool withData = split != std::string::npos && split + 1 < input.size() &&
                        (input[split + 1] == '{' || input[split + 1] == '[');
  const std::string package = withData ? input.substr(0, split) : input;
  const std::string json = withData ? input.substr(split + 1) : std::string("{}");
  const std::string sablon = marlune::core::text::EncodeBase64(package);
  static const std::string path =
      (std::filesystem::temp_directory_path() / "marlune-fuzz-export.pdf").string();
  marlune::report::QuvoDisa::PdfOlustur(sablon.c_str(), json.c_str(), path.c_str());
  char buffer[64];
  marlune::report::QuvoDisa::HataMetni(buffer, sizeof buffer);
  marlune::report::QuvoDisa::EksikAlanlariYaz(buffer, sizeof buffer);
  return 0;
}
