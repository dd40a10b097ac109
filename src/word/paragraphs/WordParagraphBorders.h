#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "core/office/OfficeLength.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordParagraph;

// Writes the four side borders of one paragraph (w:pPr/w:pBdr), for
// documents made or edited through the model; the converter reads w:pBdr
// itself, so this facade has no readers. Each setter makes the w:pPr, the
// w:pBdr and the side element it needs and sets one attribute (none clears
// it, keeping the element); sizes and spaces must not be negative.
class WordParagraphBorders {
 public:
  enum class Side { Top, Left, Bottom, Right };

  explicit WordParagraphBorders(const WordParagraph& paragraph) noexcept;

  // w:sz in eighths of a point.
  void SetLeftSize(std::optional<core::OfficeLength> size) { SetSize(Side::Left, size); }
  void SetRightSize(std::optional<core::OfficeLength> size) { SetSize(Side::Right, size); }
  void SetTopSize(std::optional<core::OfficeLength> size) { SetSize(Side::Top, size); }
  void SetBottomSize(std::optional<core::OfficeLength> size) { SetSize(Side::Bottom, size); }
  // w:space in points.
  void SetLeftSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Left, space); }
  void SetRightSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Right, space); }
  void SetTopSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Top, space); }
  void SetBottomSpace(std::optional<core::OfficeLength> space) { SetSpace(Side::Bottom, space); }
  // w:val, the border token.
  void SetLeftStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Left, style); }
  void SetRightStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Right, style); }
  void SetTopStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Top, style); }
  void SetBottomStyle(std::optional<WordBorderStyle> style) { SetStyle(Side::Bottom, style); }
  // w:color: the text without "#", upper-cased; "auto" in any case stays "auto".
  void SetLeftColorValue(std::optional<std::string> color) { SetColorValue(Side::Left, std::move(color)); }
  void SetRightColorValue(std::optional<std::string> color) { SetColorValue(Side::Right, std::move(color)); }
  void SetTopColorValue(std::optional<std::string> color) { SetColorValue(Side::Top, std::move(color)); }
  void SetBottomColorValue(std::optional<std::string> color) {
    SetColorValue(Side::Bottom, std::move(color));
  }

  void SetSize(Side side, std::optional<core::OfficeLength> size);
  void SetSpace(Side side, std::optional<core::OfficeLength> space);
  void SetStyle(Side side, std::optional<WordBorderStyle> style);
  void SetColorValue(Side side, std::optional<std::string> color);

  // The paragraph's w:pBdr, added in its place when missing.
  pugi::xml_node GetOrCreateParagraphBorders();
  // Replaces the paragraph's w:pBdr with a copy of borders (an empty one
  // for a null node), placed in schema order; returns the copy.
  pugi::xml_node SetParagraphBorders(pugi::xml_node borders);

 private:
  void Write(Side side, const char* attribute, std::optional<std::string> value);
  pugi::xml_node paragraph_;
};

}  // namespace marlune::word
