/*
 * Builds small Word documents around one anchored picture and checks where the converter puts it,
 * how the text flows around it and which warnings it reports. Drawing turns an Anchor into markup
 * and Load wraps it into a package; the result is then read on one of three levels: the resolving
 * functions called directly, the canvases caught by a CapturingFlow, or a saved PDF read back
 * through poppler. Source offsets are in EMU, 12700 to the point, measured from the top, while PDF
 * positions count from the bottom of a 792 pt page, so a picture's expected Y is 792 minus its top
 * minus its height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "convert/CapturingFlow.h"
#include "convert/PdfExportWarning.h"
#include "convert/PdfFixture.h"
#include "convert/SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/anchors/NativeAnchoredImageExclusion.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/anchors/NativeAnchoredImages.h"
#include "convert/anchors/NativeRunningImageWrapDiagnostics.h"
#include "convert/drawings/NativeGroupAxis.h"
#include "convert/headers/stories/NativeRunningStorySelection.h"
#include "convert/headers/stories/NativeSectionStories.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/images/ImageBytes.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/ImageFixtures.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using testing::CapturingFlow;
using testing::RenderBody;
namespace ox = core::ooxml;
namespace images = testsupport::images;

// Goes on the root of both body and header parts, since the fragments below use these prefixes
// without declaring them.
const std::string kNamespaces =
    " xmlns:w=\"" + word::fixture::kW + "\" xmlns:r=\"" + word::fixture::kR +
    "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// Letter pages with 72 pt margins.
const std::string kLetter =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\"/></w:sectPr>";

// 114300 / 12700 = 9, so the text keeps 9 pt away on each side. The expected edges below, such as
// 72 + 144 + 9, contain this distance.
const char* const kFourDistances = "distT=\"114300\" distB=\"114300\" distL=\"114300\" distR=\"114300\"";
const char* const kMarginAndParagraph =
    "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
    "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
const char* const kBothSides = "<wp:wrapSquare wrapText=\"bothSides\"/>";
const char* const kZeroEffects = "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>";

// A 144 x 72 pt anchored picture.
struct Anchor {
  // The defaults make a picture that is placed without any warning: wrapped on both sides, at the
  // left margin and its paragraph's top, in front of the text. A test changes the fields it is
  // about and leaves the others.
  std::string attributes = kFourDistances;
  std::string position = kMarginAndParagraph;
  std::string effects = kZeroEffects;
  std::string wrap = kBothSides;
  // Written as they are into behindDoc and relativeHeight. The height of 3 comes back as the order
  // key in the canvas descriptions.
  const char* behind = "0";
  const char* order = "3";
};

// The extent is constant: 1828800 x 914400 EMU is 144 x 72 pt. The blip names rIdPng, which is
// looked up in the relationships of the part that holds the drawing, so a header with a picture to
// be drawn needs that relationship itself.
std::string Drawing(const Anchor& a) {
  return "<w:r><w:drawing><wp:anchor " + a.attributes + " simplePos=\"0\" relativeHeight=\"" + a.order +
         "\" behindDoc=\"" + a.behind +
         "\" locked=\"0\" layoutInCell=\"1\" "
         "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>" +
         a.position + "<wp:extent cx=\"1828800\" cy=\"914400\"/>" + a.effects + a.wrap +
         "<wp:docPr id=\"1\" name=\"p\"/><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr>"
         "<pic:cNvPr id=\"1\" name=\"p\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip "
         "r:embed=\"rIdPng\"/></pic:blipFill><pic:spPr/></pic:pic></a:graphicData></a:graphic>"
         "</wp:anchor></w:drawing></w:r>";
}

std::string PngBytes() {
  images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  // Two pixels of three samples each.
  spec.Samples.assign(6, 0x80);
  const images::Bytes png = images::Png(spec);
  return std::string(png.begin(), png.end());
}

// OfficeLength is built from EMU, hence 612 and 792 points times 12700. It must agree with the
// page size in kLetter, as the resolving functions get the page from here and the section from the
// document.
const pdf::PdfPageSize kLetterPage(core::OfficeLength(612 * 12700), core::OfficeLength(792 * 12700));

// Makes a document with the picture's image under rIdPng. The section string comes after the body,
// where the last section's properties belong; the settings part is added only when there is
// something to put in it.
std::unique_ptr<word::WordDocument> Load(const std::string& body, const std::string& section = kLetter,
                                         const std::string& settings = {}) {
  std::vector<word::fixture::ExtraPart> parts{{"word/media/image1.png", PngBytes(), "image", "rIdPng"}};
  if (!settings.empty())
    parts.push_back({"word/settings.xml",
                     "<w:settings xmlns:w=\"" + word::fixture::kW + "\">" + settings + "</w:settings>",
                     "settings", "rIdSettings"});
  return word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces + "><w:body>" + body + section + "</w:body></w:document>", parts));
}

// The warnings of converting the body `times` times with one set of options.
std::vector<std::string> Warnings(const std::string& body, int times = 1,
                                  const std::string& section = kLetter) {
  // The document and the options are shared by the passes and only the flow is new, so a second
  // pass meets the same drawings with the warnings of the first already recorded. That makes it
  // visible whether a report is given once or at each meeting.
  auto document = Load(body, section);
  WordPdfExportOptions options;
  for (int i = 0; i < times; ++i) {
    CapturingFlow flow;
    // Without a page size in the flow the picture could not be checked against the page's edges.
    flow.Page = kLetterPage;
    RenderBody(*document, flow, &options);
  }
  std::vector<std::string> warnings;
  for (const PdfExportWarning& warning : options.ExportWarnings)
    warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
  return warnings;
}

// The message for a picture without text wrap whose place is not known. It carries no reason,
// unlike the one for wrapped pictures.
const std::string kFlowed =
    "native-anchored-image-flowed | body paragraph image | The image's wrap, anchor or transform is outside "
    "the "
    "fixed-placement contract; it was placed in document flow.";
// Only the start of the message: it ends in a space, and the tests append the reason that the
// refusal gave.
const std::string kApproximated =
    "native-anchored-image-wrap-approximated | body paragraph image | The wrapped picture was placed in "
    "document flow. ";

// Each case departs from an acceptable anchor in one respect, so the reason reported can come from
// that respect alone.
TEST(NativeAnchoredImages, AWrapOutsideTheRectangularContractIsReportedWithItsReason) {
  struct Case {
    const char* name;
    Anchor anchor;
    std::string reason;
  };
  Anchor largest, tight, wrapDistance, effects, twoWraps, aligned, topAndBottom;
  largest.wrap = "<wp:wrapSquare wrapText=\"largest\"/>";
  tight.wrap = "<wp:wrapTight wrapText=\"bothSides\"/>";
  wrapDistance.wrap = "<wp:wrapSquare wrapText=\"bothSides\" distL=\"114300\"/>";
  // 19050 EMU is 1.5 pt on the left side; one side other than zero is enough to be refused.
  effects.effects = "<wp:effectExtent l=\"19050\" t=\"0\" r=\"0\" b=\"0\"/>";
  twoWraps.wrap = std::string(kBothSides) + "<wp:wrapTopAndBottom/>";
  // An offset from the paragraph can be carried along until the paragraph has its place, but an
  // alignment to it is not resolved, so this anchor has no position.
  aligned.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"paragraph\"><wp:align>top</wp:align></wp:positionV>";
  // A top and bottom wrap needs both vertical distances. Here distB is left out; the accepted form
  // in a later test has distT of 0 and distB, so zero is valid where absence is not.
  topAndBottom.attributes = "distT=\"0\"";
  topAndBottom.wrap = "<wp:wrapTopAndBottom/>";
  const Case cases[] = {
      {"largest", largest,
       "The requested square wrapping side is retained as source data but is not yet qualified for native "
       "picture layout."},
      {"tight", tight, "The picture wrapping primitive is outside the rectangular source profile."},
      {"wrap distance", wrapDistance,
       "Wrap-child text distances are not qualified; their precedence over anchor distances is not "
       "inferred."},
      {"effect extent", effects,
       "Rotated, grouped, table-cell, text-box or effect-expanded picture wrapping is outside the "
       "rectangular "
       "source profile."},
      {"two wraps", twoWraps, "The picture must declare exactly one wrapping primitive."},
      {"aligned to the paragraph", aligned,
       "The picture anchor cannot be resolved in the current page and paragraph frame."},
      {"no bottom distance", topAndBottom, "The anchor omits or has invalid top or bottom text distances."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so a second warning for the same picture would fail as well as a
    // wrong reason.
    EXPECT_EQ(Warnings("<w:p><w:r><w:t>text</w:t></w:r>" + Drawing(c.anchor) + "</w:p>"),
              std::vector<std::string>{kApproximated + c.reason});
  }
}

// An empty optional means that the distance is refused. The cases show the rule: spaces around the
// number and a plus sign are accepted, so the text with 25400 gives 25400 / 12700 = 2, while a
// negative number, a fraction, 4294967296 (one past the unsigned 32-bit range) and another name
// are not. A prefixed attribute is passed over instead of ending the search: x:distT of 12700
// followed by distT of 38100 gives 3, not 1.
TEST(NativeAnchoredImages, WrapDistancesAreTheFirstAttributesOfTheirNameWithoutNamespace) {
  struct Case {
    const char* attributes;
    std::optional<double> distance;
  } const cases[] = {
      {"distT=\"12700\"", 1},
      {"distT=\" +25400 \"", 2},
      {"x:distT=\"12700\"", std::nullopt},
      {"x:distT=\"12700\" distT=\"38100\"", 3},
      {"distT=\"-12700\"", std::nullopt},
      {"distT=\"4294967296\"", std::nullopt},
      {"distT=\"1.5\"", std::nullopt},
      {"disttop=\"12700\"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(
        (std::string("<wp:anchor xmlns:wp=\"urn:wp\" xmlns:x=\"urn:x\" ") + c.attributes + "/>").c_str()));
    // The values can be compared exactly, since the accepted numbers are whole multiples of 12700.
    EXPECT_EQ(TryReadNativeImageWrapDistance(xml.first_child(), "distT"), c.distance);
  }
}

TEST(NativeAnchoredImages, ADrawingMetTwiceIsReportedOnce) {
  Anchor largest;
  largest.wrap = "<wp:wrapSquare wrapText=\"largest\"/>";
  // Two passes over one document, one report: the refusal is tied to the drawing and not to the
  // pass.
  EXPECT_EQ(Warnings("<w:p>" + Drawing(largest) + "</w:p>", 2).size(), 1u);
}

TEST(NativeAnchoredImages, AQualifiedWrappedPictureIsPlacedWithoutAWarning) {
  Anchor topAndBottom;
  // No side distances are given, as a top and bottom wrap leaves no text beside the picture that
  // would need them.
  topAndBottom.attributes = "distT=\"0\" distB=\"114300\"";
  topAndBottom.wrap = "<wp:wrapTopAndBottom/>";
  for (const Anchor& anchor : {Anchor(), topAndBottom})
    EXPECT_TRUE(Warnings("<w:p>" + Drawing(anchor) + "</w:p>").empty());
}

const char* const kClipped =
    "native-anchored-image-clipped | body paragraph image | The anchored image extends beyond the page; the "
    "page "
    "boundary clips its visible appearance.";

// The canvas items as text: "Image x,y key" and the wrappers around them.
std::string Describe(const pdf::PdfCanvasItemList& items) {
  // Walks the items in order and calls itself for the content of each wrapper, so the nesting
  // shows as brackets. Coordinates are cut to whole points, which is exact for the offsets used
  // here. An item of a kind not tested for adds nothing to the text.
  std::string text;
  for (const pdf::PdfCanvasItemPtr& item : items) {
    if (const auto* image = pdf::CanvasItemAs<pdf::PdfCanvasImageItem>(*item)) {
      text += "Image " + std::to_string(static_cast<int>(image->X())) + "," +
              std::to_string(static_cast<int>(image->Y())) + " " + std::to_string(image->OrderKey()) +
              (image->IsAnchored() ? " anchored" : "");
    } else if (const auto* effect = pdf::CanvasItemAs<pdf::PdfCanvasEffectItem>(*item)) {
      const core::OfficeTransform& move = effect->Transform();
      text += "At " + std::to_string(static_cast<int>(move.offsetX())) + "," +
              std::to_string(static_cast<int>(move.offsetY())) + "(" + Describe(effect->Items()) + ")";
    } else if (const auto* margin = pdf::CanvasItemAs<pdf::PdfCanvasMarginAnchorItem>(*item)) {
      text += "Margin " + std::to_string(static_cast<int>(margin->AnchorX())) + "(" +
              Describe(margin->Items()) + ")";
    } else if (const auto* paragraph = pdf::CanvasItemAs<pdf::PdfCanvasParagraphAnchorItem>(*item)) {
      text += "Paragraph(" + Describe(paragraph->Items()) + ")";
    } else if (const auto* behind = pdf::CanvasItemAs<pdf::PdfCanvasBehindTextItem>(*item)) {
      // For a picture behind the text the order key is on this wrapper, while the image inside
      // keeps 0; in front of the text the image carries the key itself.
      text += "Behind " + std::to_string(behind->OrderKey()) + "(" + Describe(behind->Items()) + ")";
    }
  }
  return text;
}

// A wrapped picture off the page is reported once per drawing; one without
// wrap at every placement, as it stands on each page it is drawn on.
TEST(NativeAnchoredImages, AWrappedPictureOffThePageIsReportedClippedOnce) {
  // -127000 and 635000 EMU are -10 and 50 pt, so a strip 10 pt wide lies to the left of the page.
  const std::string offPage =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>-127000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>635000</wp:posOffset></wp:positionV>";
  Anchor wrapped, unwrapped;
  wrapped.position = unwrapped.position = offPage;
  unwrapped.wrap = "<wp:wrapNone/>";
  EXPECT_EQ(Warnings("<w:p>" + Drawing(wrapped) + "</w:p>", 2), (std::vector<std::string>{kClipped}));
  EXPECT_EQ(Warnings("<w:p>" + Drawing(unwrapped) + "</w:p>", 2),
            (std::vector<std::string>{kClipped, kClipped}));

  // The item itself: the picture with its exclusion at the resolved place.
  auto document = Load("<w:p>" + Drawing(wrapped) + "</w:p>");
  // From here the resolving function is called directly with the drawing's node, without a flow
  // between, to see its geometry and its refusal.
  const pugi::xml_node drawing = ox::FirstDescendant(document->BodyRoot(), ox::names::w::drawing);
  const core::OfficeLength inch(72 * 12700);
  const pdf::PdfPageMargins margins(inch, inch, inch, inch);
  images::PngSpec spec;
  // One pixel of three samples is enough: the 144 x 72 pt given below set the size, not the
  // pixels.
  spec.Samples.assign(3, 0x80);
  const images::Bytes png = images::Png(spec);
  const auto picture = std::make_shared<const pdf::ImageBlock>(
      pdf::PdfImagePreparation::PrepareImageBytesCore(core::images::MakeImageBytes(png), {}), 144, 72,
      nullptr, std::nullopt, std::nullopt);
  NativeAnchoredImageGeometry geometry;
  std::string reason;
  const pdf::PdfCanvasItemPtr item = TryPrepareNativeAnchoredImageItem(
      drawing, picture, 144, 72, word::WordParagraph::FindBodySection(*document, drawing), kLetterPage,
      margins, geometry, reason);
  // On failure the item is empty and the reason says why, so the reason is printed with the
  // assertion.
  ASSERT_TRUE(item) << reason;
  const auto* anchored = pdf::CanvasItemAs<pdf::PdfCanvasAnchoredImageItem>(*item);
  ASSERT_NE(anchored, nullptr);
  // The offsets in points from the page's top left corner, -127000 / 12700 and 635000 / 12700. The
  // position is kept although it lies off the page; clipping is reported, not corrected.
  EXPECT_DOUBLE_EQ(geometry.X, -10);
  EXPECT_DOUBLE_EQ(geometry.Y, 50);
  EXPECT_DOUBLE_EQ(anchored->Exclusion()->DistanceLeft(), 9);
  Anchor largest = wrapped;
  largest.wrap = "<wp:wrapSquare wrapText=\"largest\"/>";
  auto refused = Load("<w:p>" + Drawing(largest) + "</w:p>");
  const pugi::xml_node other = ox::FirstDescendant(refused->BodyRoot(), ox::names::w::drawing);
  // The same call with a wrapping side that is not accepted gives no item. Its reason is the text
  // that the warning in the first test carries after its prefix.
  EXPECT_FALSE(TryPrepareNativeAnchoredImageItem(other, picture, 144, 72,
                                                 word::WordParagraph::FindBodySection(*refused, other),
                                                 kLetterPage, margins, geometry, reason));
  EXPECT_EQ(
      reason,
      "The requested square wrapping side is retained as source data but is not yet qualified for native "
      "picture layout.");
}

TEST(NativeAnchoredImages, AnUnwrappedPictureIsACanvasOfItsAnchorOrFlowsWhenItsPlaceIsUnknown) {
  Anchor behindPage, marginParagraph, aligned, wrapNoneColumn;
  // Both axes are tied to the page, so the place is known at once: the description has neither a
  // Margin nor a Paragraph wrapper, only the shift to -10,50 inside the Behind wrapper.
  behindPage.behind = "1";
  behindPage.wrap = "<wp:wrapNone/>";
  behindPage.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>-127000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>635000</wp:posOffset></wp:positionV>";
  // Horizontally 457200 EMU is 36 pt from the margin, which gives 72 + 36 = 108 from the page's
  // edge. Vertically -254000 is -20 pt from a paragraph whose place is still open, so that part
  // stays relative and the Paragraph wrapper is needed to complete it.
  marginParagraph.wrap = "<wp:wrapNone/>";
  // Above its paragraph's top: no vertical clipping is known before layout.
  marginParagraph.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>457200</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>-254000</wp:posOffset></wp:positionV>";
  aligned.wrap = "<wp:wrapNone/>";
  aligned.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"paragraph\"><wp:align>top</wp:align></wp:positionV>";
  struct Case {
    const char* name;
    Anchor anchor;
    // An empty text means that no canvas is expected and the picture goes into the flow as an
    // ordinary image.
    std::string canvas;
    std::vector<std::string> warnings;
  } const cases[] = {
      {"behind, page", behindPage, "Behind 3(At -10,50(Image 0,0 0))", {kClipped}},
      {"front, margin and paragraph",
       marginParagraph,
       "Paragraph(Margin 72(At 108,-20(Image 0,0 3 anchored)))",
       {}},
      {"aligned to the paragraph", aligned, "", {kFlowed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load("<w:p><w:r><w:t>text</w:t></w:r>" + Drawing(c.anchor) + "</w:p>");
    WordPdfExportOptions options;
    CapturingFlow flow;
    flow.Page = kLetterPage;
    RenderBody(*document, flow, &options);
    std::vector<std::string> warnings;
    for (const PdfExportWarning& warning : options.ExportWarnings)
      warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
    EXPECT_EQ(warnings, c.warnings);
    // A picture is either an image of the flow or a canvas. Were it given as both it would be
    // drawn twice, so both counts are checked.
    EXPECT_EQ(flow.Images.size(), c.canvas.empty() ? 1u : 0u);
    // Asserted and not just expected, because the first canvas is read below.
    ASSERT_EQ(flow.Canvases.size(), c.canvas.empty() ? 0u : 1u);
    if (!c.canvas.empty()) {
      EXPECT_EQ(Describe(flow.Canvases[0]->Items()), c.canvas);
    }
  }
}

TEST(NativeAnchoredImages, AnUnwrappedMarginPictureStandsBelowTheTopMarginAHeaderWidened) {
  Anchor unwrapped, square;
  unwrapped.wrap = "<wp:wrapNone/>";
  unwrapped.position = square.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
  // The second value is the top margin, 100 pt in place of the section's 72, as when a tall header
  // pushes the body down.
  const auto widened =
      pdf::PdfPageMargins(core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(100),
                          core::OfficeLength::FromPoints(72), core::OfficeLength::FromPoints(72));
  struct Case {
    const char* name;
    Anchor anchor;
    std::optional<pdf::PdfPageMargins> margins;
    // Expected distance of the picture from the page's top. With an offset of 0 from the margin it
    // equals the top margin used: 100 when the flow knows the widened one, 72 from the section
    // when it does not, and 72 for a wrapped picture in either case.
    double top;
  } const cases[] = {
      {"unwrapped, widened margins", unwrapped, widened, 100},
      {"unwrapped, margins unknown", unwrapped, std::nullopt, 72},
      {"square wrap keeps the plain margins", square, widened, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load("<w:p><w:r><w:t>text</w:t></w:r>" + Drawing(c.anchor) + "</w:p>");
    WordPdfExportOptions options;
    CapturingFlow flow;
    flow.Page = kLetterPage;
    // Left empty in one case, so the placement has to take the margins from the section.
    flow.Margins = c.margins;
    RenderBody(*document, flow, &options);
    ASSERT_EQ(flow.Canvases.size(), 1u);
    const pdf::PdfCanvasItemPtr& item = flow.Canvases[0]->Items().front();
    // Takes off the margin wrapper when there is one, so that the same reading below serves
    // wrapped and unwrapped pictures.
    const pdf::PdfCanvasItemList& inner =
        pdf::CanvasItemAs<pdf::PdfCanvasMarginAnchorItem>(*item) != nullptr
            ? pdf::CanvasItemAs<pdf::PdfCanvasMarginAnchorItem>(*item)->Items()
            : flow.Canvases[0]->Items();
    // A value that none of the cases expects: if the item has neither of the two forms read below,
    // the check fails instead of passing by chance.
    double y = -1;
    // An unwrapped picture has its place in the shift of the group around it, a wrapped one in its
    // own position. The y is read from whichever is found.
    if (const auto* moved = pdf::CanvasItemAs<pdf::PdfCanvasEffectItem>(*inner.front())) {
      if (pdf::CanvasItemAs<pdf::PdfCanvasImageItem>(*moved->Items().front()))
        y = moved->Transform().offsetY();
    }
    if (const auto* picture = pdf::CanvasItemAs<pdf::PdfCanvasAnchoredImageItem>(*inner.front()))
      y = picture->Position().Y;
    EXPECT_NEAR(y, c.top, 0.01);
  }
}

// The translation of each picture drawn on a page (its own and that of the
// group moving it to its anchor) and whether it comes before the page's
// first text.
struct DrawnPicture {
  // The lower left corner of the picture in points from the lower left corner of the page.
  double X = 0, Y = 0;
  bool BeforeText = false;
};

std::vector<DrawnPicture> DrawnPictures(const std::string& content) {
  // The optional first part is the shift of the group with the q after it; then come the six
  // numbers of the picture's own matrix, of which the last two are its offset, and the Do that
  // draws it. The expression is static so that it is compiled once for the calls.
  static const std::regex kDraw(
      R"re((?:1 0 0 1 (\S+) (\S+) cm\s+q\s+)?\S+ \S+ \S+ \S+ (\S+) (\S+) cm\s+/Im\d+ Do)re");
  // BT opens a text object. On a page without text the search gives npos, the largest value, so a
  // picture there counts as standing before the text.
  const std::size_t text = content.find("BT");
  std::vector<DrawnPicture> pictures;
  for (auto it = std::sregex_iterator(content.begin(), content.end(), kDraw); it != std::sregex_iterator();
       ++it) {
    // Groups 1 and 2 take no part when the picture has no group around it; converting their empty
    // text would throw, so they count as 0. Adding the two offsets is correct because the group's
    // matrix only moves and does not scale.
    const auto offset = [&](int group) { return (*it)[group].matched ? std::stod((*it)[group].str()) : 0.0; };
    pictures.push_back(
        {offset(1) + offset(3), offset(2) + offset(4), static_cast<std::size_t>(it->position()) < text});
  }
  return pictures;
}

// The two pictures stand on different pages, so each page's content can be read on its own and the
// order of picture and text is clear.
TEST(NativeAnchoredImages, UnwrappedPicturesStandOnTheirPageBehindOrInFrontOfTheText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor behindPage, marginParagraph;
  behindPage.behind = "1";
  behindPage.wrap = "<wp:wrapNone/>";
  behindPage.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>-127000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>635000</wp:posOffset></wp:positionV>";
  // 36 pt from the margin and 20 pt below the top of the paragraph.
  marginParagraph.wrap = "<wp:wrapNone/>";
  marginParagraph.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>457200</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>254000</wp:posOffset></wp:positionV>";
  // The paragraph-relative picture belongs to a paragraph that starts a page.
  auto document = Load("<w:p><w:r><w:t>Behind</w:t></w:r>" + Drawing(behindPage) +
                       "</w:p><w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>Second</w:t></w:r>" +
                       Drawing(marginParagraph) + "</w:p>");
  WordPdfExportOptions options;
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-unwrapped.pdf", &options);
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<DrawnPicture> first = DrawnPictures(pages[0]);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_DOUBLE_EQ(first[0].X, -10);
  // The top edge is 50 pt down and the picture is 72 pt high, so its lower edge is at 670.
  EXPECT_DOUBLE_EQ(first[0].Y, 792 - 50 - 72);
  EXPECT_TRUE(first[0].BeforeText);
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  // Refers into the vector, which therefore has a name and lives until the end of the test.
  const testing::WordBox& second = testing::BoxOf(boxes, "Second");
  ASSERT_EQ(second.Page, 1);
  const std::vector<DrawnPicture> next = DrawnPictures(pages[1]);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_DOUBLE_EQ(next[0].X, 72 + 36);
  // 20 pt below the top of its paragraph, the top margin.
  EXPECT_DOUBLE_EQ(next[0].Y, 792 - 72 - 20 - 72);
  EXPECT_FALSE(next[0].BeforeText);
  // Y2 is the upper edge of the word counted from the bottom of the page. It stays at the top
  // margin, so a picture without wrap has not moved the line.
  EXPECT_NEAR(792 - second.Y2, 72, 1) << "the text keeps its place";
}

// The position depends on the page alone, but the page is that of the anchor paragraph, which is
// known only after the page break is made.
TEST(NativeAnchoredImages, APictureGoesToThePageItsParagraphMovesTo) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor page;
  page.wrap = "<wp:wrapNone/>";
  page.position =
      "<wp:positionH relativeFrom=\"page\"><wp:align>right</wp:align></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:align>bottom</wp:align></wp:positionV>";
  // The first paragraph's spacing leaves no room for a line of the second.
  auto document = Load(
      "<w:p><w:pPr><w:spacing w:after=\"12600\"/></w:pPr><w:r><w:t>First</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>Moved</w:t></w:r>" +
      Drawing(page) + "</w:p>");
  // The spacing of 12600 twentieths of a point is 630 pt. The text area is 792 - 144 = 648 pt
  // high, so 18 pt remain, less the first line itself, and the second paragraph starts a new page.
  WordPdfExportOptions options;
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-moved.pdf", &options);
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(testing::BoxOf(testing::WordBoxes(path), "Moved").Page, 1);
  // The picture must not stay on the page where its paragraph was first tried.
  EXPECT_TRUE(DrawnPictures(pages[0]).empty());
  const std::vector<DrawnPicture> drawn = DrawnPictures(pages[1]);
  ASSERT_EQ(drawn.size(), 1u);
  // Aligned right and bottom: the left edge is at 612 - 144 = 468 and the lower edge on the page's
  // bottom, with no margin between.
  EXPECT_DOUBLE_EQ(drawn[0].X, 612 - 144);
  EXPECT_DOUBLE_EQ(drawn[0].Y, 0);
}

// A table of one 300 pt column, one row per text.
std::string ColumnTable(const std::vector<std::string>& rows) {
  // 6000 twentieths of a point make the 300 pt, wide enough to reach under a picture that starts
  // at the same left margin.
  std::string table =
      "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"6000\"/></w:tblGrid>";
  for (const std::string& text : rows)
    table += "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"6000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>" + text +
             "</w:t></w:r></w:p></w:tc></w:tr>";
  return table + "</w:tbl>";
}

// The picture 72 pt from the page's left edge and the offset (EMU) from
// its top.
Anchor PageAnchor(const std::string& top) {
  // The other fields keep their defaults, so the picture has a square wrap with 9 pt around it and
  // text and tables must avoid it.
  Anchor page;
  page.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>914400</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
      top + "</wp:posOffset></wp:positionV>";
  return page;
}

// A run of the same word repeated, with single spaces between and none at the ends. Equal words
// let a test treat each box alike, whichever line it falls on.
std::string LongText(const char* word, int words) {
  std::string text;
  for (int i = 0; i < words; ++i) text += std::string(i == 0 ? "" : " ") + word;
  return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// The left edge of each text line of the page, by the line's top.
std::vector<std::pair<double, double>> LineStarts(const std::vector<testing::WordBox>& boxes, int page) {
  // A word belongs to the last line when their tops differ by at most 1 pt, otherwise it starts a
  // new one; the line keeps the smallest left edge. Only the last line is compared, so the boxes
  // have to come line by line. Pages count from 0.
  std::vector<std::pair<double, double>> lines;
  for (const testing::WordBox& box : boxes) {
    if (box.Page != page) continue;
    if (lines.empty() || std::abs(lines.back().first - box.Y2) > 1)
      lines.emplace_back(box.Y2, box.X1);
    else
      lines.back().second = std::min(lines.back().second, box.X1);
  }
  return lines;
}

TEST(NativeAnchoredImages, TextWrapsBesideASquareWrappedPictureAndBelowATopAndBottomOne) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  {
    // 144 x 72 pt at the margin and the paragraph's top, 9 pt around it.
    auto document = Load("<w:p>" + Drawing(Anchor()) + LongText("wrapping", 120) + "</w:p>");
    WordPdfExportOptions options;
    const std::string path = testing::SavePdfToTempFile(*document, "anchored-square.pdf", &options);
    // A wrap that is carried out must not also be reported as approximated.
    EXPECT_TRUE(options.ExportWarnings.empty());
    const std::vector<std::string> pages = testing::PageContents(path);
    ASSERT_FALSE(pages.empty());
    const std::vector<DrawnPicture> drawn = DrawnPictures(pages[0]);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn[0].X, 72);
    EXPECT_DOUBLE_EQ(drawn[0].Y, 792 - 72 - 72);
    int beside = 0, below = 0;
    for (const auto& [top, left] : LineStarts(testing::WordBoxes(path), 0)) {
      SCOPED_TRACE(top);
      // Rows reaching into the band from 9 pt above to 81 pt below the
      // paragraph's top (PDF y 729 to 639) stand beside the picture.
      if (top > 639 + 14) {
        // The margin, the picture's width and the right distance: 225 pt.
        EXPECT_NEAR(left, 72 + 144 + 9, 0.01);
        ++beside;
      } else if (top < 639 - 1) {
        EXPECT_NEAR(left, 72, 0.01);
        ++below;
      }
    }
    // Without these counts the loop would also pass if no line had fallen into one of the two
    // groups.
    EXPECT_GE(beside, 4);
    EXPECT_GT(below, 0);
  }
  {
    Anchor topAndBottom;
    topAndBottom.attributes = "distT=\"0\" distB=\"114300\"";
    topAndBottom.wrap = "<wp:wrapTopAndBottom/>";
    auto document = Load("<w:p>" + Drawing(topAndBottom) + LongText("below", 30) + "</w:p>");
    const std::string path = testing::SavePdfToTempFile(*document, "anchored-top-bottom.pdf");
    const std::vector<std::pair<double, double>> lines = LineStarts(testing::WordBoxes(path), 0);
    ASSERT_FALSE(lines.empty());
    // Nothing stands beside the picture, so even the first line starts under it: the margin, 72 pt
    // of picture and 9 pt of distance end 153 pt from the top, at 639. The line is back at the
    // left margin.
    EXPECT_LT(lines.front().first, 792 - (72 + 72 + 9));
    EXPECT_NEAR(lines.front().second, 72, 0.01);
  }
}

TEST(NativeAnchoredImages, AWrappedPictureBehindTheTextIsDrawnUnderItAndStillWrapped) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  // Text drawn before the picture: the picture would cover it.
  Anchor behind;
  // Only the layer changes. The square wrap stays, so the test sees both that the picture is
  // painted early and that the text still gives way to it.
  behind.behind = "1";
  auto document = Load("<w:p><w:r><w:t>Header</w:t></w:r></w:p><w:p>" + Drawing(behind) +
                       LongText("wrapping", 120) + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-square-behind.pdf");
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_FALSE(pages.empty());
  const std::vector<DrawnPicture> drawn = DrawnPictures(pages[0]);
  ASSERT_EQ(drawn.size(), 1u);
  // The paragraph before the picture has text of its own, so this holds only if the picture is
  // drawn ahead of the whole page's text and not just ahead of its own paragraph.
  EXPECT_TRUE(drawn[0].BeforeText);
  EXPECT_DOUBLE_EQ(drawn[0].X, 72);
  bool beside = false;
  // One line starting at 225 pt is enough; the exact band is checked in the test before.
  for (const auto& [top, left] : LineStarts(testing::WordBoxes(path), 0))
    beside = beside || std::abs(left - (72 + 144 + 9)) < 0.01;
  EXPECT_TRUE(beside) << "the text wraps beside the picture";
}

TEST(NativeAnchoredImages, ATableAfterAWrappedPictureStartsBelowIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  const std::string table = ColumnTable({"cell"});
  // The anchor paragraph has a single short line, which ends far above the picture's lower edge. A
  // table placed straight after that line would lie across the picture.
  auto document = Load("<w:p>" + Drawing(Anchor()) + "<w:r><w:t>short</w:t></w:r></w:p>" + table + "<w:p/>");
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-table-after.pdf");
  const std::vector<testing::WordBox> words = testing::WordBoxes(path);
  const auto cell = std::ranges::find(words, std::string("cell"), &testing::WordBox::Text);
  ASSERT_NE(cell, words.end());
  // The picture with its 9 pt below ends 153 pt from the page's top.
  EXPECT_LT(cell->Y2, 792 - 153 + 0.01) << "not printed over the picture";
}

TEST(NativeAnchoredImages, ATableBeforeAPictureFixedOnItsPageStandsBelowIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  const std::string table = ColumnTable({"cell"});
  // The table comes first in the document, but the picture of the following paragraph is fixed 72
  // pt from the page's top, where the table would start. So the table has to give way to something
  // that is met only after it.
  auto document = Load(table + "<w:p>" + LongText("after", 3) + Drawing(PageAnchor("914400")) + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-table-before.pdf");
  const std::vector<testing::WordBox> words = testing::WordBoxes(path);
  const auto cell = std::ranges::find(words, std::string("cell"), &testing::WordBox::Text);
  ASSERT_NE(cell, words.end());
  EXPECT_EQ(cell->Page, 0);
  // The upper edge of the cell's text lies under the picture and its distance, at 639 or lower,
  // and the check above makes sure it has not simply gone to the next page.
  EXPECT_LT(cell->Y2, 792 - 153 + 0.01) << "not printed over the picture";
}

TEST(NativeAnchoredImages, ALongTableBeforeAPictureFixedOnItsPageGoesOnBelowIt) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  std::vector<std::string> rows;
  // The table has to be long enough to reach the picture in the middle of the page; the row names
  // r1 to r30 are picked out again below.
  for (int i = 1; i <= 30; ++i) rows.push_back("r" + std::to_string(i));
  const std::string table = ColumnTable(rows);
  // 5080000 EMU is 400 pt from the top. With 9 pt around it the picture covers 792 - 400 + 9 = 401
  // down to 792 - 472 - 9 = 311.
  auto document = Load(table + "<w:p>" + LongText("after", 3) + Drawing(PageAnchor("5080000")) + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-long-table-before.pdf");
  const std::vector<testing::WordBox> words = testing::WordBoxes(path);
  const auto first = std::ranges::find(words, std::string("r1"), &testing::WordBox::Text);
  ASSERT_NE(first, words.end());
  EXPECT_EQ(first->Page, 0);
  EXPECT_GT(first->Y1, 700) << "the table starts at the top of the page, not below the picture";
  // The picture with its 9 pt around covers 401 to 311 pt.
  for (const testing::WordBox& word : words) {
    // Only the row texts start with r, so the words of the paragraph after the table are passed
    // over, as are rows that went on to a later page.
    if (word.Page != 0 || word.Text.empty() || word.Text[0] != 'r') continue;
    // A row must lie wholly above or wholly below the band. Checking one edge only would let a row
    // through that reaches into the picture.
    EXPECT_TRUE(word.Y1 > 401 - 0.01 || word.Y2 < 311 + 0.01)
        << word.Text << " over the picture at " << word.Y1;
  }
}

TEST(NativeAnchoredImages, EarlierTextWrapsAroundAPictureAnchoredLaterOnItsPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor page;
  page.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>914400</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>914400</wp:posOffset></wp:positionV>";
  // The picture of the third paragraph stands beside the first.
  auto document = Load("<w:p>" + LongText("first", 40) + "</w:p><w:p>" + LongText("second", 3) +
                       "</w:p><w:p>" + LongText("third", 3) + Drawing(page) + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-earlier.pdf");
  const std::vector<std::pair<double, double>> lines = LineStarts(testing::WordBoxes(path), 0);
  ASSERT_FALSE(lines.empty());
  // The very first line already starts at 225 pt, although the anchor comes two paragraphs later.
  // The text before an anchor therefore has to be laid out with the picture known.
  EXPECT_NEAR(lines.front().second, 72 + 144 + 9, 0.01);
}

TEST(NativeAnchoredImages, AMarginAnchoredPictureFollowsTheMirroredMarginOfAnEvenPage) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor margin;
  margin.wrap = "<wp:wrapNone/>";
  // The horizontal place is tied to the margin and the vertical one to the page, so only X can
  // differ between the two pages.
  margin.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
  const std::string paragraph = "<w:p><w:r><w:t>text</w:t></w:r>" + Drawing(margin) + "</w:p>";
  // The side margins differ, 72 pt on the left and 144 pt on the right, since an exchange of equal
  // margins could not be seen.
  const std::string section =
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"2880\" "
      "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr>";
  // The empty paragraph with the page break puts the second picture on page 2, the even one.
  auto document = Load(paragraph + "<w:p><w:pPr><w:pageBreakBefore/></w:pPr></w:p>" + paragraph, section,
                       "<w:mirrorMargins/>");
  WordPdfExportOptions options;
  const std::vector<std::string> pages =
      testing::PageContents(testing::SavePdfToTempFile(*document, "anchored-mirrored.pdf", &options));
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<DrawnPicture> odd = DrawnPictures(pages[0]);
  const std::vector<DrawnPicture> even = DrawnPictures(pages[1]);
  ASSERT_EQ(odd.size(), 1u);
  ASSERT_EQ(even.size(), 1u);
  EXPECT_DOUBLE_EQ(odd[0].X, 72);
  // Mirroring exchanges the sides, so the 144 pt margin is on the left here. A place worked out
  // once for both pages would give 72 again.
  EXPECT_DOUBLE_EQ(even[0].X, 144);
}

TEST(NativeAnchoredImages, AnchoredPicturesStackByTheirRelativeHeightOnEachSideOfTheText) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  // x = order x 10 pt, so the drawing order shows the stacking.
  const auto at = [](const char* order, const char* behind) {
    Anchor anchor;
    anchor.order = order;
    anchor.behind = behind;
    anchor.wrap = "<wp:wrapNone/>";
    anchor.position = "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
                      std::to_string(std::atoi(order) * 127000) +
                      "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>0"
                      "</wp:posOffset></wp:positionV>";
    return Drawing(anchor);
  };
  // The pictures are given in the order 5, 2, 4, 1 and with the sides mixed, so neither the order
  // in the document nor a single sorting of all four gives the expected result.
  auto document = Load("<w:p><w:r><w:t>text</w:t></w:r>" + at("5", "0") + at("2", "0") + at("4", "1") +
                       at("1", "1") + "</w:p>");
  WordPdfExportOptions options;
  const std::vector<std::string> pages =
      testing::PageContents(testing::SavePdfToTempFile(*document, "anchored-stacked.pdf", &options));
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> drawn;
  for (const DrawnPicture& picture : DrawnPictures(pages[0]))
    drawn.push_back(std::to_string(static_cast<int>(picture.X)) +
                    (picture.BeforeText ? " behind" : " front"));
  // Within each side the lower relative height is drawn first and so lies underneath. Height 4
  // behind the text still comes before height 2 in front of it: the side decides first, then the
  // height.
  EXPECT_EQ(drawn, (std::vector<std::string>{"10 behind", "40 behind", "20 front", "50 front"}));
}

// Letter pages with 72 pt margins in two columns 36 pt apart: 216 pt wide,
// the second from x 324.
const std::string kTwoColumns =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\"/><w:cols w:num=\"2\" "
    "w:space=\"720\"/></w:sectPr>";

// In a section of columns a picture stands where its anchor puts it as in
// one of a single column: on the page, against the page's margin (not the
// column's edge) and below its paragraph's top, in whichever column that
// paragraph lands; the text of its column wraps around a wrapped one.
TEST(NativeAnchoredImages, PicturesOfASectionOfColumnsStandAtTheirAnchors) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor page, marginParagraph;
  // 3810000 and 5080000 EMU put the first picture 300 pt from the left and 400 pt from the top of
  // the page. The second is 36 pt from the margin and 20 pt below its paragraph.
  page.wrap = marginParagraph.wrap = "<wp:wrapNone/>";
  page.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>3810000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>5080000</wp:posOffset></wp:positionV>";
  marginParagraph.position =
      "<wp:positionH relativeFrom=\"margin\"><wp:posOffset>457200</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>254000</wp:posOffset></wp:positionV>";
  auto document =
      Load("<w:p><w:r><w:t>Alpha</w:t></w:r>" + Drawing(page) +
               "</w:p><w:p><w:r><w:br w:type=\"column\"/></w:r></w:p><w:p><w:r><w:t>Beta</w:t></w:r>" +
               Drawing(marginParagraph) + "</w:p>",
           kTwoColumns);
  WordPdfExportOptions options;
  const std::string path = testing::SavePdfToTempFile(*document, "anchored-columns.pdf", &options);
  EXPECT_TRUE(options.ExportWarnings.empty());
  const std::vector<std::string> pages = testing::PageContents(path);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<testing::WordBox> boxes = testing::WordBoxes(path);
  // 72 + 216 + 36 = 324. This must hold first, as otherwise the paragraph-relative picture would
  // say nothing about a second column.
  EXPECT_NEAR(testing::BoxOf(boxes, "Beta").X1, 324, 0.01) << "in the second column";
  std::vector<std::pair<double, double>> drawn;
  for (const DrawnPicture& picture : DrawnPictures(pages[0])) drawn.emplace_back(picture.X, picture.Y);
  // Sorted by X because only the places matter here, not the order of drawing.
  std::sort(drawn.begin(), drawn.end());
  // The picture of the second column stands at 108, measured from the page's margin; measured from
  // its column it would be 324 + 36 = 360. Its lower edge is at 792 - 72 - 20 - 72 = 628, as the
  // column starts at the same top margin.
  const std::vector<std::pair<double, double>> expected = {{72 + 36, 792 - 72 - 20 - 72},
                                                           {300, 792 - 400 - 72}};
  EXPECT_EQ(drawn, expected);

  // 144 x 72 pt at the margin and its paragraph's top, 9 pt around it.
  document = Load("<w:p>" + Drawing(Anchor()) + LongText("wrapping", 200) + "</w:p>", kTwoColumns);
  const std::string wrapped = testing::SavePdfToTempFile(*document, "anchored-columns-square.pdf", &options);
  EXPECT_TRUE(options.ExportWarnings.empty());
  int beside = 0, below = 0, second = 0;
  for (const testing::WordBox& box : testing::WordBoxes(wrapped)) {
    // Equal words show whether the texts of the two columns were run together, which would give a
    // box with a longer word.
    EXPECT_EQ(box.Text, "wrapping") << "the words of the next column keep their spaces";
    if (box.X1 >= 324) {
      ++second;
    } else if (box.Y1 > 792 - 72 - 72 - 9) {
      EXPECT_GE(box.X1, 72 + 144 + 9 - 0.01) << "beside the picture at " << box.Y2;
      ++beside;
    } else if (box.Y2 < 792 - 72 - 72 - 9) {
      ++below;
    }
    // The right edges are 72 + 216 = 288 and 324 + 216 = 540, with 0.01 pt for rounding.
    EXPECT_LE(box.X2, box.X1 >= 324 ? 540.01 : 288.01) << "within its column";
  }
  EXPECT_GT(beside, 0);
  EXPECT_GT(below, 0);
  EXPECT_GT(second, 0);
}

// With one column its edge is the margin, so the position can be worked out from the section. With
// two it depends on the column the paragraph lands in, and the anchor is refused.
TEST(NativeAnchoredImages, AColumnFrameResolvesOnlyInASingleColumnSection) {
  Anchor wrapped, unwrapped;
  for (Anchor* anchor : {&wrapped, &unwrapped})
    anchor->position =
        "<wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
  unwrapped.wrap = "<wp:wrapNone/>";
  const std::string twoColumns =
      "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
      "w:bottom=\"1440\" w:left=\"1440\"/><w:cols w:num=\"2\"/></w:sectPr>";
  const std::string wrappedBody = "<w:p>" + Drawing(wrapped) + "</w:p>";
  const std::string unwrappedBody = "<w:p>" + Drawing(unwrapped) + "</w:p>";
  EXPECT_EQ(Warnings(wrappedBody), std::vector<std::string>{}) << "placed";
  EXPECT_EQ(Warnings(unwrappedBody), std::vector<std::string>{}) << "placed";
  // The same bodies in two columns: the wrapped picture is reported with its reason, the unwrapped
  // one with the general message. Both go into the flow.
  EXPECT_EQ(Warnings(wrappedBody, 1, twoColumns),
            std::vector<std::string>{
                kApproximated + "The picture anchor cannot be resolved in the current page and paragraph "
                                "frame."});
  EXPECT_EQ(Warnings(unwrappedBody, 1, twoColumns), std::vector<std::string>{kFlowed});
}

TEST(NativeAnchoredImages, AWrappedHeaderPictureIsReportedForTheProjectionOrCheckedAgainstThePage) {
  Anchor offPage, tight;
  offPage.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>-127000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
  tight.wrap = "<wp:wrapTight wrapText=\"bothSides\"/>";
  // One picture that is acceptable but lies 10 pt off the page, and one whose wrap is refused. The
  // document has no image part for them, so these reports come from the drawing's markup alone.
  const std::string header = "<w:hdr" + kNamespaces + "><w:p>" + Drawing(offPage) + "</w:p><w:p>" +
                             Drawing(tight) + "</w:p></w:hdr>";
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz "
          "w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
          "w:left=\"1440\"/></w:sectPr></w:body></w:document>",
      {{"word/header1.xml", header, "header", "rIdHeader"}}));
  const word::WordSection& section = *document->Sections().front();
  // The flag chooses between headers and footers. The section has no footer reference; both sets
  // are still passed on.
  const NativeSectionStories headers = GetNativeSectionStories(section, false);
  const NativeSectionStories footers = GetNativeSectionStories(section, true);
  const std::string approximated =
      "native-anchored-image-wrap-approximated | default header image | The wrapped picture uses ";
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running);
    WordPdfExportOptions options;
    // Met twice, as for two sections sharing the header: reported once.
    for (int i = 0; i < 2; ++i)
      RecordNativeRunningImageWrapDiagnostics(section, headers, footers, &options, running, false);
    std::vector<std::string> warnings;
    for (const PdfExportWarning& warning : options.ExportWarnings)
      warnings.push_back(warning.Code() + " | " + warning.Source() + " | " + warning.Message());
    // The first picture depends on how the story is drawn. When it runs, the placement is carried
    // out and checked against the page's edge; when it does not, the picture is projected and the
    // message names the story as the cause.
    const std::string first =
        running
            ? "native-anchored-image-clipped | default header image | The anchored image extends beyond the "
              "page; the page boundary clips its visible appearance."
            : approximated +
                  "the bounded header/footer projection because this story's presentation or content is "
                  "outside rich running layout.";
    // The second picture gets the same message both times, because its wrap is refused however the
    // story is drawn. The order of the warnings follows the order in the header.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            first, approximated + "a bounded header/footer projection. The picture wrapping "
                                                  "primitive is outside the rectangular source profile."}));
  }
}

// A header picture without text wrap that the body's placement resolves
// takes the running way and stands at its page position on every page,
// behind the text. A wrapped one stays with the text zones (the story's own
// text would not wrap around it), and so does one the placement refuses.
TEST(NativeAnchoredImages, AnAnchoredHeaderPictureRunsWhereItsPlacementResolves) {
  Anchor behindPage, tight, effects;
  behindPage.behind = "1";
  behindPage.wrap = "<wp:wrapNone/>";
  behindPage.position =
      "<wp:positionH relativeFrom=\"page\"><wp:posOffset>-127000</wp:posOffset></wp:positionH>"
      "<wp:positionV relativeFrom=\"page\"><wp:posOffset>0</wp:posOffset></wp:positionV>";
  tight.wrap = "<wp:wrapTight wrapText=\"bothSides\"/>";
  effects.effects = "<wp:effectExtent l=\"19050\" t=\"0\" r=\"0\" b=\"0\"/>";
  // The header's image has to be reachable from the header part, so its relationships are written
  // out here under the same id that the body uses elsewhere.
  const auto load = [](const Anchor& anchor, const std::string& body) {
    const std::string header =
        "<w:hdr" + kNamespaces + "><w:p><w:r><w:t>Head</w:t></w:r>" + Drawing(anchor) + "</w:p></w:hdr>";
    return word::fixture::LoadBytes(word::fixture::Docx(
        "<w:document" + kNamespaces + "><w:body>" + body +
            "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz w:w=\"12240\" "
            "w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
            "w:header=\"720\" w:footer=\"720\"/></w:sectPr></w:body></w:document>",
        {{"word/header1.xml", header, "header", "rIdHeader"},
         {"word/_rels/header1.xml.rels",
          "<Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
          "Id=\"rIdPng\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
          "Target=\"media/image1.png\"/></Relationships>",
          "", ""},
         {"word/media/image1.png", PngBytes(), "", ""}}));
  };
  // Only the unwrapped picture on the page is accepted. The default anchor is placed without
  // complaint in a body, but in a header its wrap alone keeps the story from running.
  for (const auto& [name, anchor, running] :
       {std::tuple{"unwrapped on the page", behindPage, true},
        std::tuple{"square beside its paragraph", Anchor{}, false}, std::tuple{"tight", tight, false},
        std::tuple{"effect extents", effects, false}}) {
    auto document = load(anchor, "<w:p/>");
    const word::WordSection& section = *document->Sections().front();
    WordPdfExportOptions options;
    const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
    // Only the default header is asked about; the other two stories are given as null.
    EXPECT_EQ(
        UsesNativeRunningStories(section, &options, defaults,
                                 {GetNativeSectionStories(section, false).Default, nullptr, nullptr}, false),
        running)
        << name;
  }
  // Skipped only here, so that the decisions above are tested even where the PDF tools are
  // missing.
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  const std::string twoPages =
      "<w:p><w:r><w:t>One</w:t></w:r></w:p><w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>Two</w:t></w:r>"
      "</w:p>";
  auto document = load(behindPage, twoPages);
  WordPdfExportOptions options;
  // The warnings of this conversion are read from the report of its result, which is why the
  // result is kept after saving.
  pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
  core::MemoryStream stream;
  result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
  const std::vector<std::string> pages =
      testing::PageContents(testing::SaveBytesToTempFile(stream, "anchored-header.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  for (const std::string& page : pages) {
    const std::vector<DrawnPicture> drawn = DrawnPictures(page);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_DOUBLE_EQ(drawn[0].X, -10);
    // With an offset of 0 from the top the lower edge is at 720. X and Y are the same on both
    // pages because the place is tied to the page and not to any text.
    EXPECT_DOUBLE_EQ(drawn[0].Y, 792 - 72);
    EXPECT_TRUE(drawn[0].BeforeText);
  }
  // The header is drawn on two pages but its clipping is counted once for the document.
  int clipped = 0;
  for (const auto& warning : *result.LiveReport()->Warnings())
    clipped += warning.Code() == "native-anchored-image-clipped" ? 1 : 0;
  EXPECT_EQ(clipped, 1);
}

TEST(NativeAnchoredImages, ARunningHeaderLeavesOutThePicturesOfCellsMergedAway) {
  // A refused wrap makes each picture that is looked at leave exactly one warning, so counting the
  // warnings counts the pictures visited.
  Anchor tight;
  tight.wrap = "<wp:wrapTight wrapText=\"bothSides\"/>";
  auto cell = [&](const std::string& merge) {
    return "<w:tc><w:tcPr>" + merge + "</w:tcPr><w:p>" + Drawing(tight) + "</w:p></w:tc>";
  };
  // A cell that starts a merge, one continuing a vertical merge without a
  // value, and one continuing a horizontal merge.
  const std::string header = "<w:hdr" + kNamespaces + "><w:tbl><w:tr>" +
                             cell("<w:vMerge w:val=\"restart\"/>") + cell("<w:vMerge/>") +
                             cell("<w:hMerge w:val=\"continue\"/>") + "</w:tr></w:tbl><w:p/></w:hdr>";
  auto document = word::fixture::LoadBytes(word::fixture::Docx(
      "<w:document" + kNamespaces +
          "><w:body><w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/><w:pgSz "
          "w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
          "w:left=\"1440\"/></w:sectPr></w:body></w:document>",
      {{"word/header1.xml", header, "header", "rIdHeader"}}));
  const word::WordSection& section = *document->Sections().front();
  // Without the running layout the pictures of all three cells are reported. With it only the cell
  // that starts the merge is, since the other two have no cell of their own on the page and their
  // pictures are not drawn.
  for (const auto& [running, reported] : {std::pair{false, 3u}, std::pair{true, 1u}}) {
    SCOPED_TRACE(running);
    WordPdfExportOptions options;
    RecordNativeRunningImageWrapDiagnostics(section, GetNativeSectionStories(section, false),
                                            GetNativeSectionStories(section, true), &options, running, false);
    EXPECT_EQ(options.ExportWarnings.size(), reported);
  }
}

// A picture in a text box is qualified like one of the body: without text
// wrap it stands at its anchor, over the box's text; a wrapped one is outside
// the rectangular profile and flows, saying why.
TEST(NativeAnchoredImages, APictureInATextBoxIsPlacedOrRefusedByItsWrap) {
  if (!testing::PopplerAvailable()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  Anchor unwrapped;
  unwrapped.wrap = "<wp:wrapNone/>";
  // Puts the picture into the paragraph of a box 200 pt wide and high, after the word whose height
  // on the page is measured later.
  const auto inBox = [](const Anchor& anchor) {
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"2540000\" cy=\"2540000\"/><a:graphic>"
           "<a:graphicData><wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
           "wordprocessingShape\"><wps:spPr/><wps:txbx><w:txbxContent><w:p><w:r><w:t>in</w:t></w:r>" +
           Drawing(anchor) +
           "</w:p></w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic>"
           "</wp:inline></w:drawing></w:r></w:p>";
  };
  struct Case {
    const char* name;
    Anchor anchor;
    std::vector<std::string> pictureWarnings;
    // Filled in by the loop and compared after it, so the cases are not constant and are visited
    // by reference.
    double textTop = 0;
  } cases[] = {
      {"no wrap", unwrapped, {}},
      {"square wrap",
       Anchor{},
       {"native-anchored-image-wrap-approximated | The wrapped picture was placed in document flow. Rotated, "
        "grouped, table-cell, text-box or effect-expanded picture wrapping is outside the rectangular source "
        "profile."}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = Load(inBox(c.anchor));
    WordPdfExportOptions options;
    pdf::PdfDocumentConversionResult result = ConvertToPdfWithEvidence(document.get(), &options);
    std::vector<std::string> warnings;
    // Other warnings about the text box are not the matter of this test and would make the
    // comparison depend on them.
    for (const auto& warning : *result.LiveReport()->Warnings())
      if (warning.Code().find("anchored-image") != std::string::npos)
        warnings.push_back(warning.Code() + " | " + warning.Message());
    EXPECT_EQ(warnings, c.pictureWarnings);
    core::MemoryStream stream;
    result.Save(stream, {}, pdf::PdfWriter::CreateWriteStep());
    const std::string path = testing::SaveBytesToTempFile(stream, "box-picture.pdf");
    c.textTop = testing::BoxOf(testing::WordBoxes(path), "in").Y2;
    // Both cases write a file of the same name one after the other, so each removes its own once
    // it has been read.
    std::remove(path.c_str());
  }
  // The flowed picture (72 pt high) pushes the text down; the placed one leaves it at the box's top.
  EXPECT_NEAR(cases[0].textTop - cases[1].textTop, 72, 0.01);
}

TEST(NativeAnchoredImages, AQualifiedSourceCarriesItsExclusionAndGeometry) {
  Anchor topAndBottom;
  topAndBottom.attributes = "distT=\"0\" distB=\"114300\"";
  topAndBottom.wrap = "<wp:wrapTopAndBottom/>";
  const core::OfficeLength inch(72 * 12700);
  const pdf::PdfPageMargins margins(inch, inch, inch, inch);
  for (const bool square : {true, false}) {
    SCOPED_TRACE(square);
    auto document = Load("<w:p>" + Drawing(square ? Anchor() : topAndBottom) + "</w:p>");
    const pugi::xml_node drawing = ox::FirstDescendant(document->BodyRoot(), ox::names::w::drawing);
    NativeAnchoredImageSource source;
    std::string reason;
    // The size is handed over in points, 144 x 72, next to a page and margins given as lengths;
    // the position and the exclusion come back together in the source.
    ASSERT_TRUE(TryResolveNativeAnchoredImageSource(drawing,
                                                    word::WordParagraph::FindBodySection(*document, drawing),
                                                    kLetterPage, margins, 144, 72, source, reason))
        << reason;
    ASSERT_TRUE(source.Exclusion);
    const pdf::PdfImageTextExclusion& exclusion = *source.Exclusion;
    EXPECT_EQ(exclusion.Kind(),
              square ? pdf::PdfImageTextWrapKind::Square : pdf::PdfImageTextWrapKind::TopAndBottom);
    // For the top and bottom wrap the side distances were left out of the markup and come back as
    // 0, while the square wrap gives 114300 / 12700 = 9 on each side.
    EXPECT_DOUBLE_EQ(exclusion.DistanceLeft(), square ? 9 : 0);
    EXPECT_DOUBLE_EQ(exclusion.DistanceRight(), square ? 9 : 0);
    EXPECT_DOUBLE_EQ(exclusion.DistanceTop(), square ? 9 : 0);
    EXPECT_DOUBLE_EQ(exclusion.DistanceBottom(), 9);
    // The two axes are measured differently: X already contains the margin, 72 + 0, while Y is
    // still the offset from the paragraph, whose place is not known yet. The flags below tell the
    // caller which frame each came from.
    EXPECT_DOUBLE_EQ(source.Geometry.X, 72);
    EXPECT_DOUBLE_EQ(source.Geometry.Y, 0);
    EXPECT_TRUE(source.Geometry.MarginRelative);
    EXPECT_TRUE(source.Geometry.ParagraphRelative);
  }
}

// The rule is tested with plain numbers: a frame of 612 with 72 at each end and a picture of 144.
// The margin frame is then 468 wide, so the center is 72 + (468 - 144) / 2 = 234 and the right
// edge gives 540 - 144 = 396. The vertical case uses the same 612, hence 468 for the bottom.
TEST(NativeAnchoredImages, TheAxisRulePlacesByOffsetOrAlignmentInItsFrame) {
  struct Case {
    const char* frame;
    std::optional<std::string> alignment;
    std::optional<double> offset;
    bool vertical;
    // Empty where the rule gives no place: an alignment to a paragraph, a paragraph frame on the
    // horizontal axis, a column frame, and the alignment inside. An offset from a paragraph is
    // returned as it is, 12, to be added once the paragraph stands.
    std::optional<double> position;
  } const cases[] = {
      {"page", std::nullopt, -10.0, false, -10.0},
      {"margin", std::nullopt, 5.0, false, 77.0},
      {"margin", "center", std::nullopt, false, 72 + (468 - 144) * 0.5},
      {"margin", "right", std::nullopt, false, 540 - 144},
      {"page", "bottom", std::nullopt, true, 612 - 144},
      {"page", "left", std::nullopt, false, 0.0},
      {"paragraph", std::nullopt, 12.0, true, 12.0},
      {"paragraph", "top", std::nullopt, true, std::nullopt},
      {"paragraph", std::nullopt, 12.0, false, std::nullopt},
      {"column", std::nullopt, 0.0, false, std::nullopt},
      {"margin", "inside", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " " + c.alignment.value_or("-"));
    EXPECT_EQ(TryGetNativeGroupAxis(c.frame, c.alignment, c.offset, 612, 72, 72, 144, c.vertical),
              c.position);
  }
}

}  // namespace
}  // namespace marlune::convert
