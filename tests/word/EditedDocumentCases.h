#pragma once

// Edits that bring content of other vocabularies (DrawingML, VML, markup
// compatibility) into documents as users have them: a main part whose root
// declares w and r alone, as Word writes it for plain text, and the header a
// new section setup makes. The Word model's tests write, reopen and read each
// back; the converter's tests draw each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "support/ImageFixtures.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordImageOptions.h"
#include "word/drawings/WordTextBox.h"
#include "word/drawings/WordWrapTextImage.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordSection.h"

namespace marlune::word::fixture {

struct EditedDocumentCase {
  const char* Name;
  std::function<void(WordDocument&)> Edit;
  // What the reopened document shows of the edit.
  std::function<void(WordDocument&)> ReadBack;
};

inline std::vector<std::uint8_t> EditedPicture() {
  testsupport::images::PngSpec spec;
  spec.Width = 8;
  spec.Height = 4;
  spec.Samples.assign(8 * 4 * 3, 0x40);
  return testsupport::images::Png(spec);
}

inline WordParagraph FirstBodyParagraph(WordDocument& document) {
  return WordParagraph(document, core::ooxml::FirstChild(document.BodyRoot(), core::ooxml::QName{"w:p"}));
}

inline void AddPicture(WordParagraph paragraph, WrapTextImage wrap, bool vml = false) {
  const std::vector<std::uint8_t> png = EditedPicture();
  core::MemoryStream stream(png);
  WordImageOptions options;
  options.FileName = "resim.png";
  options.Wrap = wrap;
  options.Vml = vml;
  paragraph.AddImage(&stream, &options);
}

// The story's one picture shows the bytes that were added.
inline void ExpectPicture(const std::vector<WordParagraph>& paragraphs) {
  std::vector<WordImage> images;
  for (const WordParagraph& paragraph : paragraphs) {
    std::vector<WordImage> own = paragraph.EnumerateImages();
    images.insert(images.end(), own.begin(), own.end());
  }
  ASSERT_EQ(images.size(), 1u);
  ASSERT_NE(images[0].ImagePart(), nullptr);
  EXPECT_EQ(images[0].ImagePart()->ReadBytes(), EditedPicture());
}

inline std::vector<EditedDocumentCase> EditedDocumentCases() {
  const auto bodyPicture = [](WrapTextImage wrap, bool vml) {
    return [wrap, vml](WordDocument& document) { AddPicture(FirstBodyParagraph(document), wrap, vml); };
  };
  const auto readBodyPicture = [](WordDocument& document) {
    ExpectPicture(WordSection::GetParagraphsOfAllSections(document));
  };
  return {
      {"an inline picture in the body", bodyPicture(WrapTextImage::InLineWithText, false), readBodyPicture},
      {"an anchored picture in the body", bodyPicture(WrapTextImage::Square, false), readBodyPicture},
      {"a VML picture in the body", bodyPicture(WrapTextImage::InLineWithText, true), readBodyPicture},
      {"a picture in a new header",
       [](WordDocument& document) {
         WordHeader& header =
             document.Sections()[0]->PageSetup().GetOrCreateHeader(WordHeaderFooterType::Default);
         AddPicture(header.AddParagraph(true), WrapTextImage::InLineWithText);
       },
       [](WordDocument& document) {
         const WordHeaderFooter* header = document.Sections()[0]->ResolveHeader("default");
         ASSERT_NE(header, nullptr);
         ExpectPicture(header->Paragraphs());
       }},
      {"a text box after the body's paragraphs",
       [](WordDocument& document) { WordTextBox::Create(document, u"kutu", WrapTextImage::Square); },
       [](WordDocument& document) {
         std::vector<WordTextBox> boxes;
         for (const WordParagraph& paragraph : WordSection::GetParagraphsOfAllSections(document)) {
           std::vector<WordTextBox> own = paragraph.GetTextBoxes();
           boxes.insert(boxes.end(), own.begin(), own.end());
         }
         ASSERT_EQ(boxes.size(), 1u);
         EXPECT_EQ(core::ooxml::Text(boxes[0].GetTextBoxContent().child("w:p").child("w:r").child("w:t")),
                   "kutu");
       }},
  };
}

}  // namespace marlune::word::fixture
