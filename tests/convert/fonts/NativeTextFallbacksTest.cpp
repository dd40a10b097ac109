/*
 * Checks how characters that the document's own fonts cannot write get fallback fonts. The path
 * runs from collecting the texts of body, headers and footers, through choosing fallbacks and
 * marking their slots as taken, to the saved PDF. Tests look in at each stage: at the collected
 * texts, at the fallbacks in the finished options, at the slot sets after a direct
 * ApplyNativeTextFallbacks call, and at what pdffonts and pdftotext report. Tests that rely on
 * installed fonts or tools skip without them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeTextFallbacks.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/Errors.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionException.h"
#include "core/text/Utf.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/fonts/PdfEmbeddedFontFallbackCandidate.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// xml:space keeps spaces at either end of the text. The text is inserted without XML escaping.
std::string CalibriParagraph(const std::string& text) {
  return "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/></w:rPr><w:t "
         "xml:space=\"preserve\">" +
         text + "</w:t></w:r></w:p>";
}

// Returns the collected texts with those of the body before those of headers; the tests index the
// result by position. The document defaults are read first because the header and footer sources
// are built from them.
std::vector<std::u16string> FallbackTexts(word::WordDocument& document) {
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(document);
  return EnumerateNativeDocumentFallbackText(document, NativeHeaderFooterTextSources{defaults},
                                             core::CancellationToken());
}

TEST(NativeTextFallbacks, FallbacksOnlyForTextTheDocumentFontsCannotWrite) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // The first text needs nothing beyond Calibri's twin, the second adds the lira sign U+20BA, and
  // the third differs from the first only in a no-break space, U+00A0.
  struct Case {
    std::string Text;
    bool Fallbacks;
  };
  // A no-break space is WinAnsi, but Carlito (the Calibri twin) has no glyph for it.
  for (const Case& c : {Case{"Toplam: 1.250,00 TL", false}, Case{"Toplam: 1.250,00 \u20BA", true},
                        Case{"Toplam:\u00A01.250,00 TL", true}}) {
    auto document = LoadBody(CalibriParagraph(c.Text));
    // The text is collected unchanged in all three cases, including the one that needs no
    // fallback. Whether fallbacks are wanted is decided later, and a null set in the options means
    // that none were chosen.
    EXPECT_EQ(FallbackTexts(*document).at(0), core::text::Utf8ToUtf16(c.Text));
    const auto pdf = ConvertToPdfWithEvidence(document.get(), nullptr).Document();
    EXPECT_EQ(pdf->Options()->EmbeddedFontFallbacks() != nullptr, c.Fallbacks) << c.Text;
  }
}

// The texts hold what the runs show: the characters of elements without
// text in the body, and of a header only what its zones show (neither its
// hidden text nor its fields' instructions).
TEST(NativeTextFallbacks, TheTextsHoldTheCharactersTheRunsShow) {
  // Of these pieces "Sayfa" and the field result "1" are shown. The hidden Han character and the
  // Omega in the field instruction are not, so the header gives "Sayfa1".
  const std::string header =
      Story("hdr",
            "<w:p><w:r><w:t>Sayfa</w:t></w:r><w:r><w:rPr><w:vanish/></w:rPr><w:t>\u4E2D</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>\u03A9</w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  // Elements without text turn into characters in place: the no-break hyphen into U+2011, the soft
  // hyphen into U+00AD and the tab into a tab character. All of them join the surrounding text as
  // one string.
  auto document = LoadBody(
      "<w:p><w:r><w:t>Well</w:t><w:noBreakHyphen/><w:t>known</w:t><w:softHyphen/><w:tab/><w:t>x</w:t></w:r></"
      "w:p>"
      "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
      {{"word/header1.xml", header, "header", "rIdH"}});
  const std::vector<std::u16string> texts = FallbackTexts(*document);
  // One text for the body paragraph and one for the header.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], u"Well\u2011known\u00AD\tx");
  EXPECT_EQ(texts[1], u"Sayfa1");
}

// The body is plain ASCII; the only character beyond it stands in the
// footer, in its last text node, and asks for fallbacks only where the
// footer shows it: hidden, it asks for none.
TEST(NativeTextFallbacks, TextBeyondAsciiInAFooterAloneAsksForFallbacks) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  struct Case {
    const char* name;
    std::string lastParagraph;
    bool fallbacks;
  } const cases[] = {
      {"plain", CalibriParagraph("Toplam TL"), false},
      {"shown", CalibriParagraph("Toplam \u20BA"), true},
      {"hidden", "<w:p><w:r><w:rPr><w:vanish/></w:rPr><w:t>Toplam \u20BA</w:t></w:r></w:p>", false},
  };
  for (const Case& c : cases) {
    // The paragraph that varies comes after a plain one, so a search that stopped at the footer's
    // first text would miss the lira sign.
    const std::string footer = Story("ftr", CalibriParagraph("Sayfa 1") + c.lastParagraph);
    // The body is the same in all cases, so a different outcome can only come from the footer.
    auto document = LoadBody(CalibriParagraph("Toplam: 1.250,00 TL") +
                                 "<w:sectPr><w:footerReference w:type=\"default\" r:id=\"rIdF\"/></w:sectPr>",
                             {{"word/footer1.xml", footer, "footer", "rIdF"}});
    const auto pdf = ConvertToPdfWithEvidence(document.get(), nullptr).Document();
    EXPECT_EQ(pdf->Options()->EmbeddedFontFallbacks() != nullptr, c.fallbacks) << c.name;
  }
}

// The slots the fallback families hold are taken once fallbacks are applied,
// also when the fallbacks were chosen before; a missing slot set is refused.
TEST(NativeTextFallbacks, FallbackSlotsJoinTheTakenSlots) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto document = LoadBody(CalibriParagraph("Toplam: 1.250,00 \u20BA"));
  const WordPdfExportOptions options;
  pdf::PdfCreateOptions pdfOptions;
  const pdf::PdfEmbeddedFontFallbackSet chosen(
      {std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(dejavu)}, {4});
  pdfOptions.SetCallerEmbeddedFontFallbacks(&chosen);
  // The chosen fallbacks hold TimesRoman before ApplyNativeTextFallbacks is called. The check on
  // the taken slots rests on this.
  ASSERT_TRUE(pdfOptions.FallbackFontSlots().contains(pdf::PdfStandardFont::TimesRoman));
  // Starts with Courier so that the result also proves that slots already taken are kept: Courier
  // goes in, TimesRoman and Courier come out.
  pdf::PdfCreateOptions::FontSlotSet taken{pdf::PdfStandardFont::Courier};
  const NativeDocumentDefaults defaults = GetNativeDocumentDefaults(*document);
  const NativeHeaderFooterTextSources stories{defaults};
  ApplyNativeTextFallbacks(*document, options, stories, true, &taken, pdfOptions);
  EXPECT_EQ(taken, (pdf::PdfCreateOptions::FontSlotSet{pdf::PdfStandardFont::TimesRoman,
                                                       pdf::PdfStandardFont::Courier}));

  // Now nothing is chosen beforehand. The lira sign in the document makes the call itself choose
  // fallbacks, and their slots must reach the set, which starts empty.
  pdf::PdfCreateOptions fresh;
  pdf::PdfCreateOptions::FontSlotSet freshTaken;
  ApplyNativeTextFallbacks(*document, options, stories, true, &freshTaken, fresh);
  // Stops here if no fallbacks were chosen, since the loop below would then have nothing
  // meaningful to check.
  ASSERT_NE(fresh.EmbeddedFontFallbacks(), nullptr);
  for (const auto slot : fresh.FallbackFontSlots()) EXPECT_TRUE(freshTaken.contains(slot));

  try {
    ApplyNativeTextFallbacks(*document, options, stories, true, nullptr, pdfOptions);
    // Reached only when the call returns normally; the exception must also name the parameter that
    // was null.
    FAIL();
  } catch (const core::ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "registeredFontSlots");
  }
}

TEST(NativeTextFallbacks, ANoBreakSpaceInCalibriTextSaves) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito") ||
      !core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  // Carlito has no glyph for the no-break space between the words, so the save depends on a
  // fallback for that one character. An exception from SaveAsPdf would fail the test.
  auto document = LoadBody(CalibriParagraph("Sayfa\u00A01"));
  core::MemoryStream stream;
  SaveAsPdf(document.get(), &stream);
  EXPECT_FALSE(stream.Bytes().empty());
}

TEST(NativeTextFallbacks, TurkishTotalsInCalibriSaveWithTheLiraInAFallbackFamily) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Carlito") ||
      !core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "Carlito or DejaVu Sans is not installed";
  if (!testsupport::ToolAvailable("pdffonts") || !testsupport::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "poppler tools are not installed";
  auto document = LoadBody(CalibriParagraph("Toplam:\u00A01.250,00 \u20BA"));
  const std::string path = testing::SavePdfToTempFile(*document, "convert-text-fallbacks.pdf");
  ASSERT_FALSE(path.empty());
  const auto fonts = testsupport::RunTool("pdffonts '" + path + "'");
  const auto text = testsupport::RunTool("pdftotext '" + path + "' -");
  // Both tools have finished with the file here, and the checks below use only their captured
  // output.
  std::remove(path.c_str());
  EXPECT_NE(fonts.Output.find("Carlito"), std::string::npos) << fonts.Output;
  EXPECT_NE(fonts.Output.find("DejaVuSans"), std::string::npos) << fonts.Output;
  // The no-break space written after the colon is expected back as an ordinary space. The digits
  // from Carlito and the lira sign from the fallback family must still read as one line.
  EXPECT_NE(text.Output.find("Toplam: 1.250,00 \u20BA"), std::string::npos) << text.Output;
}

TEST(NativeTextFallbacks, ItalicArabicInTimesNewRomanIsWrittenWithTheRegularFaceSlanted) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("Liberation Serif") ||
      !core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "Liberation Serif or DejaVu Sans is not installed";
  if (!testsupport::ToolAvailable("pdffonts") || !testsupport::ToolAvailable("pdftotext"))
    GTEST_SKIP() << "poppler tools are not installed";
  // DejaVu Sans Oblique has no Arabic; its bold face has.
  const std::string arabic =
      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85";
  // Arabic is complex script, which takes its font from w:cs rather than w:ascii, and its italic
  // and bold from w:iCs and w:bCs. That is why the runs set both members of each pair.
  const auto run = [](const std::string& properties, const std::string& text) {
    return "<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New "
           "Roman\"/>" +
           properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
  };
  // Upright Latin, italic Arabic and bold Arabic, so that the document's own font and two
  // different fallback faces are needed in one file.
  auto document = LoadBody("<w:p>" + run("", "Merhaba ") + run("<w:i/><w:iCs/>", arabic) + "</w:p><w:p>" +
                           run("<w:b/><w:bCs/>", arabic) + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "convert-italic-arabic.pdf");
  ASSERT_FALSE(path.empty());
  const auto fonts = testsupport::RunTool("pdffonts '" + path + "'");
  const auto text = testsupport::RunTool("pdftotext '" + path + "' -");
  std::remove(path.c_str());
  EXPECT_NE(fonts.Output.find("LiberationSerif"), std::string::npos) << fonts.Output;
  // The words in the regular face, slanted; the bold ones in the bold face.
  EXPECT_NE(fonts.Output.find("DejaVuSansRegularFace"), std::string::npos) << fonts.Output;
  EXPECT_NE(fonts.Output.find("DejaVuSans-Bold"), std::string::npos) << fonts.Output;
  EXPECT_NE(text.Output.find("Merhaba"), std::string::npos) << text.Output;
  // The extracted text must contain the same character sequence that went into the document, also
  // where the face is slanted.
  EXPECT_NE(text.Output.find(arabic), std::string::npos) << text.Output;
}

TEST(NativeTextFallbacks, TextNoFallbackWritesStopsTheSaveNamingTheCandidates) {
  if (!core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans"))
    GTEST_SKIP() << "DejaVu Sans is not installed";
  // Five Arabic letters and a space take the indexes 0 to 5, so the Han character is at 6. The
  // index in the message counts characters; in UTF-8 bytes it would be 11.
  auto document = LoadBody(
      "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New "
      "Roman\"/></w:rPr><w:t>\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xE4\xB8\xAD</w:t></w:r></w:p>");
  core::MemoryStream stream;
  try {
    SaveAsPdf(document.get(), &stream);
    // Which fonts may serve as fallbacks depends on the machine. If one of them has the character,
    // the save succeeds and there is no message to check, so the test skips rather than fails.
    GTEST_SKIP() << "an installed font writes the Han character";
  } catch (const core::OfficeConversionException& error) {
    // The expected text closes the candidate list right after 'DejaVu Sans', so it matches only
    // when that is the last candidate named. Searching within what() allows other text around the
    // message.
    EXPECT_NE(
        std::string(error.what())
            .find("Text contains character U+4E2D '\xE4\xB8\xAD' at index 6 that is not covered by any "
                  "embedded font fallback candidate: 'DejaVu Sans'. Add a fallback font that contains this "
                  "glyph or replace the character before rendering."),
        std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace marlune::convert
