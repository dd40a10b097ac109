/*
 * Holds what is known of a picture and translates between formats, their names and their MIME
 * types. One table serves both directions: a format indexes its row directly, while a MIME type is
 * normalised and then searched for among the rows. The constructor cleans resolutions and aspect
 * ratio, so the getters can return the fields as they are.
 */
#include "core/images/OfficeImageInfo.h"

#include <array>
#include <cmath>

namespace marlune::core::images {
namespace {

// Mime is the type given out; the further ones are only recognised on input. Unused places in the
// array are empty views.
struct FormatRow {
  std::string_view Name;
  std::string_view Mime;
  std::array<std::string_view, 3> FurtherMimes;
};

// Indexed by the enumeration value.
constexpr std::array<FormatRow, 19> kFormats{{
    {"Unknown", "application/octet-stream", {}},
    {"Png", "image/png", {}},
    {"Jpeg", "image/jpeg", {"image/jpg", "image/pjpeg"}},
    {"Gif", "image/gif", {}},
    {"Bmp", "image/bmp", {"image/x-bmp"}},
    {"Tiff", "image/tiff", {"image/tif"}},
    {"Svg", "image/svg+xml", {"image/svg"}},
    {"Emf", "image/x-emf", {"image/emf"}},
    {"Wmf", "image/x-wmf", {"image/wmf"}},
    {"Icon", "image/x-icon", {"image/ico", "image/vnd.microsoft.icon"}},
    {"Pcx", "image/x-pcx", {"image/pcx"}},
    {"Webp", "image/webp", {}},
    {"Jpeg2000", "image/jp2", {"image/jpeg2000"}},
    {"Jpeg2000Codestream", "image/j2c", {}},
    {"Avif", "image/avif", {}},
    {"JpegXr", "image/jxr", {"image/vnd.ms-photo"}},
    {"PortableMap",
     "image/x-portable-anymap",
     {"image/x-portable-bitmap", "image/x-portable-graymap", "image/x-portable-pixmap"}},
    {"Tga", "image/x-tga", {"image/tga"}},
    {"Heic", "image/heic", {"image/heif"}},
}};

// The row order must match the enumeration's values, so a new format needs its row at its own
// index. Out-of-range values give null, for which the callers use row 0.
const FormatRow* RowOf(OfficeImageFormat format) noexcept {
  const auto index = static_cast<std::int32_t>(format);
  return index >= 0 && index < static_cast<std::int32_t>(kFormats.size()) ? &kFormats[index] : nullptr;
}

// 0, -72 and NaN all become 96.
double Resolution(double dpi) noexcept {
  return dpi > 0 ? dpi : 96;  // NaN fails the comparison too
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed,
// independent of the locale.
bool IsAsciiSpace(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// MIME types are ASCII; other bytes stay as they are and match nothing.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::string_view FormatName(OfficeImageFormat format) noexcept {
  const FormatRow* row = RowOf(format);
  return row ? row->Name : kFormats[0].Name;
}

OfficeImageInfo::OfficeImageInfo() = default;

OfficeImageInfo::OfficeImageInfo(OfficeImageFormat format, std::int32_t width, std::int32_t height,
                                 double horizontalDpi, double verticalDpi, std::optional<double> aspectRatio)
    : format_(format),
      width_(width),
      height_(height),
      horizontalDpi_(Resolution(horizontalDpi)),
      verticalDpi_(Resolution(verticalDpi)) {
  // A ratio that is given but unusable leaves the picture without one; it does not fall back to
  // width / height.
  if (aspectRatio) {
    if (std::isfinite(*aspectRatio) && *aspectRatio > 0) aspectRatio_ = aspectRatio;
  } else if (width > 0 && height > 0) {
    // The cast comes before the division, so 3 by 2 gives 1.5 and not 1.
    aspectRatio_ = static_cast<double>(width) / height;
  }
}

// 300 by 200 at 72 by 96 dpi becomes 200 by 300 at 96 by 72. No ratio is passed on, so it is
// worked out anew from the exchanged size. The reader-specific fields are not constructor
// arguments and must be copied by hand; a new one has to be added here too.
OfficeImageInfo OfficeImageInfo::Transposed() const {
  OfficeImageInfo copy(format_, height_, width_, verticalDpi_, horizontalDpi_);
  copy.hasViewBox_ = hasViewBox_;
  copy.jpegComponentCount_ = jpegComponentCount_;
  copy.tiffPhotometricInterpretation_ = tiffPhotometricInterpretation_;
  return copy;
}

std::string_view OfficeImageInfo::GetMimeType(OfficeImageFormat format) noexcept {
  const FormatRow* row = RowOf(format);
  return row ? row->Mime : kFormats[0].Mime;
}

std::string OfficeImageInfo::NormalizeMimeType(std::string_view text) {
  // Without a ";" find returns npos and the whole text stays. " Image/PNG ; q=1" ends as
  // "image/png".
  text = text.substr(0, text.find(';'));
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return LowerAscii(text);
}

OfficeImageFormat OfficeImageInfo::FromMimeType(std::string_view text) {
  const std::string normalized = NormalizeMimeType(text);
  if (normalized.empty()) return OfficeImageFormat::Unknown;
  // Row 0 is skipped because Unknown is the answer for no match anyway.
  for (std::size_t i = 1; i < kFormats.size(); ++i) {
    if (kFormats[i].Mime == normalized) return static_cast<OfficeImageFormat>(i);
    for (const std::string_view further : kFormats[i].FurtherMimes) {
      if (!further.empty() && further == normalized) return static_cast<OfficeImageFormat>(i);
    }
  }
  return OfficeImageFormat::Unknown;
}

bool OfficeImageInfo::TryNormalizeImageContentType(std::string_view text, std::string& contentType) {
  // The output is cleared before the text is read, so the text must not be a view of it.
  contentType.clear();
  std::string normalized = NormalizeMimeType(text);
  if (normalized.size() < 6 || !normalized.starts_with("image/")) return false;
  const OfficeImageFormat format = FromMimeType(normalized);
  // "image/jpg" becomes "image/jpeg", while an unlisted "IMAGE/X-Foo" is accepted as
  // "image/x-foo".
  contentType =
      format == OfficeImageFormat::Unknown ? std::move(normalized) : std::string(GetMimeType(format));
  return true;
}

}  // namespace marlune::core::images
