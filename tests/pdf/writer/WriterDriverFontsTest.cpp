/*
 * Writes documents whose layout steps shape text with the font programs held by the options, then
 * checks which font objects end up in the file. A test registers families or leaves the standard
 * fonts plain, and its layout builds pages that each name the options they were shaped with, which
 * is how the writer tells whose fonts a page needs. The results are read back from the raw bytes
 * and, in some tests, through pdffonts, pdftotext and qpdf. Tests that need a tool or an installed
 * font skip without it, and diagnostics are read from a PdfConversionReport attached before the
 * save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "WriterFontText.h"
#include "WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/report/PdfConversionReport.h"

// Fonts through the writer driver: the layout shapes text with the options'
// programs, and the driver reserves, shares and subsets the font objects.

namespace marlune::pdf {
namespace {

using core::fonts::PdfEmbeddedFontFamily;
using core::fonts::PdfNamedFontFace;

bool HasTools() {
  return writertest::ToolAvailable("pdffonts") && writertest::ToolAvailable("qpdf") &&
         writertest::ToolAvailable("pdftotext");
}

std::string ToolOutput(const std::string& command) {
  return writertest::RunTool(command).Output;
}

// Each call uses a new stream, so two results for one document can be compared byte for byte to
// show that a save does not change the next one.
std::string WriteWith(PdfDocument& document, const PdfWriter::LayoutStep& layout) {
  core::MemoryStream stream;
  PdfWriter::WriteCore(stream, document, layout, {});
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Faces holds six entries in a fixed order: sans regular, bold and italic, then the same for
// serif. A test that needs a single face takes Faces[0], the regular sans.
struct TwoFamilies {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::vector<PdfNamedFontFace> Faces;
};

// Liberation Sans and Liberation Serif in regular, bold and italic; none
// when the fonts are not installed.
std::optional<TwoFamilies> RegisterTwoFamilies() {
  const auto sans = PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  const auto serif = PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");
  if (!sans || !serif) return std::nullopt;
  TwoFamilies families;
  families.Options->RegisterNamedFontFamily(sans->WithProgramFontNames())
      .RegisterNamedFontFamily(serif->WithProgramFontNames());
  for (const auto& family : {sans, serif}) {
    // The pairs are (bold, italic), giving regular, bold and italic without a bold italic. Only
    // the first element spells out std::pair; the list takes its type from it and the braced ones
    // convert.
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}}) {
      families.Faces.emplace_back(PdfCreateOptions::NormalizeNamedFontFamilyKey(family->Name()),
                                  family->Name(), bold, italic);
    }
  }
  return families;
}

TEST(WriterDriverFonts, TwoFamiliesInThreeStylesWriteEachFaceOnceAsASubsetOfAllPages) {
  if (!HasTools()) GTEST_SKIP() << "pdffonts, pdftotext or qpdf is not installed";
  auto families = RegisterTwoFamilies();
  if (!families) GTEST_SKIP() << "Liberation Sans or Liberation Serif is not installed";
  auto report = std::make_shared<PdfConversionReport>();
  families->Options->ReportDiagnosticsTo(report, "");
  PdfDocument document(families->Options);
  const auto layout =
      writertest::NamedFaceLayout(families->Faces, {u"Abc \u011F\u0130", u"Xyz \u015F\u00E7", u"Qu 42"});
  const std::string file = WriteWith(document, layout);
  // The second save has to repeat the first exactly. It also adds its own diagnostics to the
  // shared report, which is why the cost warnings are counted over two saves at the end.
  EXPECT_EQ(WriteWith(document, layout), file);

  const auto path = writertest::SaveTemporary(file, "two-families.pdf");
  const std::string listing = ToolOutput("pdffonts " + path.string());
  const auto lines = writertest::FontLines(listing);
  ASSERT_EQ(lines.size(), 6u) << listing;
  std::set<std::string> names;
  for (const auto& line : lines) {
    // The text up to the first space is the whole font name including its subset tag, so six
    // distinct entries mean that no face is listed twice.
    names.insert(line.substr(0, line.find(' ')));
    EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
    // The three columns are embedded, subset and Unicode map. The run of spaces is the padding
    // pdffonts puts after the encoding, so the needle must keep its exact width.
    EXPECT_NE(line.find("Identity-H       yes yes yes"), std::string::npos) << line;
    // A subset font name starts with a tag of six capital letters and a plus sign, as in
    // ABCDEF+Name, which puts the plus at index 6.
    EXPECT_EQ(line.find('+'), 6u) << line;
  }
  EXPECT_EQ(names.size(), 6u) << listing;
  EXPECT_EQ(writertest::CountOf(file, "/Length1 "), 6u);  // one font file per face
  // Each face's glyphs of all three pages are in its one subset.
  const std::string text = ToolOutput("pdftotext -q " + path.string() + " -");
  // Every text is shown once in each of the six faces, so a count below six means that some face
  // lost glyphs or its mapping back to Unicode.
  EXPECT_EQ(writertest::CountOf(text, "Abc \u011F\u0130"), 6u) << text;
  EXPECT_EQ(writertest::CountOf(text, "Xyz \u015F\u00E7"), 6u) << text;
  EXPECT_EQ(writertest::CountOf(text, "Qu 42"), 6u) << text;
  EXPECT_NE(ToolOutput("qpdf --check " + path.string()).find("No syntax or stream encoding errors found"),
            std::string::npos);
  std::filesystem::remove(path);

  // Two saves, each reporting its six font files; embedded families raise
  // no non-embedded warning.
  std::size_t costs = 0;
  for (const auto& warning : *report->Warnings()) {
    EXPECT_EQ(warning.Code(), "font-embedding-cost");
    costs += warning.Code() == "font-embedding-cost";
  }
  EXPECT_EQ(costs, 12u);
}

TEST(WriterDriverFonts, ASaveSubsetsOnlyItsOwnGlyphs) {
  auto families = RegisterTwoFamilies();
  if (!families) GTEST_SKIP() << "Liberation Sans or Liberation Serif is not installed";
  const std::vector<PdfNamedFontFace> faces{families->Faces[0]};
  PdfDocument document(families->Options);
  // The output is dropped; this save exists to use many glyphs of the face first. Its text
  // contains neither "a" nor "b", so the two saves have no letter in common and any carry-over
  // would change the second file.
  WriteWith(document, writertest::NamedFaceLayout(faces, {u"Wide glyph set: QWERTYUIOP"}));
  const std::string second = WriteWith(document, writertest::NamedFaceLayout(faces, {u"ab"}));
  // A fresh document writing the same text gives the same bytes: nothing
  // of the first save's glyphs is left in the second's subset.
  auto fresh = RegisterTwoFamilies();
  // The families were found at the start of the test, so the second lookup is used without another
  // check. The faces taken from the first options serve here too, since both sets register the
  // same families.
  PdfDocument other(fresh->Options);
  EXPECT_EQ(WriteWith(other, writertest::NamedFaceLayout(faces, {u"ab"})), second);
}

TEST(WriterDriverFonts, SlotProgramsFollowThePageOptionsAndShareObjectsAcrossEqualCopies) {
  if (!HasTools()) GTEST_SKIP() << "pdffonts, pdftotext or qpdf is not installed";
  const auto sans = PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  if (!sans) GTEST_SKIP() << "Liberation Sans is not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  options->SetCompressContentStreams(false);
  PdfDocument document(options);
  // Page 1 in the document's options, page 2 in a copy with equal shaping
  // settings over the same font bytes: one object per face for both.
  const PdfWriter::LayoutStep layout = [](PdfDocument& document, const PdfCreateOptions&,
                                          const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    // The clone is a different object with equal settings, so the fonts can be shared only if the
    // writer compares what the options hold and not their addresses.
    const auto copy = document.Options()->Clone();
    for (const auto& [options, text] :
         {std::pair{document.Options(), std::u16string(u"First page")}, {copy, u"Second copy"}}) {
      std::string content;
      int y = 760;
      // These names have to match the resource names expected in the file: F1 is the regular face
      // and F2 the bold one. Each page shows its text in both, at heights 760 and 736.
      for (const auto& [name, face] :
           {std::pair{"F1", PdfStandardFont::Helvetica}, {"F2", PdfStandardFont::HelveticaBold}}) {
        // The hex string holds codes that belong to one program, so the program is taken from the
        // options of the page that shows the text, not from the document's.
        const auto program = options->TryGetEmbeddedStandardFontProgramForGeneration(face);
        content += std::string("BT /") + name + " 14 Tf 40 " + std::to_string(y) + " Td <" +
                   writertest::ShowHex(*program, text) + "> Tj ET\n";
        y -= 24;
      }
      PdfWriter::Page page;
      // The page has to carry the options its text was shaped with, because the writer resolves
      // /F1 and /F2 through them.
      page.Options = options;
      page.Content = result.ContentStore->Store(std::move(content));
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
  const std::string file = WriteWith(document, layout);
  EXPECT_NE(file.find("/Resources << /Font << /F1 2 0 R /F2 3 0 R >> >>"), std::string::npos) << file;
  // Both pages point to objects 2 and 3; fonts written again for the clone would have other
  // numbers and leave a count of one.
  EXPECT_EQ(writertest::CountOf(file, "/F1 2 0 R /F2 3 0 R"), 2u);
  const auto path = writertest::SaveTemporary(file, "slot-copies.pdf");
  const std::string listing = ToolOutput("pdffonts " + path.string());
  const auto lines = writertest::FontLines(listing);
  ASSERT_EQ(lines.size(), 2u) << listing;
  EXPECT_NE(lines[0].find("+LiberationSans-Regular "), std::string::npos) << listing;
  EXPECT_NE(lines[1].find("+LiberationSans-Bold "), std::string::npos) << listing;
  const std::string text = ToolOutput("pdftotext -q " + path.string() + " -");
  // Two matches per text: one in the regular face and one in the bold.
  EXPECT_EQ(writertest::CountOf(text, "First page"), 2u) << text;
  EXPECT_EQ(writertest::CountOf(text, "Second copy"), 2u) << text;
  EXPECT_NE(ToolOutput("qpdf --check " + path.string()).find("No syntax or stream encoding errors found"),
            std::string::npos);
  std::filesystem::remove(path);
}

TEST(WriterDriverFonts, InstalledFamiliesStandInForTheStandardFontsBeforeTheLayout) {
  if (!HasTools()) GTEST_SKIP() << "pdffonts, pdftotext or qpdf is not installed";
  const auto candidates =
      PdfCreateOptions::EnumerateDefaultFontFamilyCandidates(PdfStandardFont::Helvetica, false, nullptr);
  // Any one loadable candidate is enough. Without one the layout below would find no program and
  // throw, so the test is skipped instead.
  if (std::none_of(candidates.begin(), candidates.end(), [](const std::string& name) {
        return PdfEmbeddedFontFamily::TryFromSystem(name) != nullptr;
      }))
    GTEST_SKIP() << "no installed family can stand in for Helvetica";
  auto options = std::make_shared<PdfCreateOptions>();
  auto report = std::make_shared<PdfConversionReport>();
  options->ReportDiagnosticsTo(report, "Test");
  PdfDocument document(options);
  auto section = std::make_shared<PdfCreateOptions>();
  // The section's options are tied to the document through this block alone, so the writer has to
  // visit page blocks as well as the document's own options when it embeds the default family.
  document.AddPageBlock(std::make_shared<PageBlock>(section));
  // The layout finds the default family's program bound already, in the
  // document's options and in the section's.
  const PdfWriter::LayoutStep layout = [section](PdfDocument& document, const PdfCreateOptions&,
                                                 const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    for (const auto& [pageOptions, text] :
         {std::pair{document.Options(), std::u16string(u"Fatura \u015Fablonu")},
          {section, u"B\u00F6l\u00FCm"}}) {
      const auto program =
          pageOptions->TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont::Helvetica);
      // A null program here means the layout ran before the default family was bound. Throwing
      // makes that order fail loudly instead of dereferencing null.
      if (!program) throw core::InvalidOperationError("no default family was embedded");
      PdfWriter::Page page;
      page.Options = pageOptions;
      page.Content = result.ContentStore->Store("BT /F1 14 Tf 40 760 Td <" +
                                                writertest::ShowHex(*program, text) + "> Tj ET\n");
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
  const std::string file = WriteWith(document, layout);
  // By the second save the options already hold the family bound during the first, and this must
  // not alter the bytes.
  EXPECT_EQ(WriteWith(document, layout), file);
  const auto path = writertest::SaveTemporary(file, "default-embedding.pdf");
  // Both options hold the same installed family: one font for both pages.
  const auto lines = writertest::FontLines(ToolOutput("pdffonts " + path.string()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("CID TrueType"), std::string::npos) << lines[0];
  const std::string text = ToolOutput("pdftotext -q " + path.string() + " -");
  EXPECT_NE(text.find("Fatura \u015Fablonu"), std::string::npos) << text;
  EXPECT_NE(text.find("B\u00F6l\u00FCm"), std::string::npos) << text;
  std::filesystem::remove(path);
  for (const auto& warning : *report->Warnings()) EXPECT_NE(warning.Code(), "font-not-embedded");
}

TEST(WriterDriverFonts, StandardFontsWithoutAProgramAreReportedOncePerFamily) {
  // Page options that no installed family was applied to, with default
  // embedding on and off.
  for (const bool enabled : {true, false}) {
    auto options = std::make_shared<PdfCreateOptions>();
    options->DefaultFontEmbeddingEnabled = enabled;
    auto report = std::make_shared<PdfConversionReport>();
    options->ReportDiagnosticsTo(report, "Test");
    PdfDocument document(options);
    const PdfWriter::LayoutStep layout = [enabled](PdfDocument&, const PdfCreateOptions&,
                                                   const core::CancellationToken&) {
      PdfWriter::LayoutResult result;
      result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
      // These options are created inside the layout, after the default families have been applied,
      // so they never receive a program. Their own flag is what differs between the two rounds.
      auto pageOptions = std::make_shared<PdfCreateOptions>();
      pageOptions->DefaultFontEmbeddingEnabled = enabled;
      for (const char16_t* text : {u"One", u"Two"}) {
        PdfWriter::Page page;
        page.Options = pageOptions;
        page.Content = result.ContentStore->Store(writertest::TextPageContent({text}));
        // The page declares the bold face, yet the warning is expected at "font:Helvetica":
        // reports go by family and not by face, and two pages with the same font give one warning.
        page.UsedFonts.Add(PdfStandardFont::HelveticaBold);
        result.Pages.push_back(std::move(page));
      }
      return result;
    };
    WriteWith(document, layout);
    const auto warnings = report->Warnings();
    // With embedding switched off, plain standard fonts are the caller's choice and raise nothing.
    // The count must hold before the first warning is indexed.
    ASSERT_EQ(warnings->size(), enabled ? 1u : 0u);
    if (!enabled) continue;
    EXPECT_EQ((*warnings)[0].Code(), "font-not-embedded");
    EXPECT_EQ((*warnings)[0].Location(), "font:Helvetica");
  }
}

TEST(WriterDriverFonts, PlainStandardFontsCarryAWinAnsiToUnicodeMapOnlyWhenAsked) {
  auto options = std::make_shared<PdfCreateOptions>();
  // Without this an installed family could take the place of Helvetica, and there would be no
  // plain font to carry the map.
  options->DefaultFontEmbeddingEnabled = false;
  options->IncludeStandardFontToUnicodeMaps = true;
  PdfDocument document(options);
  // Page 1 asks for the map, page 2's copy does not: two Helvetica objects.
  const PdfWriter::LayoutStep layout = [](PdfDocument& document, const PdfCreateOptions&,
                                          const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    auto copy = document.Options()->Clone();
    // This flag is the single difference between the two sets of options, and it is enough to keep
    // them from sharing a font object, unlike the equal clone in the slot test.
    copy->IncludeStandardFontToUnicodeMaps = false;
    for (const auto& options : {document.Options(), copy}) {
      PdfWriter::Page page;
      page.Options = options;
      // The euro sign shows that the map follows WinAnsi and not Latin-1: its code is 0x80 but its
      // Unicode value is U+20AC, hence the entry <80> <20AC>.
      page.Content = result.ContentStore->Store(writertest::TextPageContent({u"Total 100 \u20AC"}));
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
  const std::string file = WriteWith(document, layout);
  EXPECT_EQ(writertest::CountOf(file, "/BaseFont /Helvetica /Encoding /WinAnsiEncoding"), 2u);
  // The first count covers both Helvetica objects; this longer needle matches just the one whose
  // page asked for the map.
  EXPECT_EQ(writertest::CountOf(file, "/Encoding /WinAnsiEncoding /ToUnicode "), 1u) << file;
  EXPECT_EQ(writertest::CountOf(file, "/CMapName /"), 1u);
  EXPECT_NE(file.find("<80> <20AC>"), std::string::npos);
}

TEST(WriterDriverFonts, ASectionWithAnotherFamilyInTheSlotKeepsItsGlyphsToItsOwnFont) {
  const auto sans = PdfEmbeddedFontFamily::TryFromSystem("Liberation Sans");
  const auto serif = PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif");
  if (!sans || !serif) GTEST_SKIP() << "Liberation Sans or Liberation Serif is not installed";
  auto options = std::make_shared<PdfCreateOptions>();
  options->RegisterFontFamily(PdfStandardFont::Helvetica, sans);
  auto section = std::make_shared<PdfCreateOptions>();
  // Both families fill the same Helvetica slot, so a writer that identified fonts by slot alone
  // would merge them.
  section->RegisterFontFamily(PdfStandardFont::Helvetica, serif);
  PdfDocument document(options);
  const PdfWriter::LayoutStep layout = [section](PdfDocument& document, const PdfCreateOptions&,
                                                 const core::CancellationToken&) {
    PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<PdfPageContentStore>(1 << 20);
    for (const auto& [options, text] :
         {std::pair{document.Options(), std::u16string(u"aaa")}, {section, u"zzz"}}) {
      const auto program =
          options->TryGetEmbeddedStandardFontProgramForGeneration(PdfStandardFont::Helvetica);
      PdfWriter::Page page;
      page.Options = options;
      // Both pages use the name /F1, but each resolves it through its own resources, so the same
      // name can lead to two different fonts.
      page.Content = result.ContentStore->Store("BT /F1 14 Tf 40 760 Td <" +
                                                writertest::ShowHex(*program, text) + "> Tj ET\n");
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
  const std::string file = WriteWith(document, layout);
  // Two fonts, each with a ToUnicode map of its own page's letter only.
  EXPECT_EQ(writertest::CountOf(file, "/Type /Font /Subtype /Type0"), 2u);
  // The needle leaves out the glyph code before "> <0061>", since that number depends on the font.
  // 0061 is "a" and 007A is "z"; the pages share no letter, so a second match would mean that one
  // page's glyphs reached the other page's font.
  EXPECT_EQ(writertest::CountOf(file, "> <0061>"), 1u);
  EXPECT_EQ(writertest::CountOf(file, "> <007A>"), 1u);
}

}  // namespace
}  // namespace marlune::pdf
