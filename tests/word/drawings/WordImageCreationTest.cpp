/*
 * Checks pictures and text boxes that are created in a Word document or edited there. Png, Gif and
 * Icon make small test images, and LoadParagraph gives a document with one paragraph to work on.
 * The picture tests add or create a picture, read it back through WordImage and compare the XML,
 * relationships and image part it left. Where the saved form matters, SavePackage writes the
 * package and the test opens it again, so that what is read comes from the written parts and not
 * from the tree in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "../WordPackageSave.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "support/ImageFixtures.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordImageIntake.h"
#include "word/drawings/WordImageOptions.h"
#include "word/drawings/WordTextBox.h"
#include "word/drawings/WordWrapTextImage.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace images = testsupport::images;
using Bytes = std::vector<std::uint8_t>;

// Fills width * height pixels with three samples of 0x40 each, so the image is one flat colour.
// The cast comes first so that the whole product is computed as size_t.
Bytes Png(int width, int height) {
  images::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Samples.assign(static_cast<std::size_t>(width) * height * 3, 0x40);
  return images::Png(spec);
}

Bytes Gif() {
  images::GifSpec spec;
  spec.Width = 2;
  spec.Height = 2;
  images::GifFrameSpec frame;
  frame.Width = 2;
  frame.Height = 2;
  frame.Indexes = {0, 1, 1, 0};
  spec.Frames.push_back(frame);
  return images::Gif(spec);
}

// An icon file holding one PNG image.
Bytes Icon() {
  const Bytes image = Png(4, 4);
  Bytes out = {0, 0, 1, 0, 1, 0, 4, 4, 0, 0, 1, 0, 32, 0};
  // The image size goes out as four bytes, lowest first. With the 14 bytes before it and the 4
  // after it that makes 22, the offset at which the image then starts.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(image.size() >> (8 * i)));
  out.insert(out.end(), {22, 0, 0, 0});
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

// WebP is turned into PNG, with the file name's extension changed to match, while a GIF comes back
// byte for byte. The two refusals differ in type: an icon is recognised but not supported, and the
// five unknown bytes are not taken for an image at all.
TEST(WordImageIntake, PicturesWordCannotHoldBecomePngAndOthersPassOrAreRefused) {
  const Bytes webp = images::Webp(3, 2, true);
  const WordImageIntake::EmbeddableImage converted = WordImageIntake::WithEmbeddableImage(webp, "foto.webp");
  EXPECT_EQ(converted.FileName, "foto.png");
  EXPECT_EQ(converted.Characteristics, (ImageCharacteristics{3, 2, core::images::OfficeImageFormat::Png}));
  EXPECT_NE(converted.Bytes, webp);
  const Bytes gif = Gif();
  const WordImageIntake::EmbeddableImage kept = WordImageIntake::WithEmbeddableImage(gif, "a.gif");
  EXPECT_EQ(kept.Bytes, gif);
  EXPECT_EQ(kept.FileName, "a.gif");
  EXPECT_EQ(kept.Characteristics.Type, core::images::OfficeImageFormat::Gif);
  try {
    WordImageIntake::WithEmbeddableImage(Icon(), "a.ico");
    ADD_FAILURE();
  } catch (const core::NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Word image parts do not support Icon images.");
  }
  try {
    WordImageIntake::WithEmbeddableImage({1, 2, 3, 4, 5}, "a.bin");
    ADD_FAILURE();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The stream does not contain a supported image payload.");
  }
}

TEST(ImageCharacteristics, ComparedHashedAndPrintedByValue) {
  using core::images::OfficeImageFormat;
  const double nan = std::nan("");
  const ImageCharacteristics png{40, 20, OfficeImageFormat::Png};
  // NaN equals NaN whatever its sign, and 0.0 equals -0.0. Plain comparison of doubles would
  // already fail for the NaN pair, and hashing the raw bits would tell both pairs apart.
  struct Case {
    ImageCharacteristics a;
    ImageCharacteristics b;
    bool equal;
  } cases[] = {
      {png, {40, 20, OfficeImageFormat::Png}, true},
      {{nan, 20, OfficeImageFormat::Svg}, {-nan, 20, OfficeImageFormat::Svg}, true},
      {{0.0, -0.0, OfficeImageFormat::Png}, {-0.0, 0.0, OfficeImageFormat::Png}, true},
      {png, {40, 21, OfficeImageFormat::Png}, false},
      {png, {nan, 20, OfficeImageFormat::Png}, false},
      {png, {40, 20, OfficeImageFormat::Gif}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " " << c.b.ToString();
    // Equal values must have equal hashes. Unequal ones may share a hash, so nothing is asked of
    // them.
    if (c.equal) {
      EXPECT_EQ(std::hash<ImageCharacteristics>{}(c.a), std::hash<ImageCharacteristics>{}(c.b));
    }
  }
  EXPECT_EQ(png.ToString(), "ImageCharacteristics { Width = 40, Height = 20, Type = Png }");
  EXPECT_EQ((ImageCharacteristics{12.5, nan, OfficeImageFormat::Jpeg2000}).ToString(),
            "ImageCharacteristics { Width = 12.5, Height = NaN, Type = Jpeg2000 }");
}

TEST(WordWrapTextImage, EachWrapWritesItsElement) {
  struct Case {
    WrapTextImage wrap;
    const char* element;
    const char* behind;  // nullptr: untouched
  };
  // BehindText and InFrontOfText write the same wrapNone element and are told apart by behindDoc
  // alone, "1" or "0".
  const std::vector<Case> cases = {
      {WrapTextImage::Square, "wp:wrapSquare", nullptr},
      {WrapTextImage::Tight, "wp:wrapTight", nullptr},
      {WrapTextImage::Through, "wp:wrapThrough", nullptr},
      {WrapTextImage::TopAndBottom, "wp:wrapTopAndBottom", nullptr},
      {WrapTextImage::BehindText, "wp:wrapNone", "1"},
      {WrapTextImage::InFrontOfText, "wp:wrapNone", "0"},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    const pugi::xml_node anchor = document.append_child("wp:anchor");
    WordWrapTextImage::AppendWrapTextImage(anchor, c.wrap);
    EXPECT_STREQ(anchor.first_child().name(), c.element);
    if (c.behind) {
      EXPECT_STREQ(anchor.attribute("behindDoc").value(), c.behind);
    }
  }
  pugi::xml_document document;
  const pugi::xml_node tight = WordWrapTextImage::WrapTight(document.append_child("x"));
  EXPECT_STREQ(tight.attribute("wrapText").value(), "bothSides");
  // The tight wrap's first child is its outline polygon, made of five elements.
  EXPECT_EQ(std::distance(tight.first_child().begin(), tight.first_child().end()), 5);
  try {
    // An inline picture has no wrap element, so asking for one on an anchor is an error.
    WordWrapTextImage::AppendWrapTextImage(document.append_child("wp:anchor"), WrapTextImage::InLineWithText);
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "WrapTextImage: InLineWithText not supported yet.");
  }
}

// Keeps a document together with its first paragraph. The node is a handle into the document's
// tree and does not own it, so it is valid just as long as Document lives.
struct Loaded {
  std::unique_ptr<WordDocument> Document;
  pugi::xml_node Paragraph;
};

// The content goes inside w:p as it stands, so it must be well-formed markup; an empty string
// gives an empty paragraph.
Loaded LoadParagraph(const std::string& content) {
  Loaded loaded;
  loaded.Document = fixture::LoadBody("<w:p>" + content + "</w:p>");
  loaded.Paragraph = ox::FirstChild(loaded.Document->BodyRoot(), w::p);
  return loaded;
}

// A new picture in the facade's run: its image part, its drawing, ids no
// other drawing uses, and the options applied after it is placed.
TEST(WordParagraphImages, AnAddedPictureStandsInTheRunWithItsPart) {
  Loaded loaded = LoadParagraph(
      "<w:r><w:t>A</w:t></w:r><w:r><w:drawing><wp:inline "
      "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"><wp:docPr "
      "id=\"7\" "
      "name=\"old\"/></wp:inline></w:drawing></w:r>");
  WordParagraph facade =
      WordParagraph::ForRun(*loaded.Document, loaded.Paragraph, ox::FirstChild(loaded.Paragraph, w::r));
  const Bytes png = Png(4, 2);
  core::MemoryStream stream(png);
  WordImageOptions options;
  options.FileName = "logo.png";
  options.Description = u"Logo";
  // The width of 2,000,000 asked for below is cut to this limit of 914,400. The height keeps its
  // own 500,000, so the proportions change.
  options.MaxWidth = 914'400;
  options.Alignment = WordParagraphAlignment::Center;
  WordImage image =
      facade.AddImage(&stream, &options, core::OfficeLength(2'000'000), core::OfficeLength(500'000));
  EXPECT_EQ(image.DrawingElement().parent(), facade.Run());
  EXPECT_EQ(image.ReadDisplayedLength(true), 914'400);
  EXPECT_EQ(image.ReadDisplayedLength(false), 500'000) << "the height stays";
  EXPECT_EQ(image.AltText(), u"Logo");
  // The alignment given with the picture lands on the paragraph that holds it.
  EXPECT_EQ(facade.ParagraphAlignment(), WordParagraphAlignment::Center);
  ASSERT_NE(image.ImagePart(), nullptr);
  EXPECT_EQ(image.ImagePart()->Name(), "word/media/image1.png");
  EXPECT_EQ(image.ImagePart()->ReadBytes(), png);
  const auto id = image.RelationshipId();
  ASSERT_TRUE(id);
  // The target is absolute, with a leading slash, while the part's own name has none.
  EXPECT_EQ(loaded.Document->MainDocumentPartRoot().FindRelationship(*id)->target, "/word/media/image1.png");
  // The drawing already in the paragraph uses id 7, so the new one takes 8 for its document
  // properties and 9 for the picture inside.
  EXPECT_STREQ(image.GetDocProperties().attribute("id").value(), "8");
  EXPECT_STREQ(image.GetPicture().first_child().first_child().attribute("id").value(), "9");

  // Without lengths the picture takes its own size; anchored wraps sit behind
  // the text but in front of it.
  struct Case {
    WrapTextImage wrap;
    const char* behind;
  };
  for (const Case& c : {Case{WrapTextImage::Square, "1"}, Case{WrapTextImage::InFrontOfText, "0"}}) {
    core::MemoryStream again(png);
    WordImageOptions anchored;
    anchored.Wrap = c.wrap;
    WordImage placed = facade.AddImage(&again, &anchored);
    const pugi::xml_node anchor = ox::FirstChild(placed.DrawingElement(), ox::QName{"wp:anchor"});
    ASSERT_TRUE(anchor);
    EXPECT_STREQ(anchor.attribute("behindDoc").value(), c.behind);
    // Four pixels at 9525 EMU each, which is 914400 / 96, give 38100.
    EXPECT_EQ(placed.ReadDisplayedLength(true), 4 * 9525);
  }
  EXPECT_THROW(facade.AddImage(nullptr), core::ArgumentNullError);
}

// An SVG picture brings its PNG rendering: the blip shows the PNG, the SVG
// extension names the SVG.
TEST(WordParagraphImages, AnSvgPictureAddsItsPngFallback) {
  Loaded loaded = LoadParagraph("<w:r><w:t>A</w:t></w:r>");
  WordParagraph facade =
      WordParagraph::ForRun(*loaded.Document, loaded.Paragraph, ox::FirstChild(loaded.Paragraph, w::r));
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
      "<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"#ff0000\"/></svg>";
  const Bytes bytes(svg.begin(), svg.end());
  core::MemoryStream stream(bytes);
  WordImageOptions options;
  options.FileName = "logo.svg";
  facade.AddImage(&stream, &options);

  // Reading the saved package shows that both image parts and their relationships were written,
  // and not just held in memory.
  auto reopened = fixture::LoadBytes(fixture::SavePackage(loaded.Document->Package()));
  const pugi::xml_node paragraph = ox::FirstChild(reopened->BodyRoot(), w::p);
  const pugi::xml_node blip = ox::FirstDescendant(paragraph, ox::QName{"a:blip"});
  const pugi::xml_node svgBlip = ox::FirstDescendant(paragraph, ox::QName{"asvg:svgBlip"});
  ASSERT_TRUE(blip && svgBlip);
  ox::Part& main = reopened->MainDocumentPartRoot();
  const auto* raster = main.FindRelationship(blip.attribute("r:embed").value());
  const auto* vector = main.FindRelationship(svgBlip.attribute("r:embed").value());
  ASSERT_TRUE(raster && vector);
  ox::Part* png = main.TargetPart(*raster);
  ox::Part* original = main.TargetPart(*vector);
  ASSERT_TRUE(png && original);
  EXPECT_EQ(png->ContentType(), "image/png");
  EXPECT_EQ(original->ReadBytes(), bytes);
  // The rendering is the picture at one pixel per CSS pixel.
  const Bytes rendered = png->ReadBytes();
  ASSERT_GT(rendered.size(), 24u);
  // A PNG starts with an 8-byte signature, then 4 bytes of length and 4 of chunk type, so the
  // width takes bytes 16 to 19 and the height 20 to 23, highest byte first. Both values are below
  // 256 and fit in the last byte.
  EXPECT_EQ(rendered[19], 40);  // IHDR width
  EXPECT_EQ(rendered[23], 20);  // IHDR height
}

TEST(WordParagraphImages, TheVmlFormWritesItsLengthsInPoints) {
  Loaded loaded = LoadParagraph("");
  // The paragraph is empty and the facade is given no run, so AddImage has to provide the place
  // for the picture itself.
  WordParagraph facade(*loaded.Document, loaded.Paragraph);
  const Bytes png = Png(4, 2);
  core::MemoryStream stream(png);
  WordImageOptions options;
  options.Vml = true;
  options.FileName = "dir/resim.png";
  options.Description = u"Resim";
  WordImage image = facade.AddImage(&stream, &options, core::OfficeLength(158'750));
  ASSERT_TRUE(image.VmlShape());
  const std::string style = image.VmlShape().attribute("style").value();
  // Width: 158750 / 12700 = 12.5 points. No height was given, so it follows the 4 by 2 shape of
  // the image: 12.5 * 2 / 4 = 6.25.
  EXPECT_EQ(style, "height:6.25pt;width:12.5pt;mso-wrap-style:square");
  EXPECT_EQ(std::string(image.VmlShape().attribute("id").value()).size(), 5u + 32u);
  // The title is the file name without its folder.
  EXPECT_STREQ(image.ImageData().attribute("o:title").value(), "resim.png");
  EXPECT_EQ(image.AltText(), u"Resim");
  EXPECT_NE(image.ImagePart(), nullptr);
}

// Puts a shape with the given style into a document, writes one dimension in pixels and returns
// the new style. The result is copied into a string before the document, which owns the
// attribute's text, is destroyed.
std::string StyleAfter(const std::string& style, const char* name, double pixels) {
  auto document =
      fixture::LoadBody("<w:p><w:r><w:pict><v:shape xmlns:v=\"urn:schemas-microsoft-com:vml\" style=\"" +
                        style + "\"/></w:pict></w:r></w:p>");
  const pugi::xml_node shape = ox::FirstDescendant(document->BodyRoot(), ox::QName{"v:shape"});
  WordImage image = WordImage::FromVmlShape(*document, shape);
  image.WriteVmlDimension(name, pixels);
  return shape.attribute("style").value();
}

TEST(WordImageEditing, AVmlDimensionReplacesItsFirstDeclarationOnly) {
  // The first width takes the new value in its place. The later WIDTH, matched without regard to
  // case, is dropped, as are the empty declarations and the space before height.
  EXPECT_EQ(StyleAfter("width:10pt; height:5pt;WIDTH:3px;;", "width", 144.5), "width:144.5px;height:5pt");
  EXPECT_EQ(StyleAfter("", "height", 20), "height:20px");
  // A style without the property gets it at the end.
  EXPECT_EQ(StyleAfter("position:absolute", "width", 0.1), "position:absolute;width:0.1px");
  EXPECT_THROW(StyleAfter("", "width", -1), core::ArgumentOutOfRangeError);
}

// The picture's run splits so the picture stands alone; a hyperlink set on
// it wraps that run, and none unwraps it again.
TEST(WordImageEditing, AHyperlinkWrapsThePicturesOwnRun) {
  // Text stands on both sides of the shape in one run, so the picture can be linked alone just
  // after that run is split into three: A, the picture, B.
  Loaded loaded = LoadParagraph(
      "<w:r><w:rPr><w:b/></w:rPr><w:t>A</w:t><w:pict><v:shape "
      "xmlns:v=\"urn:schemas-microsoft-com:vml\"/></w:pict><w:t>B</w:t></w:r>");
  const pugi::xml_node shape = ox::FirstDescendant(loaded.Paragraph, ox::QName{"v:shape"});
  WordImage image = WordImage::FromVmlShape(*loaded.Document, shape);
  image.SetHyperlink("https://example.com/");
  std::vector<std::string> children;
  for (const pugi::xml_node child : ox::ChildElementList(loaded.Paragraph)) children.push_back(child.name());
  EXPECT_EQ(children, (std::vector<std::string>{"w:r", "w:hyperlink", "w:r"}));
  EXPECT_EQ(image.Hyperlink(), "https://example.com/");
  const pugi::xml_node linked = ox::FirstChild(ox::FirstChild(loaded.Paragraph, w::hyperlink), w::r);
  EXPECT_TRUE(ox::FirstChild(ox::FirstChild(linked, w::rPr), ox::QName{"w:b"}))
      << "the run's properties copied";
  EXPECT_EQ(ox::Text(ox::FirstChild(ox::LastElement(loaded.Paragraph), w::t)), "B");
  // Copied now, since the next SetHyperlink changes the attribute and the old id is needed to look
  // up its relationship.
  const std::string first(ox::FirstChild(loaded.Paragraph, w::hyperlink).attribute("r:id").value());
  image.SetHyperlink("https://example.org/");
  EXPECT_EQ(image.Hyperlink(), "https://example.org/");
  EXPECT_EQ(loaded.Document->MainDocumentPartRoot().FindRelationship(first), nullptr)
      << "the old target went";
  image.SetHyperlink(std::nullopt);
  EXPECT_FALSE(ox::FirstChild(loaded.Paragraph, w::hyperlink));
  // Removing the link does not join the three runs again.
  EXPECT_EQ(ox::ElementChildCount(loaded.Paragraph), 3);
  try {
    // The first run holds just the text A; the picture sits in the second, so it cannot be
    // isolated from this one.
    image.IsolateImageRun(ox::FirstChild(loaded.Paragraph, w::r));
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "The image is not contained in its run.");
  }
}

TEST(WordImageEditing, TitleAndWidthSetters) {
  Loaded loaded = LoadParagraph("");
  WordParagraph facade(*loaded.Document, loaded.Paragraph);
  core::MemoryStream stream(Png(4, 2));
  WordImage image = facade.AddImage(&stream);
  image.SetTitle(u"Başlık");
  EXPECT_STREQ(image.GetDocProperties().attribute("title").value(), "Başlık");
  // No title means no attribute, not an empty one. A width, in contrast, cannot be taken away:
  // SetWidth refuses an empty value.
  image.SetTitle(std::nullopt);
  EXPECT_FALSE(image.GetDocProperties().attribute("title"));
  image.SetWidth(100'000);
  EXPECT_EQ(image.ReadDisplayedLength(true), 100'000);
  EXPECT_THROW(image.SetWidth(std::nullopt), core::ArgumentNullError);
  // A maximum can narrow a picture but not widen it: 100,000 is already below 200,000. Zero is
  // refused as a limit.
  EXPECT_EQ(image.SetMaximumWidth(200'000).ReadDisplayedLength(true), 100'000) << "narrower already";
  EXPECT_THROW(image.SetMaximumWidth(0), core::ArgumentOutOfRangeError);
  // Read before Remove, as the id is needed afterwards to check that the relationship went with
  // the drawing.
  const std::string id = *image.RelationshipId();
  image.Remove();
  EXPECT_FALSE(ox::FirstDescendant(loaded.Paragraph, w::drawing));
  EXPECT_EQ(loaded.Document->MainDocumentPartRoot().FindRelationship(id), nullptr);
  try {
    image.Remove();
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "The image occurrence is no longer attached to the document.");
  }
}

// Every property a picture's facade captures goes back into a new picture
// made with it: the hidden flag on both non-visual elements, the resize
// preference and locks, the blip effects in their order and the local-dpi
// flag, with the crop and the fill mode. Reopened, the picture captures
// the same properties again.
TEST(WordImageCreation, ANewPictureWritesBackWhatItIsGiven) {
  // Some flags are set to false on purpose: false is a stated value, written as "0", and differs
  // from a flag left unset, which writes no attribute.
  WordImageCapturedProperties properties;
  properties.Hidden = true;
  properties.PreferRelativeResize = false;
  properties.NoChangeAspect = true;
  properties.NoCrop = false;
  properties.NoMove = true;
  properties.NoResize = true;
  properties.NoRotation = false;
  properties.NoSelect = true;
  properties.AlphaReplacement = 40;
  properties.AlphaInverseColor = "112233";
  properties.BiLevelThreshold = 50;
  properties.BlurRadius = 12700;
  properties.BlurGrow = true;
  properties.ColorChangeFrom = "FFFFFF";
  properties.ColorChangeTo = "000000";
  properties.ColorReplacement = "FF0000";
  properties.DuotoneFirst = "000080";
  properties.DuotoneSecond = "FFFF00";
  properties.Grayscale = true;
  properties.Brightness = 20;
  properties.Contrast = -10;
  properties.TintAmount = 30;
  properties.TintHue = 90;
  properties.UseLocalDpi = true;
  for (const WrapTextImage wrap : {WrapTextImage::InLineWithText, WrapTextImage::Square}) {
    Loaded loaded = LoadParagraph("<w:r/>");
    // Built anew in each round, because Create takes the picture by move; properties is copied in
    // and serves both rounds.
    WordImage::NewPicture picture;
    picture.Bytes = Png(4, 2);
    picture.Wrap = wrap;
    picture.Properties = properties;
    // Crops count in thousandths of a percent, so 1000, 10000 and -5000 read back below as the
    // ratios 0.01, 0.1 and -0.05. Bottom is left out to show that an unset side stays empty.
    picture.Crop.Top = 1000;
    picture.Crop.Left = 10000;
    picture.Crop.Right = -5000;
    picture.Fill = WordImageFillMode::CenteredTile;
    WordImage image = WordImage::Create(*loaded.Document, loaded.Paragraph, std::move(picture));
    // Create makes the picture for this paragraph but leaves placing it to the caller; this step
    // puts the drawing into the run, where the saved body is searched for it.
    image.AttachTo(ox::FirstChild(loaded.Paragraph, w::r));
    EXPECT_EQ(image.CapturedProperties(), properties);

    auto reopened = fixture::LoadBytes(fixture::SavePackage(loaded.Document->Package()));
    const pugi::xml_node drawing = ox::FirstDescendant(reopened->BodyRoot(), w::drawing);
    const WordImage read(*reopened, drawing);
    EXPECT_EQ(read.CapturedProperties(), properties) << "captured again after reopening";
    EXPECT_STREQ(read.GetDocProperties().attribute("hidden").value(), "1");
    const pugi::xml_node names = ox::FirstChild(read.GetPicture(), ox::QName{"pic:nvPicPr"});
    EXPECT_EQ(ox::OuterXml(ox::FirstChild(names, ox::QName{"pic:cNvPicPr"})),
              "<pic:cNvPicPr preferRelativeResize=\"0\"><a:picLocks noChangeAspect=\"1\" noCrop=\"0\" "
              "noMove=\"1\" noResize=\"1\" noRot=\"0\" noSelect=\"1\"/></pic:cNvPicPr>");
    std::string effects;
    // The extension list is skipped as it is no effect; the local-dpi flag is covered by the
    // captured properties.
    for (const pugi::xml_node effect : ox::ElementChildren(read.GetBlip()))
      if (!ox::Is(effect, ox::QName{"a:extLst"})) effects += ox::OuterXml(effect);
    // Percentages are written times 1000, as 40 becomes 40000 and -10 becomes -10000; the hue is
    // in degrees times 60000, so 90 becomes 5400000. The blur radius goes out unchanged. The whole
    // text is compared, so a change in the order of the effects fails too.
    EXPECT_EQ(effects,
              "<a:alphaRepl a=\"40000\"/><a:alphaInv><a:srgbClr val=\"112233\"/></a:alphaInv>"
              "<a:biLevel thresh=\"50000\"/><a:blur rad=\"12700\" grow=\"1\"/>"
              "<a:clrChange><a:clrFrom><a:srgbClr val=\"FFFFFF\"/></a:clrFrom><a:clrTo><a:srgbClr "
              "val=\"000000\"/></a:clrTo></a:clrChange><a:clrRepl><a:srgbClr val=\"FF0000\"/></a:clrRepl>"
              "<a:duotone><a:srgbClr val=\"000080\"/><a:srgbClr val=\"FFFF00\"/></a:duotone><a:grayscl/>"
              "<a:lum bright=\"20000\" contrast=\"-10000\"/><a:tint amt=\"30000\" hue=\"5400000\"/>");
    EXPECT_EQ(read.CropTopRatio(), 0.01);
    EXPECT_EQ(read.CropLeftRatio(), 0.1);
    EXPECT_EQ(read.CropRightRatio(), -0.05);
    EXPECT_FALSE(read.CropBottomPercentage());
    const pugi::xml_node fill = ox::FirstChild(read.GetPicture(), ox::QName{"pic:blipFill"});
    // The fill element is the last one in pic:blipFill, after the blip and the crop.
    EXPECT_EQ(ox::OuterXml(ox::LastElement(fill)), "<a:tile algn=\"ctr\"/>");
  }
}

// Each fill mode writes its element; a picture given nothing writes no crop,
// no flags and local dpi off.
TEST(WordImageCreation, FillModesAndAPlainPicture) {
  struct Case {
    WordImageFillMode mode;
    const char* fill;
  } cases[] = {
      {WordImageFillMode::Stretch, "<a:stretch><a:fillRect/></a:stretch>"},
      {WordImageFillMode::Tile, "<a:tile/>"},
      {WordImageFillMode::StretchWithoutFillRectangle, "<a:stretch/>"},
      {WordImageFillMode::CenteredTile, "<a:tile algn=\"ctr\"/>"},
  };
  for (const Case& c : cases) {
    Loaded loaded = LoadParagraph("");
    WordImage::NewPicture picture;
    picture.Bytes = Png(4, 2);
    picture.Fill = c.mode;
    const WordImage image = WordImage::Create(*loaded.Document, loaded.Paragraph, std::move(picture));
    const pugi::xml_node fill = ox::FirstChild(image.GetPicture(), ox::QName{"pic:blipFill"});
    std::vector<std::string> children;
    for (const pugi::xml_node child : ox::ElementChildren(fill)) children.push_back(child.name());
    EXPECT_EQ(children.size(), 2u) << "blip and fill, no crop";
    EXPECT_EQ(ox::OuterXml(ox::LastElement(fill)), c.fill);
    // What follows does not depend on the fill mode, so one round is enough.
    if (c.mode != WordImageFillMode::Stretch) continue;
    EXPECT_FALSE(image.GetDocProperties().attribute("hidden"));
    const pugi::xml_node names = ox::FirstChild(image.GetPicture(), ox::QName{"pic:nvPicPr"});
    EXPECT_EQ(ox::OuterXml(ox::FirstChild(names, ox::QName{"pic:cNvPicPr"})), "<pic:cNvPicPr/>");
    EXPECT_EQ(ox::ElementChildCount(image.GetBlip()), 1) << "only the extension list";
    // The search covers the whole subtree, so the test does not depend on how deep in the
    // extension list the flag lies.
    const pugi::xml_node localDpi = image.GetBlip().find_node(
        [](pugi::xml_node node) { return std::string_view(node.name()) == "a14:useLocalDpi"; });
    EXPECT_STREQ(localDpi.attribute("val").value(), "0");
  }
}

// A new text box of plain text stands in a new last paragraph of the body;
// every line ends in a line break.
TEST(WordTextBoxCreation, ANewTextBoxHoldsItsLinesEachEndingInABreak) {
  struct Case {
    WrapTextImage wrap;
    const char* placement;
  };
  for (const Case& c :
       {Case{WrapTextImage::InLineWithText, "wp:inline"}, Case{WrapTextImage::Square, "wp:anchor"}}) {
    auto document = fixture::LoadBody("<w:p/><w:sectPr/>");
    const WordTextBox box = WordTextBox::Create(*document, u"a\r\nb", c.wrap);
    // The body ends in w:sectPr, which must stay its last element, so the new paragraph goes in
    // front of it.
    EXPECT_EQ(ox::NextElement(box.HostParagraph()), ox::LastElement(document->BodyRoot()))
        << "before w:sectPr";
    EXPECT_TRUE(ox::FirstChild(box.Element(), ox::QName{c.placement}));
    const pugi::xml_node content = box.GetTextBoxContent();
    ASSERT_TRUE(content);
    std::vector<std::string> children;
    // Lists the run's children by name, with the text added for w:t, so that order and content are
    // compared at once.
    for (const pugi::xml_node child : ox::ChildElementList(content.child("w:p").child("w:r")))
      children.push_back(std::string(child.name()) + (ox::Is(child, w::t) ? ":" + ox::Text(child) : ""));
    // The pair \r\n counts as one line end: two lines give two breaks, with one after the final b
    // as well.
    EXPECT_EQ(children, (std::vector<std::string>{"w:rPr", "w:t:a", "w:br", "w:t:b", "w:br"}));
  }
}

}  // namespace
}  // namespace marlune::word
