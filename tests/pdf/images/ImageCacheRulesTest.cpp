/*
 * Checks the byte comparison, the cancellable copy and the SVG detection of image preparation,
 * then which pictures and scenes its two caches hold on to. Caching is observed from outside: by
 * the digest count of a preparation cache, and by whether a parsed scene can be looked up again
 * from its byte array. Both depend on the identity of the shared array as well as on its content,
 * so the tests choose deliberately between passing one array twice and making a second array with
 * equal bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "ImageTestSupport.h"
#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfSvgImageReader.h"
#include "support/CodecFixtures.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

namespace fx = testsupport::images;
using core::images::ImageBytes;
using core::images::OfficeImageFormat;
using core::images::OfficeImageInfo;
using imagetest::Shared;

fx::Bytes OnePixelPng() {
  fx::PngSpec spec;
  spec.Samples = {10, 20, 30};
  return fx::Png(spec);
}

// The tests rely on a new array for each call: two calls with the same text give equal bytes that
// are still different arrays.
ImageBytes Text(const std::string& text) {
  return core::images::MakeImageBytes(std::string_view(text));
}

const std::string kPlainSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"5\" "
    "height=\"5\"/></svg>";

TEST(ImageCacheRules, ByteHelpers) {
  const ImageBytes abc = Text("abc");
  struct Case {
    ImageBytes A, B;
    bool Equal;
  };
  // The pairs cover one array against itself, equal bytes in two arrays, a difference in the last
  // byte and a shorter prefix. Null counts as equal to an empty array but not to a filled one.
  for (const Case& c :
       {Case{abc, abc, true}, Case{abc, Text("abc"), true}, Case{abc, Text("abd"), false},
        Case{abc, Text("ab"), false}, Case{nullptr, Text(""), true}, Case{nullptr, abc, false}}) {
    EXPECT_EQ(PdfImagePreparation::BytesEqual(c.A, c.B), c.Equal);
  }

  const std::string big(200'000, 'x');
  const ImageBytes copy = PdfImagePreparation::CloneWithCancellation(*Text(big), {});
  EXPECT_EQ(std::string(copy->begin(), copy->end()), big);
  core::CancellationSource source;
  source.Cancel();
  // The token is cancelled before the call, so the clone must end in the exception and not in a
  // partial copy.
  EXPECT_THROW(PdfImagePreparation::CloneWithCancellation(*Text(big), source.Token()),
               core::OperationCanceledError);

  OfficeImageInfo info;
  EXPECT_TRUE(PdfImagePreparation::IsSvgImage(*Text(kPlainSvg), info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Svg);
  // The same info object is passed again, so a failed probe has to overwrite the earlier Svg
  // result with Unknown, width 0 and 96 dpi.
  EXPECT_FALSE(PdfImagePreparation::IsSvgImage(OnePixelPng(), info));
  EXPECT_EQ(info.Format(), OfficeImageFormat::Unknown);
  EXPECT_EQ(info.Width(), 0);
  EXPECT_EQ(info.HorizontalDpi(), 96);
}

TEST(ImageCacheRules, HeicAndRenderedSvgAreNeverKept) {
  PdfPreparedImageCache cache;
  const ImageBytes heic = Shared(fx::HeicRgb());
  cache.Prepare(heic, {});
  cache.Prepare(heic, {});
  EXPECT_EQ(cache.DigestCount(), 0) << "HEIC is converted each time, unhashed";

  const ImageBytes svg = Text(kPlainSvg);
  const PreparedImage first = cache.Prepare(svg, {});
  EXPECT_EQ(first.SourceFormat, OfficeImageFormat::Svg);
  cache.Prepare(svg, {});
  // The HEIC calls left the count at zero, so both digests come from the two SVG calls, which
  // passed the very same array.
  EXPECT_EQ(cache.DigestCount(), 2) << "a rendered SVG is not found again by its array";
}

TEST(ImageCacheRules, ScenesWithRasterImagesAreNotRemembered) {
  using core::drawing::OfficeDrawing;
  const auto picture = [] {
    auto scene = std::make_shared<OfficeDrawing>(20, 20);
    scene->AddImageCore(
        std::make_shared<const std::vector<std::uint8_t>>(OnePixelPng()), "image/png",
        core::images::OfficeImageProjection({0, 0, 10, 10}, {}, 0, std::nullopt, std::nullopt, false, false),
        std::nullopt, 1, true, false);
    return scene;
  };
  OfficeDrawing plain(10, 10);
  plain.AddShapeForClippedRendering(core::drawing::OfficeShape::Rectangle(5, 5), 0, 0);
  OfficeDrawing nested(40, 40);
  nested.AddEffectDrawing(*picture(), 0.5, core::OfficeTransform::Identity());
  // Here the drawn content is the plain vector scene and the picture sits only in the soft mask,
  // so the search has to look into masks as well as nested drawings.
  OfficeDrawing masked(40, 40);
  masked.AddEffectDrawing(plain, 1,
                          std::make_shared<const core::drawing::OfficeDrawingSoftMask>(
                              *picture(), core::drawing::OfficeSoftMaskMode::Alpha),
                          core::drawing::OfficeBlendMode::Normal, core::OfficeTransform::Identity());
  EXPECT_FALSE(PdfSvgImageReader::ContainsRasterImage(plain));
  EXPECT_TRUE(PdfSvgImageReader::ContainsRasterImage(*picture()));
  EXPECT_TRUE(PdfSvgImageReader::ContainsRasterImage(nested));
  EXPECT_TRUE(PdfSvgImageReader::ContainsRasterImage(masked));

  // A remembered scene is found for its own array only, while its bytes are
  // unchanged; a scene with pictures is never remembered.
  const ImageBytes bytes = Text(kPlainSvg);
  const auto scene = PdfSvgImageReader::Read(bytes, true, {});
  EXPECT_EQ(PdfSvgImageReader::TryGetParsed(bytes), scene);
  EXPECT_EQ(PdfSvgImageReader::TryGetParsed(Text(kPlainSvg)), nullptr);
  // The added space gives this array different content from the one remembered above, so the null
  // lookup below comes from the picture in the scene.
  const ImageBytes other = Text(kPlainSvg + " ");
  PdfSvgImageReader::Remember(other, picture());
  EXPECT_EQ(PdfSvgImageReader::TryGetParsed(other), nullptr);
}

}  // namespace
}  // namespace marlune::pdf
