/*
 * Pushes the settings that hold a value through the picture's own setters; FileName, Description,
 * Wrap and Vml play no part here.
 */
#include "word/drawings/WordImageOptions.h"

#include "word/drawings/WordImage.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {

WordImage& WordImageOptions::Apply(WordImage& image) const {
  if (Title) image.SetTitle(Title);
  if (Hyperlink) image.SetHyperlink(Hyperlink);
  if (MaxWidth) image.SetMaximumWidth(*MaxWidth);
  if (Alignment) image.Paragraph().SetParagraphAlignment(Alignment);
  return image;
}

}  // namespace marlune::word
