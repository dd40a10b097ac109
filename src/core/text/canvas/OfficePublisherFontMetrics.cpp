/*
 * Derives a font's line metrics from its raw OpenType tables and scales them to a size in points.
 * Read picks one of two sets of OS/2 values by looking for typographic features under the Latin
 * script, and leaves UnitsPerEm at 0 when the font has no usable values. AtSize turns the result
 * into exact heights and heights in whole 600-dpi pixels, with device heights overriding the
 * computed pixels for Windows metrics. Union merges the metrics of several fonts.
 */
#include "core/text/canvas/OfficePublisherFontMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/fonts/discovery/OfficeTrueTypeFont.h"

namespace marlune::core::text {

namespace {

constexpr double kPixelSize = 0.12;  // one pixel at 600 dpi, in points
constexpr double kExactGrid = 4096;
constexpr double kMaxDevicePixelsPerEm = 65'535;
// The last OS/2 field read below is the word at offset 76, which ends at 78.
constexpr std::size_t kMinimumOs2Bytes = 78;
constexpr double kDefaultAscent = 0.84;
constexpr double kDefaultDescent = 0.16;
constexpr std::array<std::string_view, 14> kTypographicFeatures{"calt", "clig", "dlig", "frac", "hlig",
                                                                "liga", "lnum", "onum", "ordn", "pnum",
                                                                "salt", "smcp", "swsh", "tnum"};

// Big-endian fields of one table; a field past its end is damaged data.
class TableReader {
 public:
  explicit TableReader(std::string_view bytes) : bytes_(bytes) {}

  std::uint16_t U16(std::size_t offset) const {
    Require(offset, 2);
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes_[offset]) << 8) |
                                      static_cast<unsigned char>(bytes_[offset + 1]));
  }
  std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::uint8_t U8(std::size_t offset) const {
    Require(offset, 1);
    return static_cast<std::uint8_t>(bytes_[offset]);
  }
  std::string_view Tag(std::size_t offset) const {
    Require(offset, 4);
    return bytes_.substr(offset, 4);
  }

 private:
  void Require(std::size_t offset, std::size_t length) const {
    // Subtracting from the size avoids the wraparound that offset + length could have.
    if (offset > bytes_.size() || length > bytes_.size() - offset)
      throw InvalidDataError("The OpenType font data is truncated.");
  }

  std::string_view bytes_;
};

// Halves away from zero.
double RoundHalfAway(double value) noexcept {
  return std::round(value);
}

// Whether the Latin default language system holds a typographic feature;
// none when the table has no such language system.
std::optional<bool> LatinTypographic(std::string_view table) {
  if (table.empty()) return std::nullopt;
  const TableReader reader(table);
  const std::size_t scripts = reader.U16(4);
  const std::size_t features = reader.U16(6);
  const std::size_t scriptCount = reader.U16(scripts);
  for (std::size_t i = 0; i < scriptCount; ++i) {
    // After a two-byte count, each record is a four-byte tag and a two-byte offset, so record 2
    // lies 14 bytes into the list.
    const std::size_t record = scripts + 2 + 6 * i;
    if (reader.Tag(record) != "latn") continue;
    const std::size_t script = scripts + reader.U16(record + 4);
    const std::size_t defaultOffset = reader.U16(script);
    // There is no default language system; the empty answer lets Read go on from GSUB to GPOS.
    if (defaultOffset == 0) return std::nullopt;
    const std::size_t langSys = script + defaultOffset;
    const std::size_t featureCount = reader.U16(features);
    const auto isTypographic = [&](std::size_t index) {
      // A feature index past the list counts as no feature instead of raising an error.
      if (index >= featureCount) return false;
      const std::string_view tag = reader.Tag(features + 2 + 6 * index);
      return std::find(kTypographicFeatures.begin(), kTypographicFeatures.end(), tag) !=
             kTypographicFeatures.end();
    };
    const std::size_t required = reader.U16(langSys + 2);
    // 0xFFFF means that there is no required feature.
    if (required != 0xFFFF && isTypographic(required)) return true;
    const std::size_t count = reader.U16(langSys + 4);
    for (std::size_t k = 0; k < count; ++k) {
      if (isTypographic(reader.U16(langSys + 6 + 2 * k))) return true;
    }
    // Unlike an empty answer, false is final: Read does not consult GPOS after it.
    return false;
  }
  return std::nullopt;
}

// The heights per pixel size of the first ratio group that serves square
// pixels.
std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> ReadDeviceHeights(std::string_view table) {
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> heights;
  if (table.empty()) return heights;
  const TableReader reader(table);
  const std::size_t ratios = reader.U16(4);
  for (std::size_t i = 0; i < ratios; ++i) {
    const std::size_t ratio = 6 + 4 * i;
    const std::uint8_t x = reader.U8(ratio + 1);
    const std::uint8_t yStart = reader.U8(ratio + 2);
    const std::uint8_t yEnd = reader.U8(ratio + 3);
    // Zeros in these three bytes serve any aspect ratio. Otherwise 1:1 must lie in the range: x 1
    // with y 1 to 1 fits, x 4 with y 3 to 3 does not.
    const bool any = x == 0 && yStart == 0 && yEnd == 0;
    if (!any && !(yStart <= x && x <= yEnd)) continue;
    // The group offsets follow the ratio records: with two ratios they start at byte 14.
    const std::size_t group = reader.U16(6 + 4 * ratios + 2 * i);
    const std::size_t records = reader.U16(group);
    for (std::size_t r = 0; r < records; ++r) {
      const std::size_t entry = group + 4 + 6 * r;
      // The lowest y is negative below the baseline, so its sign is flipped: -3 is stored as a
      // descent of 3.
      heights[reader.U16(entry)] = {reader.I16(entry + 2), -reader.I16(entry + 4)};
    }
    break;
  }
  return heights;
}

}  // namespace

double OfficePublisherFontMetrics::PixelsPerEm(double size) noexcept {
  // At 10 points the quotient is 83.33, which rounds to 83 pixels.
  const double ppem = RoundHalfAway(size / kPixelSize);
  return ppem >= 1 ? ppem : 1;  // NaN too
}

std::optional<OfficePublisherFontMetrics::LineMetrics> OfficePublisherFontMetrics::FontMetrics::AtSize(
    double size) const {
  if (UnitsPerEm <= 0) return std::nullopt;
  const double em = UnitsPerEm;
  // 905 units at size 11 and 1000 units per em are 9.955 points, which becomes 40776/4096.
  const auto exact = [&](double units) { return RoundHalfAway(units * size * kExactGrid / em) / kExactGrid; };
  LineMetrics metrics;
  metrics.Ascent = exact(Ascent) + exact(LineGap);
  metrics.Descent = exact(Descent);
  const double ppem = PixelsPerEm(size);
  double gridAscent = RoundHalfAway((static_cast<double>(Ascent) + LineGap) * ppem / em);
  double gridDescent = RoundHalfAway(Descent * ppem / em);
  if (UsesTypographicMetrics) {
    metrics.BaselineOffset = metrics.Ascent;
  } else {
    // The limit is tested before the cast so that a huge size cannot overflow the integer; the
    // map's keys are 16-bit values anyway.
    const auto device = ppem <= kMaxDevicePixelsPerEm ? DeviceHeights.find(static_cast<std::int32_t>(ppem))
                                                      : DeviceHeights.end();
    if (device != DeviceHeights.end()) {
      gridAscent = device->second.first;
      gridDescent = device->second.second;
    } else {
      // Without a device record the line gap is dropped from the pixel ascent: 1900 of 2048 units
      // at 83 pixels per em give 77 pixels, or 9.24 points.
      gridAscent = RoundHalfAway(Ascent * ppem / em);
    }
    metrics.BaselineOffset = gridAscent * kPixelSize;
  }
  metrics.GridAscent = gridAscent * kPixelSize;
  metrics.GridDescent = gridDescent * kPixelSize;
  return metrics;
}

// Takes the maximum field by field, so ascent and descent may come from different fonts.
void OfficePublisherFontMetrics::Union::Include(const std::optional<LineMetrics>& metrics, double size) {
  const LineMetrics value =
      metrics ? *metrics
              : LineMetrics{kDefaultAscent * size, kDefaultDescent * size, kDefaultAscent * size,
                            kDefaultAscent * size, kDefaultDescent * size};
  maximum_.Ascent = std::max(maximum_.Ascent, value.Ascent);
  maximum_.Descent = std::max(maximum_.Descent, value.Descent);
  maximum_.BaselineOffset = std::max(maximum_.BaselineOffset, value.BaselineOffset);
  maximum_.GridAscent = std::max(maximum_.GridAscent, value.GridAscent);
  maximum_.GridDescent = std::max(maximum_.GridDescent, value.GridDescent);
  // Default heights alone leave this false, and Value then returns nothing.
  hasMetrics_ = hasMetrics_ || metrics.has_value();
}

std::optional<OfficePublisherFontMetrics::LineMetrics> OfficePublisherFontMetrics::Union::Value() const {
  if (!hasMetrics_) return std::nullopt;
  return maximum_;
}

bool OfficePublisherFontMetrics::HasTypographicFeature(std::string_view layoutTable) {
  return LatinTypographic(layoutTable).value_or(false);
}

OfficePublisherFontMetrics::FontMetrics OfficePublisherFontMetrics::Read(const TableSource& tables) {
  FontMetrics metrics;
  const std::string_view os2Table = tables("OS/2");
  // A missing table is empty and ends here too, with UnitsPerEm still 0.
  if (os2Table.size() < kMinimumOs2Bytes) return metrics;
  const TableReader os2(os2Table);
  const std::optional<bool> gsub = LatinTypographic(tables("GSUB"));
  const bool typographic = gsub ? *gsub : LatinTypographic(tables("GPOS")).value_or(false);
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t lineGap = 0;
  if (typographic) {
    ascent = os2.I16(68);
    // The typographic descender is normally negative, while descents are kept positive here.
    descent = std::abs(static_cast<std::int32_t>(os2.I16(70)));
    lineGap = std::max<std::int32_t>(0, os2.I16(72));
  } else {
    ascent = os2.U16(74);
    descent = os2.U16(76);
    const TableReader hhea(tables("hhea"));
    // An empty hhea table raises InvalidDataError here. With hhea values 1900, -500 and 67 the
    // height is 2467, so Windows values 1950 and 500 leave a gap of 17.
    const std::int32_t hheaHeight = hhea.I16(4) - hhea.I16(6) + hhea.I16(8);
    lineGap = std::max(0, hheaHeight - ascent - descent);
  }
  if (ascent <= 0 || ascent + descent + lineGap <= 0) return metrics;
  // Set only after the checks above, since a UnitsPerEm above 0 marks the metrics as usable for
  // AtSize.
  metrics.UnitsPerEm = TableReader(tables("head")).U16(18);
  metrics.Ascent = ascent;
  metrics.Descent = descent;
  metrics.LineGap = lineGap;
  metrics.UsesTypographicMetrics = typographic;
  metrics.DeviceHeights = ReadDeviceHeights(tables("VDMX"));
  return metrics;
}

std::optional<OfficePublisherFontMetrics::LineMetrics> OfficePublisherFontMetrics::Resolve(
    const fonts::OfficeTrueTypeFont& program, double size) {
  return program.PublisherMetrics().AtSize(size);
}

OfficePublisherFontMetrics::LineMetrics OfficePublisherFontMetrics::Scale(const LineMetrics& metrics,
                                                                          double factor) noexcept {
  return {metrics.Ascent * factor, metrics.Descent * factor, metrics.BaselineOffset * factor,
          metrics.GridAscent * factor, metrics.GridDescent * factor};
}

}  // namespace marlune::core::text
