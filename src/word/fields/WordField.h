#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "word/fields/WordFieldParser.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;

// One field as a paragraph facade finds it: a w:fldSimple with its result
// runs, or the runs of a complex field.
class WordField {
 public:
  WordField(WordDocument& document, pugi::xml_node paragraph, std::vector<pugi::xml_node> runs,
            pugi::xml_node simpleField) noexcept
      : document_(&document), paragraph_(paragraph), runs_(std::move(runs)), simpleField_(simpleField) {}

  WordDocument& Document() const noexcept { return *document_; }
  pugi::xml_node Paragraph() const noexcept { return paragraph_; }
  const std::vector<pugi::xml_node>& Runs() const noexcept { return runs_; }
  pugi::xml_node SimpleField() const noexcept { return simpleField_; }

  // The instruction: a simple field's w:instr (""), else the first
  // w:instrText of each run, joined.
  std::string Field() const;
  // The parse of Field, made again only when Field changed.
  const WordFieldParser& GetParsedField() const;
  // Editing: takes every run of the field and the w:fldSimple out of the
  // tree; the facade holds nothing afterwards.
  void Remove();

 private:
  WordDocument* document_;
  pugi::xml_node paragraph_;
  std::vector<pugi::xml_node> runs_;
  pugi::xml_node simpleField_;
  mutable std::string parsedCode_;
  mutable std::shared_ptr<const WordFieldParser> parsed_;
};

}  // namespace marlune::word
