/*
 * Follows font objects through a whole write: pages ask PdfWriteFonts for faces and get object
 * numbers at once, the font programs gather the glyphs shown, and the objects are filled in after
 * the last page. PdfFile builds a minimal document around this, which poppler and qpdf then read
 * back from a temporary file. Text must pass through a program before the fonts are materialized,
 * because a subset holds only what was recorded by then. Further tests cover a face without a
 * program, usage carried between copied options, and shaping providers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "../WriterFontText.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "pdf/writer/PdfFileAssembler.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"
#include "pdf/writer/objects/PdfObjectStore.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"

namespace {

using namespace marlune;
using core::fonts::PdfNamedFontFace;
using pdf::PdfCreateOptions;
using pdf::PdfCreateOptionsPtr;
using pdf::PdfStandardFont;
namespace Writer = pdf::PdfWriter;

// Keeps only the output of the result, so callers judge by the text, as the qpdf checks do with
// its success message.
std::string RunTool(const std::string& command) {
  return testsupport::RunTool(command).Output;
}

// By the exit status: a shell that cannot run the lookup names the tool in
// its complaint.
bool HasTools() {
  // pdftotext is also run by the tests but needs no lookup of its own, as it comes in the same
  // poppler-utils package as pdffonts.
  return testsupport::ToolAvailable("pdffonts") && testsupport::ToolAvailable("qpdf");
}

// A page of one text line per (resource name, hex) entry.
struct PageText {
  std::vector<std::pair<std::string, std::string>> lines;
};

// Collects pages in an object store and turns them into a file. Call AddPage for every page, then
// Finish once; Bytes is empty until Finish has run.
class PdfFile {
 public:
  PdfFile() : store_(1 << 24) {
    // Both numbers are reserved before any content exists, because each page names its parent
    // while the list of kids is still growing. Finish fills the two objects in.
    catalog_ = Writer::ReserveObject(store_);
    pages_ = Writer::ReserveObject(store_);
  }
  pdf::PdfObjectStore& Store() { return store_; }
  void AddPage(const PageText& page, const Writer::PdfPageFonts& fonts) {
    std::string content;
    int y = 780;
    for (const auto& [name, hex] : page.lines) {
      // Every line has its own BT and ET pair. BT resets the text matrix, so Td counts from the
      // page origin and not from the line before.
      content += "BT /" + name + " 12 Tf 40 " + std::to_string(y) + " Td <" + hex + "> Tj ET\n";
      y -= 20;
    }
    const auto contents = Writer::AddStreamObject(store_, std::move(content));
    std::string resources;
    // The font objects are only referred to by number here; their contents may still be pending
    // until Finish.
    for (const auto& [name, number] : fonts.ResourceList()) {
      resources += " /" + name + " " + std::to_string(number) + " 0 R";
    }
    kids_.push_back(Writer::AddObject(store_, "<< /Type /Page /Parent " + std::to_string(pages_) +
                                                  " 0 R /MediaBox [0 0 595 842] /Resources << /Font <<" +
                                                  resources + " >> >> /Contents " + std::to_string(contents) +
                                                  " 0 R >>\n"));
  }
  // Completes the page tree and catalog, fills in the fonts, assembles the bytes and writes them
  // to a temporary file whose path the caller must remove.
  std::filesystem::path Finish(Writer::PdfWriteFonts& fonts, const std::string& label) {
    std::string kids;
    for (const auto kid : kids_) kids += std::to_string(kid) + " 0 R ";
    Writer::ReplaceObject(
        store_, pages_,
        "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kids_.size()) + " >>\n");
    Writer::ReplaceObject(store_, catalog_,
                          "<< /Type /Catalog /Pages " + std::to_string(pages_) + " 0 R >>\n");
    // Has to come after the last AddPage and before assembly. Earlier, the subsets would lack
    // glyphs of later pages; later, the numbers already written into the page resources would
    // point at unfilled objects.
    fonts.MaterializePendingFontObjects(store_);
    pdf::PdfFileAssemblyBufferEvidence evidence;
    const std::string bytes = pdf::PdfFileAssembler::AssembleWithEvidence(
        store_, catalog_, evidence, {}, 1 << 24, pdf::PdfFileVersion::Pdf17, 0);
    // The label separates the tests of one run and the process id separates runs going on side by
    // side in the same directory.
    auto path = std::filesystem::temp_directory_path() /
                ("marlune-" + label + "-" + std::to_string(::getpid()) + ".pdf");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before any tool opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    marlune::testsupport::ExpectPdfFontsDeclared(path.string());
    bytes_ = bytes;
    return path;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  pdf::PdfObjectStore store_;
  std::int32_t catalog_ = 0;
  std::int32_t pages_ = 0;
  std::vector<std::int32_t> kids_;
  std::string bytes_;
};

// Two families in three styles make six faces, and each is shown on both pages. Twelve requests
// must therefore end in six fonts, six font files and six cost warnings, not one set per page.
TEST(PdfWriteFontsMaterializationTest, EachFaceOfTwoFamiliesIsOneSubsetOverAllPages) {
  if (!HasTools()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  const auto serif = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");
  if (!sans || !serif) GTEST_SKIP() << "Liberation fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterNamedFontFamily(sans->WithProgramFontNames())
      .RegisterNamedFontFamily(serif->WithProgramFontNames());
  auto report = std::make_shared<pdf::PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "");

  std::vector<PdfNamedFontFace> faces;
  for (const auto& family : {sans, serif}) {
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
      // The face carries the normalized family key for lookup next to the name for display. The
      // warnings checked below locate the font by an upper-case form.
      faces.emplace_back(PdfCreateOptions::NormalizeNamedFontFamilyKey(family->Name()), family->Name(), bold,
                         italic);
    }
  }
  // One object serves all pages while PdfPageFonts is made anew for each. Sharing a font between
  // pages depends on this one living across the loop.
  Writer::PdfWriteFonts fonts;
  PdfFile file;
  // Page 1 writes "Abc", page 2 "Xyz" in every face; each subset must hold both.
  for (const std::u16string text : {u"Abc ğ", u"Xyz ş"}) {
    Writer::PdfPageFonts pageFonts;
    PageText page;
    for (const auto& face : faces) {
      // The hex must come from the program that belongs to these options, since encoding the text
      // through it is also what records the glyphs for the subset.
      const auto program = options->TryGetNamedFontProgramForGeneration(face);
      ASSERT_TRUE(program);
      pageFonts.EnsurePageNamedFontResource(fonts, file.Store(), options, face);
      page.lines.emplace_back(face.ResourceName(), writertest::ShowHex(*program, text));
    }
    file.AddPage(page, pageFonts);
  }
  const auto path = file.Finish(fonts, "two-families");
  const auto lines = writertest::FontLines(RunTool("pdffonts " + path.string()));
  ASSERT_EQ(lines.size(), 6u) << RunTool("pdffonts " + path.string());
  std::set<std::string> names;
  for (const auto& line : lines) {
    names.insert(line.substr(0, line.find(' ')));
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    // The three columns say that the font is embedded, is a subset and has a Unicode map.
    EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
    // A subset name starts with a tag of six letters, as in ABCDEF+LiberationSans, which puts the
    // plus sign at index 6.
    EXPECT_EQ(line.find('+'), 6u) << line;
  }
  EXPECT_EQ(names.size(), 6u);
  // The trailing space anchors the end of the name. Without it, "+LiberationSans" would also be
  // found in "+LiberationSans-Bold" and a missing regular face would go unnoticed.
  for (const auto* face : {"+LiberationSans ", "+LiberationSans-Bold ", "+LiberationSerif-Italic "}) {
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
      return (n + " ").find(face) != std::string::npos;
    })) << face;
  }
  EXPECT_EQ(writertest::CountOf(file.Bytes(), "/Length1 "), 6u);  // one font file per face
  const auto warnings = report->Warnings();
  ASSERT_EQ(warnings->size(), 6u);
  for (const auto& warning : *warnings) {
    EXPECT_EQ(warning.Code(), "font-embedding-cost");
    // Searching backwards from position 0 makes this a prefix test. The prefix stops after the S
    // so that it fits both Sans and Serif.
    EXPECT_EQ(warning.Location().rfind("named-font:LIBERATION S", 0), 0u) << warning.Location();
    EXPECT_EQ(*warning.Detail("embeddingMode"), "subset-truetype");
    EXPECT_EQ(*warning.Detail("compressed"), "true");
  }
  // Reading the text back goes through the Unicode maps, and the letters ğ and ş lie outside
  // WinAnsi, so a simple single-byte encoding would not bring them through.
  const std::string text = RunTool("pdftotext -q " + path.string() + " -");
  EXPECT_NE(text.find("Abc ğ"), std::string::npos) << text;
  EXPECT_NE(text.find("Xyz ş"), std::string::npos) << text;
  EXPECT_NE(RunTool("qpdf --check " + path.string()).find("No syntax or stream encoding errors found"),
            std::string::npos);
  std::filesystem::remove(path);
}

// Two faces requested under two options objects are four requests. They must give two font
// objects, and those two must share a single font file.
TEST(PdfWriteFontsMaterializationTest, TwoSlotsOverOneFileShareItsFontFile) {
  if (!HasTools()) GTEST_SKIP() << "poppler-utils or qpdf missing";
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  // Only the regular file: the bold face is the same bytes, emboldened.
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica,
                              core::fonts::PdfEmbeddedFontFamily::Create("Body", sans->Regular()));
  // A second options object with equal shaping settings shares the objects.
  auto copy = options->Clone();
  Writer::PdfWriteFonts fonts;
  PdfFile file;
  std::set<std::int32_t> objects;
  for (const auto& [pageOptions, text] : {std::pair{options, std::u16string(u"Abc")}, {copy, u"Xyz"}}) {
    Writer::PdfPageFonts pageFonts;
    PageText page;
    for (const auto face : {PdfStandardFont::Helvetica, PdfStandardFont::HelveticaBold}) {
      const auto program = pageOptions->TryGetEmbeddedStandardFontProgramForGeneration(face);
      ASSERT_TRUE(program);
      // The content uses the name this call returns, not the one passed in, so the lines agree
      // with the page's resource list.
      const auto name = pageFonts.EnsurePageFontResource(
          fonts, file.Store(), face, Writer::GetStandardFontResourceName(face, face), pageOptions);
      page.lines.emplace_back(name, writertest::ShowHex(*program, text));
    }
    // The set spans both pages, so it stays at two only if the copied options get the same object
    // numbers as the original.
    for (const auto& [name, number] : pageFonts.ResourceList()) objects.insert(number);
    file.AddPage(page, pageFonts);
  }
  EXPECT_EQ(objects.size(), 2u);
  const auto path = file.Finish(fonts, "one-file");
  const auto lines = writertest::FontLines(RunTool("pdffonts " + path.string()));
  EXPECT_EQ(lines.size(), 2u) << RunTool("pdffonts " + path.string());
  // /Length1 belongs to the font file stream and so counts the files, while /FontFile2 counts the
  // descriptors pointing at one: two references to one file.
  EXPECT_EQ(writertest::CountOf(file.Bytes(), "/Length1 "), 1u);
  EXPECT_EQ(writertest::CountOf(file.Bytes(), "/FontFile2 "), 2u);
  // "Abc" was encoded through the programs of the original and "Xyz" through those of the copy, so
  // finding both shows that the shared objects carry the usage of both.
  const std::string text = RunTool("pdftotext -q " + path.string() + " -");
  EXPECT_NE(text.find("Abc"), std::string::npos) << text;
  EXPECT_NE(text.find("Xyz"), std::string::npos) << text;
  EXPECT_NE(RunTool("qpdf --check " + path.string()).find("No syntax or stream encoding errors found"),
            std::string::npos);
  std::filesystem::remove(path);
}

// Nothing is registered under the key GONE. Asking for the face still succeeds, outside the try
// block, and the error comes only when the object has to be filled in; its message gives the
// display name, not the key.
TEST(PdfWriteFontsMaterializationTest, NamedFaceWithoutProgramFailsTheWrite) {
  auto options = std::make_shared<PdfCreateOptions>();
  pdf::PdfObjectStore store(1 << 20);
  Writer::PdfWriteFonts fonts;
  fonts.EnsureNamedFont(store, options, PdfNamedFontFace("GONE", "Gone", false, false));
  try {
    fonts.MaterializePendingFontObjects(store);
    ADD_FAILURE();
  } catch (const core::InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Named font resource 'Gone' could not be materialized.");
  }
}

}  // namespace

namespace {

// Glyph usage lives in the parsed program, and every copy of the options has its own. Usage must
// be merged back by hand, and reset so that one write does not leave its glyphs in the next.
TEST(PdfWriteFontsMaterializationTest, UsageOfACopyIsCarriedBackAndResetBeforeAWrite) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  const auto copy = options->Clone();
  const auto copied = copy->TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont::HelveticaBold);
  ASSERT_TRUE(copied);
  // Called for its effect alone: encoding the text marks its glyphs as used in the copied program,
  // and the hex is dropped.
  writertest::ShowHex(*copied, u"Ab");
  const auto own = options->TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont::HelveticaBold);
  ASSERT_NE(own, copied);  // each copy parses its own program
  EXPECT_EQ(own->GetUsedGlyphIds().size(), 0u);
  options->MergeFontProgramUsageFrom(*copy);
  // The sets are equal, and not merely overlapping, because the original's program had recorded
  // nothing before the merge.
  EXPECT_EQ(own->GetUsedGlyphIds(), copied->GetUsedGlyphIds());
  options->ResetEmbeddedFontProgramUsage();
  EXPECT_EQ(own->GetUsedGlyphIds().size(), 0u);
}

}  // namespace

namespace {

// Font objects are shared between options with equal settings, and the shaping provider is one of
// those settings, compared by identity. Object numbers are handed out on request, so nothing needs
// materializing here.
TEST(PdfWriteFontsMaterializationTest, ShapingProviderSeparatesFontObjectsByIdentity) {
  const auto sans = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation fonts are not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  auto shaped = options->Clone();
  shaped->TextShapingProvider = core::text::IOfficeTextShapingProvider::Default();
  const auto shapedCopy = shaped->Clone();  // the provider is shared, not copied
  EXPECT_EQ(shapedCopy->TextShapingProvider, shaped->TextShapingProvider);
  pdf::PdfObjectStore store(1 << 20);
  Writer::PdfWriteFonts fonts;
  const auto plain = fonts.EnsureFont(store, PdfStandardFont::Helvetica, options);
  const auto withProvider = fonts.EnsureFont(store, PdfStandardFont::Helvetica, shaped);
  EXPECT_NE(withProvider, plain);
  // Another options object holding the same provider finds the existing font, so the options
  // pointer is not part of the key.
  EXPECT_EQ(fonts.EnsureFont(store, PdfStandardFont::Helvetica, shapedCopy), withProvider);
  // A fresh copy without a provider still finds the first object after the second was added, so
  // both entries stay usable side by side.
  EXPECT_EQ(fonts.EnsureFont(store, PdfStandardFont::Helvetica, options->Clone()), plain);
}

}  // namespace
