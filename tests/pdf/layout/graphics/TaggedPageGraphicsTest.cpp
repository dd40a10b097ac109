// The page graphics with tagged output switched on through the layout
// context: the structure elements they register, the marked-content ids
// their content carries and the layout artifacts they wrap.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/images/OfficeImageProjection.h"
#include "pdf/layout/drawings/DrawingFlow.h"
#include "pdf/layout/graphics/AuthoredLayoutDiagnostics.h"
#include "pdf/layout/graphics/DrawingBlocks.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/images/ImageFlow.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasFormFieldItem.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfCanvasTextBoxItem.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageStyle.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using core::drawing::OfficeClipPath;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeShape;
using PdfWriter::PageStructElement;

// A layout context on a fresh page, its output tagged.
struct Tagged {
  // The tagged flag is set on the context once its page has been started, so every paint of a test
  // sees the requested mode. Passing false gives the untagged counterpart that several tests
  // compare against.
  explicit Tagged(bool tagged = true)
      : options(std::make_shared<PdfCreateOptions>()), context(Inputs(options)) {
    StartPage(context, options);
    context.tagged = tagged;
  }
  static LayoutContextInputs Inputs(const PdfCreateOptionsPtr& options) {
    LayoutContextInputs inputs;
    inputs.Options = options;
    return inputs;
  }
  // Returns only what this call appended to the page content. The context is not reset between
  // calls, so marked-content ids and structure elements keep counting when a test paints several
  // times on one page.
  std::string Paint(PdfCanvasItemList items) {
    const std::size_t start = context.content.size();
    RenderCanvasBlock(context, PdfCanvasBlock(std::move(items)));
    return context.content.substr(start);
  }
  // Reads the list of the current page by reference, so a call made after another paint sees the
  // elements which that paint added.
  const std::vector<std::shared_ptr<const PageStructElement>>& Elements() const {
    return context.currentPage->StructElements;
  }
  // Declared before the context because members are initialised in declaration order: the
  // context's initialiser passes this pointer to Inputs, which would otherwise read it before it
  // exists.
  PdfCreateOptionsPtr options;
  LayoutContext context;
};

// A missing alternative text and the artifact flag are independent inputs, which lets a test
// describe a drawing, mark it as decoration, or do neither.
PdfDrawingStylePtr DrawingStyle(std::optional<std::u16string> alt, bool artifact = false) {
  auto style = std::make_shared<PdfDrawingStyle>();
  style->SetAlternativeText(std::move(alt));
  style->SetIsArtifact(artifact);
  return style;
}

// A fill with stroke width 0, so that the shape has no outline to paint.
OfficeShape Red(double width, double height) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = OfficeColor(255, 0, 0);
  shape.StrokeWidth = 0;
  return shape;
}

std::unique_ptr<OfficeDrawing> RedScene() {
  auto scene = std::make_unique<OfficeDrawing>(100, 50);
  scene->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(Red(100, 50), 0, 0));
  return scene;
}

// Two pixels in one row with six sample bytes, three for each pixel, all of the same value. The
// tests look at how a picture is tagged, not at its colours.
core::images::ImageBytes PngBytes() {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  spec.Samples.assign(6, 0x80);
  return core::images::MakeImageBytes(testsupport::images::Png(spec));
}

PreparedImage Pixels() {
  return PdfImagePreparation::PrepareImageBytesCore(PngBytes(), {});
}

// Leaving out the text builds the same picture without a description, which is how a flow picture
// ends up with no figure of its own.
std::shared_ptr<const ImageBlock> Picture(std::optional<std::u16string> alt, double width = 40,
                                          double height = 20) {
  auto style = std::make_shared<PdfImageStyle>();
  style->SetAltText(std::move(alt));
  return std::make_shared<const ImageBlock>(Pixels(), width, height, style, std::nullopt, std::nullopt);
}

// Each row draws the same scene with one combination of text, decoration flag, tagging and
// nesting. The described drawing opens a Figure even when untagged, but only tagging adds an MCID
// and registers an element. A decoration is wrapped as a layout artifact only when tagged, and a
// drawing inside another figure opens nothing at all.
TEST(TaggedPageGraphics, DrawingsAreFiguresOrLayoutArtifacts) {
  struct Case {
    const char* Name;
    bool Tagged;
    std::optional<std::u16string> Alt;
    bool Artifact;
    bool Nested;
    // The exact start of the painted content, or empty when no marked content may be opened. The
    // hex in the figure rows is the text itself: 4D 61 70 is "Map".
    std::string Opens;
    std::size_t Elements;
  } const cases[] = {
      {"a figure", true, u"Map", false, false, "/Figure << /Alt <4D6170> /MCID 0 >> BDC\n", 1},
      {"a figure, untagged", false, u"Map", false, false, "/Figure << /Alt <4D6170> >> BDC\n", 0},
      {"a decoration", true, std::nullopt, true, false, "/Artifact << /Type /Layout >> BDC\n", 0},
      {"a decoration, untagged", false, std::nullopt, true, false, "", 0},
      {"without text", true, std::nullopt, false, false, "", 0},
      {"inside another figure", true, u"Map", false, true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Tagged page(c.Tagged);
    // Stands in for an enclosing figure whose marked content is already open. It has to be set
    // before drawing, and the last check of the loop expects the same value afterwards.
    page.context.suppressNestedMarkedContent = c.Nested;
    const DrawingBlock block(RedScene(), DrawingStyle(c.Alt, c.Artifact), std::nullopt, std::nullopt);
    const std::size_t start = page.context.content.size();
    const std::optional<std::int32_t> figure =
        DrawDrawingAt(page.context, block, *block.Style(), 72, 468, 720);
    const std::string content = page.context.content.substr(start);
    // An empty prefix matches any content, so for those rows this check proves nothing by itself.
    // The next one does the work there, requiring that the content does not end by closing a
    // marked-content sequence.
    EXPECT_EQ(content.substr(0, c.Opens.size()), c.Opens) << content;
    EXPECT_EQ(content.ends_with("EMC\n"), !c.Opens.empty()) << content;
    ASSERT_EQ(page.Elements().size(), c.Elements);
    EXPECT_EQ(figure.has_value(), c.Elements == 1);
    if (c.Elements == 1) {
      // The returned structure number counts from one while marked-content ids count from zero, so
      // the first figure of a page is number 1 with id 0.
      EXPECT_EQ(*figure, 1);
      EXPECT_EQ(page.Elements()[0]->StructureType, u"Figure");
      EXPECT_EQ(page.Elements()[0]->Attributes.AlternateText, u"Map");
      EXPECT_EQ(page.Elements()[0]->MarkedContentId, 0);
      // The key is the address of the block, so the element can be traced back to the very object
      // that was drawn.
      EXPECT_EQ(page.Elements()[0]->Key, &block);
    }
    EXPECT_EQ(page.context.suppressNestedMarkedContent, c.Nested) << "given back";
  }
}

// Two linked figures go on one page by different routes, a flow shape first and a canvas drawing
// second. Each link annotation must carry the number of its own figure, so the numbers 1 and 2
// follow the order of painting.
TEST(TaggedPageGraphics, LinksOverFiguresNameTheirStructureNumber) {
  Tagged page;
  // An empty element is enough, because the test compares only the pointer that the registered
  // figure keeps as its parent.
  const auto parent = std::make_shared<const PageStructElement>();
  page.context.currentStructureElement = parent;
  const ShapeBlock shape(Red(100, 20), DrawingStyle(u"Arrow"), u"https://example.com/a", std::nullopt);
  RenderShapeFlowBlock(page.context, shape, {}, 0, nullptr);
  page.Paint({std::make_shared<PdfCanvasDrawingItem>(
      50, 300, 100, 50, 0,
      std::make_shared<const DrawingBlock>(RedScene(), DrawingStyle(u"Map"), u"https://example.com/b",
                                           std::nullopt))});
  const auto& links = page.context.currentPage->Annotations;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].StructElementIndex, 1) << "the shape's figure";
  EXPECT_EQ(links[1].StructElementIndex, 2) << "the canvas drawing's figure";
  ASSERT_EQ(page.Elements().size(), 2u);
  EXPECT_EQ(page.Elements()[0]->Parent, parent);
  // The second figure on the page takes the next id: number 2 goes with marked-content id 1.
  EXPECT_EQ(page.Elements()[1]->MarkedContentId, 1);

  // Without tagging the link itself is still added, but there is no figure for it to name, so its
  // index stays empty.
  Tagged untagged(false);
  RenderShapeFlowBlock(untagged.context, shape, {}, 0, nullptr);
  ASSERT_EQ(untagged.context.currentPage->Annotations.size(), 1u);
  EXPECT_FALSE(untagged.context.currentPage->Annotations[0].StructElementIndex);
}

TEST(TaggedPageGraphics, SpansOfActualTextAreStructureAndSuspendItInside) {
  // A group read as "Total" holding a described picture: the span is the
  // structure, the picture inside it registers nothing of its own.
  OfficeDrawing described(40, 20);
  described.AddImageCore(
      PngBytes(), "image/png",
      core::images::OfficeImageProjection({0, 0, 40, 20}, {}, 0, std::nullopt, std::nullopt, false, false),
      u"Logo", 1, false, false);
  OfficeDrawing scene(200, 100);
  scene.AddActualTextDrawing(u"Total", described, 0, 10);
  Tagged page;
  DrawDrawingElements(page.context, scene, 72, 720);
  const std::string& content = page.context.content;
  // The hex is the replacement text: 54 6F 74 61 6C reads "Total". Position 0 means that the span
  // opens before anything else is painted.
  EXPECT_EQ(content.find("/Span << /ActualText <546F74616C> /MCID 0 >> BDC\n"), 0u) << content;
  ASSERT_EQ(page.Elements().size(), 1u);
  EXPECT_EQ(page.Elements()[0]->StructureType, u"Span");
  // The picture is still recorded on the page. Only its own marked content is turned off, since
  // the span around it already covers it.
  ASSERT_EQ(page.context.currentPage->Images.size(), 1u);
  EXPECT_TRUE(page.context.currentPage->Images[0].SuppressMarkedContent);
  // The flags are joined with "or", so the expectation holds only when all three have been reset.
  // One left on would change how whatever is painted next on this context gets tagged.
  EXPECT_FALSE(page.context.suppressStructure || page.context.suppressNestedMarkedContent ||
               page.context.insideMaskContent)
      << "given back";

  // Inside a figure the group opens no span.
  Tagged figure;
  const DrawingBlock block(scene, DrawingStyle(u"Chart"), std::nullopt, std::nullopt);
  DrawDrawingAt(figure.context, block, *block.Style(), 72, 468, 720);
  ASSERT_EQ(figure.Elements().size(), 1u);
  EXPECT_EQ(figure.Elements()[0]->StructureType, u"Figure");
  EXPECT_EQ(figure.context.content.find("/Span"), std::string::npos);
}

// The structure map ties a source element id to the element that owns its shapes. It is put aside
// while a tile or a canvas drawing is painted, and must be back in place afterwards for the rest
// of the page.
TEST(TaggedPageGraphics, PatternTilesAndCanvasDrawingsSetTheSourceStructureAside) {
  Tagged page;
  const auto owner = std::make_shared<const PageStructElement>();
  auto map = std::make_shared<PdfWriter::DrawingStructureMap>();
  (*map)["chart"] = owner;
  page.context.drawingStructureMap = map;
  auto cell = std::make_shared<core::drawing::OfficeDrawingShape>(Red(10, 10), 0, 0);
  // Gives the cell the id that the map knows, so the tile would find an owner if the map were
  // still in force while it is painted.
  cell->RetainSourceElementId("chart");
  OfficeDrawing tile(10, 10);
  tile.AppendShape(cell);
  OfficeDrawing scene(100, 100);
  scene.AddTilingPattern(tile, {0, 0, 40, 30}, 10, 10, true, true, std::nullopt, 0, 0, 100, 1);
  // The tile's cell would belong to the chart inside the pattern's layout
  // artifact, which no paint may: the tile is painted untagged.
  DrawDrawingElements(page.context, scene, 72, 720);
  EXPECT_EQ(page.context.content.find("/Artifact << /Type /Layout >> BDC\n"), 0u) << page.context.content;
  // The tile is painted into the content of an effect group, which is kept in the content store
  // apart from the page content. That is why the wrapper is looked for in the page and its absence
  // is checked in the group. The at call throws if no group was recorded.
  const PdfWriter::PageEffectGroup& group = page.context.currentPage->EffectGroups.at(0);
  EXPECT_EQ(page.context.contentStore->TryPeek(group.Content)->find("/Artifact"), std::string::npos);
  // Compares pointers, so the same map object has to be back, not merely one with equal entries.
  EXPECT_EQ(page.context.drawingStructureMap, map) << "given back";

  // A canvas drawing stands as one figure: its shapes are not artifacts.
  const std::string content = page.Paint({std::make_shared<PdfCanvasDrawingItem>(
      50, 300, 100, 50, 0,
      std::make_shared<const DrawingBlock>(RedScene(), DrawingStyle(u"Map"), std::nullopt, std::nullopt))});
  EXPECT_EQ(content.find("/Artifact"), std::string::npos) << content;
  EXPECT_EQ(page.context.drawingStructureMap, map);
}

TEST(TaggedPageGraphics, CanvasTextBoxesAreParagraphs) {
  // Builds a fresh item on each call, as three separate pages each paint a box of their own.
  const auto box = [] {
    return std::make_shared<PdfCanvasTextBoxItem>(50, 100, 200, 40, 0, PdfRunList{PdfTextRun::Normal(u"Box")},
                                                  std::make_shared<PdfCanvasTextBoxStyle>(),
                                                  PdfCanvasClippedContentCallback());
  };
  Tagged page;
  const std::string content = page.Paint({box()});
  // The background is painted before the text, which the paragraph marks.
  const std::size_t opened = content.find("/P << /MCID 0 >> BDC\n");
  ASSERT_NE(opened, std::string::npos) << content;
  // A search that finds nothing yields the largest possible position, so this comparison also
  // fails when the background rectangle is missing.
  EXPECT_LT(content.find(" re B\n"), opened) << content;
  EXPECT_LT(opened, content.find("BT\n"));
  EXPECT_TRUE(content.ends_with("EMC\n")) << content;
  ASSERT_EQ(page.Elements().size(), 1u);
  EXPECT_EQ(page.Elements()[0]->StructureType, u"P");

  Tagged figure;
  // With the flag up the text box belongs to the marked content already open around it. It must
  // neither open a paragraph nor register an element.
  figure.context.suppressNestedMarkedContent = true;
  EXPECT_EQ(figure.Paint({box()}).find("/P "), std::string::npos) << "part of the figure around it";
  EXPECT_TRUE(figure.Elements().empty());
  Tagged untagged(false);
  EXPECT_EQ(untagged.Paint({box()}).find("/P "), std::string::npos);
}

// Pictures are recorded on the page for later drawing, so their structure travels in the record:
// the element current at the time of painting and the extra values of the item.
TEST(TaggedPageGraphics, CanvasPicturesCarryTheirStructure) {
  Tagged page;
  const auto parent = std::make_shared<const PageStructElement>();
  page.context.currentStructureElement = parent;
  const PdfCanvasImageItem::Extras values{1, 2, 3, 4};
  const auto item =
      std::make_shared<PdfCanvasImageItem>(50, 100, Picture(u"Logo"), 0, false, PdfCanvasImageTurn{}, values);
  page.Paint({item});
  // The same item is painted again with only this flag changed, so the difference between the two
  // records comes from the nesting alone.
  page.context.suppressNestedMarkedContent = true;
  page.Paint({item});
  const auto& images = page.context.currentPage->Images;
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].StructureElement, parent);
  EXPECT_EQ(images[0].StructureValues, values);
  EXPECT_FALSE(images[0].IsArtifact);
  EXPECT_TRUE(images[1].IsArtifact) << "inside a figure's marked content";
}

// An SVG picture drawn as vectors stands for itself as a drawing does: it
// tells its accessibility and is a figure, for its block, whose marked
// content it opens where it is drawn.
TEST(TaggedPageGraphics, VectorPicturesAreFiguresOfTheirBlock) {
  const std::string svg =
      R"(<svg width="30" height="20" xmlns="http://www.w3.org/2000/svg"><rect width="30" height="20" )"
      R"(fill="#FFBB22"/></svg>)";
  // The result is empty when the bytes cannot be prepared as a scene, so the test first asserts
  // both the result and its drawing before it dereferences them.
  const std::optional<PreparedImage> vectors = PdfImagePreparation::TryPrepareSvgScene(
      core::images::MakeImageBytes(std::vector<std::uint8_t>(svg.begin(), svg.end())), {});
  ASSERT_TRUE(vectors && vectors->Drawing);
  auto style = std::make_shared<PdfImageStyle>();
  style->SetAltText(u"Stamp");
  const auto block = std::make_shared<const ImageBlock>(*vectors, 60, 40, style, std::nullopt, std::nullopt);
  const PdfCanvasImageItem::Extras values{5, 6, 7, 8};
  Tagged page;
  // The figure is searched for anywhere in the content, not at its start. The hex 53 74 61 6D 70
  // is the alternative text "Stamp".
  const std::string content = page.Paint(
      {std::make_shared<PdfCanvasImageItem>(50, 100, block, 0, false, PdfCanvasImageTurn{}, values)});
  EXPECT_TRUE(page.context.currentPage->Images.empty()) << "drawn where it stands";
  EXPECT_NE(content.find("/Figure << /Alt <5374616D70> /MCID 0 >> BDC\n"), std::string::npos) << content;
  ASSERT_EQ(page.Elements().size(), 1u);
  EXPECT_EQ(page.Elements()[0]->Key, block.get());
  ASSERT_EQ(page.context.currentPage->DrawingAccessibility.size(), 1u);
  EXPECT_TRUE(page.context.currentPage->DrawingAccessibility[0].HasAlternativeText);
}

// Painting an item can hand its structure element to a destination that is waiting for one. When a
// clip then removes the item, the destination must be waiting again with no element attached, so
// that a later item can still claim it.
TEST(TaggedPageGraphics, ClipsReleaseTheDestinationsOfWhatTheyRemove) {
  Tagged page;
  PdfWriter::NamedDestination waiting;
  waiting.Name = u"logo";
  waiting.AwaitsStructureElement = true;
  page.context.currentPage->NamedDestinations.push_back(waiting);
  // A picture drawn from its record (anchored) and a field, both outside
  // the clip.
  const auto picture = std::make_shared<PdfCanvasImageItem>(300, 300, Picture(u"Logo"), 0, true);
  const PdfCanvasItemPtr field =
      PdfCanvasFormFieldItem::Text(u"name", u"", u"", 300, 400, 60, 20, 11, nullptr, nullptr);
  // The first entry is converted by hand because the loop's list needs a single element type. The
  // second pass starts from the destination that the first one released.
  for (const PdfCanvasItemPtr& item : {PdfCanvasItemPtr(picture), field}) {
    page.Paint({std::make_shared<PdfCanvasClipItem>(0, 0, PdfCanvasItemList{item},
                                                    OfficeClipPath::Rectangle(100, 100))});
    const PdfWriter::NamedDestination& destination = page.context.currentPage->NamedDestinations[0];
    EXPECT_TRUE(destination.AwaitsStructureElement);
    EXPECT_FALSE(destination.StructElement);
  }
  EXPECT_TRUE(page.context.currentPage->Images.empty());
  EXPECT_TRUE(page.context.currentPage->FormFields.empty());
  // The reservations were made: elements were registered for them.
  EXPECT_EQ(page.Elements().size(), 2u);
}

// Flow pictures are recorded on the page instead of being written at once. The id is therefore
// checked on the record first, and then in the operators produced from it.
TEST(TaggedPageGraphics, FlowPicturesWithTextAreFigures) {
  for (const bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    Tagged page(tagged);
    const auto described = Picture(u"Logo");
    const auto plain = Picture(std::nullopt);
    RenderImageFlowBlock(page.context, *described, {}, 0, nullptr);
    RenderImageFlowBlock(page.context, *plain, {}, 0, nullptr);
    const auto& images = page.context.currentPage->Images;
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1].MarkedContentId, std::nullopt) << "no text, no figure";
    if (!tagged) {
      EXPECT_EQ(images[0].MarkedContentId, std::nullopt);
      EXPECT_TRUE(page.Elements().empty());
      continue;
    }
    EXPECT_EQ(images[0].MarkedContentId, 0);
    ASSERT_EQ(page.Elements().size(), 1u);
    EXPECT_EQ(page.Elements()[0]->StructureType, u"Figure");
    EXPECT_EQ(page.Elements()[0]->Key, described.get());
    // Works on a copy because the page's records are reached through a const reference here, and
    // the draw call is given a resource name to paint.
    PdfWriter::PageImage registered = images[0];
    registered.Name = "Im1";
    std::string drawn;
    PdfWriter::AppendPageImageDraw(drawn, registered);
    // At this stage the text is written as a literal string, not as the hex form that the drawing
    // figures use.
    EXPECT_EQ(drawn.find("/Figure << /Alt (Logo) /MCID 0 >> BDC\n"), 0u) << drawn;
  }
}

TEST(TaggedPageGraphics, DebugOutlinesAreLayoutArtifacts) {
  PdfDebugOptions debug;
  debug.DrawCanvasItemBoxes = true;
  Tagged page;
  // Each page is built with options of its own, so the debug switch has to be set again for the
  // untagged page further down.
  page.context.currentOptions->Debug = debug;
  DrawDebugCanvasItemBox(page.context, {10, 10, 20, 20});
  EXPECT_EQ(page.context.content.find("/Artifact << /Type /Layout >> BDC\n"), 0u) << page.context.content;
  Tagged untagged(false);
  untagged.context.currentOptions->Debug = debug;
  DrawDebugCanvasItemBox(untagged.context, {10, 10, 20, 20});
  EXPECT_EQ(untagged.context.content.find("/Artifact"), std::string::npos);
}

}  // namespace
}  // namespace marlune::pdf
