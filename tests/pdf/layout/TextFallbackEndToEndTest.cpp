/*
 * Saves one-paragraph documents set in Carlito and checks how characters missing from that family
 * are written or refused. CarlitoDocument registers the family, turns on fallbacks for the given
 * text and builds the document on the same options object; Save then yields the PDF bytes. The
 * first test inspects those bytes with the poppler tools, the second expects Save to throw with
 * one located diagnostic. Both are skipped where either font is not installed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../writer/WriterTestPages.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {
namespace {

// A Carlito document whose text Carlito partly lacks: the no-break space
// and the lira sign.
struct CarlitoDocument {
  std::shared_ptr<PdfCreateOptions> Options = std::make_shared<PdfCreateOptions>();
  std::unique_ptr<PdfDocument> Document;

  explicit CarlitoDocument(const std::u16string& text) {
    Options->RegisterNamedFontFamily(core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito"));
    const PdfCreateOptions::FontSlotSet taken;
    // The fallbacks are chosen for this very text and before the document is built, so the options
    // it receives are complete.
    Options->UseTextFallbacks(
        PdfTextFallbackFeatures::MultilingualFonts | PdfTextFallbackFeatures::SymbolFonts, text, false, true,
        &taken);
    PdfTextRun::Parameters parameters;
    parameters.text = text;
    parameters.fontFamily = u"Carlito";
    PdfRunList runs{PdfTextRun::Create(parameters)};
    Document = std::make_unique<PdfDocument>(Options);
    Document->AddBlock(std::make_shared<RichParagraphBlock>(&runs, PdfAlign::Left, std::nullopt, nullptr));
  }

  std::string Save() {
    core::MemoryStream stream;
    Document->SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
  }
};

bool FontsInstalled() {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito") &&
         core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
}

TEST(TextFallbackEndToEnd, CarlitoTextWithLiraAndNoBreakSpaceIsWrittenWithAFallbackFamily) {
  if (!FontsInstalled()) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  const std::u16string text = u"Toplam:\u00A01.250,00 \u20BA";
  CarlitoDocument carlito(text);
  ASSERT_NE(carlito.Options->EmbeddedFontFallbacks(), nullptr);
  // Saving comes before the tool check, so a refused character fails the test even on a machine
  // without poppler.
  const std::string file = carlito.Save();
  if (!writertest::ToolAvailable("pdffonts") || !writertest::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "poppler tools are not installed; the file was not checked";
  const auto path = writertest::SaveTemporary(file, "marlune-text-fallback.pdf");
  const writertest::ToolRun fonts = writertest::RunTool("pdffonts " + path.string());
  const writertest::ToolRun words = writertest::RunTool("pdftotext " + path.string() + " -");
  // Both tools have read the file by now; removing it before the expectations leaves nothing
  // behind when one fails.
  std::filesystem::remove(path);
  EXPECT_NE(fonts.Output.find("Carlito"), std::string::npos) << fonts.Output;
  EXPECT_NE(fonts.Output.find("DejaVuSans"), std::string::npos) << fonts.Output;
  // pdftotext gives the no-break space back as a plain space.
  EXPECT_NE(words.Output.find("Toplam: 1.250,00 \u20BA"), std::string::npos) << words.Output;
}

TEST(TextFallbackEndToEnd, TextNoInstalledFontHasIsStillRefusedWithItsLocation) {
  if (!FontsInstalled()) GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  // No installed family has this ideograph; the lira sign beside it would
  // be written by the fallback and is not reported.
  CarlitoDocument carlito(u"Toplam \u20BA \u6F22");
  // The document is built outside the try block, so the refusal has to come from Save and not from
  // the setup.
  try {
    carlito.Save();
    ADD_FAILURE() << "the ideograph was written";
  } catch (const PdfTextEncodingPreflightException& error) {
    // Exactly one entry shows that the lira sign was not counted, and the assert keeps the index
    // below in range.
    ASSERT_EQ(error.Diagnostics().size(), 1u);
    EXPECT_EQ(error.Diagnostics()[0].CodePoint(), "U+6F22");
    // Indexes start at zero: the only paragraph and its only run.
    EXPECT_EQ(error.Diagnostics()[0].Location(), "PdfParagraph[0].Run[0]");
    EXPECT_NE(std::string(error.what()).find("PDF text encoding preflight found 1 generated text issue."),
              std::string::npos);
  }
}

}  // namespace
}  // namespace marlune::pdf
