#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ooxml/Package.h"
#include "word/BlockContentControls.h"
#include "word/WordElement.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;
class WordSection;
class WordTable;
enum class WordTableStyle : int;

enum class WordHeaderFooterSlot { Default = 0, Even = 1, First = 2 };

// One header or footer story, made at load from a w:headerReference or
// w:footerReference. A reference whose id names no part gives a story
// without a root.
class WordHeaderFooter {
 public:
  WordDocument& Document() const noexcept { return *document_; }
  bool IsHeader() const noexcept { return isHeader_; }
  // "default", "first" or "even".
  const std::string& Type() const noexcept { return type_; }
  const std::optional<std::string>& RelationshipId() const noexcept { return relationshipId_; }
  core::ooxml::Part* Part() const noexcept { return part_; }
  // The w:hdr or w:ftr root; null without a part.
  pugi::xml_node Root() const noexcept { return root_; }
  WordSection* Section() const noexcept { return section_; }

  // The root's direct children; none without a root.
  std::optional<std::vector<pugi::xml_node>> ChildElements() const;
  // The root's direct w:p children.
  std::vector<pugi::xml_node> ParagraphElements() const;

  // The story's model elements, one direct child of the root at a time:
  // paragraph facades (no section-break paragraph is left out here),
  // embedded documents, block content controls and tables. Empty without a
  // root.
  std::vector<std::unique_ptr<WordElement>> GetWordElements() const;
  // The facades of the root's direct w:p children (none inside tables or
  // content controls).
  std::vector<WordParagraph> Paragraphs() const;
  // The watermarks among the root's direct block w:sdt children.
  std::vector<WordWatermark> Watermarks() const;

  // Off the conversion road: a new paragraph with an empty w:pPr (and an
  // empty w:r when asked, which the facade then points at) at the end of the
  // story; a story without a root gets none, and the paragraph stays apart.
  WordParagraph AddParagraph(bool withRun = false);
  // Off the conversion road: a new table at the end of the story, as wide as
  // the last section's text; InvalidOperationError for a story without a root.
  std::unique_ptr<WordTable> AddTable(std::int32_t rows, std::int32_t columns, WordTableStyle style);

 protected:
  // Made at load from a reference.
  WordHeaderFooter(WordDocument& document, WordSection& section, pugi::xml_node reference, bool isHeader);
  // Made when a header or footer is added: over the new part's root, with
  // no part or relationship id of its own.
  WordHeaderFooter(WordDocument& document, pugi::xml_node root, std::string type, WordSection& section,
                   bool isHeader);

 private:
  WordDocument* document_;
  bool isHeader_;
  std::string type_;
  std::optional<std::string> relationshipId_;
  core::ooxml::Part* part_ = nullptr;
  pugi::xml_node root_;
  WordSection* section_;
};

class WordHeader final : public WordHeaderFooter {
 public:
  WordHeader(WordDocument& document, WordSection& section, pugi::xml_node reference)
      : WordHeaderFooter(document, section, reference, true) {}
  WordHeader(WordDocument& document, pugi::xml_node root, std::string type, WordSection& section)
      : WordHeaderFooter(document, root, std::move(type), section, true) {}
};

class WordFooter final : public WordHeaderFooter {
 public:
  WordFooter(WordDocument& document, WordSection& section, pugi::xml_node reference)
      : WordHeaderFooter(document, section, reference, false) {}
  WordFooter(WordDocument& document, pugi::xml_node root, std::string type, WordSection& section)
      : WordHeaderFooter(document, root, std::move(type), section, false) {}
};

// The three slots of a section, in the order Default, Even, First.
template <typename Story>
struct WordHeaderFooterSet {
  std::array<std::unique_ptr<Story>, 3> slots;
  Story* Get(WordHeaderFooterSlot slot) const noexcept { return slots[static_cast<int>(slot)].get(); }
  Story* Default() const noexcept { return Get(WordHeaderFooterSlot::Default); }
  Story* Even() const noexcept { return Get(WordHeaderFooterSlot::Even); }
  Story* First() const noexcept { return Get(WordHeaderFooterSlot::First); }
};
using WordHeaders = WordHeaderFooterSet<WordHeader>;
using WordFooters = WordHeaderFooterSet<WordFooter>;

}  // namespace marlune::word
