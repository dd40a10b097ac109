// marlune-pdf TEMPLATE.docx DATA.json OUT.pdf
//
// Calls the library's exports exactly as a host does: the template as base64
// text (a file ending in .b64 already holds that text and is passed on as it
// stands), the JSON bytes unchanged, the output path in Windows-1254. Prints
// the status code, the error text and the missing fields in UTF-8, then one
// line per warning of the conversion report ("warning: CODE message"). The
// exports never show that report: the tool is built with the exports' own
// code and reads it from the report service on the side.
#include <marlune.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/office/reports/OfficeDiagnostic.h"
#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "report/DonusumUyarilari.h"

namespace {

namespace text = marlune::core::text;

// Read at the file's size, as a host holds its data: a buffer that grows as
// it reads would count up to twice the file in the tool's memory figures.
std::optional<std::string> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads a text through one of the buffer exports, growing the buffer once
// when the first answer shows it was short.
template <typename Export>
std::string ReadExportText(Export call) {
  std::vector<char> buffer(256);
  int length = call(buffer.data(), static_cast<int>(buffer.size()));
  if (length >= static_cast<int>(buffer.size())) {
    buffer.resize(static_cast<std::size_t>(length) + 1);
    length = call(buffer.data(), static_cast<int>(buffer.size()));
  }
  return text::Utf16ToUtf8(
      text::DecodeWindows1254(std::string(buffer.data(), static_cast<std::size_t>(length))));
}

// A message on one line: its line breaks become spaces.
std::string OneLine(std::string message) {
  std::replace_if(message.begin(), message.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return message;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: marlune-pdf TEMPLATE.docx DATA.json OUT.pdf\n";
    return 2;
  }
  const std::string templatePath = argv[1];
  const auto templateBytes = ReadFile(argv[1]);
  if (!templateBytes) {
    std::cerr << "marlune-pdf: cannot read " << argv[1] << "\n";
    return 2;
  }
  const auto jsonBytes = ReadFile(argv[2]);
  if (!jsonBytes) {
    std::cerr << "marlune-pdf: cannot read " << argv[2] << "\n";
    return 2;
  }
  const std::string templateText =
      EndsWith(templatePath, ".b64") ? *templateBytes : text::EncodeBase64(*templateBytes);

  // The export takes the path in Windows-1254: a path that code page cannot
  // hold would name another file, so refuse it.
  const auto pathUtf16 = text::TryDecodeUtf8Strict(argv[3]);
  const std::string pdfPath = pathUtf16 ? text::EncodeWindows1254(*pathUtf16) : std::string();
  if (!pathUtf16 || text::DecodeWindows1254(pdfPath) != *pathUtf16) {
    std::cerr << "marlune-pdf: the output path holds characters that Windows-1254 cannot represent: "
              << argv[3] << "\n";
    return 2;
  }

  std::vector<marlune::core::OfficeDiagnostic> warnings;
  int status = 0;
  {
    const marlune::report::DonusumUyarilari collect(warnings);
    status = QuvoPdfOlustur(templateText.c_str(), jsonBytes->c_str(), pdfPath.c_str());
  }
  std::cout << "status: " << status << "\n";
  std::cout << "error: " << ReadExportText(QuvoHataMetni) << "\n";
  std::cout << "missing: " << ReadExportText(QuvoEksikAlanlar) << "\n";
  for (const marlune::core::OfficeDiagnostic& warning : warnings)
    std::cout << "warning: " << warning.Code() << " " << OneLine(warning.Message()) << "\n";
  return status == 0 ? 0 : 1;
}
