#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace marlune::core::fonts {
class OfficeTrueTypeFont;
}

namespace marlune::core::text {

// The ascent, descent and line gap with which drawing text lines are
// placed: the typographic metrics of OS/2 when the font's Latin features
// ask for typographic layout, else its Windows metrics, exact and on the
// pixel grid of a 600-dpi device.
class OfficePublisherFontMetrics {
 public:
  // One font's line metrics at a size, in points.
  struct LineMetrics {
    double Ascent = 0;  // with the line gap
    double Descent = 0;
    double BaselineOffset = 0;  // from the line's top
    double GridAscent = 0;
    double GridDescent = 0;
  };

  // A font's values in font units; UnitsPerEm 0 for a font without usable
  // metrics. DeviceHeights maps a pixel size to the (ascent, descent) in
  // whole pixels of the font's vertical device metrics.
  struct FontMetrics {
    std::int32_t UnitsPerEm = 0;
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t LineGap = 0;
    bool UsesTypographicMetrics = false;
    std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> DeviceHeights;

    // None without metrics. Exact values lie on a 1/4096-point grid.
    std::optional<LineMetrics> AtSize(double size) const;
  };

  // The running maximum of the metrics of several fonts; a font without
  // metrics counts 0.84 and 0.16 of its size, but only beside a font with.
  class Union {
   public:
    void Include(const std::optional<LineMetrics>& metrics, double size);
    std::optional<LineMetrics> Value() const;

   private:
    LineMetrics maximum_;
    bool hasMetrics_ = false;
  };

  // The bytes of a table of the font by tag; empty when it has none.
  using TableSource = std::function<std::string_view(std::string_view tag)>;

  // A field past the end of a table raises InvalidDataError.
  static FontMetrics Read(const TableSource& tables);
  // The metrics of a face, read once for the face's life, at a size.
  static std::optional<LineMetrics> Resolve(const fonts::OfficeTrueTypeFont& program, double size);
  static LineMetrics Scale(const LineMetrics& metrics, double factor) noexcept;
  // Whether the default language system of the Latin script in a GSUB or
  // GPOS table holds a feature of typographic layout (ligatures, figures,
  // small capitals and the like).
  static bool HasTypographicFeature(std::string_view layoutTable);
  // Pixels per em at 600 dpi, at least 1.
  static double PixelsPerEm(double size) noexcept;
};

}  // namespace marlune::core::text
