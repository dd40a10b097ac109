/*
 * Paints small drawings on a fresh page and compares the content operators, effect groups, images
 * and link annotations they leave there. Scenes use top-left coordinates with y downwards, and
 * Scene::Paint puts their origin at (72, 720) in PDF space, so a scene point (x, y) is expected at
 * (72 + x, 720 - y). What cannot be written inline goes into a list on the page, and the content
 * gets a placeholder token in its place. Paint returns just the newly written content, but the
 * lists and the numbering in the tokens carry on through all paints of one Scene, so the order of
 * paints in a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DrawingSceneFixture.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/drawing/effects/OfficeDrawingTilingPattern.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using core::OfficeColor;
using core::drawing::OfficeClipPath;
using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingShape;
using core::drawing::OfficeShape;

using scenetest::Scene;

std::shared_ptr<OfficeDrawingShape> Red(double width, double height, double x, double y) {
  OfficeShape shape = OfficeShape::Rectangle(width, height);
  shape.FillColor = OfficeColor(255, 0, 0);
  return std::make_shared<OfficeDrawingShape>(shape, x, y);
}

TEST(DrawingScenes, ShapesAndGroupsLandOnThePage) {
  Scene scene;
  OfficeDrawing drawing(200, 100);
  drawing.AppendShape(Red(100, 50, 10, 20));
  // The rectangle's lower-left corner is 72 + 10 = 82 and 720 - 20 - 50 = 650, since PDF measures
  // from the bottom edge.
  EXPECT_EQ(scene.Paint(drawing), "q\n1 0 0 rg\n82 650 100 50 re f\nQ\n");

  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing grouped(200, 100);
  grouped.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(40, 20), 50, 20, 0, 0, std::nullopt);
  // The group's offset (50, 20) moves the clip and the shape alike: 72 + 50 = 122 and 720 - 20 -
  // 20 = 680. The outer q and Q keep the clip from reaching what is painted after the group.
  EXPECT_EQ(scene.Paint(grouped), "q\n122 680 40 20 re W n\nq\n1 0 0 rg\n122 680 40 20 re f\nQ\nQ\n");

  OfficeDrawing unturned(200, 100);
  unturned.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(40, 20), 50, 20, 0, 0,
                                 core::images::OfficeImageFrameTransform(0, 20, 10, false, false));
  EXPECT_EQ(scene.Paint(unturned), scene.Paint(grouped)) << "a frame that does not turn adds nothing";
  EXPECT_EQ(scene.Paint(OfficeDrawing(50, 50)), "");
}

TEST(DrawingScenes, TurnedGroupsAndOpaqueEffectGroupsAreInline) {
  Scene scene;
  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing turned(200, 100);
  turned.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(40, 20), 50, 20, 0, 0,
                               core::images::OfficeImageFrameTransform(90, 70, 30, false, false));
  // The frame turns a quarter clockwise about the group's centre (70, 30), which is (142, 690) on
  // the page. The matrix leaves that point in place: x = 690 - 548 = 142 and y = 832 - 142 = 690.
  // It comes before the clip, so the clip turns too.
  EXPECT_EQ(scene.Paint(turned),
            "q\n0 -1 1 0 -548 832 cm\nq\n122 680 40 20 re W n\nq\n1 0 0 rg\n122 680 40 20 re f\nQ\nQ\nQ\n");

  OfficeDrawing opaque(200, 100);
  opaque.AddEffectDrawing(inner, 1, core::OfficeTransform::Identity());
  EXPECT_EQ(scene.Paint(opaque), "q\nq\n1 0 0 rg\n72 700 40 20 re f\nQ\nQ\n") << "no cm";
  OfficeDrawing halved(200, 100);
  halved.AddEffectDrawing(inner, 1, core::OfficeTransform::Scale(0.5, 0.5));
  // The offsets 36 and 360 hold the corner (72, 720) still: 0.5 * 72 + 36 = 72 and 0.5 * 720 + 360
  // = 720. The shape keeps its unscaled coordinates and the matrix does the scaling.
  EXPECT_EQ(scene.Paint(halved), "q\n0.5 0 0 0.5 36 360 cm\nq\n1 0 0 rg\n72 700 40 20 re f\nQ\nQ\n")
      << "scaled about the scene's top-left corner";
}

// The index is zero-based, one less than the number in the group's token. The peeked content is
// dereferenced unchecked, so the group must exist and its content must still be in the store.
std::string GroupContent(Scene& scene, std::size_t index) {
  return *scene.context.contentStore->TryPeek(scene.context.currentPage->EffectGroups.at(index).Content);
}

TEST(DrawingScenes, TaggedOutputKeepsOpaqueGroupsOfPageContentAsGroups) {
  using core::drawing::OfficeDrawingSoftMask;
  Scene scene;
  // The mode is set after the page was started and still takes effect, because the context works
  // from the same shared options object.
  scene.options->TaggedStructureMode = PdfTaggedStructureMode::CatalogMarkers;
  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing opaque(200, 100);
  opaque.AddEffectDrawing(inner, 1, core::OfficeTransform::Identity());
  // The same drawing is written inline in the untagged case; here the page gets the token and the
  // operators move into the group.
  EXPECT_EQ(scene.Paint(opaque), "\n%VTLX_EFFECT_GROUP_000001\n");
  const auto& groups = scene.context.currentPage->EffectGroups;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(GroupContent(scene, 0), "q\n1 0 0 rg\n72 700 40 20 re f\nQ\n");

  // Inside a mask the same group is opacity, not page content: inline.
  OfficeDrawing maskScene(40, 20);
  maskScene.AddEffectDrawing(inner, 1, core::OfficeTransform::Identity());
  const auto mask = std::make_shared<OfficeDrawingSoftMask>(
      maskScene, core::drawing::OfficeSoftMaskMode::Alpha, std::nullopt, std::nullopt,
      core::drawing::OfficeSoftMaskLuminosityStandard::PdfDeviceRgb);
  OfficeDrawing masked(200, 100);
  masked.AddEffectDrawing(inner, 0.5, mask, core::drawing::OfficeBlendMode::Normal,
                          core::OfficeTransform::Identity());
  scene.Paint(masked);
  ASSERT_GE(groups.size(), 2u);
  // The three nested q belong to the mask's content, the inner effect group and the shape. A token
  // in the middle would mean that the inner group had been cut out. The mask is painted before the
  // group that uses it, hence index 1.
  EXPECT_EQ(GroupContent(scene, 1), "q\nq\nq\n1 0 0 rg\n72 700 40 20 re f\nQ\nQ\nQ\n")
      << "the mask's inner group is inline";
}

// Notes, free texts and highlights live outside the content as links do:
// a group's transform moves those painted in it, inline or cut out.
TEST(DrawingScenes, GroupsMoveEveryAnnotationPaintedInThem) {
  // Opacity 1 takes the inline path and 0.5 the cut-out group, so both ways of applying the
  // transform are covered.
  for (const double opacity : {1.0, 0.5}) {
    SCOPED_TRACE(opacity);
    Scene scene;
    PdfWriter::Page& page = *scene.context.currentPage;
    // The annotations go straight into the page's lists, so no matrix in the content can move
    // them; RenderEffectGroup has to shift those that were added while this callback ran.
    const auto paint = [&] {
      page.TextAnnotations.push_back({10, 10, 20, 20, u"note"});
      page.HighlightAnnotations.push_back({10, 10, 20, 20});
      PdfWriter::FreeTextAnnotation text;
      text.Left = text.Bottom = 10;
      text.Right = text.Top = 20;
      page.FreeTextAnnotations.push_back(text);
    };
    // Translate (5, 0) in top-left page space is the same in PDF space.
    RenderEffectGroup(scene.context, core::drawing::OfficeBlendMode::Normal, false, paint, opacity,
                      core::OfficeTransform::Translate(5, 0));
    EXPECT_EQ(page.TextAnnotations.at(0).X1, 15);
    EXPECT_EQ(page.HighlightAnnotations.at(0).X2, 25);
    EXPECT_EQ(page.FreeTextAnnotations.at(0).Left, 15);
    EXPECT_EQ(page.FreeTextAnnotations.at(0).Top, 20);
  }
}

TEST(DrawingScenes, TranslucentAndBlendedEffectGroupsAreTransparencyGroups) {
  Scene scene;
  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing translucent(200, 100);
  translucent.AddEffectDrawing(inner, 0.5, core::OfficeTransform::Identity());
  EXPECT_EQ(scene.Paint(translucent), "\n%VTLX_EFFECT_GROUP_000001\n") << "the group's placeholder alone";
  // This refers to the page's vector itself, so groups painted later show up in it. The elements
  // are looked up by index each time because growth may move them.
  const auto& groups = scene.context.currentPage->EffectGroups;
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(GroupContent(scene, 0), "q\n1 0 0 rg\n72 700 40 20 re f\nQ\n");
  EXPECT_EQ(groups[0].GraphicsStateName, "GS1");
  EXPECT_EQ(groups[0].Placement, core::OfficeTransform::Identity());
  EXPECT_EQ(std::make_tuple(groups[0].Left, groups[0].Bottom, groups[0].Right, groups[0].Top),
            std::make_tuple(0.0, 0.0, 612.0, 792.0))
      << "the whole page";
  EXPECT_FALSE(groups[0].SoftMask);
  // The opacity sits in the graphics state the group is drawn with, not in the group's content,
  // which is the same as for an opaque shape.
  EXPECT_EQ(scene.context.currentPage->GraphicsStates.Entries()[0].FillOpacity, 0.5);

  // A group inside a scaled group sees the page through both transforms.
  OfficeDrawing nested(200, 100);
  nested.AddEffectDrawing(inner, 0.5, nullptr, core::drawing::OfficeBlendMode::Multiply,
                          core::OfficeTransform::Identity());
  OfficeDrawing halved(200, 100);
  halved.AddEffectDrawing(nested, 1, core::OfficeTransform::Scale(0.5, 0.5));
  EXPECT_EQ(scene.Paint(halved), "q\n0.5 0 0 0.5 36 360 cm\n\n%VTLX_EFFECT_GROUP_000002\nQ\n");
  EXPECT_EQ(groups[1].GraphicsStateName, "GS2") << "another blend mode, another state";
  // The page's edges are taken back through the halving: (0 - 36) / 0.5 = -72 and (612 - 36) / 0.5
  // = 1152 across, (0 - 360) / 0.5 = -720 and (792 - 360) / 0.5 = 864 upwards. With the plain page
  // box, parts of the group that are visible after scaling would be cut off.
  EXPECT_EQ(std::make_tuple(groups[1].Left, groups[1].Bottom, groups[1].Right, groups[1].Top),
            std::make_tuple(-72.0, -720.0, 1152.0, 864.0));
  // The canvas transform is changed while the outer group is painted; if it were not restored,
  // boxes of later groups would be computed through a stale scale.
  EXPECT_EQ(scene.context.canvasTransform, core::OfficeTransform::Identity()) << "given back";

  OfficeDrawing blended(200, 100);
  blended.AddEffectDrawing(inner, 1, nullptr, core::drawing::OfficeBlendMode::Multiply,
                           core::OfficeTransform::Translate(10, 5));
  scene.Paint(blended);
  EXPECT_EQ(groups[2].GraphicsStateName, "GS3");
  // A shift of 5 down in the scene is -5 in PDF space, where y grows upwards.
  EXPECT_EQ(groups[2].Placement, core::OfficeTransform::Translate(10, -5)) << "in PDF space";
}

TEST(DrawingScenes, MaskedEffectGroupsNameTheirMaskGroup) {
  using core::drawing::OfficeDrawingSoftMask;
  using core::drawing::OfficeSoftMaskLuminosityStandard;
  using core::drawing::OfficeSoftMaskMode;
  Scene scene;
  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  OfficeDrawing white(40, 20);
  OfficeShape cover = OfficeShape::Rectangle(20, 20);
  cover.FillColor = OfficeColor(255, 255, 255);
  white.AppendShape(std::make_shared<OfficeDrawingShape>(cover, 0, 0));
  const auto luminosity =
      std::make_shared<OfficeDrawingSoftMask>(white, OfficeSoftMaskMode::Luminosity, std::nullopt,
                                              std::nullopt, OfficeSoftMaskLuminosityStandard::PdfDeviceRgb);

  OfficeDrawing masked(200, 100);
  masked.AddEffectDrawing(inner, 1, luminosity, core::drawing::OfficeBlendMode::Normal,
                          core::OfficeTransform::Identity());
  // The mask is painted first and takes number 1, so the group that uses it is number 2. If the
  // mask's token stayed in the content, the mask would be drawn as a picture as well.
  EXPECT_EQ(scene.Paint(masked), "\n%VTLX_EFFECT_GROUP_000002\n") << "the mask's placeholder does not stay";
  const auto& groups = scene.context.currentPage->EffectGroups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(GroupContent(scene, 0), "q\nq\n1 1 1 rg\n72 700 20 20 re f\nQ\nQ\n");
  EXPECT_TRUE(groups[0].IsOpacityData) << "a luminosity mask blends in RGB";
  EXPECT_FALSE(groups[0].GraphicsStateName);
  // SoftMask is a zero-based index into the page's group list, so 0 means the group whose token
  // ends in 000001.
  EXPECT_EQ(groups[1].SoftMask, 0u);
  EXPECT_EQ(groups[1].SoftMaskMode, OfficeSoftMaskMode::Luminosity);
  EXPECT_FALSE(groups[1].IsOpacityData);
  EXPECT_FALSE(groups[1].GraphicsStateName) << "opaque: the mask alone";
  // These four are context state that applies to mask content; left set, they would change how the
  // rest of the page is painted.
  EXPECT_FALSE(scene.context.opacityData);
  EXPECT_FALSE(scene.context.suppressNestedMarkedContent);
  EXPECT_FALSE(scene.context.insideMaskContent);
  EXPECT_FALSE(scene.context.suppressLinks);

  // Translucent and masked: an outer group carries the opacity.
  OfficeDrawing faded(200, 100);
  faded.AddEffectDrawing(inner, 0.5, luminosity, core::drawing::OfficeBlendMode::Normal,
                         core::OfficeTransform::Identity());
  // Three more groups are added: the mask again at index 2, the masked group at 3 and the outer
  // one at 4. The mask is painted anew for each use, not shared with the first drawing, and the
  // page content holds just the outermost token.
  EXPECT_EQ(scene.Paint(faded), "\n%VTLX_EFFECT_GROUP_000005\n");
  ASSERT_EQ(groups.size(), 5u);
  EXPECT_EQ(groups[3].SoftMask, 2u);
  EXPECT_FALSE(groups[3].GraphicsStateName);
  EXPECT_EQ(GroupContent(scene, 4), "\n%VTLX_EFFECT_GROUP_000004\n");
  // This is the first named state on the page, since the opaque masked group before it needed
  // none.
  EXPECT_EQ(groups[4].GraphicsStateName, "GS1");
  EXPECT_FALSE(groups[4].SoftMask);

  // Masks PDF cannot express are refused before anything is written.
  const std::size_t written = scene.context.content.size();
  // The first mask has a backdrop colour, the second leaves the luminosity standard at its
  // default; each breaks one condition, and the rest of the mask is acceptable.
  const std::pair<std::shared_ptr<const OfficeDrawingSoftMask>, const char*> refused[] = {
      {std::make_shared<OfficeDrawingSoftMask>(white, OfficeSoftMaskMode::Alpha, std::nullopt,
                                               OfficeColor(0, 0, 0, 1)),
       "PDF drawing masks require a transparent backdrop."},
      {std::make_shared<OfficeDrawingSoftMask>(white, OfficeSoftMaskMode::Luminosity),
       "PDF luminosity drawing masks require the PdfDeviceRgb luminosity standard."},
  };
  for (const auto& [mask, message] : refused) {
    OfficeDrawing drawing(200, 100);
    drawing.AddEffectDrawing(inner, 1, mask, core::drawing::OfficeBlendMode::Normal,
                             core::OfficeTransform::Identity());
    // Caught by hand so that the message can be compared too. If nothing is thrown, ADD_FAILURE
    // reports which refusal was expected.
    try {
      scene.Paint(drawing);
      ADD_FAILURE() << message;
    } catch (const core::NotSupportedError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  // A refused mask leaves neither half-written content nor an orphaned group, so the count stays
  // at the five from above.
  EXPECT_EQ(scene.context.content.size(), written);
  EXPECT_EQ(groups.size(), 5u);
}

TEST(DrawingScenes, ActualTextGroupsReadAsTheirTextUnlessASpanIsOpen) {
  Scene scene;
  OfficeDrawing spoken(20, 10);
  spoken.AppendShape(Red(20, 10, 0, 0));
  OfficeDrawing drawing(200, 100);
  // The anchor (5, 8) places the text, at 72 + 5 = 77 and 720 - 8 = 712. It does not move the
  // group's shapes, which stay at the scene's corner with y = 720 - 10 = 710.
  drawing.AddActualTextDrawing(u"Text", spoken, 5, 8);
  const std::string content = scene.Paint(drawing);
  const std::size_t span = content.find("/Span << /ActualText ");
  const std::size_t shape = content.find("72 710 20 10 re f");
  ASSERT_NE(span, std::string::npos) << content;
  ASSERT_NE(shape, std::string::npos) << content;
  // The span has to open before the shape for the shape to be read as the given text.
  EXPECT_LT(span, shape);
  EXPECT_NE(content.find("1 0 0 1 77 712 Tm", span), std::string::npos) << "anchored at the group's anchor";
  EXPECT_TRUE(content.ends_with("EMC\nQ\n")) << "the span closes, then the anchor's state: " << content;

  // Each flag is raised alone, so either one must be enough to leave out the span. It is lowered
  // before the comparison, so the next round starts clean of it.
  for (bool* flag : {&scene.context.suppressNestedMarkedContent, &scene.context.insideMaskContent}) {
    *flag = true;
    const std::string plain = scene.Paint(drawing);
    *flag = false;
    // The clip and the shape remain; the /Span, its anchor text and the EMC are gone.
    EXPECT_EQ(plain, "q\n72 710 20 10 re W n\nq\n1 0 0 rg\n72 710 20 10 re f\nQ\nQ\n");
  }
}

TEST(DrawingScenes, GroupLinksAreCutToTheGroupClip) {
  Scene scene;
  OfficeDrawing inner(100, 40);
  inner.AddLink(u"https://example.com/", std::nullopt, 0, 0, 100, 40);
  inner.AddLink(u"https://example.org/", std::nullopt, 70, 0, 20, 10);
  OfficeDrawing drawing(200, 100);
  // The clip covers x from 0 to 50 in the group. The first link, 100 by 40, is cut to 50 by 20,
  // giving 72 + 10 = 82 to 132 and 720 - 10 = 710 down to 690. The second starts at x = 70, past
  // the clip's edge.
  drawing.AddClippedDrawingCore(inner, OfficeClipPath::Rectangle(50, 20), 10, 10, 0, 0, std::nullopt);
  scene.Paint(drawing);
  const auto& links = scene.context.currentPage->Annotations;
  ASSERT_EQ(links.size(), 1u) << "the link wholly outside the clip is dropped";
  EXPECT_EQ(links[0].Uri, u"https://example.com/");
  EXPECT_DOUBLE_EQ(links[0].X1, 82);
  EXPECT_DOUBLE_EQ(links[0].X2, 132);
  EXPECT_DOUBLE_EQ(links[0].Y1, 690);
  EXPECT_DOUBLE_EQ(links[0].Y2, 710);
}

core::images::ImageBytes Png() {
  testsupport::images::PngSpec spec;
  spec.Width = 2;
  spec.Height = 1;
  // Two pixels with three samples each.
  spec.Samples.assign(6, 0x80);
  return core::images::MakeImageBytes(testsupport::images::Png(spec));
}

TEST(DrawingScenes, PicturesBecomePageImagesDrawnInPlace) {
  Scene scene;
  OfficeDrawing drawing(200, 100);
  // The frame is 40 by 20 at (10, 20), so its lower-left corner is (82, 680) and its centre (30,
  // 30) in the scene. The turn of 30 becomes -30 on the page because the y axis is flipped.
  const core::images::OfficeImageProjection projection({10, 20, 40, 20}, {0.1, 0, 0, 0}, 30, std::nullopt,
                                                       std::nullopt, true, false);
  drawing.AddImageCore(Png(), "image/png", projection, u"Logo", 0.5, true, false);
  const std::string content = scene.Paint(drawing);
  const auto& images = scene.context.currentPage->Images;
  ASSERT_EQ(images.size(), 1u);
  const PdfWriter::PageImage& image = images[0];
  EXPECT_DOUBLE_EQ(image.BoxX, 82);
  EXPECT_DOUBLE_EQ(image.BoxY, 680);
  EXPECT_DOUBLE_EQ(image.BoxWidth, 40);
  EXPECT_DOUBLE_EQ(image.Rotation, -30);
  ASSERT_TRUE(image.SourceCrop.has_value());
  EXPECT_DOUBLE_EQ(image.SourceCrop->Left, 0.1);
  EXPECT_TRUE(image.FlipHorizontal);
  EXPECT_DOUBLE_EQ(*image.RotationCenterX, 72 + 30);
  EXPECT_DOUBLE_EQ(*image.RotationCenterY, 720 - 30);
  EXPECT_EQ(image.AltText, u"Logo");
  EXPECT_FALSE(image.GraphicsStateName.empty()) << "half opaque";
  ASSERT_TRUE(image.InlineDrawToken.has_value());
  // The content is nothing but the image's token, which keeps the picture in its painting order
  // among the scene's other elements.
  EXPECT_EQ(content, *image.InlineDrawToken);

  OfficeDrawing broken(10, 10);
  broken.AddImageCore(
      core::images::MakeImageBytes(std::string_view("not a picture")), "image/png",
      core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
      std::nullopt, 1, false, false);
  // The declared media type does not help: the bytes themselves are examined, and the failure
  // comes before an image is added to the page.
  EXPECT_THROW(scene.Paint(broken), core::NotSupportedError);
  EXPECT_EQ(images.size(), 1u);
}

TEST(DrawingScenes, LinksLandOnThePageButNotFromMasks) {
  using core::drawing::OfficeDrawingSoftMask;
  Scene scene;
  OfficeDrawing drawing(200, 100);
  drawing.AddLink(u"https://example.com/", u"Site", 10, 20, 40, 10);
  drawing.AddLink(u"#Part%20two", std::nullopt, 0, 0, 5, 5);
  scene.Paint(drawing);
  const auto& links = scene.context.currentPage->Annotations;
  ASSERT_EQ(links.size(), 2u);
  EXPECT_DOUBLE_EQ(links[0].X1, 82);
  EXPECT_DOUBLE_EQ(links[0].Y2, 700);
  EXPECT_DOUBLE_EQ(links[0].Y1, 690);
  EXPECT_EQ(links[0].Uri, u"https://example.com/");
  EXPECT_EQ(links[0].Contents, u"Site");
  // A target starting with # becomes a named destination in the document, with its percent escapes
  // decoded: %20 turns into a space.
  EXPECT_EQ(links[1].DestinationName, u"Part two");

  OfficeDrawing linked(40, 20);
  linked.AddLink(u"https://example.com/", std::nullopt, 0, 0, 40, 20);
  OfficeDrawing inner(40, 20);
  inner.AppendShape(Red(40, 20, 0, 0));
  const auto mask = std::make_shared<OfficeDrawingSoftMask>(
      linked, core::drawing::OfficeSoftMaskMode::Alpha, std::nullopt, std::nullopt,
      core::drawing::OfficeSoftMaskLuminosityStandard::PdfDeviceRgb);
  OfficeDrawing masked(200, 100);
  masked.AddEffectDrawing(inner, 1, mask, core::drawing::OfficeBlendMode::Normal,
                          core::OfficeTransform::Identity());
  // The link sits in the mask's scene, and a mask supplies opacity, not page content, so the two
  // links from the first drawing are still the only ones.
  scene.Paint(masked);
  EXPECT_EQ(links.size(), 2u);
}

TEST(DrawingScenes, PatternsWriteTheirTileOnceAndCopyItsLinksPerTile) {
  Scene scene;
  OfficeDrawing tile(10, 10);
  tile.AppendShape(Red(10, 10, 0, 0));
  tile.AddLink(u"https://example.com/", std::nullopt, 0, 0, 10, 10);
  // Twelve tiles of 10 x 10 over a 40 x 30 area: four across, three down.
  OfficeDrawing drawing(200, 100);
  // The tile's content is stored once and repeated by the pattern, but link annotations lie
  // outside the content, so the tile's link needs a copy per tile: 4 * 3 = 12.
  drawing.AddTilingPattern(tile, {0, 0, 40, 30}, 10, 10, true, true, std::nullopt, 0, 0, 100, 1);
  const std::string content = scene.Paint(drawing);
  const auto& groups = scene.context.currentPage->EffectGroups;
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_TRUE(groups[0].TilingPattern.has_value());
  EXPECT_EQ(content, groups[0].Token);
  // The tile is painted from its own origin, hence 0 0 and not 72 and 710; the group's box below
  // holds the painted area in page coordinates, 72 to 72 + 40 and 720 - 30 to 720.
  EXPECT_EQ(GroupContent(scene, 0), "q\n1 0 0 rg\n0 0 10 10 re f\nQ\n") << "the tile, once";
  EXPECT_DOUBLE_EQ(groups[0].Left, 72);
  EXPECT_DOUBLE_EQ(groups[0].Bottom, 690);
  EXPECT_DOUBLE_EQ(groups[0].Right, 112);
  EXPECT_DOUBLE_EQ(groups[0].Top, 720);
  const auto& links = scene.context.currentPage->Annotations;
  ASSERT_EQ(links.size(), 12u);
  for (const PdfWriter::LinkAnnotation& link : links) {
    EXPECT_GE(link.X1, 72);
    EXPECT_LE(link.X2, 112);
    EXPECT_GE(link.Y1, 690);
    EXPECT_LE(link.Y2, 720);
    EXPECT_DOUBLE_EQ(link.X2 - link.X1, 10);
  }
  // The budget counts the copied links, not the patterns.
  EXPECT_EQ(scene.context.patternAnnotationBudget->Count(), 12);

  // Opacity 0 paints nothing and reserves nothing.
  OfficeDrawing hidden(200, 100);
  hidden.AddTilingPattern(tile, {0, 0, 40, 30}, 10, 10, true, true, std::nullopt, 0, 0, 100, 0);
  // Painted on the same scene as before, so unchanged totals of 1 group and 12 links show that the
  // hidden pattern stopped before it used up anything.
  EXPECT_EQ(scene.Paint(hidden), "");
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(scene.context.patternAnnotationBudget->Count(), 12);
}

}  // namespace
}  // namespace marlune::pdf
