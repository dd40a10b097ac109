/*
 * Turns encoding options into the settings for one export at a given scale. Resolve works on a
 * deep copy from Clone, chooses a base resolution, multiplies it by the ratio and stores the
 * result both in the options and in the chosen format's own settings. The object it is called on
 * stays unchanged, so resolving it again does not scale twice.
 */
#include "core/images/encoding/OfficeRasterEncodingOptions.h"

#include <cmath>

#include "core/Errors.h"

namespace marlune::core::images {
namespace {

template <typename Settings>
std::shared_ptr<Settings> Copied(const std::shared_ptr<Settings>& settings, const char* message) {
  if (!settings) throw InvalidOperationError(message);
  return std::make_shared<Settings>(*settings);
}

OfficeImageResolution Scaled(const OfficeImageResolution& resolution, double ratio) {
  return OfficeImageResolution(resolution.Horizontal() * ratio, resolution.Vertical() * ratio,
                               resolution.Unit());
}

bool HasPhysicalUnit(const std::optional<OfficeImageResolution>& resolution) {
  return resolution && resolution->Unit() != 0;
}

}  // namespace

// The copy gets its own settings objects, so writing through its pointers does not reach the
// original's.
OfficeRasterEncodingOptions OfficeRasterEncodingOptions::Clone() const {
  OfficeRasterEncodingOptions copy;
  copy.Png = Copied(Png, "PNG encoding options cannot be null.");
  copy.Jpeg = Copied(Jpeg, "JPEG encoding options cannot be null.");
  copy.Tiff = Copied(Tiff, "TIFF encoding options cannot be null.");
  copy.Webp = Copied(Webp, "WebP encoding options cannot be null.");
  copy.WriteResolution = WriteResolution;
  copy.Resolution = Resolution;
  copy.HorizontalDpi = HorizontalDpi;
  copy.VerticalDpi = VerticalDpi;
  return copy;
}

OfficeRasterEncodingOptions OfficeRasterEncodingOptions::Resolve(OfficeImageExportFormat format,
                                                                 double scaleRatio) const {
  if (!OfficeImageExportFormatExtensions::IsRaster(format))
    throw ArgumentError("A raster output format is required.", "format");
  if (!std::isfinite(scaleRatio) || scaleRatio <= 0)
    throw ArgumentOutOfRangeError("scaleRatio", "Specified argument was out of the range of valid values.");
  // Cloning checks all four settings, so a null one is refused even when the requested format does
  // not use it.
  OfficeRasterEncodingOptions resolved = Clone();
  if (Resolution && Resolution->Unit() == 0 && format != OfficeImageExportFormat::Tiff && WriteResolution)
    throw ArgumentError(
        "A unitless resolution override requires TIFF or the metadata-aware encoding operation.",
        "Resolution");

  // Stays null for formats without settings; the scaled dpi is then recorded in the options alone.
  OfficeRasterEncoderDensity* encoder = nullptr;
  switch (format) {
    case OfficeImageExportFormat::Png:
      encoder = resolved.Png.get();
      break;
    case OfficeImageExportFormat::Jpeg:
      encoder = resolved.Jpeg.get();
      break;
    case OfficeImageExportFormat::Tiff:
      encoder = resolved.Tiff.get();
      break;
    case OfficeImageExportFormat::Webp:
      encoder = resolved.Webp.get();
      break;
    default:
      break;  // BMP, PBM, TGA and icons have no settings of their own
  }

  // A physical override wins, then a TIFF's own physical resolution, then the format's dpi, and 96
  // is left for the rest. JPEG settings of 150 dpi with ratio 2 and no override resolve to 300.
  double baseX = 96, baseY = 96;
  if (HasPhysicalUnit(Resolution)) {
    baseX = *Resolution->ToDpi(Resolution->Horizontal());
    baseY = *Resolution->ToDpi(Resolution->Vertical());
  } else if (format == OfficeImageExportFormat::Tiff && HasPhysicalUnit(resolved.Tiff->Resolution)) {
    baseX = *resolved.Tiff->Resolution->ToDpi(resolved.Tiff->Resolution->Horizontal());
    baseY = *resolved.Tiff->Resolution->ToDpi(resolved.Tiff->Resolution->Vertical());
  } else if (encoder) {
    baseX = encoder->HorizontalDpi;
    baseY = encoder->VerticalDpi;
  }

  if (encoder) {
    // May refer to the very field assigned below. Scaled builds a new value first, so its input is
    // read before it is replaced.
    const std::optional<OfficeImageResolution>& source = Resolution ? Resolution : resolved.Tiff->Resolution;
    if (format == OfficeImageExportFormat::Tiff && source) {
      // Scaled in its own unit, so a unitless TIFF resolution stays unitless. The TIFF settings'
      // dpi fields are left as they were.
      resolved.Tiff->Resolution = Scaled(*source, scaleRatio);
    } else {
      encoder->HorizontalDpi = baseX * scaleRatio;
      encoder->VerticalDpi = baseY * scaleRatio;
    }
    // Resolution is written only when both the format's settings and the shared options ask for
    // it.
    encoder->WriteResolution = encoder->WriteResolution && WriteResolution;
  }
  resolved.HorizontalDpi = baseX * scaleRatio;
  resolved.VerticalDpi = baseY * scaleRatio;
  if (Resolution) resolved.Resolution = Scaled(*Resolution, scaleRatio);
  return resolved;
}

}  // namespace marlune::core::images
