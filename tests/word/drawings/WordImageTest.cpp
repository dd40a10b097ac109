/*
 * Checks how pictures in a WordprocessingML paragraph are found and read, in DrawingML and in VML
 * form. Load wraps paragraph XML in a small package, opens it and gathers the facades of the first
 * paragraph; Images then lists the pictures those facades report. The tests compare sizes, crops,
 * relationship ids and errors with literal values, and ReadCandidates turns a picture's payloads
 * into strings so their order can be checked. Two tests skip the package and hand style strings
 * straight to the VML helpers. pugixml nodes are plain handles into their document, so a test
 * keeps its Loaded alive while it uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/Utf.h"
#include "word/drawings/ImageShapeStyleHelper.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordVmlImageGeometry.h"
#include "word/fields/WordPictureControl.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace word_image_test {
namespace {

namespace ox = core::ooxml;

// Load splices these into the w:document start tag, so the fragments below can use the prefixes
// freely. A prefix that is not listed, such as wpc or a14, is declared by the test on the element
// that needs it.
const std::string kNamespaces =
    " xmlns:w=\"" + fixture::kW + "\" xmlns:r=\"" + fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\""
    " xmlns:asvg=\"http://schemas.microsoft.com/office/drawing/2016/SVG/main\"";

// The PNG signature followed by plain text: enough to recognise the payload byte for byte, though
// it could not be decoded as a picture. It holds no zero byte, so building the string from a
// literal keeps all of it.
const std::string kPng = "\x89PNG\r\n\x1A\n-raster";
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";

// Each row gives part name, content, relationship type and relationship id. The ids are what
// a:blip and v:imagedata refer to, so an id that is not in this table, such as rIdNone or
// rIdMissing, leads to no part.
std::vector<fixture::ExtraPart> Media() {
  return {{"word/media/image1.png", kPng, "image", "rIdPng"},
          {"word/media/image2.svg", kSvg, "image", "rIdSvg"},
          {"word/styles.xml", "<w:styles xmlns:w=\"" + fixture::kW + "\"/>", "styles", "rIdStyles"}};
}

// A DrawingML picture; placement is "inline" or "anchor".
std::string Drawing(const std::string& placement, const std::string& blip, const std::string& picture = {},
                    const std::string& docPr = "<wp:docPr id=\"1\" name=\"p\"/>") {
  // 914400 EMU are one inch, so the picture is 1 inch wide and half an inch high, and a mix-up of
  // the two sides would show. The title is stated on pic:cNvPr only, and picture lands after
  // pic:blipFill, where the tests put pic:spPr.
  return "<w:drawing><wp:" + placement + "><wp:extent cx=\"914400\" cy=\"457200\"/>" + docPr +
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\" title=\"T\"/><pic:cNvPicPr/></pic:nvPicPr>"
         "<pic:blipFill>" +
         blip + "</pic:blipFill>" + picture + "</pic:pic></a:graphicData></a:graphic></wp:" + placement +
         "></w:drawing>";
}

// There is no extent element here: the size is stated in the style alone, and the image is named
// by v:imagedata.
std::string VmlPicture(const std::string& style, const std::string& id = "rIdPng") {
  return "<w:pict><v:shape id=\"s\" type=\"#_x0000_t75\" style=\"" + style + "\"><v:imagedata r:id=\"" + id +
         "\" o:title=\"\"/></v:shape></w:pict>";
}

// The unique_ptr keeps the document at one address while a Loaded is moved, and the facades,
// declared after it, are destroyed before it. Keep this member order.
struct Loaded {
  std::unique_ptr<WordDocument> document;
  std::vector<WordParagraph> facades;

  // The pictures of every facade of the first paragraph, in order.
  std::vector<WordImage> Images() const {
    std::vector<WordImage> images;
    for (const WordParagraph& facade : facades) {
      for (WordImage& image : facade.EnumerateImages()) images.push_back(image);
    }
    return images;
  }
};

// Only the first w:p of the body is turned into facades; a second paragraph in paragraphXml would
// be loaded but not looked at.
Loaded Load(const std::string& paragraphXml, std::vector<fixture::ExtraPart> extras = Media()) {
  Loaded loaded;
  loaded.document = fixture::LoadBytes(fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + paragraphXml + "</w:body></w:document>", extras));
  pugi::xml_node paragraph = ox::FirstChild(loaded.document->BodyRoot(), ox::names::w::p);
  WordSection::AppendParagraphToWordParagraphs(*loaded.document, paragraph, loaded.facades);
  return loaded;
}

// Payloads come back in the order they are offered. An empty result from Next ends the loop, while
// an exception from Next passes through to the calling test.
std::vector<std::string> ReadCandidates(const WordImage& image) {
  std::vector<std::string> payloads;
  WordImageCandidates candidates = image.GetRenderingImageCandidates({});
  while (const auto bytes = candidates.Next()) payloads.emplace_back((*bytes)->begin(), (*bytes)->end());
  return payloads;
}

TEST(WordImageTest, CropRotationAndFlipsReadThePictureElements) {
  const Loaded loaded = Load(
      "<w:p><w:r>" +
      Drawing("inline", "<a:blip r:embed=\"rIdPng\"/><a:srcRect l=\"10000\" r=\"-5000\"/>",
              "<pic:spPr><a:xfrm rot=\"-5400000\" flipH=\"1\"/></pic:spPr>",
              "<wp:docPr id=\"1\" name=\"p\" descr=\"\xC4\xB0mza\"/>") +
      "</w:r><w:r>" +
      Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>", "<pic:spPr><a:xfrm rot=\"1234567\"/></pic:spPr>") +
      "</w:r></w:p>");
  const std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 2u);
  // Crops are stored in 100000ths: 10000 / 100000 = 0.1, and -5000 gives -0.05, so a negative crop
  // is kept and not clamped to zero. The comparison is exact, so the ratio has to come out as the
  // double nearest to the decimal value, as a single division does.
  EXPECT_EQ(images[0].CropLeftRatio(), 0.1);
  EXPECT_EQ(images[0].CropRightRatio(), -0.05);
  EXPECT_EQ(images[0].CropTopRatio(), std::nullopt);
  // Angles are stored in 60000ths of a degree: -5400000 / 60000 = -90. The sign is kept; the
  // result is not turned into 270.
  EXPECT_EQ(images[0].Rotation(), -90);
  EXPECT_EQ(images[0].HorizontalFlip(), true);
  // An attribute the file leaves out reads as no value, which is different from a stated false.
  EXPECT_EQ(images[0].VerticalFlip(), std::nullopt);
  // The two bytes C4 B0 in the XML are the UTF-8 form of U+0130, so this also covers the
  // conversion to UTF-16.
  EXPECT_EQ(images[0].AltText(), u"\u0130mza");
  EXPECT_EQ(images[0].Title(), u"T");
  EXPECT_EQ(images[0].ReadDisplayedLength(true), 914400);
  EXPECT_EQ(images[0].ReadDisplayedLength(false), 457200);
  // 1234567 / 60000 is about 20.58; the fraction is dropped, where rounding would give 21.
  EXPECT_EQ(images[1].Rotation(), 20);
  EXPECT_EQ(images[1].CropLeftRatio(), std::nullopt);
  EXPECT_EQ(images[1].AltText(), std::nullopt);
  // Node equality means that both handles point at the same element, so this checks identity and
  // not equal content.
  EXPECT_EQ(images[1].Paragraph().Paragraph(), ox::FirstChild(loaded.document->BodyRoot(), ox::names::w::p));
}

// A picture of a drawing canvas is read from its own elements: the
// canvas's description and first picture are not its.
TEST(WordImageTest, ACanvasPictureReadsItsOwnBlipCropAndDescription) {
  // The descr argument is spliced in as a whole attribute with its leading space, so an empty
  // string leaves the attribute out altogether.
  const auto picture = [](const std::string& id, const std::string& descr, const std::string& crop) {
    return "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"2\" name=\"q\"" + descr +
           "/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + id + "\"/>" + crop +
           "</pic:blipFill></pic:pic>";
  };
  const Loaded loaded = Load(
      "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"457200\"/>"
      "<wp:docPr id=\"1\" name=\"c\" descr=\"The canvas\"/><a:graphic><a:graphicData "
      "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\"><wpc:wpc "
      "xmlns:wpc=\"http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas\">" +
      picture("rIdSvg", "", "") + picture("rIdPng", " descr=\"Logo\"", "<a:srcRect t=\"25000\"/>") +
      "</wpc:wpc></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>");
  // The run's pictures are those of its drawings' own graphic data.
  EXPECT_TRUE(loaded.Images().empty());
  const pugi::xml_node drawing = ox::FirstDescendant(loaded.document->BodyRoot(), ox::names::w::drawing);
  // The two pic:pic elements are adjacent siblings, so the step from the first one found leads to
  // the PNG picture.
  const pugi::xml_node second = ox::FirstDescendant(drawing, ox::QName{"pic:pic"}).next_sibling();
  const WordImage image = WordImage::ForCanvasPicture(*loaded.document, drawing, second);
  EXPECT_EQ(image.RelationshipId(), "rIdPng");
  ASSERT_NE(image.ImagePart(), nullptr);
  EXPECT_EQ(image.ImagePart()->Name(), "word/media/image1.png");
  // 25000 / 100000 = 0.25, taken from the second picture's own a:srcRect; the first picture has
  // none.
  EXPECT_EQ(image.CropTopRatio(), 0.25);
  EXPECT_EQ(image.AltText(), u"Logo");
  // The first picture has no descr of its own, and the canvas's text must not stand in for it.
  EXPECT_EQ(WordImage::ForCanvasPicture(*loaded.document, drawing, second.previous_sibling()).AltText(),
            std::nullopt);
}

// What a picture made from this one would write back: its non-visual flags
// and blip effects, each none when the file does not state it.
TEST(WordImageTest, NonVisualFlagsAndBlipEffectsAreCaptured) {
  // The values are chosen to catch shortcuts: an unrelated a:ext comes before the one holding
  // useLocalDpi, a preset colour comes before the two RGB colours of the duotone, and a:lum states
  // brightness but no contrast.
  std::string drawing = Drawing(
      "inline",
      "<a:blip r:embed=\"rIdPng\"><a:alphaRepl a=\"45500\"/><a:biLevel thresh=\"50000\"/>"
      "<a:blur rad=\"12700\" grow=\"0\"/><a:clrChange><a:clrFrom><a:srgbClr val=\"FFFFFF\"/></a:clrFrom>"
      "<a:clrTo><a:srgbClr val=\"00FF00\"/></a:clrTo></a:clrChange>"
      "<a:duotone><a:prstClr val=\"black\"/><a:srgbClr val=\"111111\"/><a:srgbClr val=\"222222\"/>"
      "</a:duotone><a:grayscl/><a:lum bright=\"-20000\"/><a:tint amt=\"30000\" hue=\"5400000\"/>"
      "<a:extLst><a:ext uri=\"{other}\"/><a:ext uri=\"{28A0092B-C50C-407E-A947-70E740481C1C}\">"
      "<a14:useLocalDpi xmlns:a14=\"http://schemas.microsoft.com/office/drawing/2010/main\" val=\"0\"/>"
      "</a:ext></a:extLst></a:blip>");
  const std::string plainNonVisual = "<pic:cNvPr id=\"1\" name=\"p\" title=\"T\"/><pic:cNvPicPr/>";
  // The search text must match what Drawing writes character for character. If Drawing changes,
  // find returns npos and replace throws std::out_of_range, which fails the test instead of
  // quietly checking an unmodified picture.
  drawing.replace(drawing.find(plainNonVisual), plainNonVisual.size(),
                  "<pic:cNvPr id=\"1\" name=\"p\" hidden=\"true\"/><pic:cNvPicPr preferRelativeResize=\"0\">"
                  "<a:picLocks noChangeAspect=\"1\" noRot=\"false\"/></pic:cNvPicPr>");
  const Loaded loaded = Load("<w:p><w:r>" + drawing + "</w:r><w:r>" +
                             Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>") + "</w:r></w:p>");
  const std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 2u);
  const WordImageCapturedProperties& captured = images[0].CapturedProperties();
  // The flags are written as true, false, 1 and 0 across these attributes, so both spellings of a
  // boolean have to be understood.
  EXPECT_EQ(captured.Hidden, true);
  EXPECT_EQ(captured.PreferRelativeResize, false);
  EXPECT_EQ(captured.NoChangeAspect, true);
  EXPECT_EQ(captured.NoRotation, false);
  EXPECT_EQ(captured.NoCrop, std::nullopt);
  // Percentages are stored in 1000ths and cut to whole numbers: 45500 / 1000 = 45.5 becomes 45.
  EXPECT_EQ(captured.AlphaReplacement, 45);
  EXPECT_EQ(captured.BiLevelThreshold, 50);
  EXPECT_EQ(captured.BlurRadius, 12700);
  EXPECT_EQ(captured.BlurGrow, false);
  EXPECT_EQ(captured.ColorChangeFrom, "FFFFFF");
  EXPECT_EQ(captured.ColorChangeTo, "00FF00");
  // The preset black is passed over, so the first and second colours are the two a:srgbClr values.
  EXPECT_EQ(captured.DuotoneFirst, "111111");
  EXPECT_EQ(captured.DuotoneSecond, "222222");
  EXPECT_TRUE(captured.Grayscale);
  EXPECT_EQ(captured.Brightness, -20);
  EXPECT_EQ(captured.Contrast, std::nullopt);
  EXPECT_EQ(captured.TintAmount, 30);
  // The hue is an angle and not a percentage: 5400000 / 60000 = 90.
  EXPECT_EQ(captured.TintHue, 90);
  EXPECT_EQ(captured.UseLocalDpi, false);
  EXPECT_EQ(captured.ColorReplacement, std::nullopt);
  // The replaced pic:cNvPr has no title any more, unlike the one Drawing writes.
  EXPECT_EQ(images[0].Title(), std::nullopt);
  // The name attributes on wp:docPr and pic:cNvPr do not serve as a file name.
  EXPECT_EQ(images[0].FileName(), "");
  // The second picture has a bare blip, so its optional values stay empty. Grayscale is a plain
  // yes or no, and a missing a:grayscl reads as false.
  const WordImageCapturedProperties& plain = images[1].CapturedProperties();
  EXPECT_EQ(plain.Hidden, std::nullopt);
  EXPECT_FALSE(plain.Grayscale);
  EXPECT_EQ(plain.UseLocalDpi, std::nullopt);
}

// Alternative text needs a wp:docPr: an inline picture gets one, an anchor
// without one stays as it is.
TEST(WordImageTest, AltTextGivesAnInlinePictureTheDocumentPropertiesItLacks) {
  // The empty last argument replaces Drawing's default wp:docPr, so neither picture starts with
  // one.
  Loaded loaded =
      Load("<w:p><w:r>" + Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>", {}, "") + "</w:r><w:r>" +
           Drawing("anchor", "<a:blip r:embed=\"rIdPng\"/>", {}, "") + "</w:r></w:p>");
  std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 2u);
  images[0].SetAltText(u"Logo");
  EXPECT_EQ(images[0].AltText(), u"Logo");
  // Setting the text on the anchor raises no error; the two checks below show that nothing was
  // stored.
  images[1].SetAltText(u"Logo");
  EXPECT_FALSE(images[1].GetWritableDocProperties());
  EXPECT_EQ(images[1].AltText(), std::nullopt);
}

// The raster is kept as a second candidate behind the SVG, so a caller that cannot use the first
// payload can ask for the next one.
TEST(WordImageTest, AnSvgExtensionComesBeforeTheRasterWhenItNamesAPart) {
  const auto blip = [](const std::string& svgId) {
    return "<a:blip r:embed=\"rIdPng\"><a:extLst><a:ext uri=\"{96DAC541-7B7A-43D3-8B79-37D633B846F1}\">"
           "<asvg:svgBlip r:embed=\"" +
           svgId + "\"/></a:ext></a:extLst></a:blip>";
  };
  const Loaded both = Load("<w:p><w:r>" + Drawing("inline", blip("rIdSvg")) + "</w:r></w:p>");
  const WordImage svg = both.Images().at(0);
  EXPECT_EQ(svg.GetSvgRelationshipId(), "rIdSvg");
  EXPECT_EQ(ReadCandidates(svg), (std::vector<std::string>{kSvg, kPng}));

  // rIdNone names no part. The SVG is then left out without an error and the raster becomes the
  // first candidate.
  const Loaded rasterOnly = Load("<w:p><w:r>" + Drawing("inline", blip("rIdNone")) + "</w:r></w:p>");
  EXPECT_EQ(ReadCandidates(rasterOnly.Images().at(0)), (std::vector<std::string>{kPng}));
}

TEST(WordImageTest, OnePartIsReadOnceAndSharedByItsPictures) {
  // Both drawings name rIdPng and so lead to the same part.
  const std::string picture = Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>");
  const Loaded loaded = Load("<w:p><w:r>" + picture + picture + "</w:r></w:p>");
  const std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].OpenRead(), images[1].OpenRead());
}

TEST(WordImageTest, ADanglingRelationshipLeavesThePictureWithoutPart) {
  const Loaded loaded =
      Load("<w:p><w:r>" + Drawing("inline", "<a:blip r:embed=\"rIdMissing\"/>") + "</w:r></w:p>");
  const WordImage image = loaded.Images().at(0);
  EXPECT_EQ(image.ImagePart(), nullptr);
  // Building the candidates succeeds even without a part; the error is raised by the call to Next.
  WordImageCandidates candidates = image.GetRenderingImageCandidates({});
  // The inner catch checks the message and throws again, so that EXPECT_THROW can check the type.
  // Without the rethrow the exception would be swallowed and the expectation would fail.
  EXPECT_THROW(
      {
        try {
          candidates.Next();
        } catch (const core::InvalidOperationError& error) {
          EXPECT_STREQ(error.what(), "Image is linked externally and cannot be extracted.");
          throw;
        }
      },
      core::InvalidOperationError);
}

TEST(WordImageTest, VmlPicturesReadTheirSizeFromTheStyle) {
  const Loaded loaded = Load("<w:p><w:r>" + VmlPicture("width:72pt;height:1in") + "</w:r></w:p>");
  const WordImage image = loaded.Images().at(0);
  // A point is 1/72 inch and a CSS pixel 1/96 inch, so 72pt and 1in both give 96 pixels. At 9525
  // EMU to the pixel this is the 914400 expected below.
  EXPECT_EQ(image.ReadVmlDimension("width"), 96);
  EXPECT_EQ(image.ReadVmlDimension("height"), 96);
  EXPECT_EQ(image.ReadDisplayedLength(true), 914400);
  EXPECT_EQ(image.ReadDisplayedLength(false), 914400);
  EXPECT_EQ(image.CropLeftRatio(), std::nullopt);
  EXPECT_EQ(ReadCandidates(image), (std::vector<std::string>{kPng}));
}

// Unlike a dangling id, the relationship exists here and its id is reported by ExternalLinkId; yet
// there is no part to read, and Next fails with the same message.
TEST(WordImageTest, AnExternallyLinkedVmlPictureFailsItsOnlyCandidate) {
  const std::vector<fixture::ExtraPart> extras = Media();
  const std::string rels = "<Relationship Id=\"rIdExt\" Type=\"" + fixture::kRel +
                           "image\" Target=\"http://example.com/a.png\" TargetMode=\"External\"/>";
  // The fixture writes internal targets only: patch the external one in.
  std::string docx =
      fixture::Docx("<w:document" + kNamespaces + "><w:body><w:p><w:r>" +
                        VmlPicture("width:10px;height:10px", "rIdExt") + "</w:r></w:p></w:body></w:document>",
                    extras);
  std::vector<std::pair<std::string, std::string>> entries = testsupport::ReadPackage(docx);
  // The binding is by reference, so the insertion changes the package entry itself. The new
  // relationship goes in front of the closing tag to keep the XML well formed.
  for (auto& [name, content] : entries) {
    if (name == "word/_rels/document.xml.rels") content.insert(content.rfind("</Relationships>"), rels);
  }
  std::unique_ptr<WordDocument> document = fixture::LoadBytes(testsupport::BuildPackage(entries));
  std::vector<WordParagraph> facades;
  WordSection::AppendParagraphToWordParagraphs(
      *document, ox::FirstChild(document->BodyRoot(), ox::names::w::p), facades);
  const WordImage image = facades.at(0).EnumerateImages().at(0);
  EXPECT_EQ(image.ExternalLinkId(), "rIdExt");
  EXPECT_EQ(image.ImagePart(), nullptr);
  WordImageCandidates candidates = image.GetRenderingImageCandidates({});
  try {
    candidates.Next();
    // Reached only if Next returns; without it the test would pass when no exception is thrown.
    ADD_FAILURE() << "the candidate was read";
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Image is linked externally and cannot be extracted.");
  }
}

// The first usable declaration wins and names and units ignore case, so WIDTH:10PX beats the later
// 20px. A negative width is skipped in favour of the next one, a number without a unit counts as
// pixels, and em or inf gives no value. A declaration with a second colon does not stop the
// search.
TEST(WordImageTest, VmlLengthsAreReadDeclarationByDeclaration) {
  struct Case {
    const char* style;
    std::optional<double> width;
  } cases[] = {
      {"WIDTH:10PX;width:20px", 10},
      {"width:-5px;width:7px", 7},
      {"width:5em", std::nullopt},
      {"width:1in", 96},
      {"width:2.54cm", 96},
      {"width:+3;height:4", 3},
      {"width:inf", std::nullopt},
      {"a:b:c;width:1pt", 4.0 / 3},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> width = WordVmlImageGeometry::ReadDimension(c.style, "width");
    // ASSERT leaves the test on a mismatch, so both optionals are known to hold a value when they
    // are dereferenced below.
    ASSERT_EQ(width.has_value(), c.width.has_value()) << c.style;
    if (width) {
      // A tolerance is needed because 1pt is 4/3 of a pixel, which has no exact double.
      EXPECT_NEAR(*width, *c.width, 1e-9) << c.style;
    }
  }
}

// This reader is stricter than the length lookup: a repeated name is an error here and not a
// matter of which declaration comes first.
TEST(WordImageTest, TheStyleMapKeepsNamesAndRefusesDuplicates) {
  pugi::xml_document document;
  pugi::xml_node shape = document.append_child("v:shape");
  shape.append_attribute("style") = "a:1;;b : x:y";
  // Empty declarations are dropped, blanks around the name and value are trimmed, and the split is
  // at the first colon, so b keeps x:y as its value.
  EXPECT_EQ(ImageShapeStyleHelper::GetStyle(shape),
            (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "x:y"}}));
  shape.attribute("style") = "a:1;a:2";
  EXPECT_THROW(ImageShapeStyleHelper::GetStyle(shape), core::ArgumentError);
  // A blank style gives an empty map, whereas a null node, tested next, is refused.
  shape.attribute("style") = "  ";
  EXPECT_TRUE(ImageShapeStyleHelper::GetStyle(shape).empty());
  EXPECT_THROW(ImageShapeStyleHelper::GetStyle(pugi::xml_node()), core::ArgumentNullError);
}

TEST(WordImageTest, ARunYieldsItsDrawingsFirstThenItsVmlPictures) {
  const std::string inlined = Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>");
  const std::string anchored = Drawing("anchor", "<a:blip r:embed=\"rIdSvg\"/>");
  // The VML picture is placed first in the run on purpose: if pictures were listed in document
  // order, it would come first and the checks would fail.
  const Loaded loaded =
      Load("<w:p><w:r>" + VmlPicture("width:1px;height:1px") + inlined + anchored + "</w:r></w:p>");
  const std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 3u);
  EXPECT_TRUE(ox::FirstChild(images[0].DrawingElement(), ox::QName{"wp:inline"}));
  EXPECT_TRUE(ox::FirstChild(images[1].DrawingElement(), ox::QName{"wp:anchor"}));
  EXPECT_TRUE(images[2].VmlShape());
  // A VML picture has no w:drawing, so its shape serves as the anchor element.
  EXPECT_EQ(images[2].AnchorElement(), images[2].VmlShape());
}

// Of the three pictures in the run only the one in mc:Choice counts: the fallback is ignored once
// the choice is taken, and a shape inside v:group is not listed as a picture.
TEST(WordImageTest, AlternateContentAndGroupsAreSeenAsTheWordModelChoosesThem) {
  const std::string alternate = "<mc:AlternateContent><mc:Choice Requires=\"wps\">" +
                                Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>") +
                                "</mc:Choice><mc:Fallback>" + VmlPicture("width:1px;height:1px") +
                                "</mc:Fallback></mc:AlternateContent>";
  const std::string group =
      "<w:pict><v:group><v:shape style=\"width:1px\"><v:imagedata "
      "r:id=\"rIdPng\"/></v:shape></v:group></w:pict>";
  const Loaded loaded = Load("<w:p><w:r>" + alternate + group + "</w:r></w:p>");
  const std::vector<WordImage> images = loaded.Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0].DrawingElement());
}

TEST(WordImageTest, ARunWithoutGraphicsHasNoCandidate) {
  const Loaded loaded =
      Load("<w:p><w:r><w:t>text</w:t></w:r><w:r>" + VmlPicture("width:1px") + "</w:r></w:p>");
  // The paragraph yields one facade per run here, which lets the two runs be asked separately.
  ASSERT_EQ(loaded.facades.size(), 2u);
  EXPECT_FALSE(loaded.facades[0].HasGraphicCandidate());
  EXPECT_TRUE(loaded.facades[1].HasGraphicCandidate());
}

// A run-level picture control around the given runs.
std::string PictureControl(const std::string& runs) {
  return "<w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + runs + "</w:sdtContent></w:sdt>";
}

// Two controls share one paragraph, so a search that went beyond a control's own runs would return
// the first picture twice.
TEST(WordImageTest, APictureControlFindsTheVisibleDrawingOfItsOwnRuns) {
  const std::string first = Drawing("inline", "<a:blip r:embed=\"rIdPng\"/>");
  const std::string second = Drawing("inline", "<a:blip r:embed=\"rIdSvg\"/>");
  const Loaded loaded = Load("<w:p>" + PictureControl("<w:r>" + first + "</w:r>") +
                             PictureControl("<w:r>" + second + "</w:r>") + "</w:p>");
  std::vector<std::string> ids;
  for (const WordParagraph& facade : loaded.facades) {
    if (const std::optional<WordPictureControl> control = facade.PictureControl()) {
      const std::optional<WordImage> image = control->Image();
      ASSERT_TRUE(image);
      ids.push_back(*image->RelationshipId());
    }
  }
  // Comparing the whole list also proves that exactly two facades reported a control.
  EXPECT_EQ(ids, (std::vector<std::string>{"rIdPng", "rIdSvg"}));

  // The drawing sits between the begin and separate marks of a field, among its instructions,
  // which are not displayed. The control is still there but has no visible picture.
  const std::string hidden =
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>X</w:instrText>" + first +
      "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
  const Loaded instructions = Load("<w:p>" + PictureControl(hidden) + "</w:p>");
  // Guards against an empty pass: if no facade reported a control, the loop would check nothing.
  bool found = false;
  for (const WordParagraph& facade : instructions.facades) {
    if (const std::optional<WordPictureControl> control = facade.PictureControl()) {
      found = true;
      EXPECT_FALSE(control->Image());
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace word_image_test
}  // namespace marlune::word
