#pragma once

#include <pugixml.hpp>

#include "word/WordElement.h"

namespace marlune::word {

class WordDocument;

// A text box as a paragraph inside it sees it: the run and paragraph that
// host the box, and the box element (a v:textbox, or the w:drawing around a
// wps:txbx; null when neither was found). Its content, size and fill are
// read by later facades.
class WordTextBox final : public WordElement {
 public:
  WordTextBox(WordDocument& document, pugi::xml_node hostRun, pugi::xml_node hostParagraph,
              pugi::xml_node element) noexcept
      : WordElement(WordElementKind::TextBox),
        document_(&document),
        hostRun_(hostRun),
        hostParagraph_(hostParagraph),
        element_(element) {}

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node HostRun() const noexcept { return hostRun_; }
  pugi::xml_node HostParagraph() const noexcept { return hostParagraph_; }
  pugi::xml_node Element() const noexcept { return element_; }

 private:
  WordDocument* document_;
  pugi::xml_node hostRun_;
  pugi::xml_node hostParagraph_;
  pugi::xml_node element_;
};

}  // namespace marlune::word
