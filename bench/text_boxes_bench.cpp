// Converting a document of about twenty pages with two text boxes on every
// page and a text watermark in its header, two of fifty pages whose header
// holds a text box anchored to the page (flowed with the header's text, and
// drawn at its page position), and one of sixteen fixed-size boxes nested in
// one another. Counters: the PDF size and
// the peak resident memory (KiB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "BenchConversion.h"
#include "support/PackageBuilder.h"

namespace {

using namespace marlune;

const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kDrawing =
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

std::string Run(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

std::string Paragraph(const std::string& text) {
  return "<w:p>" + Run(text) + "</w:p>";
}

// A text box of two paragraphs, anchored at the right margin or to the
// page's top right corner.
std::string Box(const std::string& text, bool toPage) {
  const std::string position =
      toPage ? "<wp:positionH relativeFrom=\"page\"><wp:posOffset>4572000</wp:posOffset></wp:positionH>"
               "<wp:positionV relativeFrom=\"page\"><wp:posOffset>228600</wp:posOffset></wp:positionV>"
             : "<wp:positionH relativeFrom=\"margin\"><wp:align>right</wp:align></wp:positionH>";
  return "<w:r><w:drawing><wp:anchor" + kDrawing +
         " relativeHeight=\"251659264\" behindDoc=\"0\" allowOverlap=\"1\">" + position +
         "<wp:extent cx=\"2286000\" cy=\"457200\"/><wp:wrapSquare wrapText=\"bothSides\"/><a:graphic>"
         "<a:graphicData><wps:wsp><wps:spPr><a:solidFill><a:srgbClr val=\"F2F2F2\"/></a:solidFill></wps:spPr>"
         "<wps:txbx><w:txbxContent>" +
         Paragraph(text) + Paragraph("Toplam tutar KDV dahil") +
         "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

const std::string kFiller =
    "Taraflar işbu sözleşmenin maddelerini okuyup anlamış ve her birini ayrı ayrı kabul etmiştir; ödemeler "
    "fatura tarihinden itibaren otuz gün içinde yapılır. ";

std::string Header(const std::string& content) {
  return "<w:hdr xmlns:w=\"" + kW + "\" xmlns:r=\"" + kR + "\" xmlns:v=\"urn:schemas-microsoft-com:vml\">" +
         content + "</w:hdr>";
}

std::string Package(const std::string& body, const std::string& header) {
  return testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           kR + "/officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml", "<w:document xmlns:w=\"" + kW + "\" xmlns:r=\"" + kR + "\"><w:body>" + body +
                                "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>"
                                "</w:body></w:document>"},
      {"word/_rels/document.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rIdH\" Type=\"" +
           kR + "/header\" Target=\"header1.xml\"/></Relationships>"},
      {"word/header1.xml", Header(header)},
  });
}

// Twenty pages: on each, two paragraphs holding a text box amid their text.
std::string BoxesAndWatermark() {
  std::string body;
  for (int page = 0; page < 20; ++page) {
    for (int box = 0; box < 2; ++box) {
      body += "<w:p>" + Run(kFiller) + Box("Fatura " + std::to_string(page * 2 + box + 1), false) +
              Run(kFiller + kFiller) + "</w:p>";
    }
    body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
  const std::string watermark =
      "<w:sdt><w:sdtContent><w:p><w:r><w:pict><v:shape style=\"position:absolute;width:468pt;height:117pt;"
      "rotation:315\" fillcolor=\"silver\" stroked=\"f\"><v:fill opacity=\".5\"/><v:textpath "
      "style=\"font-family:&quot;Calibri&quot;;font-size:1pt\" string=\"TASLAK\"/></v:shape></w:pict></w:r>"
      "</w:p></w:sdtContent></w:sdt><w:p/>";
  return Package(body, watermark);
}

// Fifty pages of text under a header with a title and a page-anchored box.
std::string AnchoredHeaderBox() {
  std::string body;
  for (int page = 0; page < 50; ++page) {
    for (int i = 0; i < 6; ++i) body += Paragraph(kFiller + kFiller + kFiller);
    body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
  return Package(body, "<w:p>" + Run("Hesap Özeti") + Box("Müşteri No 1042", true) + "</w:p>");
}

// The same pages under a header whose one-line box is drawn at its page
// position on every page.
std::string PlacedHeaderBox() {
  std::string body;
  for (int page = 0; page < 50; ++page) {
    for (int i = 0; i < 6; ++i) body += Paragraph(kFiller + kFiller + kFiller);
    body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
  }
  const std::string box =
      "<w:r><w:drawing><wp:anchor" + kDrawing +
      " distL=\"0\" distR=\"0\" relativeHeight=\"251659264\" behindDoc=\"0\" allowOverlap=\"1\">"
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>4572000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>228600</wp:posOffset></wp:positionV>"
      "<wp:extent cx=\"2286000\" cy=\"457200\"/><wp:wrapSquare wrapText=\"bothSides\"/><a:graphic>"
      "<a:graphicData><wps:wsp><wps:spPr><a:prstGeom prst=\"rect\"/><a:solidFill><a:srgbClr "
      "val=\"F2F2F2\"/></a:solidFill></wps:spPr><wps:txbx><w:txbxContent>" +
      Paragraph("Müşteri No 1042") +
      "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
      "</w:drawing></w:r>";
  return Package(body, "<w:p>" + Run("Hesap Özeti") + box + "</w:p>");
}

// Sixteen boxes of a fixed size nested in one another, each holding text
// before and after the next one, which does not fit it: every level is cut.
std::string NestedFixedBoxes() {
  std::string content = Paragraph("deep") + Paragraph("deep") + Paragraph("deep");
  for (int level = 1; level < 16; ++level) {
    content = "<w:p><w:r><w:drawing><wp:inline" + kDrawing +
              "><wp:extent cx=\"0\" cy=\"1828800\"/><a:graphic><a:graphicData><wps:wsp><wps:txbx>"
              "<w:txbxContent>" +
              content +
              "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>"
              "</wp:inline></w:drawing></w:r></w:p>" +
              Paragraph(kFiller) + Paragraph(kFiller);
  }
  return Package("<w:p>" + Run("Kutu") + "</w:p>" + content, "<w:p/>");
}

void Convert(benchmark::State& state, const std::string& package) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = bench::ConvertedPdfSize(package);
    benchmark::DoNotOptimize(bytes);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
  state.counters["peak_KiB"] = static_cast<double>(usage.ru_maxrss);
}

}  // namespace

BENCHMARK_CAPTURE(Convert, TextBoxesAndWatermark, BoxesAndWatermark())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, AnchoredHeaderTextBox, AnchoredHeaderBox())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, PlacedHeaderTextBox, PlacedHeaderBox())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Convert, NestedFixedTextBoxes, NestedFixedBoxes())->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
