/*
 * Checks which font families a document brings into the PDF options, from the whole conversion
 * down to a single name. The upper tests convert generated WordprocessingML and read the named
 * families and warnings from the result; one saves a PDF and inspects it with pdffonts. The lower
 * ones call the registration functions directly on a NativeFontRegistration context or a
 * NativeFontMap and then query the map. Calls that share a context see the keys and slots that
 * earlier calls recorded, so their order matters. Tests that rely on installed families or tools
 * skip without them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/fonts/NativeFontRegistration.h"
#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/report/PdfConversionReport.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// Names the family for both the ascii and the hAnsi range. Family and text are inserted without
// XML escaping, so callers must pass text that is valid inside markup.
std::string FontRun(const std::string& family, const std::string& text = "x") {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"" + family + "\" w:hAnsi=\"" + family + "\"/></w:rPr><w:t>" + text +
         "</w:t></w:r>";
}

struct Converted {
  std::shared_ptr<pdf::PdfDocument> pdf;
  // Per warned family (the warning's location): code and substitution reason.
  std::map<std::string, std::vector<std::string>> warnings;
};

// Runs a full conversion and groups its warnings by location. An entry is the code, a space and
// the reason, as in "font-family-substitution FontUnavailable"; a warning without a
// substitutionReason detail ends in the space.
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
    // Repeated warnings for one location are appended, not overwritten, so a test can prove that
    // there was exactly one.
    converted.warnings[warning.Location()].push_back(warning.Code() + " " + reason);
  }
  return converted;
}

// Keeps the order in which the options list the families, so a test that does not care about order
// has to sort first.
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
  // Calibri and Arial each occur twice, Arial the second time in a table cell. Five runs must
  // still give three families, and a warning per occurrence would show up as a second entry in the
  // vector.
  const Converted converted =
      Convert("<w:p>" + FontRun("Calibri") + FontRun("Arial") + "</w:p><w:p>" + FontRun("Times New Roman") +
              FontRun("Calibri") + "</w:p><w:tbl><w:tr><w:tc><w:p>" + FontRun("Arial") +
              "</w:p></w:tc></w:tr></w:tbl>");
  EXPECT_EQ(NamedFamilies(*converted.pdf),
            (std::vector<std::string>{"Carlito", "Liberation Sans", "Liberation Serif"}));
  for (const char* family : {"Calibri", "Arial", "Times New Roman"}) {
    // These warnings are located at "font:" plus the family, while the one caused by the resource
    // policy further down is at "word:font[Calibri]". A lookup with the wrong form finds nothing.
    const auto found = converted.warnings.find(std::string("font:") + family);
    ASSERT_NE(found, converted.warnings.end()) << family;
    EXPECT_EQ(found->second, std::vector<std::string>{"font-family-substitution FontUnavailable"})
        << "one warning per family: " << family;
  }
}

TEST(NativeFontRegistration, AFamilyOnlyATableStyleNamesIsRegisteredForItsCells) {
  if (!Installed("Caladea") || !Installed("Liberation Sans")) GTEST_SKIP() << "Caladea is not installed";
  // Cambria is named in this table style and nowhere else. The cell's run has no fonts of its own,
  // so Caladea can only be registered if the style is resolved for the cell.
  const std::string styles =
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:style "
      "w:type=\"table\" w:styleId=\"Serif\"><w:rPr><w:rFonts w:ascii=\"Cambria\" "
      "w:hAnsi=\"Cambria\"/></w:rPr>"
      "</w:style></w:styles>";
  const Converted converted = Convert(
      "<w:p>" + FontRun("Arial") +
          "</w:p><w:tbl><w:tblPr><w:tblStyle w:val=\"Serif\"/></w:tblPr><w:tr><w:tc><w:p><w:r><w:t>cell</w:t>"
          "</w:r></w:p></w:tc></w:tr></w:tbl>",
      true, {{"word/styles.xml", styles, "styles", "rId90"}});
  std::vector<std::string> names = NamedFamilies(*converted.pdf);
  // Only the set of families matters here, not whether the body or the table is visited first.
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
  // In a PDF font name a plus sign follows the tag of an embedded subset. Searching with the plus
  // therefore asks for Carlito's own face embedded in the file, not merely for its name.
  EXPECT_NE(testsupport::RunTool("pdffonts '" + path + "'").Output.find("+Carlito-Regular"),
            std::string::npos);
}

TEST(NativeFontRegistration, WithoutInstalledFontsTheWarningNamesTheResourcePolicy) {
  const Converted converted = Convert("<w:p>" + FontRun("Calibri") + "</w:p>", false);
  // Carlito may well be installed on the machine; with installed fonts disallowed it must not be
  // registered, and the reason given is the policy rather than a missing font.
  EXPECT_TRUE(NamedFamilies(*converted.pdf).empty());
  const auto found = converted.warnings.find("word:font[Calibri]");
  ASSERT_NE(found, converted.warnings.end());
  EXPECT_EQ(found->second, std::vector<std::string>{"font-family-substitution ResourcePolicy"});
}

TEST(NativeFontRegistration, CandidatesStopAtTheFirstMappedFamily) {
  pdf::PdfCreateOptions options;
  auto report = std::make_shared<pdf::PdfConversionReport>();
  NativeFontMap fontMap(report);
  // Registration works through this context, yet its results are read from fontMap, which is
  // handed to it here. The same context must serve the later call too, because it remembers the
  // names already handled.
  NativeFontRegistration context{options, fontMap, false, {}, options.CreateRegisteredFontFamilySlots(false)};
  RegisterNativeFontCandidates({"Bilinmeyen Yazı", "Courier New", "Arial"}, context);
  EXPECT_EQ(fontMap.TryGetSlot("Bilinmeyen Yazı"), std::nullopt) << "an unknown family gets no entry";
  EXPECT_EQ(fontMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
  EXPECT_EQ(fontMap.TryGetSlot("Arial"), std::nullopt) << "the list stops at the first mapped family";
  // The slot is recorded in the context as well as in the map.
  EXPECT_TRUE(context.UsedSlots.contains(pdf::PdfStandardFont::Courier));

  // A family is resolved once per pass, whatever its spelling.
  const std::size_t warnings = report->Warnings()->size();
  // Without the spaces and the hyphen, and in lower case, this is the key of the unknown family
  // above. The test compares with the count taken just before, so it holds whatever number of
  // warnings the first pass left.
  RegisterNativeFontCandidate(" bilinmeyen-yazı ", context);
  EXPECT_EQ(report->Warnings()->size(), warnings);
}

// A family a rendering profile serves is its own named family before any
// substitution the options configure; a listed name the profile serves
// resolves a family list to itself, without a substitution warning.
TEST(NativeFontRegistration, RenderingProfileFamiliesResolveToThemselves) {
  const auto dejavu = core::fonts::PdfEmbeddedFontFamily::TryFromSystem("DejaVu Sans");
  if (!dejavu) GTEST_SKIP() << "DejaVu Sans is not installed";
  pdf::PdfCreateOptions options;
  for (const char* family : {"Corp Sans", "Corp Serif"}) {
    options.SetRenderingProfileFamilyFallbacks(
        family, {std::make_shared<const pdf::PdfEmbeddedFontFallbackCandidate>(dejavu, family)});
  }
  // Corp Sans now has two possible answers, itself through the profile and Courier New through
  // this substitution. If the substitution were consulted first, the lookup below would not return
  // "Corp Sans".
  options.RegisterFontFamilySubstitution(
      "Corp Sans", core::fonts::PdfFontFamilySubstitutionImpact::Compatible, "Courier New");
  auto report = std::make_shared<pdf::PdfConversionReport>();
  NativeFontMap fontMap(report);
  NativeFontRegistration context{options, fontMap, false, {}, options.CreateRegisteredFontFamilySlots(false)};
  RegisterNativeFontCandidate("Corp Sans", context);
  // A quoted name followed by others is a family list. The quotes around Corp Serif are removed to
  // find it in the profile, but the result is stored under the whole list, so the lookups below
  // repeat the list word for word.
  RegisterNativeFontCandidate("'Corp Serif', Arial", context);
  EXPECT_EQ(fontMap.TryGetNamedFontFamily("Corp Sans"), "\"Corp Sans\"");
  EXPECT_EQ(fontMap.TryGetNamedFontFamily("'Corp Serif', Arial"), "\"Corp Serif\"");
  EXPECT_EQ(fontMap.TryGetSlot("'Corp Serif', Arial"), std::nullopt);
  EXPECT_TRUE(report->Warnings()->empty());
  // Families that resolve by name take none of the standard slots, which leaves those free for
  // others.
  EXPECT_TRUE(context.UsedSlots.empty());
}

TEST(NativeFontRegistration, EmptyParagraphMarksAndCheckBoxesBringTheirFonts) {
  // The first paragraph has no runs, so its mark's Times New Roman counts; the second has a run,
  // so its mark's Arial does not. The first check box has a run in its content and the second has
  // none. The unchecked state's font is a single space, so the pass also meets a blank name.
  auto document = LoadBody(
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Times New Roman\"/></w:rPr></w:pPr></w:p>"
      "<w:p><w:pPr><w:rPr><w:rFonts w:ascii=\"Arial\"/></w:rPr></w:pPr>" +
      FontRun("Courier New") +
      "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr><w14:checkbox>"
      "<w14:checkedState w14:val=\"2612\" w14:font=\"Symbol\"/><w14:uncheckedState w14:val=\"2610\" "
      "w14:font=\" "
      "\"/></w14:checkbox></w:sdtPr><w:sdtContent><w:r><w:t>x</w:t></w:r></w:sdtContent></w:sdt>"
      // No run to write it in: drawn as a form field, not in its font.
      "<w:sdt xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:sdtPr><w14:checkbox>"
      "<w14:checkedState w14:val=\"2612\" w14:font=\"Wingdings\"/></w14:checkbox></w:sdtPr>"
      "<w:sdtContent/></w:sdt></w:p>");
  pdf::PdfCreateOptions options;
  NativeFontMap fontMap;
  NativeFontRegistration context{options, fontMap, false, {}, options.CreateRegisteredFontFamilySlots(false)};
  // Both paragraphs go through the same context, as the expectations below look at the combined
  // result.
  for (const auto& paragraph : document->Sections().front()->Paragraphs())
    RegisterNativeParagraphContentFonts(paragraph, context);
  EXPECT_EQ(fontMap.TryGetSlot("Times New Roman"), pdf::PdfStandardFont::TimesRoman)
      << "the empty paragraph's mark";
  EXPECT_EQ(fontMap.TryGetSlot("Arial"), std::nullopt) << "a paragraph with text does not read its mark";
  EXPECT_EQ(fontMap.TryGetSlot("Courier New"), pdf::PdfStandardFont::Courier);
  // RegisteredKeys shows that a name was handled, whichever slot or family it was given.
  EXPECT_TRUE(context.RegisteredKeys.contains("Symbol")) << "the check box's checked-state font";
  EXPECT_FALSE(context.RegisteredKeys.contains("Wingdings")) << "a check box drawn as a form field";
}

// Text the document shows outside body paragraphs is written in its own
// fonts too: each case names Courier New in one place only.
TEST(NativeFontRegistration, FamiliesOfNotesWatermarksEmptyHeadersAndCellFormatsAreRegistered) {
  const std::string v = "urn:schemas-microsoft-com:vml";
  const std::string courier = "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/>";
  // Builds a whole notes part from its kind: "footnote" gives word/footnotes.xml with the root
  // element footnotes and the relationship id rIdfootnote.
  const auto notes = [&](const std::string& kind, const std::string& content) {
    return ExtraPart{"word/" + kind + "s.xml", Story(kind + "s", content), kind + "s", "rId" + kind};
  };
  const auto note = [&](const std::string& kind, const std::string& id, const std::string& run) {
    return "<w:" + kind + " w:id=\"" + id + "\"><w:p>" + run + "</w:p></w:" + kind + ">";
  };
  // A body paragraph whose second run refers to the note with this id. It names no font itself, so
  // it cannot bring in Courier New.
  const auto cites = [](const std::string& kind, const std::string& id) {
    return "<w:p><w:r><w:t>a</w:t></w:r><w:r><w:" + kind + "Reference w:id=\"" + id + "\"/></w:r></w:p>";
  };
  // The separator is a note of its own with id -1, and Courier New stands on the run that draws
  // it. The settings part below lists the same id.
  const std::string separator = "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:rPr>" + courier +
                                "</w:rPr><w:separator/></w:r></w:p></w:footnote>";
  const ExtraPart listedSeparator{"word/settings.xml",
                                  Story("settings", "<w:footnotePr><w:footnote w:id=\"-1\"/></w:footnotePr>"),
                                  "settings", "rIdSettings"};
  // Points at the relationship id rIdH, which headerPart must use for its part; otherwise the
  // section would have no such header.
  const std::string header = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>";
  const auto headerPart = [&](const std::string& content) {
    return ExtraPart{"word/header1.xml",
                     "<w:hdr xmlns:w=\"" + kW + "\" xmlns:v=\"" + v + "\">" + content + "</w:hdr>", "header",
                     "rIdH"};
  };
  // The font is named only in the CSS style of the text path, inside a shape and a content
  // control, not in any w:rFonts. The v prefix is declared on the root that headerPart writes.
  const std::string watermark =
      "<w:sdt><w:sdtContent><w:p><w:r><w:pict><v:shape style=\"width:400pt;height:100pt\"><v:textpath "
      "style=\"font-family:&quot;Courier New&quot;\" string=\"TASLAK\"/></v:shape></w:pict></w:r></w:p>"
      "</w:sdtContent></w:sdt><w:p/>";
  const auto styles = [&](const std::string& content) {
    return ExtraPart{"word/styles.xml", Story("styles", content), "styles", "rIdStyles"};
  };
  // Plain has no w:basedOn, so a body paragraph in this style does not inherit Courier New from
  // Normal. That leaves the header without content as the one place that can bring the font in.
  const std::string normalInCourier =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:rPr>" + courier +
      "</w:rPr></w:style><w:style w:type=\"paragraph\" "
      "w:styleId=\"Plain\"/>";
  // The style as a whole uses Arial and only its first row Courier New, so the font is found only
  // if the conditional format is read too.
  const std::string headerRowInCourier =
      "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>"
      "</w:rPr><w:tblStylePr w:type=\"firstRow\"><w:rPr>" +
      courier + "</w:rPr></w:tblStylePr></w:style>";
  const std::string table =
      "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblLook "
      "w:val=\"0020\"/></w:tblPr><w:tblGrid><w:gridCol "
      "w:w=\"2000\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Head</w:t></w:r></w:p></w:tc></w:tr><w:tr><w:tc>"
      "<w:p><w:r><w:t>Body</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
  // Registered tells whether Courier New must end up in the map.
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<ExtraPart> Parts;
    bool Registered;
  };
  // The cases that expect false mark the limits: a note that is present but not cited, and a
  // separator in a document without footnote references, must not register their fonts. Having the
  // part in the package is not enough.
  const std::vector<Case> cases = {
      {"footnote",
       cites("footnote", "1"),
       {notes("footnote", note("footnote", "1", FontRun("Courier New")))},
       true},
      {"endnote",
       cites("endnote", "1"),
       {notes("endnote", note("endnote", "1", FontRun("Courier New")))},
       true},
      {"footnote nobody cites",
       cites("footnote", "1"),
       {notes("footnote",
              note("footnote", "1", FontRun("Arial")) + note("footnote", "2", FontRun("Courier New")))},
       false},
      {"footnote separator",
       cites("footnote", "1"),
       {notes("footnote", separator + note("footnote", "1", FontRun("Arial"))), listedSeparator},
       true},
      {"footnote separator without a footnote",
       "<w:p><w:r><w:t>a</w:t></w:r></w:p>",
       {notes("footnote", separator), listedSeparator},
       false},
      {"watermark", "<w:p><w:r><w:t>a</w:t></w:r></w:p>" + header, {headerPart(watermark)}, true},
      {"empty header",
       "<w:p><w:pPr><w:pStyle w:val=\"Plain\"/></w:pPr><w:r><w:t>a</w:t></w:r></w:p>" + header,
       {headerPart(""), styles(normalInCourier)},
       true},
      {"first-row format", table, {styles(headerRowInCourier)}, true},
  };
  for (const Case& c : cases) {
    // Document, options and map are new for each case, so a family registered in one cannot
    // satisfy the next.
    auto document = LoadBody(c.Body, c.Parts);
    pdf::PdfCreateOptions options;
    NativeFontMap fontMap;
    RegisterNativeDocumentFonts(*document, options, false, false, fontMap);
    // The explicit std::optional gives both arms of the conditional a common type; a bare enum
    // value and std::nullopt would not compile together.
    EXPECT_EQ(fontMap.TryGetSlot("Courier New"),
              c.Registered ? std::optional(pdf::PdfStandardFont::Courier) : std::nullopt)
        << c.Name;
  }
}

}  // namespace
}  // namespace marlune::convert
