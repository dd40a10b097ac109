/*
 * Checks which alignment ResolveNativeDisplayMathAlign gives a paragraph holding an equation. Each
 * case wraps its content in one w:p, loads it through the Word fixture as a docx package and
 * compares the optional result. Other visible text beside the equation, or an equation that stands
 * inline, gives nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "convert/paragraphs/NativeDisplayMathAlign.h"
#include "word/WordFixture.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

TEST(NativeDisplayMathAlign, AParagraphOfOneDisplayEquationTakesItsJustification) {
  const std::string math = "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>";
  const struct {
    const char* name;
    std::string content;
    // nullopt says the equation does not decide the alignment. That differs from Center, which is
    // the answer when m:jc is missing or has an unknown value; values match by case, so "Right"
    // falls back to Center.
    std::optional<pdf::PdfAlign> expected;
  } cases[] = {
      {"right",
       "<m:oMathPara><m:oMathParaPr><m:jc m:val=\"right\"/></m:oMathParaPr>" + math + "</m:oMathPara>",
       pdf::PdfAlign::Right},
      {"left", "<m:oMathPara><m:oMathParaPr><m:jc m:val=\"left\"/></m:oMathParaPr>" + math + "</m:oMathPara>",
       pdf::PdfAlign::Left},
      {"no m:jc", "<m:oMathPara>" + math + "</m:oMathPara>", pdf::PdfAlign::Center},
      {"an unknown value",
       "<m:oMathPara><m:oMathParaPr><m:jc m:val=\"Right\"/></m:oMathParaPr>" + math + "</m:oMathPara>",
       pdf::PdfAlign::Center},
      {"a word beside it",
       "<w:r><w:t>see</w:t></w:r><m:oMathPara><m:oMathParaPr><m:jc m:val=\"right\"/></m:oMathParaPr>" + math +
           "</m:oMathPara>",
       std::nullopt},
      {"a blank run beside it", "<w:r><w:t> </w:t></w:r><m:oMathPara>" + math + "</m:oMathPara>",
       pdf::PdfAlign::Center},
      {"an inline equation", math, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string xml = word::fixture::Document("<w:p>" + c.content + "</w:p>");
    // Declares the m prefix on the root element. The opening bracket and the name w:document make
    // 11 characters, so the attribute lands directly after the tag name.
    xml.insert(xml.find("<w:document") + 11,
               " xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"");
    auto document = word::fixture::LoadBytes(word::fixture::Docx(xml));
    const word::WordParagraph paragraph(*document, document->BodyRoot().child("w:p"));
    EXPECT_EQ(ResolveNativeDisplayMathAlign(paragraph), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace marlune::convert
