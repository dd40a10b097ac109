#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/fonts/shaping/PdfGlyphInfo.h"

namespace marlune::core::fonts {

// The normal horizontal track of a font's "trak" table: how much the font's
// designer widens (or narrows) the space between letters at each point size,
// in font units.
class OfficeOpenTypeTracking {
 public:
  struct Entry {
    double PointSize = 0;
    std::int16_t Value = 0;
  };

  // None for a table of another version or format, without horizontal data
  // or without a normal (value 0) track. A table whose data runs past its
  // end raises the font parser's truncated-data error.
  static std::shared_ptr<const OfficeOpenTypeTracking> Read(std::string_view table);

  // The tracking in font units at a point size: linear between the two
  // sizes around it, the nearest end's value outside the table's sizes.
  double ValueAt(double pointSize) const noexcept;

  // Per glyph, whether the tracking is added after it: after the last glyph
  // of each letter, never inside one (a mark stays on its base). The run's
  // last glyph is tracked too, so text spaces alike however the layout cuts
  // it into pieces.
  static std::vector<bool> GetBoundaries(const std::vector<PdfGlyphInfo>& glyphs);

 private:
  explicit OfficeOpenTypeTracking(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  std::vector<Entry> entries_;  // in the table's order of sizes
};

}  // namespace marlune::core::fonts
