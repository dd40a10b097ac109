/*
 * Covers sections that consist of nothing but the paragraph carrying their section mark. The first
 * test asks GetNativeEmptySectionMarkSource about each section of a loaded document; the second
 * saves two PDFs, with and without such a mark, and compares where the following text lands. The
 * PDF test needs external tools and is skipped when they are absent.
 */
#include <gtest/gtest.h>

#include "../PdfFixture.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/paragraphs/NativeEmptySectionMarks.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

using namespace testing;

// 240 twentieths of a point under the exact rule make a 12 pt line whatever the font, and zero
// spacing adds no gaps, so positions can be compared in whole lines.
const std::string kExact12 = "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>";
const std::string kContinuous = "<w:type w:val=\"continuous\"/>" + kLetterSection;

TEST(NativeEmptySectionMarks, OnlyASectionOfItsMarkAloneIsOne) {
  // Gives three sections: a text paragraph with its section mark, a section mark alone, and a last
  // paragraph under the body's own section properties. The middle one is the positive case.
  auto document = LoadLetter(Para("text", kExact12) + SectionEnd(kContinuous, kExact12) +
                                 SectionEnd(kContinuous, kExact12) + Para("last", kExact12),
                             kContinuous);
  const auto& sections = document->Sections();
  ASSERT_EQ(sections.size(), 3u);
  const auto source = [&](std::size_t i) {
    return GetNativeEmptySectionMarkSource(*sections[i],
                                           CollapseNativeParagraphElements(sections[i]->GetWordElements()));
  };
  EXPECT_FALSE(source(0));
  EXPECT_TRUE(source(1));
  EXPECT_FALSE(source(2));
}

TEST(NativeEmptySectionMarks, TheMarkKeepsItsLineAndItsBookmark) {
  if (!PopplerAvailable() || !testsupport::ToolAvailable("pdfinfo"))
    GTEST_SKIP() << "pdftotext, qpdf or pdfinfo is not installed";
  const std::string mark = "<w:p><w:pPr>" + kExact12 + "<w:sectPr>" + kContinuous +
                           "</w:sectPr></w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"mark\"/>"
                           "<w:bookmarkEnd w:id=\"1\"/></w:p>";
  double positions[2] = {0, 0};
  for (const bool withMark : {false, true}) {
    // Replacing zero characters at position 0 is an insertion, so the first paragraph comes ahead
    // of the section end in the same section.
    auto document = LoadLetter(SectionEnd(kContinuous, kExact12).replace(0, 0, Para("first", kExact12)) +
                                   (withMark ? mark : "") + Para("second", kExact12),
                               kContinuous);
    const std::string path = SavePdfToTempFile(*document, withMark ? "mark.pdf" : "no-mark.pdf");
    const auto boxes = WordBoxes(path);
    // The bool is the index: slot 0 holds the position without the mark, slot 1 the one with it.
    positions[withMark] = BoxOf(boxes, "second").Y2;
    if (withMark) {
      // The bookmark sits inside the otherwise empty mark paragraph, so its named destination is
      // lost if that paragraph is dropped instead of drawn.
      const std::string dests = testsupport::RunTool("pdfinfo -dests '" + path + "'").Output;
      EXPECT_NE(dests.find("\"mark\""), std::string::npos) << dests;
    }
  }
  // The mark pushes the second paragraph down by one exact 12 pt line. The difference is positive
  // because Y2 gets smaller further down the page.
  EXPECT_NEAR(positions[0] - positions[1], 12, 0.01);
}

}  // namespace
}  // namespace marlune::convert
