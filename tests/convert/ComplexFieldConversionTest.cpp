/*
 * Checks which parts of a Word complex field get shown: text between the begin and separate
 * markers is the instruction and must stay hidden, text between separate and end is the result and
 * must appear. Two tests build a document from markup, save it as PDF and search the text
 * pdftotext reads back, so they skip when that tool is absent. The other two question the
 * direct-text check and the run reader without making a PDF. Several cases spread one field over
 * paragraphs, where a paragraph alone does not tell whether its text is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "core/text/Utf.h"
#include "support/ExternalTool.h"
#include "word/FieldRunsFixture.h"
#include "word/WordFixture.h"
#include "word/fields/WordComplexFieldRunVisibility.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace word::fixture;

// The text pdftotext reads from the saved PDF, pages separated by form feeds.
std::string ConvertedText(word::WordDocument& document, const std::string& name) {
  const std::string path = testing::SavePdfToTempFile(document, name);
  // Empty text makes the callers' searches for expected words fail, instead of running the tool
  // without a file.
  if (path.empty()) return {};
  return testsupport::RunTool("pdftotext -enc UTF-8 '" + path + "' -").Output;
}

TEST(ComplexFieldConversion, InstructionsStayHiddenAcrossParagraphsAndResultsShow) {
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext absent";
  auto document = LoadBody(
      // An instruction over two paragraphs; the second holds plain text in
      // the instruction, as a condition's branches are stored.
      P(T("Önce ") + Marker("begin") + Instr("IF TALIMAT = 1 ")) + P(Instr("\"BIRINCI\" ") + T("gizli")) +
      P(Marker("separate") + T("Sonuç") + Marker("end") + T(" sonra")) +
      // A field nested in an instruction, and one nested in a result.
      P(Marker("begin") + Instr("IF ") + Marker("begin") + Instr("PAGE") + Marker("separate") + T("dokuz") +
        Marker("end") + Instr(" = 1 ") + Marker("separate") + T("evet") + Marker("end")) +
      P(Marker("begin") + Instr("REF a") + Marker("separate") + T("[") + Marker("begin") + Instr("PAGE") +
        Marker("separate") + T("iç") + Marker("end") + T("]") + Marker("end")) +
      // A page break in the result of a field begun one paragraph earlier.
      P(Marker("begin") + Instr("IF ")) +
      P(T("örtülü") + Marker("separate") + T("ilk") + "<w:r><w:br w:type=\"page\"/></w:r>" + T("ikinci") +
        Marker("end")));
  const std::string text = ConvertedText(*document, "complex-fields.pdf");
  // "Sonuç sonra" spans the end marker, so text after a field must resume right behind its result;
  // "[iç]" needs the inner result to stand inside the outer one.
  for (const char* shown : {"Önce", "Sonuç sonra", "evet", "[iç]", "ilk", "ikinci"}) {
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in:\n" << text;
  }
  // "dokuz" is the result of the inner field, yet hidden because that whole field lies in the
  // outer instruction. "gizli" and "örtülü" are plain text runs that only their place before the
  // separate marker hides.
  for (const char* hidden : {"TALIMAT", "BIRINCI", "gizli", "dokuz", "örtülü", "PAGE", "REF"}) {
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << " in:\n" << text;
  }
  // The first form feed ends page one, so the break inside the result must put "ikinci" behind it.
  // The loop above has to prove both words present, since a missing one gives npos, which is
  // greater than any position.
  const std::size_t pageBreak = text.find('\f');
  EXPECT_LT(text.find("ilk"), pageBreak);
  EXPECT_GT(text.find("ikinci"), pageBreak);
}

TEST(ComplexFieldConversion, AResultBegunInAnEarlierParagraphShowsItsFirstPart) {
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext absent";
  // The field opens in the story's first paragraph, alone or after text,
  // and ends in the next one.
  const auto field = [](const std::string& before, const std::string& code) {
    return P(before + Marker("begin") + Instr(" " + code + " ") + Marker("separate") + T("ResA")) +
           P(T("ResB") + Marker("end") + T(" TailA"));
  };
  const auto cell = [](const std::string& content) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + content +
           "</w:tc></w:tr></w:tbl><w:p/>";
  };
  struct Case {
    std::string body;
    std::string header;
    std::string expected;
  } cases[] = {
      {field("", "QUOTE \"x\""), "", "ResA ResB TailA"},
      {field(T("P1 "), "QUOTE \"x\""), "", "P1 ResA ResB TailA"},
      {field("", "DATE"), "", "ResA ResB TailA"},
      {field("", "TOC \\o \"1-3\""), "", "ResA ResB TailA"},
      {cell(field("", "QUOTE \"x\"")), "", "ResA ResB TailA"},
      {P(T("Body")), field("", "QUOTE \"x\""), "ResA ResB TailA"},
  };
  for (const Case& c : cases) {
    // Only a case with header content refers to the header part, though the part is passed each
    // time; rIdH must be the same in both places.
    const std::string section =
        c.header.empty() ? "" : "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>";
    auto document =
        LoadBody(c.body + section, {{"word/header1.xml", Story("hdr", c.header), "header", "rIdH"}});
    std::string text;
    // Each run of spaces, line ends and form feeds shrinks to one space and leading ones vanish:
    // "ResA\nResB TailA" becomes "ResA ResB TailA", wherever the lines break.
    for (char ch : ConvertedText(*document, "field-over-paragraphs.pdf")) {
      const bool space = ch == ' ' || ch == '\n' || ch == '\f';
      if (!space)
        text += ch;
      else if (!text.empty() && text.back() != ' ')
        text += ' ';
    }
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.body << c.header << "\n" << text;
  }
}

TEST(ComplexFieldConversion, ParagraphTextInsideAnInstructionIsNotDrawnDirectly) {
  auto document = LoadBody(P(Marker("begin") + Instr("IF ")) + P(T("gizli")) +
                           P(Marker("separate") + Marker("end")) + P(T("açık")));
  const auto& paragraphs = document->Sections().front()->Paragraphs();
  ASSERT_EQ(paragraphs.size(), 4u);
  // Paragraph 1 holds no marker itself: the field opens in paragraph 0 and reaches its separator
  // in paragraph 2, so the answer must come from the paragraphs before it.
  EXPECT_FALSE(ShouldRenderNativeDirectText(paragraphs[1], {}, u"gizli"));
  EXPECT_TRUE(ShouldRenderNativeDirectText(paragraphs[3], {}, u"açık"));
}

TEST(ComplexFieldConversion, HeaderRunsIgnoreAFieldLeftOpenInTheBody) {
  auto document = LoadBody(P(T("gövde") + Marker("begin") + Instr("IF ")) +
                               "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
                           {{"word/header1.xml", Story("hdr", P(T("Sayfa"))), "header", "rIdH"}});
  const word::WordHeaderFooter* header = document->Sections().front()->ResolveHeader("default");
  ASSERT_NE(header, nullptr);
  word::WordComplexFieldRunVisibility::PrefixCache cache;
  // Held in a variable so the scope lasts while the runs are read; the cache is declared first and
  // so outlives it.
  auto scope = word::WordComplexFieldRunVisibility::BeginConversionScope(cache);
  std::vector<std::string> texts;
  for (const word::WordParagraph& run : GetNativeRuns(header->Paragraphs().front(), true)) {
    texts.push_back(core::text::Utf16ToUtf8(run.Text()));
  }
  // Comparing the whole list also rules out extra runs. Were the body's unclosed instruction
  // carried into the header, "Sayfa" would count as hidden.
  EXPECT_EQ(texts, std::vector<std::string>{"Sayfa"});
}

}  // namespace
}  // namespace marlune::convert
