/*
 * Saves whole documents with generated pictures and checks the files, partly by searching their
 * text and partly through external tools. The largest test describes each kind of picture once,
 * with its bytes and expected listing, places them all in one document, and walks what pdfimages
 * lists and extracts in the same order. The others cover sharing between pages, the order of
 * objects, orientation as rendered, and relative links. The fixture skips its tests when pdfimages
 * or qpdf is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "../writer/WriterTestPages.h"
#include "ImageTestSupport.h"
#include "core/images/codecs/PngCodec.h"
#include "support/SharedData.h"

namespace marlune::pdf {
namespace image_pdf_test {
namespace {

using namespace imagetest;

constexpr double kWidth = 72;  // every picture is placed 72 pt wide: x-ppi is its pixel width

// One picture of each kind, with the source colours the opaque pixels must
// come back as (RGBA, straight alpha) where the kind is lossless.
struct Kind {
  std::string Name;
  Bytes File;
  int Width, Height;
  std::string Colour;  // colour, components and bits as pdfimages lists them
  std::string Encoding;
  // When set, a soft mask is expected as a separate row directly after the picture in the listing.
  bool SoftMask;
  Bytes SourceRgba;  // empty: not compared
};

Bytes Rgba(std::initializer_list<std::uint8_t> values) {
  return Bytes(values);
}

std::vector<Kind> Kinds() {
  std::vector<Kind> kinds;
  {
    fx::PngSpec png;
    png.Width = 3;
    png.Height = 2;
    png.ColourType = 6;
    // The alphas include 128 and 0; for those pixels only the mask is compared, since colours are
    // checked where alpha is 255.
    png.Samples = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 255, 1, 2, 3, 255, 200, 100, 50, 255};
    kinds.push_back({"rgba png", fx::Png(png), 3, 2, "rgb 3 8", "image", true, png.Samples});
  }
  {
    fx::PngSpec png;
    png.Width = 9;
    png.Height = 1;
    png.BitDepth = 1;
    png.ColourType = 0;
    // Nine one-bit pixels need two bytes: 0xA5 holds eight, and the top bit of 0x80 is the ninth.
    png.Samples = {0xA5, 0x80};
    kinds.push_back({"grey png", fx::Png(png), 9, 1, "gray 1 1", "image", false, {}});
  }
  {
    fx::PngSpec png;
    png.Width = 3;
    png.ColourType = 3;
    png.Samples = {0, 1, 2};
    png.BeforeImageData = {{"PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90}}};
    kinds.push_back({"indexed png", fx::Png(png), 3, 1, "index 1 8", "image", false,
                     Rgba({10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255})});
  }
  {
    fx::PngSpec png;
    png.Width = 3;
    png.BitDepth = 16;
    // Each 16-bit sample is scaled to 8 bits with rounding. 0x0080 is 128 x 255 / 65535 = 0.498
    // and gives 0, while 0x0081 gives 0.502 and becomes 1.
    png.Samples = {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x81, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    kinds.push_back({"16-bit png", fx::Png(png), 3, 1, "rgb 3 8", "image", false,
                     Rgba({255, 0, 1, 255, 0, 0, 0, 255, 18, 86, 154, 255})});
  }
  // JPEG is lossy, so this kind and the other JPEGs leave the source colours empty and only their
  // listing is checked.
  kinds.push_back({"jpeg", fx::Jpeg({}), 8, 8, "rgb 3 8", "jpeg", false, {}});
  {
    fx::JpegSpec grey;
    grey.Components = 1;
    kinds.push_back({"grey jpeg", fx::Jpeg(grey), 8, 8, "gray 1 8", "jpeg", false, {}});
  }
  {
    fx::JpegSpec profiled;
    Bytes payload{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1};
    const Bytes profile = fx::IccProfile();
    payload.insert(payload.end(), profile.begin(), profile.end());
    profiled.Segments = {{0xE2, payload}};
    kinds.push_back({"icc jpeg", fx::Jpeg(profiled), 8, 8, "icc 3 8", "jpeg", false, {}});
  }
  {
    fx::GifSpec gif;
    gif.Width = 3;
    gif.Palette = {200, 10, 20, 30, 40, 50, 0, 0, 0, 7, 7, 7};
    // The third pixel uses palette index 2, which the frame marks as transparent, so it must come
    // back with alpha 0.
    gif.Frames.push_back({0, 0, 3, 1, {0, 1, 2}, 0, 0, 2});
    kinds.push_back({"gif", fx::Gif(gif), 3, 1, "rgb 3 8", "image", true,
                     Rgba({200, 10, 20, 255, 30, 40, 50, 255, 0, 0, 0, 0})});
  }
  // BMP stores blue first and pads rows to four bytes, hence 3, 2, 1 for the colour 1, 2, 3 and
  // two zeros after six bytes. A mask is expected although both pixels are opaque.
  kinds.push_back({"bmp24", fx::Bmp24(2, 1, {3, 2, 1, 6, 5, 4, 0, 0}), 2, 1, "rgb 3 8", "image", true,
                   Rgba({1, 2, 3, 255, 4, 5, 6, 255})});
  // The top three bits of 0x40 are 0, 1, 0, so the pixels take the first, second and first palette
  // entries, again stored blue first.
  kinds.push_back({"bmp1", fx::Bmp1(3, 1, {0x40, 0, 0, 0}, {1, 2, 3, 0, 250, 251, 252, 0}), 3, 1, "rgb 3 8", "image",
                   true, Rgba({3, 2, 1, 255, 252, 251, 250, 255, 3, 2, 1, 255})});
  // The data reads as two pixels of index 1, two of index 0, then the end of the bitmap.
  kinds.push_back({"bmp rle8", fx::BmpRle8(4, 1, {2, 1, 2, 0, 0, 1}, {0, 0, 0, 0, 10, 20, 30, 0}), 4, 1, "rgb 3 8",
                   "image", true, Rgba({30, 20, 10, 255, 30, 20, 10, 255, 0, 0, 0, 255, 0, 0, 0, 255})});
  {
    fx::TiffPageSpec page;
    page.Width = 2;
    page.Channels = 4;
    // The second pixel has alpha 0, so its colour is not compared, only its mask value.
    page.Samples = {11, 22, 33, 255, 44, 55, 66, 0};
    kinds.push_back({"tiff", fx::Tiff({page}), 2, 1, "rgb 3 8", "image", true, Rgba({11, 22, 33, 255, 0, 0, 0, 0})});
  }
  {
    // Four-component JPEG data is not passed through: the picture is listed as plain RGB pixels
    // with a mask, not as a JPEG.
    fx::JpegSpec cmyk;
    cmyk.Components = 4;
    cmyk.AdobeMarker = true;
    kinds.push_back({"cmyk jpeg", fx::Jpeg(cmyk), 8, 8, "rgb 3 8", "image", true, {}});
  }
  return kinds;
}

struct Listed {
  std::string Type, Colour, Encoding;
  int Width = 0, Height = 0, Ppi = 0;
};

std::vector<Listed> ListImages(const std::filesystem::path& pdf) {
  // The first two lines of the listing are column titles and a rule, so they are read and dropped.
  // Each row is then split at white space, and the columns after the horizontal resolution are
  // ignored.
  std::istringstream lines(writertest::RunTool("pdfimages -list " + pdf.string()).Output);
  std::vector<Listed> listed;
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string page, num, colour, components, bits, interpolate, object, generation;
    Listed l;
    fields >> page >> num >> l.Type >> l.Width >> l.Height >> colour >> components >> bits >> l.Encoding >>
        interpolate >> object >> generation >> l.Ppi;
    l.Colour = colour + " " + components + " " + bits;
    listed.push_back(l);
  }
  return listed;
}

// A file that cannot be decoded is recorded as a failure and yields no bytes, which makes the
// caller pass over the pixel comparison instead of reading beyond the end.
Bytes ReadPng(const std::filesystem::path& path) {
  const std::string file = testsupport::ReadFileBytes(path);
  const auto image = core::images::PngCodec::Decode(core::images::AsBytes(file), 1'000'000, 0, {});
  EXPECT_TRUE(image) << path;
  return image ? Bytes(image->Pixels().begin(), image->Pixels().end()) : Bytes();
}

class ImagePdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip raised during set-up also keeps the test body from running.
    if (!writertest::ToolAvailable("pdfimages") || !writertest::ToolAvailable("qpdf"))
      GTEST_SKIP() << "pdfimages or qpdf is not installed";
  }
};

TEST_F(ImagePdf, EveryKindIsWrittenAsItsImageObject) {
  const std::vector<Kind> kinds = Kinds();
  PdfDocument document;
  for (const Kind& kind : kinds)
    document.AddImage(Shared(kind.File), Points(kWidth), Points(kWidth * kind.Height / kind.Width));
  const std::string file = Save(document);
  EXPECT_EQ(Save(document), file) << "two saves are byte-identical";
  const auto pdf = writertest::SaveTemporary(file, "marlune-image-kinds.pdf");
  const writertest::ToolRun check = writertest::RunTool("qpdf --check " + pdf.string());
  EXPECT_EQ(check.Status, 0) << check.Output;

  const std::vector<Listed> listed = ListImages(pdf);
  // The process number keeps the extracted files of test runs in parallel processes apart.
  const auto prefix = std::filesystem::temp_directory_path() / ("marlune-image-kinds-" + std::to_string(getpid()));
  writertest::RunTool("pdfimages -png " + pdf.string() + " " + prefix.string());
  // This index is both the row in the listing and the number in the extracted file's name. A
  // picture takes one step and its mask another: the RGBA PNG uses 0 and 1, so the grey PNG after
  // it is 2.
  std::size_t at = 0;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.Name);
    ASSERT_LT(at, listed.size());
    const Listed& image = listed[at];
    EXPECT_EQ(image.Type, "image");
    EXPECT_EQ(image.Width, kind.Width);
    EXPECT_EQ(image.Height, kind.Height);
    EXPECT_EQ(image.Colour, kind.Colour);
    EXPECT_EQ(image.Encoding, kind.Encoding);
    // A width of 72 pt is one inch, so the resolution equals the pixel width; the tolerance of 1
    // allows for rounding in the listing.
    EXPECT_NEAR(image.Ppi, kind.Width * 72 / kWidth, 1);
    const auto extracted = [&](std::size_t n) {
      char name[16];
      // pdfimages numbers its files with at least three digits, as in -000.png.
      std::snprintf(name, sizeof name, "-%03zu.png", n);
      return ReadPng(prefix.string() + name);
    };
    Bytes colours;
    if (!kind.SourceRgba.empty()) colours = extracted(at);
    ++at;
    Bytes alpha;
    if (kind.SoftMask) {
      ASSERT_LT(at, listed.size());
      EXPECT_EQ(listed[at].Type, "smask");
      EXPECT_EQ(listed[at].Colour, "gray 1 8");
      if (!kind.SourceRgba.empty()) alpha = extracted(at);
      ++at;
    }
    for (std::size_t p = 0; p * 4 < kind.SourceRgba.size() && !colours.empty(); ++p) {
      const std::uint8_t sourceAlpha = kind.SourceRgba[p * 4 + 3];
      if (sourceAlpha == 255) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(colours[p * 4 + c], kind.SourceRgba[p * 4 + c]) << "pixel " << p;
      }
      if (!alpha.empty()) {
        // The grey mask is decoded to four channels per pixel as well, so its value can be read
        // from the first one.
        EXPECT_EQ(alpha[p * 4], sourceAlpha) << "mask of pixel " << p;
      }
    }
  }
  // Any image object beyond the expected pictures and masks would leave rows over here.
  EXPECT_EQ(at, listed.size());
  // The number of extracted files depends on the listing, so they are found and removed by their
  // common prefix.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    if (entry.path().string().starts_with(prefix.string())) std::filesystem::remove(entry.path());
  }
  if (!std::getenv("MARLUNE_KEEP_TEST_PDF")) std::filesystem::remove(pdf);
}

TEST_F(ImagePdf, PicturesAreSharedAcrossPagesAndNamedPerPage) {
  fx::PngSpec red;
  red.ColourType = 6;
  red.Samples = {255, 0, 0, 255};
  fx::PngSpec faint = red;
  // The colour is the same as before and only the alpha differs, 10 instead of 255, so the two
  // pictures must not be merged into one object.
  faint.Samples = {255, 0, 0, 10};
  const auto picture = Shared(fx::Png(red));
  auto document = PlainDocument();
  for (int page = 0; page < 10; ++page) {
    document->AddImage(picture, Points(20), Points(20));
    // The break after each picture gives it a page of its own, ten in all, and the faint picture
    // lands on the eleventh.
    document->AddBlock(std::make_shared<PageBreakBlock>());
  }
  document->AddImage(Shared(fx::Png(faint)), Points(20), Points(20));
  const std::string file = Save(*document);
  // One picture on ten pages, and the same pixels under another mask:
  // two images, each with its own mask.
  EXPECT_EQ(Count(file, "/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB"), 2u);
  // Names start again at Im1 on each page, so all eleven pages use it and Im2 does not occur.
  EXPECT_EQ(Count(file, "/XObject << /Im1 "), 11u);
  EXPECT_EQ(Count(file, "/Im2"), 0u);
}

TEST_F(ImagePdf, ProfileMaskAndImageAreWrittenInOrder) {
  fx::PngSpec png;
  png.ColourType = 6;
  png.Samples = {1, 2, 3, 128};
  png.BeforeImageData = {fx::IccpChunk(fx::IccProfile())};
  auto document = PlainDocument();
  document->AddImage(Shared(fx::Png(png)), Points(10), Points(10));
  const std::string file = Save(*document);
  const std::size_t mask = file.find("/Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray");
  const std::size_t profile = file.find("<< /N 3 /Alternate /DeviceRGB /Filter /FlateDecode /Length");
  const std::size_t image = file.find("/Subtype /Image /Width 1 /Height 1 /ColorSpace [/ICCBased ");
  ASSERT_NE(mask, std::string::npos);
  ASSERT_NE(profile, std::string::npos);
  ASSERT_NE(image, std::string::npos);
  // The mask and the profile are written before the image that refers to them.
  EXPECT_LT(mask, profile);
  EXPECT_LT(profile, image);
  // Searching from the image's own position passes over the dictionaries before it. A missing
  // entry gives npos, the largest value, so the comparison below fails in that case too.
  const std::size_t softMask = file.find(" /SMask ", image);
  EXPECT_LT(softMask, file.find(" /Length ", image)) << "/ColorSpace, then /SMask, then /Length";
}

TEST_F(ImagePdf, OrientationSixPutsTheStoredTopRowAtTheRightEdge) {
  if (!writertest::ToolAvailable("pdftoppm")) GTEST_SKIP() << "pdftoppm is not installed";
  fx::PngSpec png;
  png.Width = png.Height = 2;
  png.Samples = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};  // red top row, blue bottom row
  const Bytes exif = fx::ExifWithOrientation(6);
  // The first six bytes are the Exif identifier used in JPEG segments; a PNG eXIf chunk starts
  // directly with the TIFF header.
  png.BeforeImageData = {{"eXIf", Bytes(exif.begin() + 6, exif.end())}};
  auto document = PlainDocument();
  document->AddImage(Shared(fx::Png(png)), Points(100), Points(100));
  const std::string file = Save(*document);
  EXPECT_NE(file.find("0 -1 1 0 0 1 cm\n/Im1 Do"), std::string::npos);
  const auto pdf = writertest::SaveTemporary(file, "marlune-image-orientation.pdf");
  const auto prefix = std::filesystem::temp_directory_path() / ("marlune-orientation-" + std::to_string(getpid()));
  // At 72 dpi one pixel is one point, so page positions can be used as pixel positions. The
  // single-file option leaves out the page number, which makes the output name the prefix plus
  // .png.
  writertest::RunTool("pdftoppm -png -r 72 -singlefile " + pdf.string() + " " + prefix.string());
  const auto rendered = core::images::PngCodec::Decode(
      core::images::AsBytes(testsupport::ReadFileBytes(prefix.string() + ".png")), 1'000'000, 0, {});
  // Both files are removed before the assertion, so a failed decode leaves nothing behind.
  std::filesystem::remove(pdf);
  std::filesystem::remove(prefix.string() + ".png");
  ASSERT_TRUE(rendered);
  // The box spans x 72 to 172 and y 72 to 172 from the top of the page.
  const core::OfficeColor right = rendered->GetPixel(160, 80);
  // The two samples lie 12 pixels inside the right and left edges, 172 - 12 = 160 and 72 + 12 =
  // 84. After the clockwise turn the stored bottom row, which is blue, is on the left.
  const core::OfficeColor left = rendered->GetPixel(84, 80);
  EXPECT_EQ(right.R(), 255) << "the stored top row is red";
  EXPECT_EQ(right.B(), 0);
  EXPECT_EQ(left.B(), 255);
  EXPECT_EQ(left.R(), 0);
}

// A relative picture link resolves against the catalog's URI base; without
// one the file is still written, the picture unlinked.
TEST_F(ImagePdf, ARelativePictureLinkWithoutACatalogUriBaseKeepsTheFile) {
  fx::PngSpec png;
  png.Samples = {1, 2, 3};
  for (const bool withBase : {false, true}) {
    auto document = PlainDocument();
    if (withBase) document->Options()->CatalogUriBase = u"https://example.com/";
    PdfImageRequest request;
    request.LinkUri = u"docs/a.pdf";
    document->AddImage(Shared(fx::Png(png)), Points(20), Points(20), request);
    const std::string file = Save(*document);
    EXPECT_EQ(Count(file, "/Subtype /Image "), 1u);
    // With a base, the link is written in its relative form and not joined to the base.
    EXPECT_EQ(Count(file, "/URI (docs/a.pdf)"), withBase ? 1u : 0u) << file.substr(0, 2000);
  }
}

}  // namespace
}  // namespace image_pdf_test
}  // namespace marlune::pdf
