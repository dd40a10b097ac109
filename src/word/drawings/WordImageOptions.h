#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "word/drawings/WordWrapTextImage.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordImage;

// The settings of a picture added to a paragraph.
struct WordImageOptions {
  std::string FileName = "image.png";
  std::u16string Description;
  WrapTextImage Wrap = WrapTextImage::InLineWithText;
  // The picture as a VML shape instead of a DrawingML drawing.
  bool Vml = false;
  std::optional<std::u16string> Title;
  std::optional<std::string> Hyperlink;  // an absolute URI
  std::optional<std::int64_t> MaxWidth;  // EMU
  std::optional<WordParagraphAlignment> Alignment;

  // Title, hyperlink, maximum width, then the paragraph's alignment, each
  // when set; the same image.
  WordImage& Apply(WordImage& image) const;
};

}  // namespace marlune::word
