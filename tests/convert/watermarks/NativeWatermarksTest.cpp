/*
 * Builds small Word documents in memory whose headers hold VML watermark shapes, and checks what
 * the PDF export makes of them. The string helpers nest: a shape goes into a content control, that
 * into a header part, and TwoPages loads the result as a document. The plain tests call the
 * conversion functions directly on sections, watermarks or a page builder, with no PDF written.
 * The WatermarkPdf tests save a whole document to a temporary file and examine its extracted text,
 * its page content operators, or both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "../PdfFixture.h"
#include "../SavedPdf.h"
#include "convert/PdfExportWarning.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/watermarks/NativeWatermarks.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfPageBuilder.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/SharedData.h"
#include "word/WordFixture.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace fixture = word::fixture;

// Both arguments go into the markup verbatim, so attributes bring their own quotes and characters
// special to XML must arrive escaped.
std::string WatermarkSdt(const std::string& shapeAttributes, const std::string& shapeContent) {
  return "<w:sdt><w:sdtContent><w:p><w:r><w:pict><v:shape " + shapeAttributes + ">" + shapeContent +
         "</v:shape></w:pict></w:r></w:p></w:sdtContent></w:sdt>";
}

// The style ends up inside a double-quoted attribute, which is why the font name in the text path
// is quoted with entities. The default width of 400 pt is the figure the font size test calculates
// with.
std::string TextWatermarkSdt(const std::string& text, const std::string& style = "width:400pt;height:100pt",
                             const std::string& extra = "") {
  return WatermarkSdt("style=\"position:absolute;" + style + "\" fillcolor=\"silver\" " + extra,
                      "<v:textpath style=\"font-family:&quot;Arial&quot;\" string=\"" + text + "\"/>");
}

// The content is bare markup, so the w, r and v prefixes must be declared on this root element or
// the part would not parse.
std::string Header(const std::string& content) {
  return "<w:hdr xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
         "\" xmlns:v=\"urn:schemas-microsoft-com:vml\">" + content + "<w:p/></w:hdr>";
}

// A two-page letter document; its section references the given headers
// ("default" and, when given, "first" with a distinct first page). The main
// part also holds a picture, rIdPicture, which a header's watermark finds
// when its own part does not have it.
std::unique_ptr<word::WordDocument> TwoPages(const std::string& defaultHeader,
                                             const std::string& firstHeader = "") {
  const testsupport::images::Bytes png = testsupport::images::Png({});
  std::vector<fixture::ExtraPart> parts{
      {"word/header1.xml", Header(defaultHeader), "header", "rIdH1"},
      {"word/media/p.png", std::string(png.begin(), png.end()), "image", "rIdPicture"}};
  std::string references = "<w:headerReference w:type=\"default\" r:id=\"rIdH1\"/>";
  // An empty string means no first header at all, while a header of one empty paragraph is a first
  // header without a watermark. Tests pass the second form to make page 1 differ. The titlePg
  // element below depends on the same condition, because a first header has no effect without it.
  if (!firstHeader.empty()) {
    parts.push_back({"word/header2.xml", Header(firstHeader), "header", "rIdH2"});
    references += "<w:headerReference w:type=\"first\" r:id=\"rIdH2\"/>";
  }
  // The schema fixes the order inside sectPr: header references come first and titlePg follows the
  // page setup.
  return fixture::LoadBody(
      "<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:br w:type=\"page\"/><w:t>two</w:t>"
      "</w:r></w:p><w:sectPr>" +
          references + testing::kLetterSection + (firstHeader.empty() ? "" : "<w:titlePg/>") + "</w:sectPr>",
      parts);
}

// The default header must hold at least one watermark, since front() on an empty list is
// undefined.
word::WordWatermark FirstWatermark(word::WordDocument& document) {
  return document.Sections()[0]->ResolveHeader("default")->Watermarks().front();
}

TEST(NativeWatermarks, TextWatermarkSizeFitsTheShapeUnlessGiven) {
  auto fitted = TwoPages(TextWatermarkSdt("CONFIDENTIAL"));
  // 400 / 6.96 is about 57.47 pt. The 400 is the shape's width, and the result stays below its
  // height of 100 pt, so the width decides here.
  EXPECT_NEAR(*ResolveNativeWatermarkFontSize(FirstWatermark(*fitted)), 400 / 6.96, 1e-9);
  // This shape has a height but no width, and the size is tiny: getting exactly 1.5 back shows
  // that a given size is neither refitted nor raised to a minimum.
  auto small = TwoPages(
      WatermarkSdt("style=\"height:100pt\"", "<v:textpath style=\"font-size:1.5pt\" string=\"A\"/>"));
  EXPECT_EQ(ResolveNativeWatermarkFontSize(FirstWatermark(*small)), 1.5);
}

TEST(NativeWatermarks, ColoursKeepTheDefaultWhenTheyDoNotRead) {
  // Colour names match without regard to case, and hex digits come without a leading #. A value
  // that does not read gives nullopt rather than black, so the caller can tell it from a real
  // colour.
  const std::pair<const char*, std::optional<core::OfficeColor>> cases[] = {
      {"silver", core::OfficeColor{192, 192, 192, 255}},
      {"SILVER", core::OfficeColor{192, 192, 192, 255}},
      {"FF0000", core::OfficeColor{255, 0, 0, 255}},
      {"auto", std::nullopt},
      {"notacolour", std::nullopt},
  };
  for (const auto& [text, color] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseNativeWatermarkColor(text), color);
  }
  auto document = TwoPages(WatermarkSdt("fillcolor=\"auto\"", "<v:textpath string=\"X\"/>"));
  const auto watermark = CreateNativeTextWatermark(FirstWatermark(*document), nullptr);
  ASSERT_TRUE(watermark);
  // An unset colour leaves the choice to the watermark's own default. Bold is on although the
  // shape does not ask for it.
  EXPECT_FALSE(watermark->Color());
  EXPECT_TRUE(watermark->Bold());
}

// Page variants apply with a distinct first page (or odd and even headers)
// and a watermark in one of the headers; a kind the default shows and the
// variant lacks is suppressed there, a kind neither shows is left alone.
TEST(NativeWatermarks, VariantsApplyAndSuppressOnlyWhatTheDefaultShows) {
  const auto plain = TwoPages(TextWatermarkSdt("DRAFT"));
  EXPECT_TRUE(HasNativeWatermark(plain->Sections()[0]->ResolveHeader("default")));
  EXPECT_FALSE(HasNativeHeaderSpecificWatermarks(*plain->Sections()[0]));
  // A null header counts as having no watermark.
  EXPECT_FALSE(HasNativeWatermark(nullptr));
  const auto titled = TwoPages(TextWatermarkSdt("DRAFT"), "<w:p/>");
  EXPECT_FALSE(HasNativeWatermark(titled->Sections()[0]->ResolveHeader("first")));
  EXPECT_TRUE(HasNativeHeaderSpecificWatermarks(*titled->Sections()[0]));
  // A distinct first page is not enough by itself: with no watermark in either header there is
  // nothing to vary.
  EXPECT_FALSE(HasNativeHeaderSpecificWatermarks(*TwoPages("<w:p/>", "<w:p/>")->Sections()[0]));

  pdf::PdfPageBuilder page(nullptr, std::make_shared<pdf::PdfCreateOptions>());
  const pdf::PdfTextWatermark draft(u"DRAFT");
  page.Watermark(&draft);
  // The first pair describes the default header and the second the variant, with the text flag
  // leading in each. Page 1 has text by default and none in its variant, so it is suppressed; the
  // even variant has text too, so page 2 keeps DRAFT.
  SuppressMissingFirstPageWatermark(page, {true, false}, {false, false});
  SuppressMissingEvenPagesWatermark(page, {true, false}, {true, false});
  EXPECT_EQ(page.Options()->GetTextWatermarkForPage(1, std::nullopt), nullptr);
  EXPECT_NE(page.Options()->GetTextWatermarkForPage(2, std::nullopt), nullptr);
}

TEST(NativeWatermarks, PictureWatermarksWithoutBytesAreReported) {
  auto document = TwoPages(WatermarkSdt("style=\"height:50pt\"", "<v:imagedata r:id=\"rId9\"/>"));
  WordPdfExportOptions options;
  // The failure comes back as an empty result plus one warning in the options, not as an
  // exception. The last argument is passed through as the warning's source.
  EXPECT_FALSE(CreateNativeImageWatermark(FirstWatermark(*document), &options, "default header watermark"));
  ASSERT_EQ(options.ExportWarnings.size(), 1u);
  EXPECT_EQ(options.ExportWarnings[0].Code(), "native-watermark-image-unsupported");
  EXPECT_EQ(options.ExportWarnings[0].Source(), "default header watermark");
  EXPECT_EQ(options.ExportWarnings[0].Message(),
            "Word image watermark was not exported because the image part could not be read. Watermark image "
            "relationship 'rId9' could not be resolved.");
}

class WatermarkPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the tests need no check of their
    // own.
    if (!testing::PopplerAvailable()) GTEST_SKIP() << "pdftotext or qpdf is not installed";
  }

  // Pages count from 1, as pdftotext does. Giving the same number as first and last page limits
  // the output to that page, and the final dash sends it to standard output.
  static std::string PageText(const std::string& path, int page) {
    const std::string n = std::to_string(page);
    return testsupport::RunTool("pdftotext -f " + n + " -l " + n + " '" + path + "' -").Output;
  }
};

TEST_F(WatermarkPdf, AFirstPageHeaderWithoutWatermarkShowsNone) {
  auto document = TwoPages(TextWatermarkSdt("SECRET"), "<w:p/>");
  const std::string path = testing::SavePdfToTempFile(*document, "watermark-title-page.pdf");
  EXPECT_EQ(PageText(path, 1).find("SECRET"), std::string::npos);
  EXPECT_NE(PageText(path, 2).find("SECRET"), std::string::npos);
}

TEST_F(WatermarkPdf, AFirstPagePictureWatermarkReplacesTheDefaultText) {
  // The picture has a height of 50 pt and no width. On a letter page of 612 by 792 pt the expected
  // offsets are (612 - 144) / 2 = 234 and (792 - 50) / 2 = 371.
  auto document = TwoPages(
      TextWatermarkSdt("SECRET"),
      WatermarkSdt("style=\"height:50pt\"", "<v:fill opacity=\"1\"/><v:imagedata r:id=\"rIdPicture\"/>"));
  const std::string path = testing::SavePdfToTempFile(*document, "watermark-first-picture.pdf");
  EXPECT_EQ(PageText(path, 1).find("SECRET"), std::string::npos);
  EXPECT_NE(PageText(path, 2).find("SECRET"), std::string::npos);
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  // 144 pt wide for want of a width, centred on the page.
  EXPECT_NE(pages[0].find("144 0 0 50 234 371 cm"), std::string::npos) << pages[0].substr(0, 400);
  // No image is placed on page 2, so the first page's picture does not leak into the default
  // pages.
  EXPECT_EQ(pages[1].find(" cm\n/Im"), std::string::npos);
}

TEST_F(WatermarkPdf, AnUnturnedOpaqueWatermarkIsCentredWithoutGroupOrState) {
  auto document =
      TwoPages(WatermarkSdt("style=\"rotation:0\" fillcolor=\"red\"",
                            "<v:fill opacity=\"1\"/><v:textpath style=\"font-size:40pt\" string=\"X\"/>"));
  const std::string path = testing::SavePdfToTempFile(*document, "watermark-flat.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  const std::string& page = pages[0];
  // Without rotation or transparency the text is written straight into the page, so neither a
  // WmText resource nor a graphics state operator may appear.
  EXPECT_EQ(page.find("/WmText"), std::string::npos);
  EXPECT_EQ(page.find(" gs"), std::string::npos);
  // Matches an unrotated, unscaled text matrix and captures its x and y; the third entry may be
  // printed as -0.
  static const std::regex kMatrix(R"(1 0 -?0 1 ([0-9.]+) ([0-9.]+) Tm)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(page, match, kMatrix)) << page.substr(0, 600);
  // Helvetica Bold's X is 0.667 em wide: tx = (612 - w) / 2, ty = (792 - 40) / 2.
  EXPECT_NEAR(std::stod(match[1].str()), (612 - 40 * 0.667) / 2, 0.01);
  EXPECT_NEAR(std::stod(match[2].str()), 376, 0.01);
  // The watermark must be written before the body text to lie under it. If the body is not stored
  // as the literal (one), the page length stands in and the check just needs a text matrix to
  // exist.
  EXPECT_LT(page.find(" Tm"), page.find("(one)") == std::string::npos ? page.size() : page.find("(one)"));
}

TEST_F(WatermarkPdf, OpacityZeroDrawsNothing) {
  // pdftotext also reports fully transparent text, so its absence means the text was not written
  // at all.
  auto document = TwoPages(WatermarkSdt("", "<v:fill opacity=\"0\"/><v:textpath string=\"GONE\"/>"));
  const std::string path = testing::SavePdfToTempFile(*document, "watermark-invisible.pdf");
  EXPECT_EQ(PageText(path, 1).find("GONE"), std::string::npos);
}

TEST_F(WatermarkPdf, TheCorpusConfidentialWatermarkRisesAcrossEveryPage) {
  MARLUNE_REQUIRE_SHARED(shared);
  const std::string bytes =
      testsupport::ReadFileBytes(shared / "corpus" / "docx" / "openxml-sdk__confidential_-_upper.docx");
  core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  auto document = word::WordDocument::Load(&input);
  const std::string path = testing::SavePdfToTempFile(*document, "watermark-confidential.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_FALSE(pages.empty());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // The vector counts from 0 and PageText from 1, hence the added one.
    EXPECT_NE(PageText(path, static_cast<int>(i) + 1).find("CONFIDENTIAL"), std::string::npos);
    const std::string& page = pages[i];
    // The graphics state has to be set before the text object opens. The fill of 0.753 is 192 /
    // 255, the silver of the colour test, and the four captured numbers are the linear part of the
    // text matrix.
    static const std::regex kWatermark(
        R"(/(\w+) gs\s+BT\s+/\w+ 75\.841 Tf\s+0\.753 0\.753 0\.753 rg\s+(\S+) (\S+) (\S+) (\S+) \S+ \S+ Tm)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(page, match, kWatermark)) << page.substr(0, 800);
    // A counterclockwise turn by 45 degrees has the matrix cos, sin, -sin, cos, and both cos and
    // sin are 0.7071. The signs matter: swapped, the text would fall instead of rise.
    EXPECT_NEAR(std::stod(match[2].str()), 0.7071, 5e-5);
    EXPECT_NEAR(std::stod(match[3].str()), 0.7071, 5e-5);
    EXPECT_NEAR(std::stod(match[4].str()), -0.7071, 5e-5);
    EXPECT_NEAR(std::stod(match[5].str()), 0.7071, 5e-5);
    // Under the body: the first text object of the page.
    EXPECT_EQ(page.find("BT"), page.find("BT", match.position(0)));
  }
  // qpdf rewrites the file with streams uncompressed and no object streams, so the graphics state
  // dictionary can be searched as text. CA is the stroking opacity and ca the filling one.
  const std::string qdf = testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' -").Output;
  EXPECT_NE(qdf.find("/CA 0.5"), std::string::npos);
  EXPECT_NE(qdf.find("/ca 0.5"), std::string::npos);
}

}  // namespace
}  // namespace marlune::convert
