#pragma once

// Text in embedded font programs for writer tests: shaping records the
// glyph usage the writer subsets, and pdffonts lines are read back.
#include <memory>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfGlyphTextPins.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"

namespace writertest {

using namespace marlune;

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

// One text line per face on each page, in the named faces of the document's
// options; the page records the faces it used.
inline pdf::PdfWriter::LayoutStep NamedFaceLayout(std::vector<core::fonts::PdfNamedFontFace> faces,
                                                  std::vector<std::u16string> texts) {
  return [faces, texts](pdf::PdfDocument& document, const pdf::PdfCreateOptions&,
                        const core::CancellationToken&) {
    pdf::PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<pdf::PdfPageContentStore>(1 << 20);
    for (const std::u16string& text : texts) {
      pdf::PdfWriter::Page page;
      std::string content;
      int y = 760;
      for (const auto& face : faces) {
        const auto program = document.Options()->TryGetNamedFontProgramForGeneration(face);
        if (!program) throw core::InvalidOperationError("no program for " + face.FaceKey());
        content += "BT /" + face.ResourceName() + " 14 Tf 40 " + std::to_string(y) + " Td <" +
                   ShowHex(*program, text) + "> Tj ET\n";
        y -= 24;
        page.UsedNamedFonts.push_back(face);
      }
      page.Content = result.ContentStore->Store(std::move(content));
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
}

}  // namespace writertest
