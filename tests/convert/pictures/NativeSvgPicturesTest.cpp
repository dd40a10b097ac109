/*
 * Builds small Word documents in memory that hold an SVG picture with a PNG fallback, converts
 * them to PDF and checks how the picture was drawn. Convert puts the same picture in the body
 * twice and hands the document to Save, while the header test builds its own document and calls
 * Save itself. Save writes the PDF to the temporary directory, has an uncompressed copy made and
 * returns that text, in which the tests count operators. Each test skips first when the outside
 * tools are absent, because Save reads the copy they leave.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "convert/PdfExportWarning.h"
#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "core/io/MemoryStream.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/PdfContentStreams.h"
#include "support/PdfFontResources.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace native_svg_pictures_test {
namespace {

namespace images = testsupport::images;

// Begins with a space so that it can follow an opening tag name directly. The asvg prefix is not
// among these: SvgPicture declares it on the element that uses it.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// 304 × 290 px at 0.75 pt a pixel is 228 × 217.5 pt, the extent SvgPicture gives, so nothing is
// stretched. Stroke and fill differ in colour so that each can be counted on its own.
const std::string kStar =
    "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M2 111 302 111 59.3 "
    "287.3 152 2 244.7 287.3Z\" stroke=\"#BB0000\" stroke-width=\"4\" fill=\"#FFBB22\"/></svg>";

// A 228 × 217.5 pt picture: its PNG, and its SVG in the blip's extension.
std::string SvgPicture() {
  // The extents are in EMU, 12700 to the point: 2895600 / 12700 = 228 and 2762250 / 12700 = 217.5.
  // The part that holds the picture must relate rIdPng and rIdSvg to the two images.
  return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"2895600\" cy=\"2762250\"/><wp:docPr id=\"1\" "
         "name=\"p\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
         "<a:blip r:embed=\"rIdPng\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
         "<asvg:svgBlip xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\" "
         "r:embed=\"rIdSvg\"/></a:ext></a:extLst></a:blip></pic:blipFill><pic:spPr/></pic:pic></"
         "a:graphicData>"
         "</a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

struct Converted {
  std::string File;  // qpdf's uncompressed form
  // The bytes as the converter wrote them, before qpdf rewrites anything.
  std::string Written;
  // "code | message" for the SVG diagnostics alone, in the order reported.
  std::vector<std::string> Warnings;
};

Converted Save(word::WordDocument& document, const std::string& name);

std::string FallbackPng() {
  images::PngSpec spec;
  spec.Width = 4;
  spec.Height = 4;
  // 4 × 4 pixels with three samples each make 48.
  spec.Samples.assign(48, 0x80);
  const images::Bytes png = images::Png(spec);
  return std::string(png.begin(), png.end());
}

// Both occurrences carry the same relationship ids, so a test can tell what they share (a form or
// an image) from what is repeated for each (a draw, a warning).
Converted Convert(const std::string& svg, const std::string& name) {
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + SvgPicture() + SvgPicture() + "</w:body></w:document>",
      {{"word/media/image1.png", FallbackPng(), "image", "rIdPng"},
       {"word/media/image2.svg", svg, "image", "rIdSvg"}}));
  return Save(*document, name);
}

Converted Save(word::WordDocument& document, const std::string& name) {
  core::MemoryStream stream;
  const auto report = SaveAsPdf(&document, &stream, nullptr);
  const std::string path = ::testing::TempDir() + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the steps below open it by path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(stream.Bytes().data()),
             static_cast<std::streamsize>(stream.Bytes().size()));
  testsupport::ExpectPdfFontsDeclared(path);
  Converted result;
  result.Written.assign(stream.Bytes().begin(), stream.Bytes().end());
  testing::PageContents(path);  // writes the uncompressed copy beside the file
  // Must come after PageContents, which makes this copy; if it were not there, File would stay
  // empty.
  std::ifstream in(path + ".qdf", std::ios::binary);
  result.File.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  for (const core::OfficeDiagnostic& diagnostic : report->Diagnostics()) {
    // Other diagnostics are dropped so that tests can ask for an empty list or an exact count.
    if (diagnostic.Code().starts_with("native-svg") || diagnostic.Code() == pdf::kSvgRasterFallbackCode)
      result.Warnings.push_back(diagnostic.Code() + " | " + diagnostic.Message());
  }
  return result;
}

TEST(NativeSvgPictures, AWordSvgPictureIsOneFormDrawnByEveryOccurrence) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const Converted pdf = Convert(kStar, "svg-twice.pdf");
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Sv1 Do"), 2u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Form"), 1u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Image"), 0u);
  // RG sets the stroke colour and rg the fill. #BB0000 has red 187, and 187 / 255 = 0.733; the
  // fill #FFBB22 gives 1, 0.733 and 34 / 255 = 0.133.
  EXPECT_EQ(testing::Occurrences(pdf.File, "0.733 0 0 RG"), 1u) << "the stroke, once, in the form";
  EXPECT_EQ(testing::Occurrences(pdf.File, "1 0.733 0.133 rg"), 1u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "228 0 0 217.5 "), 2u) << "each placed at its displayed size";
  EXPECT_TRUE(pdf.Warnings.empty());
}

TEST(NativeSvgPictures, TheTextOfAnSvgPictureIsRealTextWhereThePictureShowsIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  // At 0.75 pt a unit, the first line's (20, 60) is 15 pt in and 45 pt down, and the font size of
  // 32 is 24 pt. The second baseline is 160 + 40 = 200 units or 150 pt down, so 105 pt below the
  // first, and its middle is 152 units or 114 pt in.
  const std::string svg =
      "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\" font-family=\"sans-serif\" "
      "font-size=\"32\"><rect x=\"4\" y=\"4\" width=\"296\" height=\"282\" fill=\"#DDEEFF\"/>"
      "<text x=\"20\" y=\"60\" fill=\"#1F4E79\">Quarterly</text>"
      "<g transform=\"translate(0 40)\"><text x=\"152\" y=\"160\" text-anchor=\"middle\" "
      "font-weight=\"bold\">Sales <tspan>2026</tspan></text></g></svg>";
  const Converted pdf = Convert(svg, "svg-words.pdf");
  // front() is evaluated only when the expectation fails, and then the list has an element.
  EXPECT_TRUE(pdf.Warnings.empty()) << pdf.Warnings.front();
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Image"), 0u) << "drawn as vectors, not from the PNG";
  EXPECT_GE(testing::Occurrences(pdf.File, "/FontFile2"), 1u) << "the faces embedded";
  const std::string path = ::testing::TempDir() + "svg-words.pdf";
  EXPECT_EQ(testsupport::RunTool("qpdf --check '" + path + "'").Status, 0);
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  std::vector<testing::WordBox> quarterly, sales, year;
  for (const testing::WordBox& box : boxes) {
    if (box.Text == "Quarterly") quarterly.push_back(box);
    if (box.Text == "Sales") sales.push_back(box);
    if (box.Text == "2026") year.push_back(box);
  }
  ASSERT_EQ(quarterly.size(), 2u) << "each placement has its words";
  ASSERT_EQ(sales.size(), 2u);
  ASSERT_EQ(year.size(), 2u);
  // Where the first picture is placed: its unit square is drawn 228 × 217.5.
  std::smatch placed;
  ASSERT_TRUE(std::regex_search(pdf.File, placed, std::regex(R"re(228 0 0 217\.5 (\S+) (\S+) cm)re")));
  // PDF's y axis points up and the matrix gives the picture's lower left corner, so the top is
  // that offset plus the height.
  const double left = std::stod(placed[1].str()), top = std::stod(placed[2].str()) + 217.5;
  // "Quarterly" starts 15 pt in and stands on 45 pt down (its box reaches
  // one descent, 0.21 of its 24 pt, below that).
  EXPECT_NEAR(quarterly[0].X1, left + 15, 1.5);
  // Y1 is the lower edge of the box: 45 + 0.21 × 24 = 50.04 pt below the picture's top.
  EXPECT_NEAR(quarterly[0].Y1, top - 45 - 0.21 * 24, 2.0);
  // The centred line is two words, so its middle is taken between the left of "Sales" and the
  // right of "2026". Measuring from "Quarterly" in the same placement cancels the picture's own
  // position, so both placements get the same check.
  for (std::size_t i = 0; i < 2; ++i) {
    // The second line is centred 114 pt in and stands 105 pt lower.
    EXPECT_NEAR((sales[i].X1 + year[i].X2) / 2 - quarterly[i].X1, 114 - 15, 1.0);
    EXPECT_NEAR(quarterly[i].Y1 - sales[i].Y1, 105, 1.0);
  }
}

TEST(NativeSvgPictures, AnSvgItCannotReadFallsBackToItsPngWithAWarning) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const std::string withText =
      "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\"><text><textPath>Logo</textPath>"
      "</text></svg>";
  const Converted pdf = Convert(withText, "svg-text.pdf");
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Sv1"), 0u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Im1 Do"), 2u);
  // The PNG is one shared image, yet each picture that falls back reports it. The size is asserted
  // because the next check reads the first entry.
  ASSERT_EQ(pdf.Warnings.size(), 2u) << "one per picture";
  EXPECT_EQ(pdf.Warnings[0],
            "native-svg-image-fallback | The SVG picture was drawn from its raster fallback: it holds the "
            "<textPath> element in text.");
}

// A header whose indent leaves its text no room is drawn as text zones,
// whose pictures are placed only when the page is written: an SVG one is
// the shared form still, not a raster at a pixel a point.
// The SVG of a dashed circle in a group moved 2e31 units away: the picture
// draws nothing visible, the document converts, and no content stream (the
// picture's form included) holds a number a reader cannot take.
TEST(NativeSvgPictures, AnSvgWhoseShapesLieBeyondPdfNumbersConvertsFromARaster) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  const Converted pdf = Convert(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"304\" height=\"290\"><g "
      "transform=\"translate(0 -20000000000000000000000000000000)\"><circle cx=\"250\" cy=\"345\" r=\"100\" "
      "fill=\"none\" stroke=\"#000\" stroke-width=\"3\" stroke-dasharray=\"6 6\"/></g></svg>",
      "svg-far-away.pdf");
  // Compared with an empty list, so that a failure prints the numbers that are out of range.
  for (const std::string& content : testsupport::InflatedContentStreams(pdf.Written))
    EXPECT_EQ(testsupport::NumbersOutsidePdfRange(content), std::vector<std::string>()) << content;
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Form"), 0u);
  EXPECT_EQ(pdf.Warnings, std::vector<std::string>(2, std::string(pdf::kSvgRasterFallbackCode) + " | " +
                                                          pdf::kSvgOversizedSceneMessage));
}

TEST(NativeSvgPictures, AnSvgPictureOfAHeaderTextZoneIsAForm) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler or qpdf absent";
  // Relationships belong to the part that uses them, so the header needs its own, giving both
  // images the ids SvgPicture embeds. Convert attaches them to the main document instead.
  const std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rIdPng\" Type=\"" +
      word::fixture::kRel +
      "image\" Target=\"media/image1.png\"/>"
      "<Relationship Id=\"rIdSvg\" Type=\"" +
      word::fixture::kRel +
      "image\" Target=\"media/image2.svg\"/>"
      "</Relationships>";
  // A left indent of 20000 twips is 1000 pt, more than an ordinary page is wide. The picture
  // follows in a paragraph of its own, without that indent.
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p><w:r><w:t>Body</w:t></w:r></w:p><w:sectPr>"
          "<w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr></w:body></w:document>",
      {{"word/header1.xml",
        "<w:hdr" + kNamespaces +
            "><w:p><w:pPr><w:ind w:left=\"20000\"/></w:pPr><w:r><w:t>Head</w:t></w:r></w:p>" + SvgPicture() +
            "</w:hdr>",
        "header", "rIdH"},
       {"word/_rels/header1.xml.rels", rels, "", ""},
       {"word/media/image1.png", FallbackPng(), "", ""},
       {"word/media/image2.svg", kStar, "", ""}}));
  const Converted pdf = Save(*document, "svg-header-zone.pdf");
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Form"), 1u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Subtype /Image"), 0u);
  EXPECT_EQ(testing::Occurrences(pdf.File, "/Sv1 Do"), 1u);
}

}  // namespace
}  // namespace native_svg_pictures_test
}  // namespace marlune::convert
