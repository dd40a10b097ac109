#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "word/WordElement.h"

namespace marlune::core::ooxml {
class Part;
struct Relationship;
}  // namespace marlune::core::ooxml

namespace marlune::word {

class WordDocument;

// A w:hyperlink of a paragraph, optionally reached through one of its runs.
class WordHyperLink final : public WordElement {
 public:
  WordHyperLink(WordDocument& document, pugi::xml_node paragraph, pugi::xml_node hyperlink,
                pugi::xml_node run = {}) noexcept
      : WordElement(WordElementKind::HyperLink),
        document_(&document),
        paragraph_(paragraph),
        hyperlink_(hyperlink),
        run_(run) {}

  pugi::xml_node Element() const noexcept { return hyperlink_; }
  // The target of the r:id relationship as stored; none for an internal link.
  std::optional<std::string> Uri() const;
  // Points the link at a new external hyperlink relationship of its part
  // (an earlier relationship stays); none does nothing. InvalidOperationError
  // when no part owns the link's paragraph.
  void SetUri(std::optional<std::string_view> uri);
  // The facade's run when it lies inside the hyperlink, else its first w:r descendant.
  pugi::xml_node Run() const;
  // The visible text of the first w:t of the first w:r child; "" without one.
  std::u16string Text() const;

  static const core::ooxml::Relationship* FindHyperlinkRelationship(core::ooxml::Part* part,
                                                                    std::optional<std::string_view> id);
  // The part whose relationships the links inside element use.
  static core::ooxml::Part* ResolveRelationshipPart(WordDocument& document, pugi::xml_node element);

 private:
  core::ooxml::Part* OwningPart() const;

  WordDocument* document_;
  pugi::xml_node paragraph_;
  pugi::xml_node hyperlink_;
  pugi::xml_node run_;
};

}  // namespace marlune::word
