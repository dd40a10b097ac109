/*
 * Builds small Word paragraphs with pictures as markup, converts them and checks where each
 * picture lands and how large it is. The string helpers nest: Drawing makes a picture, PictureRun
 * wraps it in a run, and Load puts the body into a package with its media and relationships. From
 * there Render captures the flow's blocks and the export warnings in a Rendered, while PageContent
 * saves a real PDF and returns it as searchable text, whose drawing operators the tests read with
 * regular expressions. A few tests skip both routes and call the picture functions on a loaded
 * paragraph directly. Positions in the PDF tests are points measured from the page's lower left
 * corner, with the text area starting at x 72 and its top at y 720. Tests that run an external
 * tool skip themselves when it is not installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfExportWarning.h"
#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/pictures/NativeParagraphImageSequence.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeContentRuns.h"
#include "core/CancellationToken.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "support/CodecFixtures.h"
#include "support/ExternalTool.h"
#include "support/ImageFixtures.h"
#include "support/PackageBuilder.h"
#include "word/WordFixture.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace native_paragraph_pictures_test {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;
namespace images = testsupport::images;

// Starts with a space because it is appended directly to an element name such as "<w:document".
// The VML prefixes v and o are not bound here, so markup using them has to declare them itself.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// The pixel size has no bearing on the point sizes the tests expect: those come from the extent,
// so a 4 x 2 pixel image is shown at 100 x 50 points.
std::string PngBytes(int width = 4, int height = 2) {
  images::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  // Three samples a pixel, so the default 4 x 2 image needs 24 bytes; the count must follow Width
  // and Height.
  spec.Samples.assign(static_cast<std::size_t>(width * height * 3), 0x80);
  const images::Bytes png = images::Png(spec);
  return std::string(png.begin(), png.end());
}

// Each field is spliced into the markup of Drawing as it stands, so a test changes one field and
// leaves the rest of a valid picture alone. An empty string drops that element.
struct Picture {
  std::string placement = "inline";
  // Extents are in EMU, 12700 to the point: 1270000 / 12700 = 100 and 635000 / 12700 = 50.
  std::string extent = "<wp:extent cx=\"1270000\" cy=\"635000\"/>";  // 100 x 50 pt
  // Must be a relationship id of the package. Load defines rIdPng and rIdBroken for pictures;
  // another id leaves the picture dangling.
  std::string id = "rIdPng";
  // A descr attribute added here becomes the picture's alternative text; the default has none.
  std::string docPr = "<wp:docPr id=\"1\" name=\"p\"/>";
  // An a:srcRect element, whose edges are in thousandths of a percent: l="10000" cuts 10 percent
  // off the left.
  std::string crop;
  // An a:xfrm element, whose rot is in 60000ths of a degree: 5400000 is a quarter turn.
  std::string transform;
};

// The placement names both the opening and the closing tag, so "anchor" turns the same picture
// into an anchored one. Such an anchor carries no position and no wrap element, which is why the
// tests of anchored pictures expect it to be flowed with a warning.
std::string Drawing(const Picture& p = {}) {
  return "<w:drawing><wp:" + p.placement + ">" + p.extent + p.docPr +
         "<a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
         "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip "
         "r:embed=\"" +
         p.id + "\"/>" + p.crop + "</pic:blipFill><pic:spPr>" + p.transform +
         "</pic:spPr></pic:pic></a:graphicData></a:graphic></wp:" + p.placement + "></w:drawing>";
}

// The space attribute keeps leading and trailing blanks, which the tests rely on to set text apart
// from pictures. The text is not escaped, so it must not hold markup characters.
std::string TextRun(const std::string& text) {
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string PictureRun(const Picture& p = {}) {
  return "<w:r>" + Drawing(p) + "</w:r>";
}

// The second image has a PNG signature followed by junk, so it can be found and looks like a PNG
// but cannot be decoded. The styles part is empty, which leaves the sizes and spacing to the
// defaults. The png argument replaces only the first image.
std::unique_ptr<word::WordDocument> Load(const std::string& body, const std::string& png = PngBytes()) {
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + body + "</w:body></w:document>",
      {{"word/media/image1.png", png, "image", "rIdPng"},
       {"word/media/image2.png", "\x89PNG\r\n\x1A\n broken", "image", "rIdBroken"},
       {"word/styles.xml", "<w:styles xmlns:w=\"" + word::fixture::kW + "\"/>", "styles", "rIdStyles"}}));
}

// Filled in place by Render. The warnings are copied out as strings once rendering has ended, so
// they stay empty if it throws.
struct Rendered {
  CapturingFlow flow;
  WordPdfExportOptions options;
  std::vector<std::string> warnings;

  // The inline pictures of paragraph i, as "width x height" in points.
  std::vector<std::string> InlineSizes(std::size_t i) const {
    // Text runs fail the cast and are passed over, so the result holds pictures only, in run
    // order. The sizes are cut to whole points, not rounded: 99.9 would read as 99.
    std::vector<std::string> sizes;
    for (const auto& run : flow.Runs(i)) {
      if (const auto* image = dynamic_cast<const pdf::PdfInlineImage*>(run->InlineElement().get()))
        sizes.push_back(std::to_string(static_cast<int>(image->Width().ToPoints())) + " x " +
                        std::to_string(static_cast<int>(image->Height().ToPoints())));
    }
    return sizes;
  }
};

// The default limit is far above the number of pictures a test puts into one paragraph, so only
// tests that pass a limit can meet it.
void Render(Rendered& out, const std::string& body, std::int32_t limit = 1000) {
  auto document = Load(body);
  out.options.MaxImagesPerParagraph = limit;
  // May throw, for instance when the picture limit is exceeded; the tests of the limit depend on
  // the exception passing through here.
  RenderBody(*document, out.flow, &out.options);
  for (const PdfExportWarning& warning : out.options.ExportWarnings)
    out.warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
}

// Pictures add no characters to the paragraph's text, so the blanks on both sides of a picture
// meet and the expected text has double spaces. The picture without an extent takes 144 x 144
// points, which follows neither its 4 x 2 pixels nor their proportions.
TEST(NativeParagraphPictures, InlinePicturesStandInTheirLineAtTheirDisplayedSize) {
  Rendered r;
  Picture sizeless;
  sizeless.extent.clear();
  Render(r, "<w:p>" + TextRun("before ") + PictureRun() + TextRun(" between ") + PictureRun(sizeless) +
                TextRun(" after") + "</w:p>");
  ASSERT_EQ(r.flow.Paragraphs.size(), 1u);
  EXPECT_EQ(r.flow.Text(0), u"before  between  after");
  EXPECT_EQ(r.InlineSizes(0), (std::vector<std::string>{"100 x 50", "144 x 144"}));
  EXPECT_TRUE(r.flow.Images.empty());
  EXPECT_TRUE(r.warnings.empty());
}

// Only a quarter turn, either way, exchanges the box a picture takes in its line.
TEST(NativeParagraphPictures, AQuarterTurnExchangesTheLineBox) {
  // In degrees the turns are 90, -90, 270, 180, 45 and 0. The first three exchange 100 x 50 for 50
  // x 100; a half turn needs no exchange, and 45 degrees keeps the plain box as well.
  struct Case {
    const char* rot;
    const char* size;
  } const cases[] = {{"5400000", "50 x 100"},  {"-5400000", "50 x 100"}, {"16200000", "50 x 100"},
                     {"10800000", "100 x 50"}, {"2700000", "100 x 50"},  {"0", "100 x 50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rot);
    Picture turned;
    turned.transform = std::string("<a:xfrm rot=\"") + c.rot + "\"/>";
    Rendered r;
    Render(r, "<w:p>" + TextRun("a ") + PictureRun(turned) + "</w:p>");
    EXPECT_EQ(r.InlineSizes(0), std::vector<std::string>{c.size});
  }
}

TEST(NativeParagraphPictures, AParagraphOfOneInlinePictureIsOneParagraphBlock) {
  Rendered r;
  Render(r, "<w:p>" + PictureRun() + "</w:p><w:p>" + PictureRun() + TextRun("x") + "</w:p>");
  // Two paragraphs give two calls in all: a picture alone in its paragraph adds no image block and
  // no panel beside the paragraph block.
  EXPECT_EQ(r.flow.Recorder.Calls.size(), 2u);
  ASSERT_EQ(r.flow.Paragraphs.size(), 2u);
  EXPECT_EQ(r.InlineSizes(0), std::vector<std::string>{"100 x 50"});
  // Pictures alone end with the mark's strut, which adds its ascent to the
  // line but no descent below the pictures; beside text there is none.
  const auto& alone = r.flow.Runs(0);
  // The picture and the strut. The strut has to come last, as the next checks read it from the
  // back.
  ASSERT_EQ(alone.size(), 2u);
  EXPECT_TRUE(alone.back()->IsLineBoxStrut());
  EXPECT_FALSE(alone.back()->ContributesLineBoxDescent());
  for (const auto& run : r.flow.Runs(1)) EXPECT_FALSE(run->IsLineBoxStrut());
}

// The limit of 1 is what proves the hidden picture is not counted: the paragraph holds two, and
// counting both would throw before the size could be checked.
TEST(NativeParagraphPictures, HiddenPicturesAreNeitherDrawnNorCounted) {
  Rendered r;
  Render(
      r,
      "<w:p><w:r><w:rPr><w:vanish/></w:rPr>" + Drawing() + "</w:r>" + PictureRun() + TextRun("x") + "</w:p>",
      1);
  EXPECT_EQ(r.InlineSizes(0), std::vector<std::string>{"100 x 50"});
}

// A picture is hidden with its run; one that no run holds, with its
// paragraph.
TEST(NativeParagraphPictures, APictureIsHiddenWithItsRunOrElseWithItsParagraph) {
  // The paragraph style itself carries the vanish property, so text and pictures of a paragraph in
  // this style are hidden without a property on any run.
  const std::string styles = "<w:styles xmlns:w=\"" + word::fixture::kW +
                             "\"><w:style w:type=\"paragraph\" w:styleId=\"Hidden\"><w:rPr><w:vanish/>"
                             "</w:rPr></w:style></w:styles>";
  const std::string hiddenStyle = "<w:pPr><w:pStyle w:val=\"Hidden\"/></w:pPr>";
  struct Case {
    const char* name;
    std::string paragraph;
    bool hidden;
  } const cases[] = {
      {"in a hidden run", "<w:r><w:rPr><w:vanish/></w:rPr>" + Drawing() + "</w:r>", true},
      {"in a run", PictureRun(), false},
      {"in no run of a hidden paragraph", hiddenStyle + Drawing(), true},
      {"in no run", Drawing(), false},
  };
  // The package has no image part, so the picture's relationship leads nowhere; whether a picture
  // is hidden is decided from the markup and the styles alone.
  for (const Case& c : cases) {
    auto document = word::fixture::LoadBytes(word::fixture::Docx(
        "<w:document" + kNamespaces + "><w:body><w:p>" + c.paragraph + "</w:p></w:body></w:document>",
        {{"word/styles.xml", styles, "styles", "rIdStyles"}}));
    const word::WordParagraph paragraph(
        *document, core::ooxml::FirstChild(document->TryGetBodyRoot(), core::ooxml::names::w::p));
    // Searches at any depth, so the same line finds a drawing inside a run and one that stands
    // directly in the paragraph.
    const word::WordImage picture(
        *document, core::ooxml::FirstDescendant(paragraph.Paragraph(), core::ooxml::names::w::drawing));
    EXPECT_EQ(IsNativeHiddenImageContent(picture, paragraph), c.hidden) << c.name;
  }
}

TEST(NativeParagraphPictures, MorePicturesThanTheLimitFailTheConversion) {
  Rendered r;
  Picture anchored;
  anchored.placement = "anchor";
  // Anchored pictures count although they are not drawn in line.
  try {
    Render(r, "<w:p>" + PictureRun() + PictureRun(anchored) + PictureRun() + "</w:p>", 2);
    // Reached only if the render did not throw. An exception of another type is not caught below
    // and fails the test too.
    FAIL();
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word paragraph image count exceeds the PDF export limit.");
  }
  Rendered zero;
  // A limit of zero is refused as an argument of its own, with a different error type from the one
  // for too many pictures.
  EXPECT_THROW(Render(zero, "<w:p>" + PictureRun() + "</w:p>", 0), core::ArgumentOutOfRangeError);
}

// Three pictures fail at different stages: one has bytes that do not decode, one has a
// relationship id the package does not define, and one has a width of zero. In each case the text
// must survive, with neither an inline picture nor an image block left behind.
TEST(NativeParagraphPictures, APictureThatCannotBeShownLeavesOneWarningAndTheText) {
  Picture broken;
  broken.id = "rIdBroken";
  Picture dangling;
  dangling.id = "rIdMissing";
  Picture empty;
  empty.extent = "<wp:extent cx=\"0\" cy=\"635000\"/>";
  // Ends with a blank because the reason follows in the same message. The case without a size
  // appends its full reason, while the damaged one leaves the wording open.
  const std::string refused =
      "NativeBodyImageUnsupported | body paragraph image | Word image was not exported because the shared "
      "PDF "
      "image "
      "pipeline could not prepare it. ";
  struct Case {
    const char* name;
    Picture picture;
    std::string warning;
  } const cases[] = {
      {"damaged", broken, refused},
      {"dangling", dangling,
       "native-body-image-unavailable | body paragraph image | Word image was not exported because the image "
       "bytes "
       "could not be extracted. Image is linked externally and cannot be extracted."},
      {"no size", empty, refused + "The picture has no positive displayed size."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rendered r;
    Render(r, "<w:p>" + TextRun("text") + PictureRun(c.picture) + "</w:p>");
    ASSERT_EQ(r.warnings.size(), 1u);
    // Compares only the beginning, as long as the expected text, so a longer message still passes
    // here.
    EXPECT_EQ(r.warnings[0].substr(0, c.warning.size()), c.warning);
    // The view makes this a comparison of characters; comparing the two pointers would not.
    if (std::string_view(c.name) == "damaged") {
      EXPECT_GT(r.warnings[0].size(), c.warning.size()) << "the admission's reason follows";
    }
    EXPECT_EQ(r.flow.Text(0), u"text");
    EXPECT_TRUE(r.InlineSizes(0).empty());
    EXPECT_TRUE(r.flow.Images.empty());
  }
}

TEST(NativeParagraphPictures, AnchoredPicturesAreImageBlocksBeforeTheirParagraph) {
  Rendered r;
  Picture anchored;
  anchored.placement = "anchor";
  // A negative edge asks for a margin of 5 percent around the picture rather than a cut. It cannot
  // be kept as a source crop, so the block has none and the first warning says so.
  anchored.crop = "<a:srcRect l=\"-5000\"/>";
  Render(r, "<w:p>" + TextRun("text") + PictureRun(anchored) + "</w:p>");
  EXPECT_EQ(r.flow.Recorder.Calls.front(), "Image 100 x 50");
  ASSERT_EQ(r.flow.Images.size(), 1u);
  EXPECT_FALSE(r.flow.Images[0].Style->SourceCrop());
  ASSERT_EQ(r.warnings.size(), 2u);
  // The 60 characters cover the code, the source and the first four letters of the message, so the
  // rest of its wording is free to change.
  EXPECT_EQ(r.warnings[0].substr(0, 60), "native-image-crop-approximated | body paragraph image | Imag");
  // Without a wrap element or a position the anchor cannot be resolved.
  EXPECT_EQ(
      r.warnings[1],
      "native-anchored-image-wrap-approximated | body paragraph image | The wrapped picture was placed in "
      "document flow. The picture anchor cannot be resolved in the current page and paragraph frame.");
  // A paragraph of anchored pictures only is one borderless panel of its
  // spacing, at least its line high.
  Rendered only;
  // Spacing is in twentieths of a point: 240 before is 12 points and 120 after is 6, the numbers
  // checked on the panel.
  Render(only, "<w:p><w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/><w:keepNext/></w:pPr>" +
                   PictureRun(anchored) + "</w:p>");
  // The picture goes inside the panel, so no image call of its own appears and no empty paragraph
  // follows.
  EXPECT_EQ(only.flow.Recorder.Calls, std::vector<std::string>{"Panel before 12"});
  ASSERT_EQ(only.flow.Panels.size(), 1u);
  const pdf::PdfPanelStyle& panel = *only.flow.Panels[0];
  EXPECT_EQ(panel.PaddingX().Emu(), 0);
  EXPECT_EQ(panel.PaddingY().Emu(), 0);
  EXPECT_EQ(panel.BorderWidth().Emu(), 0);
  EXPECT_FALSE(panel.HasSideBorders());
  EXPECT_DOUBLE_EQ(panel.SpacingAfter().ToPoints(), 6);
  EXPECT_TRUE(panel.KeepWithNext);
  // A range and not a number, because the height of a line depends on the font's metrics; it only
  // has to be about one line of default text.
  EXPECT_GT(panel.MinimumContentHeight(), 10);
  EXPECT_LT(panel.MinimumContentHeight(), 20);
}

// A bar tab has no line to stand on beside pictures set in their own panel.
TEST(NativeParagraphPictures, AParagraphOfBlockPicturesOnlyReportsItsBarTabOmitted) {
  Picture anchored;
  anchored.placement = "anchor";
  Rendered r;
  Render(r, "<w:p><w:pPr><w:tabs><w:tab w:val=\"bar\" w:pos=\"2880\"/></w:tabs></w:pPr>" +
                PictureRun(anchored) + "</w:p>");
  ASSERT_EQ(r.flow.Panels.size(), 1u);
  // Counted by prefix because the unresolved anchor may add warnings of its own; the omitted tab
  // must be reported exactly once.
  EXPECT_EQ(std::count_if(r.warnings.begin(), r.warnings.end(),
                          [](const std::string& warning) {
                            return warning.starts_with(
                                "native-paragraph-bar-tab-omitted | object-only paragraph | ");
                          }),
            1);
}

// The picture is placed inline, yet inside a picture control it becomes an image block ahead of
// its paragraph. It must then be missing from the line, or it would be drawn twice.
TEST(NativeParagraphPictures, APictureControlsPictureIsDrawnOnceAndNotReported) {
  Rendered r;
  Render(r, "<w:p>" + TextRun("a ") + "<w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + PictureRun() +
                "</w:sdtContent></w:sdt>" + TextRun(" b") + "</w:p>");
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_EQ(r.flow.Recorder.Calls.front(), "Image 100 x 50");
  EXPECT_EQ(r.flow.Images.size(), 1u);
  EXPECT_TRUE(r.InlineSizes(0).empty());
}

// A picture control between two anchored pictures: the blocks come in the
// paragraph's order, not controls first.
TEST(NativeParagraphPictures, BlockPicturesFollowTheParagraphsOrder) {
  // The width identifies the picture: 127000, 254000 and 381000 EMU are 10, 20 and 30 points, so
  // the recorded calls show the order.
  const auto anchored = [](const char* cx) {
    Picture picture;
    picture.placement = "anchor";
    picture.extent = std::string("<wp:extent cx=\"") + cx + "\" cy=\"635000\"/>";
    return picture;
  };
  Rendered r;
  Render(r, "<w:p>" + TextRun("a") + PictureRun(anchored("127000")) +
                "<w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + PictureRun(anchored("254000")) +
                "</w:sdtContent></w:sdt>" + PictureRun(anchored("381000")) + "</w:p>");
  // Guards the iterator arithmetic below, which would run past the end with fewer than three
  // calls. Calls after the third, such as the paragraph's text, are left out of the comparison.
  ASSERT_GE(r.flow.Recorder.Calls.size(), 3u);
  const std::vector<std::string> calls(r.flow.Recorder.Calls.begin(), r.flow.Recorder.Calls.begin() + 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"Image 10 x 50", "Image 20 x 50", "Image 30 x 50"}));
}

// The sequence walks the paragraph's visible runs and, level by level, the
// text boxes they hold (eight levels down at most), then its picture
// controls; deleted, hidden and picture-control runs give nothing of their own.
TEST(NativeParagraphPictures, AParagraphsPicturesIncludeThoseOfItsTextBoxes) {
  // The alternative text serves as the picture's name, so the list of names shows both which
  // pictures are returned and in what order.
  const auto named = [](const std::string& name) {
    Picture picture;
    picture.docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"" + name + "\"/>";
    return PictureRun(picture);
  };
  // A VML text box whose paragraph holds the given content.
  const auto textBox = [](const std::string& content) {
    // Binds the v prefix on the pict element itself, since the document element built by Load does
    // not declare it. Nested boxes simply repeat the declaration.
    return "<w:r><w:pict xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:shape><v:textbox><w:txbxContent><w:p>" +
           content + "</w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
  };
  // Built from the inside out: L9 gets a box to itself, that box goes after L8 into the next one,
  // and so on until L1 is in the outermost. L9 thus lies nine boxes deep, one more than the walk
  // goes, and must be missing from the result.
  std::string nested = named("L9");
  for (int level = 9; level >= 1; --level)
    nested = textBox((level <= 8 ? named("L" + std::to_string(level)) : "") + nested);
  // The control stands before the last run here but is expected after it, because picture controls
  // are walked when the runs are done.
  const std::string body = "<w:p>" + named("first") + "<w:del w:id=\"1\" w:author=\"a\">" + named("deleted") +
                           "</w:del>" + "<w:r><w:rPr><w:vanish/></w:rPr>" + Drawing() + "</w:r>" + nested +
                           "<w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + named("control") +
                           "</w:sdtContent></w:sdt>" + named("last") + "</w:p>";
  auto document = Load(body);
  const word::WordParagraph paragraph(
      *document, core::ooxml::FirstChild(document->TryGetBodyRoot(), core::ooxml::names::w::p));
  NativeParagraphImageSequence sequence = EnumerateNativeParagraphImages(paragraph, 0, {});
  std::vector<std::string> names;
  // The sequence hands out one picture at a time and ends with an empty optional.
  while (std::optional<word::WordImage> picture = sequence.Next()) {
    // A picture without alternative text still adds an entry, so one that should have been left
    // out cannot slip by unnoticed.
    const std::u16string alt = picture->AltText().value_or(u"?");
    // Narrows each UTF-16 unit to a char, which is exact only because the names are plain ASCII.
    names.emplace_back(alt.begin(), alt.end());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"first", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "last",
                                             "control"}));

  core::CancellationSource source;
  source.Cancel();
  // Creating the sequence with a cancelled token must not throw; the cancellation shows at the
  // first Next.
  NativeParagraphImageSequence stopped = EnumerateNativeParagraphImages(paragraph, 0, source.Token());
  EXPECT_THROW(stopped.Next(), core::OperationCanceledError);
}

// The three controls are a picture control with a picture, a picture control with text only, and a
// control that holds a picture but is not marked as a picture control. Only the first counts, so
// both the mark and the picture are needed.
TEST(NativeParagraphPictures, APictureControlHasAnImageOnlyWhenItsRunsShowOne) {
  auto document = Load("<w:p><w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" + PictureRun() +
                       "</w:sdtContent></w:sdt><w:sdt><w:sdtPr><w:picture/></w:sdtPr><w:sdtContent>" +
                       TextRun("none") + "</w:sdtContent></w:sdt><w:sdt><w:sdtPr/><w:sdtContent>" +
                       PictureRun() + "</w:sdtContent></w:sdt></w:p>");
  const word::WordParagraph paragraph(
      *document, core::ooxml::FirstChild(document->TryGetBodyRoot(), core::ooxml::names::w::p));
  std::vector<bool> answers;
  // Visits the controls that are direct children of the paragraph; the loop ends when next_sibling
  // returns an empty node.
  for (pugi::xml_node control = paragraph.Paragraph().child("w:sdt"); control;
       control = control.next_sibling("w:sdt"))
    answers.push_back(IsNativePictureControlWithImage(paragraph, control));
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
}

// Only a VML picture frame with its size and nothing else stands in a
// header line like an inline drawing.
TEST(NativeParagraphPictures, ASimpleVmlPictureOfAHeaderStandsInItsLine) {
  const auto shape = [](const std::string& attributes, const std::string& style) {
    return "<w:r><w:pict><v:shape id=\"s\" " + attributes + " style=\"" + style +
           "\"><v:imagedata r:id=\"rIdPng\" o:title=\"\"/></v:shape></w:pict></w:r>";
  };
  // The shape type that is accepted in the line; one case below differs from the simple one in
  // this type alone.
  const std::string picture = "type=\"#_x0000_t75\"";
  // Each case departs from the simple one in a single respect, so a wrong answer points at the
  // rule concerned. The square wrap is written in upper case to show that style names and values
  // are matched without regard to case, and the alternative text is an attribute that does no
  // harm.
  struct Case {
    const char* name;
    std::string run;
    bool inLine;
  } const cases[] = {
      {"simple", shape(picture, "width:30pt;height:15pt"), true},
      {"wrap style square", shape(picture, "WIDTH:30pt;height:15pt;MSO-WRAP-STYLE:SQUARE"), true},
      {"wrap style tight", shape(picture, "width:30pt;height:15pt;mso-wrap-style:tight"), false},
      {"margin", shape(picture, "width:30pt;height:15pt;margin-left:2pt"), false},
      {"other shape type", shape("type=\"#_x0000_t202\"", "width:30pt;height:15pt"), false},
      {"no height", shape(picture, "width:30pt"), false},
      {"alternative text", shape(picture + " alt=\"Logo\"", "width:30pt;height:15pt"), true},
      {"another shape attribute", shape(picture + " o:spid=\"_x0000_s1\"", "width:30pt;height:15pt"), false},
      {"another image attribute",
       "<w:r><w:pict><v:shape id=\"s\" " + picture +
           " style=\"width:30pt;height:15pt\"><v:imagedata r:id=\"rIdPng\" "
           "o:href=\"x.png\"/></v:shape></w:pict></w:r>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shapes use the v and o prefixes, so the header's root has to bind them in addition to
    // the common namespaces.
    const std::string header = "<w:hdr" + kNamespaces +
                               " xmlns:v=\"urn:schemas-microsoft-com:vml\""
                               " xmlns:o=\"urn:schemas-microsoft-com:office:office\"><w:p>" +
                               TextRun("Page ") + c.run + "</w:p></w:hdr>";
    // The header names its picture through its own relationships.
    const std::string headerRelationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rIdPng\" Type=\"" +
        std::string(word::drawing_names::kImageRelationship) +
        "\" Target=\"media/image1.png\"/></Relationships>";
    auto document = word::fixture::LoadBytes(
        word::fixture::Docx("<w:document" + kNamespaces + "><w:body><w:p/></w:body></w:document>",
                            {{"word/header1.xml", header, "header", "rIdHeader"},
                             {"word/_rels/header1.xml.rels", headerRelationships, "", ""},
                             {"word/media/image1.png", PngBytes(), "", ""}}));
    // The body does not refer to the header, so the part is fetched by its path; nothing is
    // rendered in this test.
    core::ooxml::Part* part = document->Package().FindPart("word/header1.xml");
    ASSERT_NE(part, nullptr);
    const word::WordParagraph paragraph(*document,
                                        core::ooxml::FirstChild(part->Root(), core::ooxml::names::w::p));
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    // The pictures are collected from the same runs that are passed along beside them. A shape
    // that does not qualify is simply absent from the result, so the size is 0 or 1.
    const NativeInlineImages images = CreateNativeFlowInlineImages(
        paragraph, runs, CollectNativeParagraphPictures(paragraph, runs), true, nullptr);
    EXPECT_EQ(images.size(), c.inLine ? 1u : 0u);
  }
}

// The content of the first page, uncompressed.
std::string PageContent(const std::string& body, const std::string& name) {
  // The string is the whole rewritten file, so a search over it also sees the objects around the
  // page's drawing operators.
  auto document = Load(body);
  const std::string path = testing::SavePdfToTempFile(*document, name);
  // Named after the saved PDF, so documents with different names keep their rewritten copies
  // apart.
  const std::string qdf = path + ".qdf";
  // Page streams are normally compressed; this form writes them out as plain text with object
  // streams taken apart, which lets regular expressions find the operators.
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + qdf + "'");
  return testsupport::RunTool("cat '" + qdf + "'").Output;
}

TEST(NativeParagraphPicturesPdf, AnInlinePictureSitsOnTheBaselineWithItsAltTextAndCrop) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture described;
  // The two escaped bytes are the UTF-8 form of U+0130. In the PDF the text is UTF-16 with a byte
  // order mark, hence FEFF, 0130, then 006D, 007A and 0061 for the letters "mza".
  described.docPr = "<wp:docPr id=\"1\" name=\"p\" descr=\"\xC4\xB0mza\"/>";
  // The window left by the crop, in fractions of the picture, is 1 - 0.1 - 0.3 = 0.6 wide and 1 -
  // 0.2 - 0.4 = 0.4 high. PDF counts y from the bottom, so it starts at x 0.1 and at y 0.4, the
  // bottom edge's cut and not the top's.
  described.crop = "<a:srcRect l=\"10000\" t=\"20000\" r=\"30000\" b=\"40000\"/>";
  const std::string content =
      PageContent("<w:p>" + TextRun("Ad ") + PictureRun(described) + "</w:p>", "inline-cropped.pdf");
  // The marked content's text is written in lower-case hex digits.
  EXPECT_TRUE(std::regex_search(
      content, std::regex("/Figure << /Alt <FEFF0130006D007A0061> >> BDC", std::regex::icase)))
      << content;
  // The whole picture is placed so that the window shows on the box.
  EXPECT_NE(content.find("0.1 0.4 0.6 0.4 re W n"), std::string::npos) << content;

  // The picture's bottom (the y of its cm) is the text's baseline (the y of its Tm).
  const std::string line = PageContent("<w:p>" + TextRun("Ad ") + PictureRun() + "</w:p>", "inline.pdf");
  std::smatch cm;
  std::smatch tm;
  // The uncropped picture is used here because its matrix holds the displayed size itself, 100 by
  // 50, followed by the position of its lower left corner.
  ASSERT_TRUE(std::regex_search(line, cm, std::regex(R"(100 0 0 50 ([-0-9.]+) ([-0-9.]+) cm)"))) << line;
  ASSERT_TRUE(std::regex_search(line, tm, std::regex(R"(1 0 0 1 ([-0-9.]+) ([-0-9.]+) Tm)"))) << line;
  EXPECT_NEAR(std::stod(cm[2].str()), std::stod(tm[2].str()), 0.01);

  // Without a description the picture is marked as an artifact instead of a figure, so no figure
  // without alternative text arises.
  const std::string plain = PageContent("<w:p>" + PictureRun() + "</w:p>", "artifact.pdf");
  EXPECT_NE(plain.find("/Artifact << /Type /Layout >> BDC"), std::string::npos) << plain;
}

TEST(NativeParagraphPicturesPdf, OnlyAnExactLineClipsItsPictureAndLargePicturesOverflow) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  // An exact line of 240 twentieths is 12 points high, far less than the 50 points of the picture,
  // so most of the picture has to be cut away.
  const std::string exact =
      PageContent("<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"exact\"/></w:pPr>" + TextRun("Ad ") +
                      PictureRun() + "</w:p>",
                  "exact.pdf");
  std::smatch clip;
  // Captures the clip rectangle that directly precedes the picture, with at most one line between
  // them, so that a rectangle belonging to something else is not taken for it.
  ASSERT_TRUE(std::regex_search(
      exact, clip,
      std::regex(R"(q\s+([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) re W n\s+.*\n?q\s+100 0 0 50)")))
      << exact;
  // From the picture's bottom on the baseline up to the exact line's top,
  // the page's top margin (720).
  EXPECT_NEAR(std::stod(clip[2].str()) + std::stod(clip[4].str()), 720, 0.01);
  // The line's top is at 720 and the visible strip is 9.6 points high, so the baseline lies at
  // 710.4; the other 2.4 of the 12 points are below it.
  EXPECT_NEAR(std::stod(clip[4].str()), 9.6, 0.01);

  // The same paragraph without the exact rule: the line grows to the picture's height, and no clip
  // may appear anywhere in the file.
  const std::string automatic = PageContent("<w:p>" + TextRun("Ad ") + PictureRun() + "</w:p>", "auto.pdf");
  EXPECT_EQ(automatic.find(" re W n"), std::string::npos) << automatic;

  // Wider than the text and taller than the page: drawn on a line of its
  // own, standing out of the page instead of failing the conversion.
  Picture huge;
  // 12700000 / 12700 gives 1000 points each way. The size must arrive unscaled in the matrix.
  huge.extent = "<wp:extent cx=\"12700000\" cy=\"12700000\"/>";
  const std::string large = PageContent("<w:p>" + TextRun("Ad ") + PictureRun(huge) + "</w:p>", "large.pdf");
  EXPECT_NE(large.find("1000 0 0 1000"), std::string::npos) << large;
}

// A picture lower than the text stands on the baseline a line of text of
// its paragraph would have, and the next line stays where it would be.
TEST(NativeParagraphPicturesPdf, ALowPictureAloneStandsOnATextLinesBaseline) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture low;  // 100 x 5 pt
  low.extent = "<wp:extent cx=\"1270000\" cy=\"63500\"/>";
  const auto baselines = [](const std::string& content) {
    std::vector<double> ys;
    // Takes only text that starts at the left margin, x 72, so each match is the start of a line.
    const std::regex tm(R"(1 0 0 1 72 ([-0-9.]+) Tm)");
    for (auto it = std::sregex_iterator(content.begin(), content.end(), tm); it != std::sregex_iterator();
         ++it)
      ys.push_back(std::stod((*it)[1].str()));
    // Several runs may be set at one baseline; unique merges neighbours that are equal, which
    // suffices because a line's matches follow one another.
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    return ys;
  };
  // The reference: three lines of text. The second document differs only in having the low picture
  // where "x" stands, so the baselines can be compared one to one.
  const std::string text = PageContent(
      "<w:p>" + TextRun("Ad") + "</w:p><w:p>" + TextRun("x") + "</w:p><w:p>" + TextRun("son") + "</w:p>",
      "low-text.pdf");
  const std::string picture = PageContent(
      "<w:p>" + TextRun("Ad") + "</w:p><w:p>" + PictureRun(low) + "</w:p><w:p>" + TextRun("son") + "</w:p>",
      "low-picture.pdf");
  const std::vector<double> lines = baselines(text);
  ASSERT_EQ(lines.size(), 3u) << text;
  std::smatch cm;
  ASSERT_TRUE(std::regex_search(picture, cm, std::regex(R"(100 0 0 5 72 ([-0-9.]+) cm)"))) << picture;
  // The picture's lower edge must lie where the baseline of "x" was.
  EXPECT_NEAR(std::stod(cm[1].str()), lines[1], 0.01);
  const std::vector<double> around = baselines(picture);
  // The paragraph with the picture may or may not set text of its own at the margin, so there can
  // be two or three baselines; the last is read from the back.
  ASSERT_GE(around.size(), 2u) << picture;
  EXPECT_NEAR(around.back(), lines[2], 0.01);
}

// The bottoms (the y of their cm) of the 100 x 50 pt pictures of a page.
std::vector<double> PictureBottoms(const std::string& content) {
  std::vector<double> bottoms;
  // Captures the y only. The matrix must be exactly 100 by 50 without a turn, so turned or resized
  // pictures are not found.
  const std::regex cm(R"(100 0 0 50 [-0-9.]+ ([-0-9.]+) cm)");
  for (auto it = std::sregex_iterator(content.begin(), content.end(), cm); it != std::sregex_iterator(); ++it)
    bottoms.push_back(std::stod((*it)[1].str()));
  return bottoms;
}

TEST(NativeParagraphPicturesPdf, APictureOnlyParagraphTakesItsSpacingAroundItsPictures) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture anchored;
  anchored.placement = "anchor";
  // The spacing before is part of the file name, which keeps the two documents from overwriting
  // each other. Spacing after is fixed at zero, so only the spacing before varies.
  const auto render = [&](const std::string& before) {
    return PageContent("<w:p>" + TextRun("Ad") + "</w:p><w:p><w:pPr><w:spacing w:before=\"" + before +
                           "\" w:after=\"0\"/></w:pPr>" + PictureRun(anchored) + PictureRun(anchored) +
                           "</w:p><w:p>" + TextRun("son") + "</w:p>",
                       "object-panel-" + before + ".pdf");
  };
  const std::vector<double> unspaced = PictureBottoms(render("0"));
  const std::string content = render("240");
  const std::vector<double> spaced = PictureBottoms(content);
  // Both pictures in the panel, one under the other, 12 points lower for
  // the paragraph's spacing before.
  ASSERT_EQ(unspaced.size(), 2u);
  ASSERT_EQ(spaced.size(), 2u) << content;
  // Comparing two documents takes the line height above out of the sum: 240 twentieths against 0
  // must lower the first picture by 12 points.
  EXPECT_NEAR(unspaced[0] - spaced[0], 12, 0.01);
  // The lower edges lie one picture height apart, so nothing stands between the two.
  EXPECT_NEAR(spaced[1], spaced[0] - 50, 0.01);
  const std::regex kTm(R"(1 0 0 1 [-0-9.]+ ([-0-9.]+) Tm)");
  std::vector<double> lines;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), kTm); it != std::sregex_iterator();
       ++it)
    lines.push_back(std::stod((*it)[1].str()));
  // The line before above the spacing, the line after below the pictures.
  ASSERT_FALSE(lines.empty()) << content;
  // The first picture's top is its lower edge plus 50. The baseline of the line before, less the
  // 12 points of spacing, must still be above it.
  EXPECT_GT(lines.front() - 12, spaced[0] + 50 - 0.01);
  EXPECT_LT(lines.back(), spaced[1]);
}

TEST(NativeParagraphPicturesPdf, APictureTurnedAQuarterStandsInItsExchangedBox) {
  if (!testsupport::ToolAvailable("qpdf") || !testsupport::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "qpdf or pdftotext is not installed";
  Picture turned;  // 100 x 50 pt, turned 90 degrees
  turned.transform = "<a:xfrm rot=\"5400000\"/>";
  auto document = Load("<w:p>" + TextRun("Ad ") + PictureRun(turned) + TextRun(" son") + "</w:p>");
  // Saves the document itself instead of calling PageContent, because the word boxes are read from
  // the PDF's path as well.
  const std::string path = testing::SavePdfToTempFile(*document, "turned.pdf");
  const std::string qdf = path + ".qdf";
  testsupport::RunTool("qpdf --qdf --object-streams=disable '" + path + "' '" + qdf + "'");
  const std::string content = testsupport::RunTool("cat '" + qdf + "'").Output;

  // Drawn in its own proportions, turned: the unit square goes to a box
  // 50 wide and 100 tall.
  std::smatch cm;
  ASSERT_TRUE(
      std::regex_search(content, cm, std::regex(R"(\n0 ([-0-9.]+) ([-0-9.]+) 0 ([-0-9.]+) ([-0-9.]+) cm)")))
      << content;
  // With a quarter turn the first and fourth numbers of the matrix are 0. The second takes the
  // picture's width of 100 to the vertical and the third its height of 50 to the horizontal.
  const double b = std::stod(cm[1].str());
  const double c = std::stod(cm[2].str());
  EXPECT_NEAR(std::abs(b), 100, 0.01);
  EXPECT_NEAR(std::abs(c), 50, 0.01);
  // The origin of a turned picture need not be its lower left corner, so a negative number moves
  // the edge back. With 50 across and -100 upwards the left edge is the origin's x, and the bottom
  // is its y less 100.
  const double left = std::stod(cm[3].str()) + std::min(0.0, c);
  const double bottom = std::stod(cm[4].str()) + std::min(0.0, b);

  // The turned box stands on the baseline, and the text goes on after its
  // 50 points, a space away.
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  const testing::WordBox& before = testing::BoxOf(boxes, "Ad");
  const testing::WordBox& after = testing::BoxOf(boxes, "son");
  EXPECT_GT(left, before.X2);
  EXPECT_GT(after.X1, left + 50);
  // The gap allows for one space of the default text size; a line that still reserved the unturned
  // 100 points would put the word far beyond it.
  EXPECT_LT(after.X1, left + 50 + 6);
  std::smatch tm;
  ASSERT_TRUE(std::regex_search(content, tm, std::regex(R"(1 0 0 1 ([-0-9.]+) ([-0-9.]+) Tm)"))) << content;
  EXPECT_NEAR(bottom, std::stod(tm[2].str()), 0.01);
  // The line holds the 100 points of the turned picture under the top margin.
  EXPECT_LT(std::stod(tm[2].str()), 720 - 100 + 0.01);
}

TEST(NativeParagraphPicturesPdf, AFlowedPictureTurnedAQuarterTakesItsExchangedBox) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture turned;  // 100 x 50 pt, anchored, turned 90 degrees
  turned.placement = "anchor";
  turned.transform = "<a:xfrm rot=\"5400000\"/>";
  const std::string content =
      PageContent("<w:p>" + TextRun("Ad") + PictureRun(turned) + "</w:p>", "turned-block.pdf");
  // The picture block is drawn turned in its own proportions on a box 50
  // wide and 100 tall under the top margin, and the text comes below it.
  std::smatch cm;
  ASSERT_TRUE(
      std::regex_search(content, cm, std::regex(R"(\n0 ([-0-9.]+) ([-0-9.]+) 0 ([-0-9.]+) ([-0-9.]+) cm)")))
      << content;
  const double b = std::stod(cm[1].str());
  const double c = std::stod(cm[2].str());
  EXPECT_NEAR(std::abs(b), 100, 0.01);
  EXPECT_NEAR(std::abs(c), 50, 0.01);
  // The box starts at the left margin, and its lower edge is 720 - 100 = 620. A box that had kept
  // the unturned height would end at 670.
  EXPECT_NEAR(std::stod(cm[3].str()) + std::min(0.0, c), 72, 0.01);
  EXPECT_NEAR(std::stod(cm[4].str()) + std::min(0.0, b), 620, 0.01);
  std::smatch tm;
  ASSERT_TRUE(std::regex_search(content, tm, std::regex(R"(1 0 0 1 ([-0-9.]+) ([-0-9.]+) Tm)"))) << content;
  EXPECT_LT(std::stod(tm[2].str()), 620);
}

TEST(NativeParagraphPicturesPdf, APictureShorterThanItsObjectParagraphsLineSitsOnItsBottom) {
  if (!testsupport::ToolAvailable("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  Picture small;  // 100 x 5 pt, anchored: a block of a paragraph without text
  small.placement = "anchor";
  small.extent = "<wp:extent cx=\"1270000\" cy=\"63500\"/>";
  // Spacing after is zero, so a gap under the picture could come only from the way the paragraph
  // fills its line.
  const std::string content = PageContent("<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr>" +
                                              PictureRun(small) + "</w:p><w:p>" + TextRun("son") + "</w:p>",
                                          "object-line-bottom.pdf");
  std::smatch cm;
  ASSERT_TRUE(std::regex_search(content, cm, std::regex(R"(100 0 0 5 [-0-9.]+ ([-0-9.]+) cm)"))) << content;
  std::smatch tm;
  ASSERT_TRUE(std::regex_search(content, tm, std::regex(R"(1 0 0 1 [-0-9.]+ ([-0-9.]+) Tm)"))) << content;
  // The top edge is the lower edge plus the picture's 5 points; it must be at least 5 points below
  // the top margin, room taken by the filler.
  const double top = std::stod(cm[1].str()) + 5;
  // The filler of the line stands above the picture, not between it and
  // the next paragraph, whose line starts right under the picture.
  EXPECT_LT(top, 720 - 5);
  // One line of text fits in 14 points. If the filler were below the picture, the baseline of the
  // next paragraph would be lower than that.
  EXPECT_GT(std::stod(tm[1].str()), std::stod(cm[1].str()) - 14);
}

// An icon file holding one PNG image.
std::string IconOf(const std::string& png, int width, int height) {
  // The length is given because the bytes include zeros, at which a plain literal would end. The
  // width and height are written as one byte each, so they have to stay small.
  std::string icon("\0\0\1\0\1\0", 6);
  icon += static_cast<char>(width);
  icon += static_cast<char>(height);
  icon += std::string("\0\0\1\0\x20\0", 6);
  const auto le32 = [&](std::uint32_t v) {
    // Writes the lowest byte first: 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) icon += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  le32(static_cast<std::uint32_t>(png.size()));
  // The offset of the image, which follows the header directly: 6 + 2 + 6 bytes so far and two
  // numbers of 4 bytes make 22. A change to the header has to change this number.
  le32(22);
  return icon + png;
}

// Pictures a PDF cannot carry as they are reach it as PNG images: colour
// samples and a soft mask.
TEST(NativeParagraphPicturesPdf, WebpAvifHeicJpeg2000AndIconPicturesBecomePngs) {
  if (!testsupport::ToolAvailable("pdfimages")) GTEST_SKIP() << "pdfimages is not installed";
  images::PngSpec transparent;
  transparent.Width = 4;
  transparent.Height = 2;
  // Colour with alpha takes four samples a pixel, so the 4 x 2 image needs 32 bytes. With every
  // sample at 0x80 it is half transparent, which calls for a soft mask.
  transparent.ColourType = 6;
  transparent.Samples.assign(4 * 2 * 4, 0x80);
  const auto text = [](const images::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const struct {
    const char* extension;
    const char* contentType;
    std::string bytes;
  } formats[] = {
      {"webp", "image/webp", text(images::Webp(16, 8, true))},
      {"avif", "image/avif", text(images::AvifRgb())},
      {"heic", "image/heic", text(images::HeicRgb())},
      {"jp2", "image/jp2", text(images::Jp2Rgb())},
      {"ico", "image/x-icon", IconOf(text(images::Png(transparent)), 4, 2)},
  };
  // The package is put together by hand so that each format can have its own content type. The
  // root elements here and in the relationships stay open while the loop adds to them, and are
  // closed where the entries are listed.
  std::string types =
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
      "Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Override "
      "PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
  std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::string body;
  std::vector<std::pair<std::string, std::string>> media;
  // The extension ties the pieces together: it gives the relationship id, the content type entry
  // and the name of the media part, so all three agree for each picture.
  for (const auto& format : formats) {
    Picture picture;
    picture.id = std::string("rId") + format.extension;
    body += PictureRun(picture);
    types += std::string("<Default Extension=\"") + format.extension + "\" ContentType=\"" +
             format.contentType + "\"/>";
    relationships += "<Relationship Id=\"" + picture.id + "\" Type=\"" +
                     std::string(word::drawing_names::kImageRelationship) + "\" Target=\"media/picture." +
                     format.extension + "\"/>";
    media.emplace_back(std::string("word/media/picture.") + format.extension, format.bytes);
  }
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", types + "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
       "Id=\"rId1\" Type=\"" +
           word::fixture::kRel + "officeDocument\" Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<w:document" + kNamespaces + "><w:body><w:p>" + body + "</w:p></w:body></w:document>"},
      {"word/_rels/document.xml.rels", relationships + "</Relationships>"},
  };
  entries.insert(entries.end(), media.begin(), media.end());
  auto document = word::fixture::LoadBytes(testsupport::BuildPackage(entries));
  core::MemoryStream stream;
  const auto report = SaveAsPdf(document.get(), &stream);
  for (const core::OfficeDiagnostic& diagnostic : report->Diagnostics()) {
    // Leaves out the first letter so that it matches codes with "Image" as well as "image", such
    // as NativeBodyImageUnsupported and native-body-image-unavailable.
    EXPECT_EQ(diagnostic.Code().find("mage"), std::string::npos) << diagnostic.Message();
  }
  const std::string path = testing::SaveBytesToTempFile(stream, "picture-formats.pdf");

  const std::string listed = testsupport::RunTool("pdfimages -list '" + path + "'").Output;
  std::istringstream listing(listed);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(listing, line)) {
    std::istringstream fields(line);
    std::string page, number, type, width, height, colour, components, bits, encoding;
    fields >> page >> number >> type >> width >> height >> colour >> components >> bits >> encoding;
    // The type column also drops the listing's heading and its rule, which hold neither word
    // there.
    if (type == "image" || type == "smask") rows.push_back(type + " " + colour + " " + encoding);
  }
  std::vector<std::string> expected;
  // Each picture gives its colour image and then its mask, ten rows for five formats. The encoding
  // "image" means plain samples, so a JPEG 2000 picture passed through as it is would be listed
  // differently and fail.
  for (std::size_t i = 0; i < std::size(formats); ++i)
    expected.insert(expected.end(), {"image rgb image", "smask gray image"});
  EXPECT_EQ(rows, expected) << listed;
}

}  // namespace
}  // namespace native_paragraph_pictures_test
}  // namespace marlune::convert
