#pragma once

#include <cstddef>
#include <cstdint>

// The Adobe Core 14 metrics of the twelve standard faces, in 1/1000 em, keyed
// by character index (the position in kCodePoints). Generated; see
// tools/fonts/generate_standard_font_metrics.py.
namespace marlune::pdf::PdfStandardFontMetricsData {

struct Table16 {
  const std::int16_t* values;
  std::size_t size;
};

struct KerningTable {
  const std::uint32_t* keys;  // (first << 16) | second, ascending
  const std::int16_t* values;
  std::size_t size;
};

extern const char16_t kCodePoints[314];
// Per face (PdfStandardFont value); a null table means the face has none of
// its own.
extern const Table16 kWidthTables[12];
extern const Table16 kHorizontalTables[12];  // left, right per character
extern const Table16 kVerticalTables[12];    // bottom, top per character
extern const KerningTable kKerningTables[12];

}  // namespace marlune::pdf::PdfStandardFontMetricsData
