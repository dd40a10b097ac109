#pragma once

#include <optional>
#include <pugixml.hpp>

namespace marlune::word {

class WordDocument;
class WordImage;

// A picture content control of a paragraph: the run-level w:sdt whose
// w:sdtPr holds w:picture.
class WordPictureControl {
 public:
  WordPictureControl(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node control) noexcept
      : document_(&document), paragraph_(paragraph), control_(control) {}

  pugi::xml_node Element() const noexcept { return control_; }
  // The first visible drawing of the control's own runs (runs of nested
  // text-box paragraphs and field instructions are not looked at).
  std::optional<WordImage> Image() const;

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node control_;
};

}  // namespace marlune::word
