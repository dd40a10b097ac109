/*
 * Checks how pictures in table cells reach the PDF: their size, crop, turn, link, alternative
 * text, limits and warnings. String builders assemble a table, Load packs it with a good and a
 * broken image part and some hyperlink relationships, and Render sends it into a capturing flow
 * whose cells the tests read back. The tests at the end save a PDF instead, unpack it with qpdf
 * and read positions from its content. The relationship ids in the markup have to match those that
 * Load writes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfExportWarning.h"
#include "convert/SavedPdf.h"
#include "convert/pictures/NativeCellImages.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/tables/TableBlock.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"
#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace native_cell_pictures_test {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;
namespace images = testsupport::images;

const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"";

// Each member is an attribute value or a ready piece of markup that PictureRun pastes in
// unchanged, so a test sets only what it is about. Left alone, they give an inline picture from
// the good image part with the alternative text "Logo".
struct Picture {
  std::string placement = "inline";
  // Extents are in EMU, 12,700 to the point: 1270000 / 12700 = 100 and 635000 / 12700 = 50.
  std::string extent = "<wp:extent cx=\"1270000\" cy=\"635000\"/>";  // 100 x 50 pt
  std::string wrap;
  std::string id = "rIdPng";
  std::string docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"Logo\"/>";
  std::string crop;   // an a:srcRect
  std::string shape;  // the children of pic:spPr
};

// The placement names both the opening and the closing element, so "anchor" turns the same content
// into an anchored picture. The wrap stands between the extent and the docPr, which is the order
// the schema wants for anchors.
std::string PictureRun(const Picture& p = {}) {
  return "<w:r><w:drawing><wp:" + p.placement + ">" + p.extent + p.wrap + p.docPr +
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
         "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill><a:blip r:embed=\"" +
         p.id + "\"/>" + p.crop + "</pic:blipFill><pic:spPr>" + p.shape +
         "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:" + p.placement + "></w:drawing></w:r>";
}

// The text is not escaped. With xml:space the trailing blank of "Logo " survives, which a test
// below counts on.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// One table of one row, a cell per paragraph list given.
std::string Table(const std::vector<std::string>& cells) {
  // Each entry has to hold whole paragraphs, as a cell cannot hold bare runs. A cell of 3000
  // twentieths is 150 pt wide, room enough for the default picture.
  std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>";
  // One grid column per cell keeps the grid in step with the row.
  for (std::size_t i = 0; i < cells.size(); ++i) xml += "<w:gridCol w:w=\"3000\"/>";
  xml += "</w:tblGrid><w:tr>";
  for (const std::string& cell : cells)
    xml += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + cell + "</w:tc>";
  return xml + "</w:tr></w:tbl>";
}

// The package with the picture parts and hyperlink relationships, external
// ones patched in (the fixture writes internal targets only).
std::unique_ptr<word::WordDocument> Load(const std::string& body) {
  // The second image part opens with the PNG signature but has no valid chunk after it, so it
  // looks like a PNG by its first bytes and still cannot be decoded.
  const std::string docx = word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + body + "</w:body></w:document>",
      {{"word/media/image1.png", images::GreyPngPart(4, 2), "image", "rIdPng"},
       {"word/media/image2.png", "\x89PNG\r\n\x1A\n broken", "image", "rIdBroken"},
       {"word/styles.xml", "<w:styles xmlns:w=\"" + word::fixture::kW + "\"/>", "styles", "rIdStyles"}});
  const std::string hyperlink = word::fixture::kRel + "hyperlink";
  // Three targets are external: a web address, a script and a local file. The fourth has no
  // TargetMode, which makes it internal, a part of the package.
  const std::string links = "<Relationship Id=\"rIdWeb\" Type=\"" + hyperlink +
                            "\" Target=\"https://example.com/logo\" TargetMode=\"External\"/>"
                            "<Relationship Id=\"rIdScript\" Type=\"" +
                            hyperlink +
                            "\" Target=\"javascript:alert(1)\" TargetMode=\"External\"/>"
                            "<Relationship Id=\"rIdFile\" Type=\"" +
                            hyperlink +
                            "\" Target=\"file:///C:/logo.png\" TargetMode=\"External\"/>"
                            "<Relationship Id=\"rIdInside\" Type=\"" +
                            hyperlink + "\" Target=\"media/image1.png\"/>";
  std::vector<std::pair<std::string, std::string>> entries = testsupport::ReadPackage(docx);
  for (auto& [name, content] : entries) {
    // The links go in just before the closing tag, so the relationships already written stay as
    // they are. If the tag were absent, rfind would return npos and insert would throw.
    if (name == "word/_rels/document.xml.rels") content.insert(content.rfind("</Relationships>"), links);
  }
  return word::fixture::LoadBytes(testsupport::BuildPackage(entries));
}

// The options are kept next to the flow because the exporter collects its warnings in them. The
// strings in warnings are copies that Render makes, so a test that calls RenderBody itself reads
// ExportWarnings instead.
struct Rendered {
  CapturingFlow flow;
  WordPdfExportOptions options;
  std::vector<std::string> warnings;

  // Looks at the first row of the first table captured. The at calls throw when nothing was drawn,
  // so the test fails there and does not read past an end. The reference is good as long as the
  // flow lives.
  const pdf::PdfTableCell& Cell(std::size_t column) const {
    return *flow.Tables.at(0)->Rows().at(0).at(column);
  }
  // The casts cut off the fraction, so a width of 99.9 would show as 99.
  std::vector<std::string> ImageSizes(std::size_t column) const {
    std::vector<std::string> sizes;
    for (const auto& image : Cell(column).Images())
      sizes.push_back(std::to_string(static_cast<int>(image->Width().ToPoints())) + " x " +
                      std::to_string(static_cast<int>(image->Height().ToPoints())));
    return sizes;
  }
};

// Fills an object owned by the caller, because the document is released on return while the
// captured flow is read later. Warnings are appended, so each call wants a fresh object. If
// rendering throws, the warning texts are not copied.
void Render(Rendered& out, const std::string& body, std::int32_t limit = 1000) {
  auto document = Load(body);
  out.options.MaxImagesPerParagraph = limit;
  RenderBody(*document, out.flow, &out.options);
  for (const PdfExportWarning& warning : out.options.ExportWarnings)
    out.warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
}

TEST(NativeCellPictures, CellPicturesAreStackedAtTheirDisplayedSize) {
  // Without an extent the markup gives no displayed size; 144 x 144 pt is what the export is
  // expected to use instead.
  Picture sizeless;
  sizeless.extent.clear();
  Rendered r;
  Render(r, Table({"<w:p>" + TextRun("Logo ") + PictureRun() + "</w:p>",
                   "<w:p>" + PictureRun(sizeless) + PictureRun() + "</w:p><w:p>" + TextRun("x") + "</w:p>"}));
  ASSERT_EQ(r.flow.Tables.size(), 1u);
  EXPECT_EQ(r.ImageSizes(0), std::vector<std::string>{"100 x 50"});
  EXPECT_EQ(r.ImageSizes(1), (std::vector<std::string>{"144 x 144", "100 x 50"}));
  // The picture leaves no character behind in the cell's text.
  EXPECT_EQ(r.Cell(0).Text(), u"Logo ");
  EXPECT_EQ(r.Cell(0).Images()[0]->LinkUri(), std::nullopt);
  // The first warning is read only when the check fails, and then there is one, so the index does
  // not reach into an empty vector.
  EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
}

// A cell picture is cropped, turned and flipped as in the body; a crop it
// cannot show is reported at the cell and the picture drawn whole.
TEST(NativeCellPictures, CellPicturesKeepTheirCropTurnFlipsAndAltText) {
  Picture cropped;
  // Crop edges are in thousandths of a percent of the image, so 10000 is 0.1 of its width and
  // 40000 is 0.4 of its height.
  cropped.crop = "<a:srcRect l=\"10000\" t=\"20000\" r=\"30000\" b=\"40000\"/>";
  cropped.shape = "<a:xfrm rot=\"5400000\" flipH=\"1\"/>";
  Picture outset;
  // A negative edge lies outside the image, so it asks for an added margin and not for a cut.
  outset.crop = "<a:srcRect l=\"-5000\"/>";
  Rendered r;
  Render(r, Table({"<w:p>" + PictureRun(cropped) + PictureRun(outset) + "</w:p>"}));
  ASSERT_EQ(r.Cell(0).Images().size(), 2u);
  const pdf::PdfImageStyle& turned = *r.Cell(0).Images()[0]->Style();
  ASSERT_TRUE(turned.SourceCrop());
  EXPECT_EQ(turned.SourceCrop()->Left(), 0.1);
  EXPECT_EQ(turned.SourceCrop()->Bottom(), 0.4);
  // Rotation is in 60,000ths of a degree, clockwise: 5400000 / 60000 = 90. The PDF style counts
  // the other way round, hence the minus sign.
  EXPECT_EQ(turned.RotationAngle(), -90);
  EXPECT_TRUE(turned.FlipHorizontal());
  EXPECT_FALSE(turned.FlipVertical());
  EXPECT_EQ(turned.AltText(), u"Logo");
  EXPECT_FALSE(r.Cell(0).Images()[1]->Style()->SourceCrop());
  EXPECT_EQ(r.warnings, std::vector<std::string>{
                            "native-image-crop-approximated | table cell image | Image crop outsets or a "
                            "collapsed source rectangle are outside the supported crop profile; the source "
                            "image is fitted to its authored frame."});
}

// A cell paragraph holding an equation keeps its inline pictures in its
// line, where they stand among its pieces; elsewhere a picture is stacked
// below the text.
TEST(NativeCellPictures, APictureBesideAnEquationStaysInItsLine) {
  Rendered r;
  Render(r, Table({"<w:p>" + PictureRun() + "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath></w:p>"}));
  // The picture must not turn up in the stacked list as well, or it would be drawn twice.
  EXPECT_TRUE(r.Cell(0).Images().empty());
  std::vector<double> widths;
  for (const auto& paragraph : r.Cell(0).Paragraphs()) {
    for (const auto& run : paragraph->Runs()) {
      // The cast gives null for a run without an inline element and for one that holds something
      // else, such as a piece of the equation, so only pictures are measured.
      if (const auto* image = dynamic_cast<const pdf::PdfInlineImage*>(run->InlineElement().get()))
        widths.push_back(image->Width().ToPoints());
    }
  }
  EXPECT_EQ(widths, std::vector<double>{100});
}

TEST(NativeCellPictures, MorePicturesThanTheLimitInACellParagraphFail) {
  Rendered fits;
  // With a limit of 2 the cell holds 2 + 1 = 3 pictures in two paragraphs and passes; a count
  // taken over the cell would refuse it.
  Render(fits, Table({"<w:p>" + PictureRun() + PictureRun() + "</w:p><w:p>" + PictureRun() + "</w:p>"}), 2);
  EXPECT_EQ(fits.ImageSizes(0).size(), 3u) << "the limit holds per paragraph";
  Rendered r;
  try {
    Render(r, Table({"<w:p>" + PictureRun() + PictureRun() + PictureRun() + "</w:p>"}), 2);
    // Reached only if nothing was thrown. FAIL returns from the test, and an exception of another
    // type is not caught here, so it fails the test too.
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word paragraph image count exceeds the PDF export limit.");
  }
}

TEST(NativeCellPictures, APictureThatCannotBePreparedIsReportedOnceAtTheCell) {
  Picture broken;
  broken.id = "rIdBroken";
  Rendered r;
  Render(r, Table({"<w:p>" + TextRun("a") + PictureRun(broken) + "</w:p>"}));
  ASSERT_EQ(r.warnings.size(), 1u);
  // rfind from position 0 is a test for the prefix: the code and the source are fixed, the wording
  // after them is left open.
  EXPECT_EQ(r.warnings[0].rfind("NativeBodyImageUnsupported | table cell image | ", 0), 0u) << r.warnings[0];
  EXPECT_TRUE(r.Cell(0).Images().empty());
  EXPECT_EQ(r.Cell(0).Text(), u"a");
}

// The inline builder reports a refusal only when asked to, and cuts the
// picture at an exact line only when asked to.
TEST(NativeCellPictures, TheInlineBuilderReportsAndClipsOnRequest) {
  Picture broken;
  broken.id = "rIdBroken";
  auto document = Load(Table({"<w:p>" + PictureRun() + PictureRun(broken) + "</w:p>"}));
  const pugi::xml_node paragraph =
      core::ooxml::FirstDescendant(document->BodyRoot(), core::ooxml::names::w::p);
  std::vector<word::WordImage> pictures;
  // The runs are visited in document order, so index 0 is the good picture and index 1 the broken
  // one; the cases below rely on that.
  for (const pugi::xml_node run : core::ooxml::ElementChildren(paragraph, core::ooxml::names::w::r)) {
    for (word::WordImage& picture : word::WordParagraph::ForRun(*document, paragraph, run).EnumerateImages())
      pictures.push_back(std::move(picture));
  }
  ASSERT_EQ(pictures.size(), 2u);
  // The rows vary one thing at a time: clipping changes the made picture but not whether it is
  // made, and reporting changes the number of warnings but not the refusal, which is a null result
  // either way.
  struct Case {
    std::size_t picture;
    bool report;
    bool clip;
    bool made;
    std::size_t warnings;
  } const cases[] = {{0, true, true, true, 0},
                     {0, true, false, true, 0},
                     {1, true, false, false, 1},
                     {1, false, false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.picture) + (c.report ? " report" : "") + (c.clip ? " clip" : ""));
    // Fresh options for each case keep the warnings of an earlier one out of the count.
    WordPdfExportOptions options;
    const auto image = TryCreateNativeCellInlineImage(
        pictures[c.picture], &options, core::CancellationToken(), c.report, c.clip, std::nullopt);
    ASSERT_EQ(image != nullptr, c.made);
    EXPECT_EQ(options.ExportWarnings.size(), c.warnings);
    // A refused picture has nothing further to check.
    if (!image) continue;
    EXPECT_EQ(image->ClipsToExactLineHeight(), c.clip);
    EXPECT_FALSE(image->AllowFrameOverflow());
    EXPECT_NEAR(image->Width().ToPoints(), 100, 1e-9);
    EXPECT_NEAR(image->Height().ToPoints(), 50, 1e-9);
  }
}

TEST(NativeCellPictures, AWrappingAnchoredPictureIsReportedOncePerConversion) {
  Picture wrapping;
  wrapping.placement = "anchor";
  wrapping.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
  Picture unwrapped = wrapping;
  // With wrapNone the text does not flow round the picture, so nothing is approximated and this
  // one adds no warning.
  unwrapped.wrap = "<wp:wrapNone/>";
  Rendered r;
  auto document = Load(Table({"<w:p>" + PictureRun(wrapping) + PictureRun(unwrapped) + "</w:p>"}));
  // Both renderings share one set of options, so the second meets the warning already recorded and
  // must not add it again.
  RenderBody(*document, r.flow, &r.options);
  RenderBody(*document, r.flow, &r.options);
  ASSERT_EQ(r.options.ExportWarnings.size(), 1u);
  EXPECT_EQ(r.options.ExportWarnings[0].Code(), "native-anchored-image-wrap-approximated");
  EXPECT_EQ(r.options.ExportWarnings[0].Source(), "table cell image");
  // The cell is read from the first captured table, so the two pictures are those of one
  // rendering.
  EXPECT_EQ(r.Cell(0).Images().size(), 2u);
}

TEST(NativeCellPictures, OnlyAnAbsoluteWebLinkLinksACellPicture) {
  struct Case {
    const char* id;
    std::optional<std::u16string> link;
  } const cases[] = {
      {"rIdWeb", u"https://example.com/logo"},
      {"rIdScript", std::nullopt},
      {"rIdFile", std::nullopt},
      {"rIdInside", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Picture linked;
    linked.docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"Logo\"><a:hlinkClick r:id=\"" + std::string(c.id) +
                   "\"/></wp:docPr>";
    Rendered r;
    Render(r, Table({"<w:p>" + PictureRun(linked) + "</w:p>"}));
    ASSERT_EQ(r.Cell(0).Images().size(), 1u);
    const pdf::PdfTableCellImage& image = *r.Cell(0).Images()[0];
    EXPECT_EQ(image.LinkUri(), c.link);
    // The link's description is the alternative text and is present only together with a link.
    EXPECT_EQ(image.LinkContents(), c.link ? std::optional<std::u16string>(u"Logo") : std::nullopt);
  }
}

// Saves the body and returns the PDF as searchable text. The qdf form with object streams disabled
// leaves page content and annotations uncompressed, so both drawing operators and link rectangles
// can be found with plain patterns.
std::string PageContent(const std::string& body, const std::string& name) {
  auto document = Load(body);
  const std::string path = testing::SavePdfToTempFile(*document, name);
  const std::string qdf = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + qdf + "'");
  return testsupport::RunTool("cat '" + qdf + "'").Output;
}

// The picture is drawn at its size inside its cell, its row grows to hold
// it, and its link covers it.
TEST(NativeCellPicturesPdf, ACellPictureIsDrawnInsideItsRowWithItsLink) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture linked;
  linked.docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"Logo\"><a:hlinkClick r:id=\"rIdWeb\"/></wp:docPr>";
  const std::string content =
      PageContent(Table({"<w:p>" + PictureRun(linked) + "</w:p>", "<w:p>" + TextRun("Firma") + "</w:p>"}) +
                      "<w:p>" + TextRun("after") + "</w:p>",
                  "cell-picture.pdf");
  std::smatch cm;
  // An image is drawn as a unit square under the current matrix. "100 0 0 50 x y cm" makes it 100
  // by 50 pt with its lower left corner at x, y, so the second capture is the bottom edge of the
  // picture.
  ASSERT_TRUE(std::regex_search(content, cm, std::regex(R"(100 0 0 50 ([-0-9.]+) ([-0-9.]+) cm)")))
      << content;
  const double bottom = std::stod(cm[2].str());
  std::smatch link;
  ASSERT_TRUE(std::regex_search(
      content, link, std::regex(R"(/Rect \[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])")))
      << content;
  // The rectangle reads left, bottom, right, top, so captures 2 and 4 are its lower and upper
  // edges, which have to be 50 pt apart like the picture's.
  EXPECT_NEAR(std::stod(link[2].str()), bottom, 0.01);
  EXPECT_NEAR(std::stod(link[4].str()), bottom + 50, 0.01);
  EXPECT_NE(content.find("/URI (https://example.com/logo)"), std::string::npos);
  EXPECT_NE(content.find("/Contents (Logo)"), std::string::npos);
  // Every text line after the table starts below the picture.
  std::vector<double> baselines;
  const std::regex tm(R"(1 0 0 1 [-0-9.]+ ([-0-9.]+) Tm)");
  for (auto it = std::sregex_iterator(content.begin(), content.end(), tm); it != std::sregex_iterator(); ++it)
    baselines.push_back(std::stod((*it)[1].str()));
  ASSERT_FALSE(baselines.empty());
  // Page coordinates grow upwards, so a smaller baseline is lower on the page. The last match is
  // the paragraph that follows the table.
  EXPECT_LT(baselines.back(), bottom) << "the paragraph after the table";
}

// In a turned cell the picture turns with the text: it is drawn inside the
// turn, its link covers it turned, and its column holds it.
TEST(NativeCellPicturesPdf, ATurnedCellTurnsItsPicture) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture linked;
  linked.docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"Logo\"><a:hlinkClick r:id=\"rIdWeb\"/></wp:docPr>";
  // Only the first cell is changed by the edits below, as find returns the first match: it gets
  // the text direction, and its width falls from 3000 to 300 twentieths, 15 pt, in the grid and in
  // the cell. The second cell stays upright and 150 pt wide.
  std::string table = Table({"<w:p>" + TextRun("Logo") + "</w:p><w:p>" + PictureRun(linked) + "</w:p>",
                             "<w:p>" + TextRun("Firma") + "</w:p>"});
  // A length of 0 makes the replace an insertion, at the end of the first cell's properties.
  table.replace(table.find("</w:tcPr>"), 0, "<w:textDirection w:val=\"btLr\"/>");
  // A narrow turned column widens to the text's depth and the picture.
  for (const std::string narrow : {"<w:gridCol w:w=\"3000\"/>", "<w:tcW w:w=\"3000\" w:type=\"dxa\"/>"})
    table.replace(table.find(narrow), narrow.size(), std::regex_replace(narrow, std::regex("3000"), "300"));
  const std::string content = PageContent(table, "turned-cell-picture.pdf");
  // "0 1 -1 0" is the matrix of a quarter turn counterclockwise. The picture keeps its plain 100
  // by 50 matrix, because the turn is already in force when it is drawn.
  const std::size_t turn = content.find("0 1 -1 0 ");
  const std::size_t picture = content.find("100 0 0 50 ");
  ASSERT_NE(turn, std::string::npos) << content;
  ASSERT_NE(picture, std::string::npos) << content;
  EXPECT_LT(turn, picture) << "the picture is drawn inside the turn";
  std::smatch link;
  ASSERT_TRUE(std::regex_search(
      content, link, std::regex(R"(/Rect \[\s*([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s+([-0-9.]+)\s*\])")))
      << content;
  const double right = std::stod(link[3].str());
  // Turned, the box is 50 pt wide and 100 pt high. A link left unturned would give 100 and 50
  // here.
  EXPECT_NEAR(right - std::stod(link[1].str()), 50, 0.01);
  EXPECT_NEAR(std::stod(link[4].str()) - std::stod(link[2].str()), 100, 0.01);
  // The turned text comes first; the last line is the next cell's.
  const std::regex tm(R"(1 0 0 1 ([-0-9.]+) [-0-9.]+ Tm)");
  std::vector<double> starts;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), tm); it != std::sregex_iterator(); ++it)
    starts.push_back(std::stod((*it)[1].str()));
  ASSERT_FALSE(starts.empty()) << content;
  // The pattern captures x this time, not the baseline. The last match comes from the upright
  // cell, so its x can be compared directly with the link's right edge; had the column stayed 15
  // pt wide, the 50 pt picture would reach into it.
  EXPECT_GT(starts.back(), right) << "the next column starts after the turned picture";
}

}  // namespace
}  // namespace native_cell_pictures_test
}  // namespace marlune::convert
