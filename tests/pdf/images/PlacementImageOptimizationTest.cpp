/*
 * Checks how pictures are shrunk to the pixels their placement needs. The size on the page and the
 * target DPI give the needed pixels; a picture well above that is re-encoded, and the outcome
 * replaces its data and is noted in a report. Writer holds the options, report and cache that one
 * run shares, so a second Apply on the same Writer can meet the result of the first. Tests change
 * Writer's settings before calling Apply and then read Diagnostics.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "core/images/OfficeImageReader.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/images/PlacementImageOptimization.h"

namespace marlune::pdf::PdfWriter {
namespace {

using namespace imagetest;
namespace img = core::images;

// One flat colour in three samples per pixel. The cast comes first so that the product is computed
// in size_t rather than int.
img::ImageBytes UniformPng(int width, int height) {
  fx::PngSpec spec;
  spec.Width = width;
  spec.Height = height;
  spec.Samples.assign(static_cast<std::size_t>(width) * height * 3, 0x60);
  return Shared(fx::Png(spec));
}

// Width and height are in points. Info is read from the bytes, so it matches them until a test
// overwrites it.
PageImage Placed(const img::ImageBytes& data, double width, double height) {
  PageImage image;
  image.Data = data;
  image.Info = img::OfficeImageReader::Identify(*data);
  image.X = 72;
  image.Y = 600;
  image.W = width;
  image.H = height;
  return image;
}

// Options keeps the same Settings object, not a copy, so a test can still change Settings after
// construction and the next Apply sees it.
struct Writer {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::shared_ptr<PdfConversionReport> Report = std::make_shared<PdfConversionReport>();
  std::shared_ptr<PdfImageOptimizationOptions> Settings = std::make_shared<PdfImageOptimizationOptions>();
  PlacementOptimizationCache Cache;

  Writer() {
    Options->ReportDiagnosticsTo(Report, "Test");
    Settings->Enabled = true;
    Settings->TargetDpi = 150;
    Settings->DownsampleThreshold = 1.5;
    Options->ImageOptimization = Settings;
  }
  void Apply(PageImage& image) { ApplyPlacementAwareImageOptimization(image, *Options, {}, Cache); }
  // Gives each warning as "code: message", in the order reported, so one comparison covers both
  // parts.
  std::vector<std::string> Diagnostics() const {
    std::vector<std::string> lines;
    for (const auto& warning : *Report->Warnings())
      lines.push_back(warning.Code() + ": " + warning.Message());
    return lines;
  }
};

TEST(PlacementImageOptimization, ThePlacementDecidesThePixelsNeeded) {
  // 144 points are 2 inches, which at 150 DPI need 300 pixels.
  EXPECT_EQ(ResolvePlacementPixelSize(144, 150), 300);
  // A mirrored picture has a negative extent; its size counts: 96 / 72 * 150 = 200.
  EXPECT_EQ(ResolvePlacementPixelSize(-96, 150), 200);
  // About 0.2 pixels, raised to 1, since a picture cannot have a side of zero pixels. NaN ends at
  // 1 as well, and a result too big for 32 bits stops at the largest value.
  EXPECT_EQ(ResolvePlacementPixelSize(0.1, 150), 1);
  EXPECT_EQ(ResolvePlacementPixelSize(std::nan(""), 150), 1);
  EXPECT_EQ(ResolvePlacementPixelSize(1e12, 300), std::numeric_limits<std::int32_t>::max());
  const img::OfficeImageInfo large(img::OfficeImageFormat::Png, 3000, 2000, 96, 96);
  // 3000 pixels for 300 needed is a ratio of 10, above the threshold of 1.5; at 3000 needed the
  // ratio is 1 and the picture stays.
  EXPECT_TRUE(RequiresDownsampling(large, 300, 200, 1.5));
  EXPECT_FALSE(RequiresDownsampling(large, 3000, 2000, 1.5));
  EXPECT_TRUE(CanOptimizeImageFormat(img::OfficeImageFormat::Webp));
  EXPECT_FALSE(CanOptimizeImageFormat(img::OfficeImageFormat::Tga));
  PdfImageOptimizationOptions settings;
  const std::vector<std::uint8_t> bytes{1, 2, 3};
  // The first number is the width and the last the height, with the settings between them; the key
  // shows them as 300x200. Checking both total length and ending pins the part before the settings
  // to 64 characters.
  const std::string key = BuildPlacementOptimizationCacheKey(bytes, 300, settings, 200);
  EXPECT_EQ(key.size(), 64 + std::string(":0:0:63:300x200:1:85:1").size());
  EXPECT_TRUE(key.ends_with(":0:0:63:300x200:1:85:1")) << key;
}

TEST(PlacementImageOptimization, ALargePictureIsDownsampledOnceToItsPlacement) {
  Writer writer;
  const img::ImageBytes photo = UniformPng(3000, 2000);
  // 144 by 96 points at 150 DPI need 300 by 200 pixels, a tenth of the source on both sides.
  PageImage first = Placed(photo, 144, 96);
  writer.Apply(first);
  EXPECT_EQ(first.Info.Width(), 300);
  EXPECT_EQ(first.Info.Height(), 200);
  EXPECT_NE(first.Data, photo);
  // The encoded stream comes along with the new data, so it has to describe the small picture, not
  // the source.
  ASSERT_TRUE(first.PreparedStream);
  EXPECT_EQ(first.PreparedStream->Width, 300);
  const std::vector<std::string> diagnostics = writer.Diagnostics();
  ASSERT_EQ(diagnostics.size(), 1u);
  EXPECT_TRUE(diagnostics[0].starts_with("image-optimized: Encoded image changed from " +
                                         std::to_string(photo->size()) + " to "))
      << diagnostics[0];
  EXPECT_TRUE(diagnostics[0].ends_with(" bytes; 300x200 pixels.")) << diagnostics[0];

  // Placed again at the same size: the optimiser's result is reused.
  PageImage second = Placed(photo, 144, 96);
  writer.Apply(second);
  // Still one entry, so the second placement found the first one's key. Different content, size or
  // settings would have added another.
  EXPECT_EQ(writer.Cache.size(), 1u);
  EXPECT_EQ(*second.Data, *first.Data);

  // At a size that needs every pixel nothing happens and nothing is said.
  Writer quiet;
  // 1440 by 960 points need exactly 3000 by 2000 pixels.
  PageImage whole = Placed(photo, 1440, 960);
  quiet.Apply(whole);
  // Compares pointers: the picture keeps its very buffer, not just equal bytes.
  EXPECT_EQ(whole.Data, photo);
  EXPECT_TRUE(quiet.Diagnostics().empty());
  EXPECT_TRUE(quiet.Cache.empty());
}

TEST(PlacementImageOptimization, EachDecisionIsRecorded) {
  {
    Writer writer;
    PageImage tga = Placed(UniformPng(8, 8), 4, 4);
    // The bytes are still a PNG. The decision goes by the format in Info, which is enough to reach
    // the unsupported case without a TGA encoder.
    tga.Info = img::OfficeImageInfo(img::OfficeImageFormat::Tga, 8, 8, 96, 96);
    writer.Apply(tga);
    EXPECT_EQ(
        writer.Diagnostics(),
        std::vector<std::string>{"image-optimization-unsupported: Original image format was preserved."});
  }
  fx::JpegSpec spec;
  spec.Width = 16;
  spec.Height = 16;
  const img::ImageBytes jpeg = Shared(fx::Jpeg(spec));
  {
    // Re-encoding a JPEG at its own size with every kind of metadata kept.
    Writer writer;
    writer.Settings->Mode = 2;
    // 16 * 72 / 150 = 7.68 points, the size at which 16 pixels give exactly 150 DPI, so there is
    // no reason to resize.
    PageImage image = Placed(jpeg, 16 * 72.0 / 150, 16 * 72.0 / 150);
    writer.Apply(image);
    EXPECT_EQ(writer.Diagnostics(), std::vector<std::string>{"image-optimization-preserved: Original image "
                                                             "retained: AlreadySuitable."});
    EXPECT_EQ(image.Data, jpeg);
  }
  spec.Segments.push_back({0xE1, fx::ExifWithOrientation(1)});
  const img::ImageBytes tagged = Shared(fx::Jpeg(spec));
  for (const bool allowed : {false, true}) {
    // Stripping the EXIF block loses metadata: only with consent.
    Writer writer;
    writer.Settings->MetadataPolicy = img::OfficeImageMetadataPolicy::StripAll;
    // Without this a candidate could be dropped for being no smaller than the source, and the
    // metadata decision under test would not show.
    writer.Settings->RequireSmallerOutput = false;
    writer.Settings->AllowMetadataLoss = allowed;
    PageImage image = Placed(tagged, 16 * 72.0 / 150, 16 * 72.0 / 150);
    writer.Apply(image);
    const std::vector<std::string> diagnostics = writer.Diagnostics();
    if (!allowed) {
      // The refusal is reported and the source buffer kept, so a caller can tell a deliberate
      // refusal from a picture that needed nothing.
      EXPECT_EQ(diagnostics, std::vector<std::string>{"image-optimization-metadata-loss: Original image "
                                                      "retained because the candidate would lose metadata."});
      EXPECT_EQ(image.Data, tagged);
      continue;
    }
    // With consent there are two entries, in this order: the change itself, then what was removed.
    // The JPEG has become a PNG.
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_TRUE(diagnostics[0].starts_with("image-optimized: ")) << diagnostics[0];
    EXPECT_EQ(diagnostics[1],
              "image-optimization-metadata-removed: Image metadata removed: lost None; stripped "
              "Exif, Resolution.");
    EXPECT_EQ(image.Info.Format(), img::OfficeImageFormat::Png);
  }
}

TEST(PlacementImageOptimization, WithoutSettingsNothingHappens) {
  Writer writer;
  writer.Options->ImageOptimization = nullptr;
  const img::ImageBytes photo = UniformPng(300, 200);
  // 14.4 by 9.6 points need 30 by 20 pixels, a ratio of 10. With the settings on this would be
  // downsampled, so an unchanged picture shows that the switch decides.
  PageImage image = Placed(photo, 14.4, 9.6);
  writer.Apply(image);
  EXPECT_EQ(image.Data, photo);
  writer.Options->ImageOptimization = std::make_shared<PdfImageOptimizationOptions>();
  writer.Apply(image);
  EXPECT_EQ(image.Data, photo) << "settings that are not enabled";
  EXPECT_TRUE(writer.Diagnostics().empty());
}

}  // namespace
}  // namespace marlune::pdf::PdfWriter
