#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/images/encoding/OfficeRasterEncodingOptions.h"
#include "core/images/export/OfficeImageExportFormat.h"
#include "core/images/export/OfficeImageExportPolicy.h"

namespace marlune::core::images {

enum class OfficeImageExportFileConflictPolicy : std::int32_t {
  FailIfExists = 0,
  Replace = 1,
  CreateUnique = 2,
};

enum class OfficeRasterOverflowBehavior : std::int32_t {
  ReduceScale = 0,  // lower the scale until the picture fits the limits
  Throw = 1,        // raise OfficeImageExportLimitException
};

// The budgets of rendering vector content to pixels or transcoding a
// picture: scale, pixel limits per picture and dimension, batch totals and
// the encoded-byte budget.
class OfficeImageExportOptions {
 public:
  // The render timeout that never expires.
  static constexpr std::chrono::milliseconds kInfiniteTimeout{-1};

  OfficeImageExportFormat Format = OfficeImageExportFormat::Png;
  OfficeImageExportFileConflictPolicy FileConflictPolicy = OfficeImageExportFileConflictPolicy::FailIfExists;
  double Scale = 1.0;
  std::optional<double> TargetDpi;
  std::int64_t MaximumRasterPixels = 50'000'000;
  std::optional<std::int32_t> MaximumOutputWidth;
  std::optional<std::int32_t> MaximumOutputHeight;
  OfficeRasterOverflowBehavior RasterOverflowBehavior = OfficeRasterOverflowBehavior::ReduceScale;
  std::shared_ptr<OfficeRasterEncodingOptions> Encoding = std::make_shared<OfficeRasterEncodingOptions>();
  std::int32_t MaximumOutputCount = 10'000;
  std::int64_t MaximumTotalRasterPixels = 500'000'000;
  std::int64_t MaximumTotalEncodedBytes = 1'073'741'824;
  std::chrono::milliseconds RenderTimeout = kInfiniteTimeout;
  std::int32_t MaximumDegreeOfParallelism = 1;
  // The faces text in rendered content is drawn with.
  std::shared_ptr<fonts::OfficeFontFaceCollection> Fonts =
      std::make_shared<fonts::OfficeFontFaceCollection>();
  std::shared_ptr<OfficeImageExportPolicy> ExportPolicy = std::make_shared<OfficeImageExportPolicy>();
};

// Checks the options in a fixed order and raises on the first invalid one
// (argument errors naming the option; a missing encoding, font collection
// or export policy is an InvalidOperationError). A target resolution sets Scale to TargetDpi / 96
// and the encoding resolution to TargetDpi per inch.
void ValidateImageExportOptions(OfficeImageExportOptions& options);

// Finite and positive, else "Scale must be a finite positive number.".
void ValidateScale(const char* argumentName, double value);
// Finite, positive and at most 65,535, which every raster format records.
void ValidateDpi(const char* argumentName, double value);

// The scale to render a logical size at: the target resolution's or the
// option's, lowered so that the rounded-up output fits the maximum output
// width and height.
double GetEffectiveScale(const OfficeImageExportOptions& options, double logicalWidth, double logicalHeight);

// The largest scale whose output length, rounded up, fits the maximum.
double GetCeilingSafeMaximumScale(std::int64_t maximumPixels, double logicalLength);

}  // namespace marlune::core::images
