#pragma once

#include <optional>
#include <pugixml.hpp>

#include "word/WordElement.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordDocument;

// The break of a run: the given w:br, else the run's first w:br child.
class WordBreak final : public WordElement {
 public:
  WordBreak(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node run, pugi::xml_node br) noexcept
      : WordElement(WordElementKind::Break),
        document_(&document),
        paragraph_(paragraph),
        run_(run),
        br_(br) {}

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  pugi::xml_node Run() const noexcept { return run_; }
  pugi::xml_node Element() const noexcept;

  // The mapped w:type; none without a run, a break or a w:type.
  std::optional<WordBreakType> BreakType() const;
  // Removes the whole paragraph when asked; else the run when the break is
  // its only child (and then the paragraph when nothing but its properties
  // is left), else only the break.
  void Remove(bool removeParagraph);

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node run_;
  pugi::xml_node br_;
};

}  // namespace marlune::word
