#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../PaintTestSupport.h"
#include "../graphics/DrawingSceneFixture.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawingText.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/images/OfficeImageProjection.h"
#include "pdf/layout/svg/SvgDrawingImages.h"
#include "pdf/layout/svg/SvgPageImages.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawing;
using core::drawing::OfficeDrawingImage;
using core::images::OfficeImageProjection;
using scenetest::Scene;

const std::string kStar =
    "<svg width=\"304\" height=\"290\" xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M2 111 302 111 59.3 "
    "287.3 152 2 244.7 287.3Z\" stroke=\"#BB0000\" stroke-width=\"4\" fill=\"#FFBB22\"/></svg>";

OfficeDrawingImage::Bytes Star() {
  return core::images::MakeImageBytes(std::vector<std::uint8_t>(kStar.begin(), kStar.end()));
}

OfficeImageProjection Box(double x, double y, double w, double h,
                          core::images::OfficeImageSourceCrop crop = {}, double rotation = 0) {
  return OfficeImageProjection({x, y, w, h}, crop, rotation, std::nullopt, std::nullopt, false, false);
}

OfficeDrawingImage StarPicture(const OfficeImageProjection& projection,
                               std::optional<std::u16string> alt = std::nullopt, double opacity = 1) {
  return OfficeDrawingImage(Star(), "image/svg+xml", projection, std::move(alt), opacity, false);
}

std::shared_ptr<OfficeDrawing> BlueRectangle(double width, double height) {
  auto scene = std::make_shared<OfficeDrawing>(width, height);
  core::drawing::OfficeShape rect = core::drawing::OfficeShape::Rectangle(width, height);
  rect.FillColor = core::OfficeColor(0, 0, 255);
  scene->AppendShape(std::make_shared<core::drawing::OfficeDrawingShape>(rect, 0, 0));
  return scene;
}

// One SVG placed twice in a drawing is one form, drawn at each place where
// the drawing paints it; the second placement shows the right 90 % of the
// star in a 90 pt box: scaled by 1 / 0.9 and moved left by a tenth of the
// scaled width, inside a clip to its box.
TEST(SvgDrawingImages, AnSvgPlacedTwiceIsOneFormDrawnWhereTheDrawingPaintsIt) {
  Scene scene;
  OfficeDrawing drawing(300, 300);
  drawing.AddImageCore(Star(), "image/svg+xml", Box(0, 0, 100, 100), std::nullopt, 1, false, false);
  drawing.AddImageCore(Star(), "image/svg+xml", Box(150, 0, 90, 100, {0.1, 0, 0, 0}), std::nullopt, 1, false,
                       false);
  const std::string content = scene.Paint(drawing);
  const PdfWriter::Page& page = *scene.context.currentPage;
  EXPECT_TRUE(page.Images.empty()) << "no page image waits for the page's end";
  ASSERT_EQ(page.SvgForms.size(), 1u);
  EXPECT_EQ(page.SvgForms[0]->ResourceName, "Sv1");
  EXPECT_DOUBLE_EQ(page.SvgForms[0]->Width, 228);
  EXPECT_EQ(scene.context.svgForms->FormCount(), 1u);
  // The form's bottom-left corner goes where the scene's top-left stands.
  EXPECT_EQ(painttest::Count(content, "q\n1 0 0 1 72 502.5 cm\n/Sv1 Do\nQ\n"), 2) << content;
  // The first fills its box: 100 / 228 and 100 / 217.5 about the drawing's
  // top-left corner (72, 720).
  EXPECT_NE(content.find("q\n72 620 100 100 re W n\nq\n0.438596 0 0 0.45977 40.421053 388.965517 cm\n"),
            std::string::npos)
      << content;
  // The second: 100 pt wide for the whole star, moved to 150 - 10.
  EXPECT_NE(content.find("q\n222 620 90 100 re W n\nq\n0.438596 0 0 0.45977 180.421053 388.965517 cm\n"),
            std::string::npos)
      << content;
}

// A turned picture at half opacity turns its clip and scene together, as
// one transparency group.
TEST(SvgDrawingImages, ATurnedTranslucentPictureIsOneGroup) {
  Scene scene;
  TryDrawSvgImageAt(scene.context, StarPicture(Box(0, 0, 100, 100, {}, 90), std::nullopt, 0.5), nullptr, {},
                    72, 720);
  const PdfWriter::Page& page = *scene.context.currentPage;
  ASSERT_EQ(page.EffectGroups.size(), 1u);
  const core::OfficeTransform& turn = page.EffectGroups[0].Placement;
  EXPECT_NEAR(std::abs(turn.m12()), 1, 1e-12);
  EXPECT_NEAR(turn.m11(), 0, 1e-12);
  ASSERT_TRUE(page.EffectGroups[0].GraphicsStateName);
  EXPECT_EQ(page.SvgForms.size(), 1u);
}

// What the vector writer cannot draw is drawn from a raster at the placed
// size, as a picture of the drawing, and reported as a drawing image.
TEST(SvgDrawingImages, ScenesTheVectorWriterCannotDrawAreRasterisedInTheirPlace) {
  struct Case {
    const char* Name;
    std::shared_ptr<OfficeDrawing> Scene;
    const char* Message;
  };
  std::vector<Case> cases;
  {
    const std::shared_ptr<OfficeDrawing> content = BlueRectangle(20, 10);
    auto masked = std::make_shared<OfficeDrawing>(20, 10);
    masked->AddEffectDrawing(*content, 1,
                             std::make_shared<const core::drawing::OfficeDrawingSoftMask>(
                                 *content, core::drawing::OfficeSoftMaskMode::Luminosity),
                             core::drawing::OfficeBlendMode::Normal, core::OfficeTransform());
    cases.push_back({"luminosity mask", masked, kSvgUnsupportedPaintMessage});
  }
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  if (in) {
    const auto font = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>());
    auto lettered = std::make_shared<OfficeDrawing>(20, 10);
    core::drawing::OfficeDrawingTextSettings text;
    text.Text = u"A";
    text.Width = 20;
    text.Height = 10;
    lettered->AddText(text);
    ASSERT_TRUE(lettered->Fonts().TryAdd(u"Own", font, 0));
    cases.push_back({"text in the SVG's own font", lettered, kSvgEmbeddedFontTextMessage});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Scene scene;
    const auto report = std::make_shared<PdfConversionReport>();
    scene.options->ReportDiagnosticsTo(report, "test");
    const std::array<std::int32_t, 4> values{1, 2, 3, 4};
    EXPECT_TRUE(TryDrawSvgImageAt(scene.context, StarPicture(Box(10, 20, 40, 20)), c.Scene, values, 72, 720));
    const auto& images = scene.context.currentPage->Images;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FALSE(images[0].SvgScene);
    ASSERT_TRUE(images[0].PreparedStream);
    EXPECT_EQ(images[0].PreparedStream->Width, 40) << "one pixel per point at its placed size";
    EXPECT_DOUBLE_EQ(images[0].X, 82);
    EXPECT_EQ(images[0].StructureValues, values);
    ASSERT_TRUE(images[0].InlineDrawToken);
    EXPECT_NE(scene.context.content.find(*images[0].InlineDrawToken), std::string::npos);
    EXPECT_TRUE(scene.context.currentPage->SvgForms.empty());
    ASSERT_EQ(report->Warnings()->size(), 1u);
    const PdfConversionWarning& warning = report->Warnings()->front();
    EXPECT_EQ(warning.Code(), kSvgRasterFallbackCode);
    EXPECT_EQ(warning.Message(), c.Message);
    EXPECT_EQ(warning.Location().rfind("Drawing image on page 1", 0), 0u) << warning.Location();
  }
}

// Inside a luminosity soft mask a picture is opacity data: no shared form,
// the scene is drawn element by element into the mask.
TEST(SvgDrawingImages, InsideALuminosityMaskPicturesUseNoSharedForm) {
  Scene scene;
  OfficeDrawing mask(100, 50);
  mask.AddImageCore(Star(), "image/svg+xml", Box(0, 0, 100, 50), std::nullopt, 1, false, false);
  OfficeDrawing masked(100, 50);
  masked.AddEffectDrawing(*BlueRectangle(100, 50), 1,
                          std::make_shared<const core::drawing::OfficeDrawingSoftMask>(
                              mask, core::drawing::OfficeSoftMaskMode::Luminosity, std::nullopt, std::nullopt,
                              core::drawing::OfficeSoftMaskLuminosityStandard::PdfDeviceRgb),
                          core::drawing::OfficeBlendMode::Normal, core::OfficeTransform());
  scene.Paint(masked);
  const PdfWriter::Page& page = *scene.context.currentPage;
  EXPECT_TRUE(page.SvgForms.empty());
  EXPECT_EQ(scene.context.svgForms->FormCount(), 0u);
  std::string groups;
  for (const PdfWriter::PageEffectGroup& group : page.EffectGroups)
    groups += scene.context.contentStore->ReadBytes(group.Content);
  EXPECT_EQ(groups.find(" Do"), std::string::npos) << groups;
  EXPECT_NE(groups.find("0.733 0 0 RG"), std::string::npos) << "the star's own stroke\n" << groups;
}

// The picture opens its own figure and records its accessibility; nothing
// it nests opens marked content or places links, and the figure is closed
// also when painting fails.
TEST(SvgDrawingImages, ThePictureIsItsOwnFigureAndItsSceneAddsNoLinks) {
  Scene scene;
  auto linked = std::make_shared<OfficeDrawing>(100, 50);
  linked->AddLink(u"https://example.com/", std::nullopt, 0, 0, 50, 50);
  linked->AddImageCore(Star(), "image/svg+xml", Box(0, 0, 50, 50, {}), u"Inner", 1, false, false);
  TryDrawSvgImageAt(scene.context, StarPicture(Box(0, 0, 100, 50), u"Badge"), linked, {}, 72, 720);
  const std::string& content = scene.context.content;
  EXPECT_EQ(content.rfind("/Figure << /Alt <4261646765> >> BDC\n", 0), 0u) << content;
  EXPECT_EQ(painttest::Count(content, "BDC"), 1) << content;
  EXPECT_EQ(content.substr(content.size() - 4), "EMC\n");
  const PdfWriter::Page& page = *scene.context.currentPage;
  EXPECT_TRUE(page.Annotations.empty());
  ASSERT_EQ(page.DrawingAccessibility.size(), 1u);
  EXPECT_TRUE(page.DrawingAccessibility[0].HasAlternativeText);
  EXPECT_FALSE(scene.context.suppressLinks);
  EXPECT_FALSE(scene.context.suppressNestedMarkedContent);

  // A picture of the scene whose bytes are no picture fails the painting.
  auto broken = std::make_shared<OfficeDrawing>(100, 50);
  const std::string junk = "no picture";
  broken->AddImageCore(core::images::MakeImageBytes(std::vector<std::uint8_t>(junk.begin(), junk.end())),
                       "image/png", Box(0, 0, 50, 50), std::nullopt, 1, false, false);
  scene.context.content.clear();
  EXPECT_THROW(
      TryDrawSvgImageAt(scene.context, StarPicture(Box(0, 0, 100, 50), u"Badge"), broken, {}, 72, 720),
      core::Error);
  EXPECT_EQ(scene.context.content.substr(scene.context.content.size() - 4), "EMC\n");
  EXPECT_FALSE(scene.context.suppressLinks);
  EXPECT_FALSE(scene.context.suppressNestedMarkedContent);
}

// A picture whose bytes are of another format is left to the raster road,
// whatever its content type says.
TEST(SvgDrawingImages, PicturesOfOtherFormatsAreNotTaken) {
  Scene scene;
  testsupport::images::PngSpec spec;
  spec.Samples.assign(3, 0x80);
  const OfficeDrawingImage labelled(core::images::MakeImageBytes(testsupport::images::Png(spec)),
                                    "image/svg+xml", Box(0, 0, 10, 10), std::nullopt, 1, false);
  EXPECT_FALSE(TryDrawSvgImageAt(scene.context, labelled, nullptr, {}, 72, 720));
  EXPECT_TRUE(scene.context.content.empty());
}

}  // namespace
}  // namespace marlune::pdf
