#pragma once

namespace marlune::core::fonts {

// A font's line metrics as fractions of the em, from its hhea table:
// ascender, the descender as a positive distance, and the line height
// (ascender + descender + line gap).
struct OfficeOpenTypeLineMetrics {
  bool Present = false;
  double LineHeight = 0;
  double Ascent = 0;
  double Descent = 0;
};

// Underline (post) and strikeout (OS/2) position and thickness as fractions
// of the em; positions are above the baseline, negative below.
struct OfficeOpenTypeDecorationMetrics {
  bool HasUnderline = false;
  double UnderlinePosition = 0;
  double UnderlineThickness = 0;
  bool HasStrikeout = false;
  double StrikeoutPosition = 0;
  double StrikeoutThickness = 0;
};

}  // namespace marlune::core::fonts
