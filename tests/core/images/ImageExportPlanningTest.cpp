/*
 * Checks the steps that lead from export options to a raster size: validating the options,
 * choosing a scale, limiting it by pixels and side length, scaling the recorded resolution, and
 * counting encoded bytes against a budget. The planner test at the end joins these steps and
 * expects a reduced scale to be either reported or thrown. Failures are mostly read through
 * ErrorOf, which hands back the message and the parameter name, so the exact wording of the errors
 * is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "core/Errors.h"
#include "core/images/export/OfficeImageExportEncodingBudget.h"
#include "core/images/export/OfficeImageExportErrors.h"
#include "core/images/export/OfficeImageExportOptions.h"
#include "core/images/export/OfficeRasterExportPlanner.h"
#include "core/images/export/OfficeRasterScaleLimiter.h"

namespace marlune::core::images {
namespace {

// Runs the call and returns the message of the Error it throws. When nothing is thrown it records
// a failure and returns an empty string, and the test goes on. An exception of another type is not
// caught here and fails the test that made the call. paramName is written only when Error derives
// from ArgumentError, and otherwise keeps its earlier value.
template <typename Error, typename Call>
std::string ErrorOf(Call call, std::string* paramName = nullptr) {
  try {
    call();
  } catch (const Error& error) {
    // The check is made at compile time because ParamName is called only on argument errors; a
    // plain if would need that member on the other error types as well.
    if constexpr (std::is_base_of_v<ArgumentError, Error>)
      if (paramName) *paramName = error.ParamName();
    return error.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

TEST(ImageExportOptions, ValidationRulesInOrder) {
  OfficeImageExportOptions defaults;
  ValidateImageExportOptions(defaults);
  EXPECT_EQ(defaults.Scale, 1.0);
  EXPECT_FALSE(defaults.Encoding->Resolution.has_value()) << "defaults validate unchanged";

  OfficeImageExportOptions target;
  // Scale 1 corresponds to 96 dpi, so a target of 192 gives 192 / 96 = 2. Validation writes the
  // scale and the resolution back into the options it is given.
  target.TargetDpi = 192;
  ValidateImageExportOptions(target);
  EXPECT_EQ(target.Scale, 2.0);
  ASSERT_TRUE(target.Encoding->Resolution.has_value());
  EXPECT_EQ(target.Encoding->Resolution->Horizontal(), 192);
  EXPECT_EQ(target.Encoding->Resolution->Unit(), 1);

  std::string name;
  OfficeImageExportOptions zeroScale;
  zeroScale.Scale = 0;
  EXPECT_EQ(ErrorOf<ArgumentOutOfRangeError>([&] { ValidateImageExportOptions(zeroScale); }, &name),
            "Scale must be a finite positive number.");
  EXPECT_EQ(name, "Scale");

  // 65,535 is the largest value a 16-bit density field can hold, so the limit itself is accepted
  // and the next whole number is refused.
  for (const double dpi : {65'535.0, 65'536.0}) {
    OfficeImageExportOptions options;
    options.Encoding->Resolution = OfficeImageResolution(dpi, 72, 1);
    if (dpi == 65'535.0) {
      EXPECT_NO_THROW(ValidateImageExportOptions(options));
    } else {
      EXPECT_EQ(ErrorOf<ArgumentOutOfRangeError>([&] { ValidateImageExportOptions(options); }, &name),
                "Raster DPI must be finite, positive, and encodable by every shared raster format.");
      EXPECT_EQ(name, "Resolution");
    }
  }

  // The longest finite timeout is 2^31 - 1 milliseconds and one more is refused. The infinite
  // value is let through as a special case, while 0 is not taken to mean infinite.
  const struct {
    std::chrono::milliseconds Timeout;
    bool Accepted;
  } timeouts[] = {{std::chrono::milliseconds(2'147'483'647), true},
                  {std::chrono::milliseconds(2'147'483'648), false},
                  {OfficeImageExportOptions::kInfiniteTimeout, true},
                  {std::chrono::milliseconds(0), false}};
  for (const auto& row : timeouts) {
    OfficeImageExportOptions options;
    options.RenderTimeout = row.Timeout;
    if (row.Accepted)
      EXPECT_NO_THROW(ValidateImageExportOptions(options)) << row.Timeout.count();
    else
      EXPECT_EQ(ErrorOf<ArgumentOutOfRangeError>([&] { ValidateImageExportOptions(options); }, &name),
                "Render timeout must be positive, no greater than Int32.MaxValue milliseconds, or infinite.");
  }

  OfficeImageExportOptions noEncoding;
  noEncoding.Encoding.reset();
  EXPECT_EQ(ErrorOf<InvalidOperationError>([&] { ValidateImageExportOptions(noEncoding); }),
            "Raster encoding options cannot be null.");
  OfficeImageExportOptions noFonts;
  noFonts.Fonts.reset();
  // Two things are missing at once, and the font message must win, which fixes the order: fonts
  // are checked before the policy.
  noFonts.ExportPolicy.reset();
  EXPECT_EQ(ErrorOf<InvalidOperationError>([&] { ValidateImageExportOptions(noFonts); }),
            "Font collection cannot be null.");
  OfficeImageExportOptions noPolicy;
  noPolicy.ExportPolicy.reset();
  noPolicy.MaximumOutputCount = 0;  // checked after the policy
  EXPECT_EQ(ErrorOf<InvalidOperationError>([&] { ValidateImageExportOptions(noPolicy); }),
            "Image export policy cannot be null.");
  OfficeImageExportOptions noCount;
  noCount.MaximumOutputCount = 0;
  // Only the parameter name matters here, so the returned message is dropped. A missing error
  // would still be recorded inside ErrorOf.
  ErrorOf<ArgumentOutOfRangeError>([&] { ValidateImageExportOptions(noCount); }, &name);
  EXPECT_EQ(name, "MaximumOutputCount");
}

TEST(ImageExportOptions, EffectiveScaleStaysCeilingSafe) {
  OfficeImageExportOptions options;
  // The rendered width is the ceiling of width times scale, so a quotient whose product lands just
  // above 460 would cost a 461st pixel. The scale must then step down to the next smaller double.
  options.MaximumOutputWidth = 460;
  const double scale = GetEffectiveScale(options, 1'443.357, 100);
  EXPECT_EQ(scale, 0.31870147163868673) << "one step below 460 / 1,443.357, whose product rounds up to 461";
  EXPECT_LE(std::ceil(1'443.357 * scale), 460);
  // The width limit is removed so that the target dpi alone decides: 48 / 96 = 0.5.
  options.MaximumOutputWidth.reset();
  options.TargetDpi = 48;
  EXPECT_EQ(GetEffectiveScale(options, 10, 10), 0.5);
  std::string name;
  ErrorOf<ArgumentOutOfRangeError>([&] { GetEffectiveScale(options, 0, 10); }, &name);
  EXPECT_EQ(name, "logicalWidth");
}

TEST(ImageExportEncodingBudget, ReservesUpToTheMaximumAndNoFurther) {
  OfficeImageExportEncodingBudget budget(10);
  // 4 + 6 uses exactly the 10 bytes allowed, which is still accepted; one byte more makes 11 and
  // is refused.
  budget.Reserve(4);
  budget.Reserve(6);
  EXPECT_EQ(budget.RemainingBytes(), 0);
  // Caught by hand rather than through ErrorOf, because the test also needs Requested() from the
  // exception.
  try {
    budget.Reserve(1);
    ADD_FAILURE() << "no error";
  } catch (const OfficeImageExportBatchLimitException& error) {
    EXPECT_STREQ(error.what(),
                 "Image export batch exceeded MaximumTotalEncodedBytes: 11 requested, 10 allowed.");
    EXPECT_EQ(error.Requested(), 11);
  }
  EXPECT_EQ(budget.RemainingBytes(), 0) << "a refused reservation leaves the total";
  // A negative reservation would give bytes back to the budget, so it is an argument error, and so
  // is a budget of 0.
  EXPECT_THROW(budget.Reserve(-1), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeImageExportEncodingBudget(0), ArgumentOutOfRangeError);

  // Eight threads of 1,000 one-byte reservations fill the budget exactly. A lost update would
  // leave bytes over, and a reservation counted twice would make a later one throw inside a
  // thread, which ends the process.
  OfficeImageExportEncodingBudget shared(8 * 1000);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) shared.Reserve(1);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared.RemainingBytes(), 0) << "concurrent reservations lose no update";
}

TEST(RasterScaleLimiter, CeilingPixelsSnapsNearWholeNumbers) {
  EXPECT_EQ(OfficeRasterScaleLimiter::CeilingPixels(299.9999999999999), 300);
  // This is the next double above 300, for which a plain ceiling gives 301. Rounding noise of that
  // size must not add a pixel, while a real fraction such as 300.5 still rounds up.
  EXPECT_EQ(OfficeRasterScaleLimiter::CeilingPixels(300.00000000000006), 300);
  EXPECT_EQ(OfficeRasterScaleLimiter::CeilingPixels(300.5), 301);
}

TEST(RasterScaleLimiter, ReducesToThePixelAndDimensionLimits) {
  // The arguments are the longest side allowed, the width, the height, the wanted scale and the
  // most pixels. One million pixels is exactly the limit, so nothing is reduced.
  const OfficeRasterScaleLimit direct = OfficeRasterScaleLimiter::Resolve(65'535, 1000, 1000, 1, 1'000'000);
  EXPECT_EQ(direct.Scale, 1);
  EXPECT_EQ(direct.Width, 1000);
  EXPECT_FALSE(direct.WasReduced);

  // A quarter of the pixels means half of each side: the square root of 250,000 / 1,000,000 is
  // 0.5. The scale may fall slightly below that, so that rounding the sides up stays within the
  // limit.
  const OfficeRasterScaleLimit pixels = OfficeRasterScaleLimiter::Resolve(65'535, 1000, 1000, 1, 250'000);
  EXPECT_LE(pixels.Scale, 0.5);
  EXPECT_GT(pixels.Scale, 0.499);
  // The width is widened first so that the product is computed in 64 bits.
  EXPECT_LE(std::int64_t{pixels.Width} * pixels.Height, 250'000);
  EXPECT_LE(pixels.Width, 500);
  EXPECT_TRUE(pixels.WasReduced);

  // Here the side decides: 400 / 1000 = 0.4, and 400 x 400 is far below the pixel limit.
  const OfficeRasterScaleLimit side = OfficeRasterScaleLimiter::Resolve(400, 1000, 1000, 1, 1'000'000);
  EXPECT_LE(side.Scale, 0.4);
  EXPECT_LE(side.Width, 400);

  std::string name;
  ErrorOf<ArgumentOutOfRangeError>([] { OfficeRasterScaleLimiter::Resolve(400, 10, 10, 1, 0); }, &name);
  EXPECT_EQ(name, "maximumPixels");
  ErrorOf<ArgumentOutOfRangeError>([] { OfficeRasterScaleLimiter::Resolve(400, 10, -1, 1, 10); }, &name);
  EXPECT_EQ(name, "height");
}

TEST(RasterEncodingOptions, ResolveScalesTheRecordedResolution) {
  OfficeRasterEncodingOptions options;
  options.Resolution = OfficeImageResolution(300, 300, 1);
  const OfficeRasterEncodingOptions png = options.Resolve(OfficeImageExportFormat::Png, 0.5);
  EXPECT_EQ(png.HorizontalDpi, 150);
  EXPECT_EQ(png.Png->HorizontalDpi, 150);
  EXPECT_EQ(png.Resolution->Horizontal(), 150);
  EXPECT_EQ(options.Resolution->Horizontal(), 300) << "resolve works on a copy";
  // The format options are copied as well, so changing the result does not reach the caller's
  // options.
  EXPECT_NE(png.Png.get(), options.Png.get());

  // Unit 2 counts dots per centimetre: 118.11 * 2.54 is just under 300 dpi.
  options.Resolution = OfficeImageResolution(118.11, 118.11, 2);
  EXPECT_NEAR(options.Resolve(OfficeImageExportFormat::Jpeg, 1).Jpeg->HorizontalDpi, 300, 0.01);

  // Unit 0 records only a ratio, which cannot be turned into dpi. PNG refuses it, while TIFF keeps
  // the unit and scales the numbers, 2 * 2 = 4.
  options.Resolution = OfficeImageResolution(2, 1, 0);
  std::string name;
  EXPECT_EQ(ErrorOf<ArgumentError>([&] { options.Resolve(OfficeImageExportFormat::Png, 1); }, &name),
            "A unitless resolution override requires TIFF or the metadata-aware encoding operation.");
  EXPECT_EQ(name, "Resolution");
  const OfficeRasterEncodingOptions tiff = options.Resolve(OfficeImageExportFormat::Tiff, 2);
  ASSERT_TRUE(tiff.Tiff->Resolution.has_value());
  EXPECT_EQ(tiff.Tiff->Resolution->Horizontal(), 4);
  EXPECT_EQ(tiff.Tiff->Resolution->Unit(), 0);
  // The unitless resolution that PNG refused above is still set, but it no longer matters once no
  // resolution is to be written.
  options.WriteResolution = false;
  EXPECT_FALSE(options.Resolve(OfficeImageExportFormat::Png, 1).Png->WriteResolution);

  EXPECT_EQ(ErrorOf<ArgumentError>([&] { options.Resolve(OfficeImageExportFormat::Svg, 1); }),
            "A raster output format is required.");
  options.Webp.reset();
  EXPECT_EQ(ErrorOf<InvalidOperationError>([&] { options.Clone(); }),
            "WebP encoding options cannot be null.");
}

TEST(RasterExportPlanner, ReportsOrRaisesAReducedScale) {
  OfficeImageExportOptions options;
  // The planner takes the smaller of this limit and the 16,000,000 passed in. A 1000 x 1000 scene
  // at scale 1 needs 1,000,000 pixels, so the scale drops to about 0.5 and the 96 dpi to about 48.
  options.MaximumRasterPixels = 250'000;
  const OfficeRasterExportPlan plan = OfficeRasterExportPlanner::Resolve(
      OfficeImageExportFormat::Png, "scene", 16'000'000, &options, 1000, 1000);
  EXPECT_EQ(plan.MaximumPixels, 250'000);
  EXPECT_TRUE(plan.Limit.WasReduced);
  ASSERT_TRUE(plan.Diagnostic.has_value());
  EXPECT_EQ(plan.Diagnostic->Code(), "image-raster-scale-reduced");
  EXPECT_EQ(plan.Diagnostic->LossKind(), OfficeConversionLossKind::Approximation);
  EXPECT_EQ(plan.Diagnostic->Source().value_or(""), "scene");
  EXPECT_EQ(plan.Diagnostic->Message(), "The raster scale was reduced from 1 to " +
                                            OfficeRasterExportPlanner::Format(plan.Limit.Scale) +
                                            " to satisfy the effective limit of 250000 pixels and 2147483647 "
                                            "pixels per dimension.");
  EXPECT_NEAR(plan.EncodingOptions.Png->HorizontalDpi, 48, 0.01) << "the recorded dpi follow the scale used";

  options.RasterOverflowBehavior = OfficeRasterOverflowBehavior::Throw;
  EXPECT_EQ(
      ErrorOf<OfficeImageExportLimitException>([&] {
        OfficeRasterExportPlanner::Resolve(OfficeImageExportFormat::Png, {}, 16'000'000, &options, 1000,
                                           1000);
      }),
      "The requested raster export at scale 1 requires 1000000 pixels, exceeding the effective limit of "
      "250000 pixels and 2147483647 pixels per dimension.");

  // One pixel for a 1000 x 1000 scene needs scale 0.001, which takes the JPEG density from 1 to
  // 0.001 dpi. That is too small to record, so the export throws although the overflow behavior is
  // left at its default, under which the scale was reduced above.
  OfficeImageExportOptions tiny;
  tiny.MaximumRasterPixels = 1;
  tiny.Encoding->Jpeg->HorizontalDpi = 1;
  std::string message = ErrorOf<OfficeImageExportLimitException>([&] {
    OfficeRasterExportPlanner::Resolve(OfficeImageExportFormat::Jpeg, {}, 16'000'000, &tiny, 1000, 1000);
  });
  EXPECT_NE(message.find(" Reducing the image to those limits would require Jpeg density metadata of 0.001x"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("below the encoder's minimum representable 0.5 DPI."), std::string::npos);

  EXPECT_EQ(OfficeRasterExportPlanner::Format(0.123456789), "0.12345679");
  // 10,000,000,000 would fit in 64 bits, yet the expected answer is the largest value, so the
  // count is not a plain product for a side this long.
  EXPECT_EQ(OfficeRasterExportPlanner::CalculateRequestedPixels(1e10, 1, 1), INT64_MAX);
  EXPECT_THROW(OfficeRasterExportPlanner::Resolve(OfficeImageExportFormat::Png, {}, 1, nullptr, 1, 1),
               ArgumentNullError);
}

}  // namespace
}  // namespace marlune::core::images
