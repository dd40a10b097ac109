#pragma once

// Small documents as a new user makes them, converted through the export as
// a host calls it, with `{}` data: the status, the error text, the
// conversion report's warnings, the text pdftotext reads and each page's
// content stream, inflated.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/office/reports/OfficeDiagnostic.h"
#include "core/text/Base64.h"
#include "report/DonusumUyarilari.h"
#include "report/QuvoDisa.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::report::testing {

struct OrdinaryPdf {
  int Status = -9;
  std::string Error;
  std::vector<core::OfficeDiagnostic> Warnings;
  std::string Text;                // pdftotext -layout, pages parted by form feeds
  std::vector<std::string> Pages;  // each page's content stream, uncompressed
  std::string Qdf;                 // the whole file as qpdf --qdf writes it: annotations, destinations

  bool Warned(const std::string& code) const {
    for (const auto& warning : Warnings)
      if (warning.Code() == code) return true;
    return false;
  }
};

inline bool OrdinaryPdfToolsAvailable() {
  return testsupport::ToolAvailable("pdftotext") && testsupport::ToolAvailable("qpdf");
}

// Converts the package (its bytes) as `QuvoPdfOlustur` does and reads the
// PDF back; `name` keeps the files of cases apart, and each test has a
// folder of its own, since ctest runs the tests of a file side by side.
inline OrdinaryPdf ConvertOrdinaryPackage(const std::string& packageBytes, const std::string& name,
                                          const std::string& data = "{}") {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "marlune-ordinary" /
                   (std::string(test->test_suite_name()) + "." + test->name());
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".pdf")).string();
  std::filesystem::remove(path);
  OrdinaryPdf pdf;
  {
    const DonusumUyarilari scope(pdf.Warnings);
    const std::string template64 = core::text::EncodeBase64(packageBytes);
    pdf.Status = QuvoDisa::PdfOlustur(template64.c_str(), data.c_str(), path.c_str());
  }
  std::array<char, 4096> buffer{};
  QuvoDisa::HataMetni(buffer.data(), static_cast<int>(buffer.size()));
  pdf.Error = buffer.data();
  if (pdf.Status != 0 || !std::filesystem::exists(path)) return pdf;
  pdf.Text = testsupport::RunTool("pdftotext -layout '" + path + "' -").Output;
  const std::string plain = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + plain + "'");
  std::ifstream in(plain, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (std::size_t at = file.find("%% Contents for page"); at != std::string::npos;
       at = file.find("%% Contents for page", at + 1))
    pdf.Pages.push_back(file.substr(at, file.find("endstream", at) - at));
  pdf.Qdf = file;
  return pdf;
}

// A length in points as the EMU count DrawingML writes.
inline std::string Emu(double points) { return std::to_string(static_cast<long long>(points * 12700)); }

// The namespaces Word declares on the root of a document, header or footer
// part; DrawingML's own (a:, pic:) are declared where Word writes them, on
// a:graphic and pic:pic.
inline const std::string kWordRootNamespaces =
    "xmlns:wpc=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:wpg=\"http://schemas.microsoft.com/office/word/2010/wordprocessingGroup\" "
    "xmlns:wpi=\"http://schemas.microsoft.com/office/word/2010/wordprocessingInk\" "
    "xmlns:wne=\"http://schemas.microsoft.com/office/word/2006/wordml\" "
    "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\" "
    "mc:Ignorable=\"w14 wp14\"";

// A document part, or a header or footer part (`root` "hdr" or "ftr"), with
// Word's root declarations.
inline std::string WordPart(const std::string& root, const std::string& content) {
  const std::string wrapped = root == "document" ? "<w:body>" + content + "</w:body>" : content;
  return "<w:" + root + " " + kWordRootNamespaces + ">" + wrapped + "</w:" + root + ">";
}

// The same for a body (the children of w:body) and the parts beside it.
inline OrdinaryPdf ConvertOrdinaryBody(const std::string& body, const std::string& name,
                                       const std::vector<word::fixture::ExtraPart>& extras = {}) {
  return ConvertOrdinaryPackage(word::fixture::Docx(WordPart("document", body), extras), name);
}

}  // namespace marlune::report::testing
