#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/SavedPdf.h"
#include "convert/lists/ListDocument.h"
#include "core/text/Utf.h"
#include "support/ExternalTool.h"
#include "word/WordFixture.h"

namespace marlune::convert {
namespace {

using testing::FindWord;
using testing::PdfWord;

// A4 with 72 pt margins: the text frame runs from 72 to 523.28.
const std::string kA4 =
    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

std::string TextRun(const std::string& text, const std::string& properties = "") {
  return "<w:r><w:rPr><w:rFonts w:ascii=\"DejaVu Sans\" w:hAnsi=\"DejaVu Sans\" w:cs=\"DejaVu Sans\"/>" +
         properties + "</w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

// Letters of the basic Hebrew block in visual order.
std::string Visual(const std::string& text) {
  std::u16string units = core::text::Utf8ToUtf16(text);
  std::reverse(units.begin(), units.end());
  return core::text::Utf16ToUtf8(units);
}

class NativeRightToLeftTextPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }

  static std::string Save(const std::string& paragraphs, const std::string& name) {
    auto document = word::fixture::LoadBody(paragraphs + kA4);
    return testing::SavePdfToTempFile(*document, name);
  }
};

TEST_F(NativeRightToLeftTextPdf, RightToLeftWordsStandInReadingOrderAcrossStyles) {
  const std::string one = "\xD7\x90\xD7\x97\xD7\xAA";
  const std::string two = "\xD7\xA9\xD7\xAA\xD7\x99\xD7\x99\xD7\x9D";
  const std::string three = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\xA9";
  const std::string path =
      Save("<w:p><w:pPr><w:bidi/></w:pPr>" + TextRun(one + " ") + TextRun(two, "<w:b/>") +
               TextRun(" " + three) + "</w:p><w:p>" + TextRun("left to right") + "</w:p>",
           "rtl-words.pdf");
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  EXPECT_NE(text.find(one + " " + two + " " + three), std::string::npos) << text;
  // The boxes hold each word's letters in visual order.
  const std::vector<PdfWord> words = testing::ReadWords(path);
  EXPECT_NEAR(FindWord(words, Visual(one)).XMax, 523.28, 0.05);
  EXPECT_LT(FindWord(words, Visual(two)).XMax, FindWord(words, Visual(one)).X);
  EXPECT_LT(FindWord(words, Visual(three)).XMax, FindWord(words, Visual(two)).X);
  // Left-to-right text keeps its order.
  EXPECT_NEAR(FindWord(words, "left").X, 72, 0.01);
  EXPECT_LT(FindWord(words, "left").X, FindWord(words, "right").X);
}

}  // namespace
}  // namespace marlune::convert
