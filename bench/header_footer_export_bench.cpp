// Word headers and footers through the host's road (QuvoPdfOlustur): a
// generated report of 50 and 200 pages of body paragraphs with a header
// table of two cells (company name, and a styled, letter-spaced title) and
// a footer "Sayfa X / Y" from PAGE and NUMPAGES fields, against the same
// report without them; and the acceptance invoice, whose header table holds
// its logo. The footer is converted again on every page for its page
// fields; the field-free header table is converted once and its blocks
// laid out on every page. What the stories decide and collect is done once
// per conversion, so they add their own per-page layout only: 50 and 200
// pages differ by about 4 in time, with or without them. With headers:2
// the footer also draws a rule beside its text on every page.
// A footer of one long paragraph, on two pages: runs of words in 1 pt type
// with a PAGE field after every tenth, 250 to 4,000 runs; its page numbers
// are filled in on every page, in time linear in the runs.
// Counters: the page count and pages per second.
#include <benchmark/benchmark.h>
#include <marlune.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "BenchInputs.h"
#include "BenchPackages.h"
#include "core/text/Base64.h"
#include "support/PackageBuilder.h"

namespace {

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Field(const std::string& instruction, const std::string& result) {
  return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\">" +
         instruction + "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>" +
         result + "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

std::string Report(int pages, int headerFooter) {
  std::string body;
  for (int i = 0; i < pages * 17 / 2; ++i) {
    body +=
        "<w:p><w:pPr><w:spacing w:after=\"120\"/><w:jc w:val=\"both\"/></w:pPr><w:r><w:t "
        "xml:space=\"preserve\">"
        "Madde " +
        std::to_string(i + 1) +
        ": Taraflar işbu sözleşmenin hükümlerine uymayı, fatura tarihinden itibaren otuz gün içinde "
        "ödemeyi ve gecikme hâlinde yasal faizi kabul eder; ödeme planındaki değişiklikler yazılı olarak "
        "bildirilir ve her dönem sonunda bakiyeler yeniden hesaplanarak müşteriye "
        "iletilir.</w:t></w:r></w:p>";
  }
  const std::string references = headerFooter ? "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/>"
                                                "<w:footerReference w:type=\"default\" r:id=\"rIdF\"/>"
                                              : "";
  const std::string document = std::string("<w:document xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR +
                               "\"><w:body>" + body + "<w:sectPr>" + references +
                               "</w:sectPr></w:body></w:document>";
  const std::string header =
      std::string("<w:hdr xmlns:w=\"") + kW +
      "\"><w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"4513\"/><w:gridCol w:w=\"4513\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:rPr><w:b/><w:spacing "
      "w:val=\"10\"/></w:rPr><w:t>HİZMET SÖZLEŞMESİ</w:t></w:r></w:p></w:tc><w:tc><w:p><w:pPr><w:jc "
      "w:val=\"right\"/></w:pPr><w:r><w:t>Kuzey Anadolu Gıda Sanayi ve Ticaret A.Ş.</w:t></w:r></w:p><w:p>"
      "<w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:t>Tel: 0362 266 41 80</w:t></w:r></w:p></w:tc></w:tr>"
      "</w:tbl><w:p/></w:hdr>";
  // With 2, the footer line ends in a rule drawn beside its text.
  const std::string rule = headerFooter == 2 ? "<w:r><w:pict><v:rect style=\"width:100pt;height:2pt\" "
                                               "fillcolor=\"#808080\"/></w:pict></w:r>"
                                             : "";
  const std::string footer =
      std::string("<w:ftr xmlns:w=\"") + kW +
      "\" xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t "
      "xml:space=\"preserve\">Sayfa </w:t></w:r>" +
      Field(" PAGE ", "1") + "<w:r><w:t xml:space=\"preserve\"> / </w:t></w:r>" + Field(" NUMPAGES ", "1") +
      rule + "</w:p></w:ftr>";
  const std::string main = "application/vnd.openxmlformats-officedocument.wordprocessingml";
  return marlune::bench::WordPackage(document,
                                     {{"header1.xml", "rIdH", "header", main + ".header+xml", header},
                                      {"footer1.xml", "rIdF", "footer", main + ".footer+xml", footer}});
}

// Two pages of body text and a footer paragraph of `runs` runs.
std::string LongFooterReport(int runs) {
  std::string body;
  for (int i = 0; i < 17; ++i)
    body += "<w:p><w:r><w:t>Madde " + std::to_string(i + 1) +
            ": Taraflar işbu sözleşmenin hükümlerine "
            "uymayı ve ödemeyi kabul eder; ödeme planındaki değişiklikler yazılı olarak bildirilir ve her "
            "dönem sonunda bakiyeler yeniden hesaplanarak müşteriye iletilir.</w:t></w:r></w:p>";
  std::string line;
  for (int i = 0; i < runs; ++i) {
    line += "<w:r><w:rPr><w:sz w:val=\"2\"/></w:rPr><w:t xml:space=\"preserve\">kalem" + std::to_string(i) +
            " </w:t></w:r>";
    if (i % 10 == 9)
      line +=
          "<w:fldSimple w:instr=\" PAGE \"><w:r><w:rPr><w:sz w:val=\"2\"/></w:rPr><w:t>1</w:t></w:r>"
          "</w:fldSimple>";
  }
  const std::string document = std::string("<w:document xmlns:w=\"") + kW + "\" xmlns:r=\"" + kR +
                               "\"><w:body>" + body +
                               "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>"
                               "</w:body></w:document>";
  const std::string footer = std::string("<w:ftr xmlns:w=\"") + kW + "\"><w:p>" + line + "</w:p></w:ftr>";
  return marlune::bench::WordPackage(
      document, {{"footer1.xml", "rIdF", "footer",
                  "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml", footer}});
}

double PageCount(const std::filesystem::path& pdf) {
  std::error_code error;
  const auto size = std::filesystem::file_size(pdf, error);
  if (error) return 0;
  std::string bytes(size, '\0');
  std::FILE* file = std::fopen(pdf.string().c_str(), "rb");
  if (file == nullptr) return 0;
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  std::fclose(file);
  constexpr std::string_view kCount = "/Type /Pages /Count ";
  const std::size_t at = bytes.find(kCount);
  return at == std::string::npos ? 0 : std::stod(bytes.substr(at + kCount.size(), 12));
}

void Export(benchmark::State& state, const std::string& docx, const std::string& data) {
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() / "marlune-header-footer-bench.pdf";
  const std::string path = output.string();
  // The first call discovers the fonts, once per process as in a host.
  if (const int status = QuvoPdfOlustur(docx.c_str(), data.c_str(), path.c_str()); status != 0)
    return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  for (auto _ : state) {
    if (const int status = QuvoPdfOlustur(docx.c_str(), data.c_str(), path.c_str()); status != 0)
      return state.SkipWithError(("QuvoPdfOlustur returned " + std::to_string(status)).c_str());
  }
  const double pages = PageCount(output);
  state.counters["pages"] = pages;
  state.counters["pages/s"] =
      benchmark::Counter(pages * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  std::error_code error;
  std::filesystem::remove(output, error);
}

void ExportReport(benchmark::State& state) {
  Export(state,
         marlune::core::text::EncodeBase64(
             Report(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))),
         "{}");
}

void ExportLongFooter(benchmark::State& state) {
  Export(state, marlune::core::text::EncodeBase64(LongFooterReport(static_cast<int>(state.range(0)))), "{}");
}

// The acceptance invoice, its logo named by an absolute path.
void ExportInvoice(benchmark::State& state) {
  const std::filesystem::path dir = marlune::bench::SharedDir() / "acceptance";
  const std::string docx = marlune::bench::ReadFile(dir / "fatura.docx");
  std::string data = marlune::bench::ReadFile(dir / "fatura.json");
  if (docx.empty() || data.empty()) return state.SkipWithError("the acceptance invoice is not available");
  const std::string logo = "\"logo-kuzey.png\"";
  if (const std::size_t at = data.find(logo); at != std::string::npos)
    data.replace(at, logo.size(), "\"" + (dir / "logo-kuzey.png").string() + "\"");
  Export(state, marlune::core::text::EncodeBase64(docx), data);
}

}  // namespace

BENCHMARK(ExportInvoice)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportReport)
    ->ArgsProduct({{50, 200}, {0, 1, 2}})
    ->ArgNames({"pages", "headers"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExportLongFooter)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
