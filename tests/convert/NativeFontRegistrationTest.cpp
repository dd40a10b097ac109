/*
 * Follows font names from a Word body to the fonts registered for the PDF. The tests built on
 * Convert run the whole conversion and look at the named families of the resulting document and at
 * the substitution warnings in its report. The last two tests build a NativeFontRegistration
 * context by hand and call the registration functions directly, reading the slots from the font
 * map. Tests that need certain installed fonts or tools skip themselves when these are absent,
 * since the outcome depends on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SavedPdf.h"
#include "convert/NativeFontMap.h"
#include "convert/NativeFontRegistration.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfConversionReport.h"
#include "pdf/model/PdfDocument.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// Names the family for both the ascii and hAnsi ranges, so letters beyond ASCII, such as those in
// Turkish text, use it too. Both arguments go into the XML unescaped and must not hold markup
// characters.
std::string FontRun(const std::string& family, const std::string& text = "x") {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family + "\"/></w:rPr><w:t>" + text +
         "</w:t></w:r>";
}

struct Converted {
  std::shared_ptr<pdf::PdfDocument> pdf;
  // Per warned family (the warning's location): code and substitution reason.
  std::map<std::string, std::vector<std::string>> warnings;
};

// Warnings are grouped by location, and repeats are kept in the vector, so a family warned about
// twice shows up as two entries. A warning without a substitutionReason detail yields its code
// followed by a blank.
Converted Convert(const std::string& body, bool installedFonts = true,
                  const std::vector<ExtraPart>& parts = {}) {
  auto document = LoadBody(body, parts);
  WordPdfExportOptions options;
  options.ResourcePolicy.AllowInstalledFonts = installedFonts;
  const auto result = ConvertToPdfWithEvidence(document.get(), &options);
  Converted converted{result.Document(), {}};
  for (const auto& warning : *result.LiveReport()->Warnings()) {
    std::string reason;
    for (const auto& [key, value] : warning.Details()) {
      if (key == "substitutionReason") reason = value;
    }
    converted.warnings[warning.Location()].push_back(warning.Code() + " " + reason);
  }
  return converted;
}

// Keeps the order in which the options list the families; a test that does not care about order
// has to sort.
std::vector<std::string> NamedFamilies(const pdf::PdfDocument& pdf) {
  std::vector<std::string> names;
  for (const auto& family : pdf.Options()->NamedFontFamilies()) names.push_back(family->Name());
  return names;
}

bool Installed(const char* family) {
  return core::fonts::PdfEmbeddedFontFamily::TryFromSystem(family) != nullptr;
}

TEST(NativeFontRegistration, OfficeFamiliesRegisterTheirInstalledMetricTwins) {
  if (!Installed("Carlito") || !Installed("Liberation Sans") || !Installed("Liberation Serif")) {
    GTEST_SKIP() << "the metric-compatible families are not installed";
  }
  // Calibri and Arial are each used twice, the second Arial inside a table cell, yet one
  // registration and one warning per family is expected. The families come in order of first use:
  // Calibri gives Carlito, Arial gives Liberation Sans, Times New Roman gives Liberation Serif.
  const Converted converted =
      Convert("<w:p>" + FontRun("Calibri") + FontRun("Arial") + "</w:p><w:p>" + FontRun("Times New Roman") +
              FontRun("Calibri") + "</w:p><w:tbl><w:tr><w:tc><w:p>" + FontRun("Arial") +
              "</w:p></w:tc></w:tr></w:tbl>");
  EXPECT_EQ(NamedFamilies(*converted.pdf),
            (std::vector<std::string>{"Carlito", "Liberation Sans", "Liberation Serif"}));
  for (const char* family : {"Calibri", "Arial", "Times New Roman"}) {
    // Here the location is "font:" plus the family name; when the resource policy is the reason,
    // the location takes the form "word:font[Calibri]".
    const auto found = converted.warnings.find(std::string("font:") + family);
    ASSERT_NE(found, converted.warnings.end()) << family;
    EXPECT_EQ(found->second, std::vector<std::string>{"font-family-substitution FontUnavailable"})
        << "one warning per family: " << family;
  }
}

TEST(NativeFontRegistration, AFamilyOnlyATableStyleNamesIsRegisteredForItsCells) {
  if (!Installed("Caladea") || !Installed("Liberation Sans")) GTEST_SKIP() << "Caladea is not installed";
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:style "
      "w:type=\"table\" w:styleId=\"Serif\"><w:rPr><w:rFonts w:ascii=\"Cambria\" "
      "w:hAnsi=\"Cambria\"/></w:rPr>"
      "</w:style></w:styles>";
  // The run in the cell carries no font of its own and Cambria appears only in the table style, so
  // Caladea can be registered only if the style of the table is read.
  const Converted converted = Convert(
      "<w:p>" + FontRun("Arial") +
          "</w:p><w:tbl><w:tblPr><w:tblStyle w:val=\"Serif\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>cell</w:t>"
          "</w:r></w:p></w:tc></w:tr></w:tbl>",
      true, {{"word/styles.xml", styles, "styles", "rId90"}});
  std::vector<std::string> names = NamedFamilies(*converted.pdf);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Caladea", "Liberation Sans"}));
}

TEST(NativeFontRegistration, RegisteredTwinsAreWrittenAsTheirOwnFaces) {
  if (!Installed("Carlito") || !testsupport::ToolAvailable("pdffonts")) {
    GTEST_SKIP() << "Carlito or pdffonts is not installed";
  }
  auto document = LoadBody("<w:p>" + FontRun("Calibri", "Merhaba") + "</w:p>");
  const std::string path = testing::SavePdfToTempFile(*document, "registered-twin.pdf");
  ASSERT_FALSE(path.empty());
  // An embedded subset carries a tag and a plus sign before its font name, so searching from the
  // "+" finds the face whatever the tag is.
  EXPECT_NE(testsupport::RunTool("pdffonts '" + path + "'").Output.find("+Carlito-Regular"),
            std::string::npos);
}

TEST(NativeFontRegistration, WithoutInstalledFontsTheWarningNamesTheResourcePolicy) {
  // With installed fonts disallowed nothing is registered under a name, and the reason changes
  // from FontUnavailable to ResourcePolicy even if Carlito is present.
  const Converted converted = Convert("<w:p>" + FontRun("Calibri") + "</w:p>", false);
  EXPECT_TRUE(NamedFamilies(*converted.pdf).empty());
  const auto found = converted.warnings.find("word:font[Calibri]");
  ASSERT_NE(found, converted.warnings.end());
  EXPECT_EQ(found->second, std::vector<std::string>{"font-family-substitution ResourcePolicy"});
}

TEST(NativeFontRegistration, CandidatesStopAtTheFirstMappedFamily) {
  pdf::PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  NativeFontMap fontMap(report);
  NativeFontRegistration context{options, fontMap, false, {}, options.CreateRegisteredFontFamilySlots(false)};
  // The candidates are tried in order: the first is unknown and gets no slot, the second maps to
  // the standard Courier slot and ends the search, so Arial is never looked at.
  RegisterNativeFontCandidates({"Bilinmeyen Yazı", "Courier New", "Arial"}, context);
  EXPECT_EQ(fontMap.TryGetSlot("Bilinmeyen Yazı"), std::nullopt) << "an unknown family gets no entry";
  EXPECT_EQ(fontMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
  EXPECT_EQ(fontMap.TryGetSlot("Arial"), std::nullopt) << "the list stops at the first mapped family";
  EXPECT_TRUE(context.UsedSlots.contains(pdf::PdfStandardFont::Courier));

  // A family is resolved once per pass, whatever its spelling.
  const std::size_t warnings = report->Warnings()->size();
  // Differs from the first spelling in case, in the blanks around it and in a hyphen for the inner
  // blank. It must still count as the same family, or the unknown name would be reported again.
  RegisterNativeFontCandidate(" bilinmeyen-yazı ", context);
  EXPECT_EQ(report->Warnings()->size(), warnings);
}

TEST(NativeFontRegistration, EmptyParagraphMarksAndCheckBoxesBringTheirFonts) {
  // The first paragraph has no runs, so its mark is the one place that names a font. The second
  // has both a mark and a run, with different fonts, to show which is read. Its check box names
  // Symbol for the checked state and a single blank for the unchecked one.
  auto document = LoadBody(
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Times New Roman\"/></w:rPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr></w:pPr>" +
      FontRun("Courier New") +
      "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr><w14:checkbox>"
      "<w14:checkedState w14:val=\"2612\" w14:font=\"Symbol\"/><w14:uncheckedState w14:val=\"2610\" "
      "w14:font=\" "
      "\"/></w14:checkbox></w:sdtPr><w:sdtContent><w:r><w:t>x</w:t></w:r></w:sdtContent></w:sdt></w:p>");
  pdf::PdfCreateOptions options;
  NativeFontMap fontMap;
  NativeFontRegistration context{options, fontMap, false, {}, options.CreateRegisteredFontFamilySlots(false)};
  // One context serves both paragraphs, so slots and registered keys add up across the loop.
  for (const auto& paragraph : document->Sections().front()->Paragraphs())
    RegisterNativeParagraphContentFonts(paragraph, context);
  EXPECT_EQ(fontMap.TryGetSlot("Times New Roman"), pdf::PdfStandardFont::TimesRoman)
      << "the empty paragraph's mark";
  EXPECT_EQ(fontMap.TryGetSlot("Arial"), std::nullopt) << "a paragraph with text does not read its mark";
  EXPECT_EQ(fontMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
  EXPECT_TRUE(context.RegisteredKeys.contains("Symbol")) << "the check box's checked-state font";
}

}  // namespace
}  // namespace marlune::convert
