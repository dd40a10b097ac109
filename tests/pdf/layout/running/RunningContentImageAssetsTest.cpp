/*
 * Checks the store that lets running content such as a header logo keep one copy of its image data
 * across pages. Share swaps an image's data for an equal one already held, or retains it and adds
 * its size to a total with a fixed limit. The limit bounds distinct data, not the number of uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Errors.h"
#include "pdf/layout/running/RunningContentImageAssets.h"

namespace marlune::pdf {
namespace {

using PdfWriter::PageImage;

// The size is only declared and need not fit the bytes, which are never decoded here; it lets two
// images differ in nothing but their info.
PageImage Image(std::vector<std::uint8_t> bytes, std::int32_t width = 450, std::int32_t height = 150) {
  PageImage image;
  image.Data = core::images::MakeImageBytes(std::move(bytes));
  image.Info = core::images::OfficeImageInfo(core::images::OfficeImageFormat::Png, width, height, 96, 96);
  return image;
}

TEST(RunningContentImageAssets, OneLogoOnEveryPageIsHeldOnce) {
  RunningContentImageAssets store;
  const std::vector<std::uint8_t> logo(1000, 7);
  PageImage first = Image(logo);
  store.Share(first, {});
  for (int page = 1; page < 200; ++page) {
    PageImage again = Image(logo);  // equal bytes in an array of its own
    store.Share(again, {});
    // This compares the arrays by identity, not by content, so it holds only because Share
    // replaced the image's own array.
    EXPECT_EQ(again.Data, first.Data);
  }
  EXPECT_EQ(store.RetainedBytes(), 1000);

  // Equal bytes with another pixel size are a separate asset, so the same 1000 bytes are counted
  // again.
  PageImage resized = Image(logo, 225, 75);
  store.Share(resized, {});
  EXPECT_NE(resized.Data, first.Data);
  EXPECT_EQ(store.RetainedBytes(), 2000);
}

TEST(RunningContentImageAssets, AStreamSharingItsDataArrayCountsItOnce) {
  PageImage image = Image(std::vector<std::uint8_t>(300, 1));
  auto stream = std::make_shared<PdfWriter::PdfImageStream>();
  stream->Data = image.Data;
  stream->IccProfile = core::images::MakeImageBytes(std::vector<std::uint8_t>(20, 2));
  image.PreparedStream = stream;
  // Data and stream point to one array, so 300 + 20 of profile = 320. Once the stream has its own
  // 50 bytes, all three count: 300 + 50 + 20 = 370.
  EXPECT_EQ(RunningContentImageAssets::GetRetainedBytes(image), 320);
  stream->Data = core::images::MakeImageBytes(std::vector<std::uint8_t>(50, 3));
  EXPECT_EQ(RunningContentImageAssets::GetRetainedBytes(image), 370);
}

TEST(RunningContentImageAssets, TheBudgetHoldsExactly128MiB) {
  RunningContentImageAssets store;
  PageImage large = Image(std::vector<std::uint8_t>(RunningContentImageAssets::kRetainedByteLimit - 1, 0));
  PageImage small = Image({1});
  store.Share(large, {});
  store.Share(small, {});
  // Limit - 1 plus 1 byte lands exactly on the limit, which is still allowed. From here a repeat
  // passes and any new byte fails.
  EXPECT_EQ(store.RetainedBytes(), RunningContentImageAssets::kRetainedByteLimit);
  PageImage repeated = Image({1});
  store.Share(repeated, {});  // already held: costs nothing
  PageImage distinct = Image({2});
  try {
    store.Share(distinct, {});
    FAIL() << "the budget took one byte more";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Running PDF content exceeded the 128 MiB retained image asset limit.");
  }
}

}  // namespace
}  // namespace marlune::pdf
