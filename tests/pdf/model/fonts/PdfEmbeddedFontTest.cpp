/*
 * Shapes Turkish text with a TrueType font, writes a one-page PDF around it object by object and
 * lets external tools read the result. One font object supplies the codes in the page text, the
 * subset, the glyph map and the ToUnicode map, so these have to agree for the text to come out
 * again. The test is skipped where the font or a tool is not installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/fonts/faces/PdfFontProgramCache.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/truetype/PdfToUnicodeCMapBuilder.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/PdfFileAssembler.h"
#include "pdf/writer/fonts/PdfEmbeddedFontDictionaryBuilder.h"
#include "pdf/writer/objects/PdfObjectBytes.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"

namespace {

using namespace marlune;
using core::fonts::PdfFontProgramCache;
using core::fonts::PdfGlyphRun;
using core::fonts::PdfTextShapingOptions;
using core::fonts::PdfToUnicodeCMapBuilder;
using pdf::PdfEmbeddedFontDictionaryBuilder::BuildCidFontType2DescendantObject;
using pdf::PdfEmbeddedFontDictionaryBuilder::BuildEmbeddedType0FontObject;
using pdf::PdfEmbeddedFontDictionaryBuilder::BuildTrueTypeFontDescriptorObject;

// Passes on the output alone and drops the exit status, so the checks below search the text that a
// tool prints.
std::string RunTool(const std::string& command) {
  return testsupport::RunTool(command).Output;
}

// By the exit status: a shell that cannot run the lookup names the tool in
// its complaint.
bool HasTool(const char* tool) {
  return testsupport::ToolAvailable(tool);
}

TEST(PdfEmbeddedFont, TurkishTextInAnEmbeddedLiberationSansSubset) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", std::ios::binary);
  if (!in) GTEST_SKIP() << "Liberation Sans not installed";
  if (!HasTool("pdffonts") || !HasTool("pdftotext") || !HasTool("qpdf"))
    GTEST_SKIP() << "poppler-utils or qpdf missing";
  const auto data = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
  const auto font = PdfFontProgramCache::GetTrueType(data, "");
  const std::u16string text = u"Ğİ ğüşıöç ĞÜŞİÖÇ";
  PdfTextShapingOptions::Settings settings;
  settings.ShapingMode = core::text::PdfTextShapingMode::ScalarMapping;
  // Shaping comes before every Build call. None of those is given the text or its glyphs, so what
  // they know of it has to come through the font object.
  const PdfGlyphRun run = font->ShapeText(text, PdfTextShapingOptions(settings));
  std::string hex;
  // A code the font has pinned for this glyph and text goes first; the glyph id itself is used
  // only where there is none.
  for (const auto& glyph : run.Glyphs())
    PdfGlyphRun::AppendGlyphHex(
        hex, font->TextPins()->TryResolveCode(glyph.GlyphId, glyph.Text).value_or(glyph.GlyphId));

  pdf::PdfObjectStore store(1 << 24);
  // Object numbers are chosen by hand, so each must match the references to it. The font chain
  // runs 5 to 6 to 7 to 8, with 9 as the ToUnicode map of 5 and 10 as the glyph map of 6.
  auto add = [&](std::int32_t number, const std::string& body) {
    store.Add(pdf::PdfObjectBytes::WrapIndirectObject(number, body));
  };
  auto addStream = [&](std::int32_t number, const std::string& dictionary, std::string bytes) {
    store.AddSegments(pdf::PdfObjectBytes::CreateStreamObjectSegments(number, dictionary, std::move(bytes)));
  };
  add(1, "<< /Type /Catalog /Pages 2 0 R >>\n");
  add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>\n");
  add(3,
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 5 0 R >> >> /Contents "
      "4 0 R >>\n");
  const std::string content = "BT /F1 24 Tf 50 700 Td <" + hex + "> Tj ET";
  // The length counts the bytes of the whole content string, operators included.
  addStream(4, "<< /Length " + std::to_string(content.size()) + " >>", content);
  add(5, BuildEmbeddedType0FontObject(font.get(), 6, std::nullopt, 9));
  const auto map = font->BuildCidToGlyphMap();
  // Stops here if there is no map, because it is dereferenced further down.
  ASSERT_TRUE(map);
  add(6, BuildCidFontType2DescendantObject(font.get(), 7, std::nullopt, 10));
  add(7, BuildTrueTypeFontDescriptorObject(font.get(), 8, std::nullopt));
  // The file comes back already compressed, so it is stored as it is. The second value goes into
  // /Length1, which PDF defines as the length of the font program after decoding.
  const auto [file, length] = font->BuildSubsetFontFile(true, {});
  addStream(8,
            "<< /Length " + std::to_string(file.size()) + " /Length1 " + std::to_string(length) +
                " /Filter /FlateDecode >>",
            file);
  const std::string cmap = PdfToUnicodeCMapBuilder::BuildToUnicodeCMap(*font);
  addStream(9, "<< /Length " + std::to_string(cmap.size()) + " >>", cmap);
  // Unlike the font file, this map arrives uncompressed. Its /Length must therefore be taken from
  // the packed bytes.
  const std::string packed = store.Flate().Compress(*map, {});
  addStream(10, "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>", packed);
  pdf::PdfFileAssemblyBufferEvidence evidence;
  const std::string pdfBytes = pdf::PdfFileAssembler::AssembleWithEvidence(store, 1, evidence, {}, 1 << 24,
                                                                           pdf::PdfFileVersion::Pdf17, 0);

  // The process id keeps test runs at the same time from writing to one file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("marlune-embedded-font-" + std::to_string(::getpid()) + ".pdf");
  // The stream is a temporary that ends with this statement, so the file is flushed and closed
  // before any tool opens it.
  std::ofstream(path, std::ios::binary) << pdfBytes;
  marlune::testsupport::ExpectPdfFontsDeclared(path.string());
  const std::string fonts = RunTool("pdffonts " + path.string());
  // The plus sign ends the tag that precedes the name of a subset font.
  EXPECT_NE(fonts.find("+LiberationSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Identity-H       yes yes yes"), std::string::npos)
      << fonts;  // embedded, subset, ToUnicode
  const std::string extracted = RunTool("pdftotext -q " + path.string() + " -");
  // Only the first line is compared, as pdftotext puts a line break after the text.
  EXPECT_EQ(extracted.substr(0, extracted.find('\n')), "Ğİ ğüşıöç ĞÜŞİÖÇ");
  EXPECT_NE(RunTool("qpdf --check " + path.string()).find("No syntax or stream encoding errors found"),
            std::string::npos);
  // A failed EXPECT does not end the test, so the file is removed in that case too.
  std::filesystem::remove(path);
}

}  // namespace
