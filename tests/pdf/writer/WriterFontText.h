#pragma once

// Text in embedded font programs for writer tests: shaping records the
// glyph usage the writer subsets, and pdffonts lines are read back.
#include <string>
#include <vector>

#include "core/fonts/PdfGlyphRun.h"
#include "core/fonts/PdfGlyphTextPins.h"
#include "core/fonts/PdfTextShapingOptions.h"
#include "core/fonts/PdfTrueTypeFontProgram.h"

namespace writertest {

// Shapes the text with the program (recording its glyph usage) and returns
// the hex codes of a show operator.
inline std::string ShowHex(marlune::core::fonts::PdfTrueTypeFontProgram& program,
                           const std::u16string& text) {
  using marlune::core::fonts::PdfGlyphRun;
  marlune::core::fonts::PdfTextShapingOptions::Settings settings;
  settings.ShapingMode = marlune::core::text::PdfTextShapingMode::ScalarMapping;
  const PdfGlyphRun run = program.ShapeText(text, marlune::core::fonts::PdfTextShapingOptions(settings));
  std::string hex;
  for (const auto& glyph : run.Glyphs()) {
    PdfGlyphRun::AppendGlyphHex(
        hex, program.TextPins()->TryResolveCode(glyph.GlyphId, glyph.Text).value_or(glyph.GlyphId));
  }
  return hex;
}

// The font lines of pdffonts output, without its two heading lines.
inline std::vector<std::string> FontLines(const std::string& pdffonts) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  int index = 0;
  while (start < pdffonts.size()) {
    const std::size_t end = pdffonts.find('\n', start);
    const std::string line = pdffonts.substr(start, end - start);
    if (index++ >= 2 && !line.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

inline std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

}  // namespace writertest
