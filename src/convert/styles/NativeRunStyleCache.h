#pragma once

#include <deque>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>

#include "convert/styles/NativeRunTextStyle.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The resolved styles and visible texts of one paragraph's runs, so that
// the metrics, the renderable check and the emission of a paragraph resolve
// each run once. Styles are keyed by the run element: views of one run share
// its properties and so its style; a style is resolved again when the fill
// of the panel painting the paragraph has changed since, as the automatic
// text colour follows it. Texts are keyed by the element the text
// is read from (a view's own copy, else the run), which conversion never
// edits while the paragraph is drawn.
class NativeRunStyleCache {
 public:
  NativeRunStyleCache(const word::WordParagraph& paragraph, const NativeDocumentDefaults& defaults,
                      const NativeFontMap* fontMap) noexcept
      : paragraph_(paragraph), defaults_(defaults), fontMap_(fontMap) {}

  const NativeResolvedTextStyle& Get(const word::WordParagraph& run);
  // The facade's visible text (WordParagraph::Text); stays valid while the
  // cache lives.
  const std::u16string& Text(const word::WordParagraph& run);

 private:
  struct NodeHash {
    std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
  };

  const word::WordParagraph& paragraph_;
  const NativeDocumentDefaults& defaults_;
  const NativeFontMap* fontMap_;
  struct Entry {
    NativeResolvedTextStyle Style;
    std::optional<core::OfficeColor> PanelFill;
  };
  // The fill the run's automatic text colour reads now.
  static std::optional<core::OfficeColor> CurrentPanelFill(const word::WordParagraph& run);

  std::unordered_map<pugi::xml_node, Entry, NodeHash> styles_;
  NativeResolvedTextStyle uncached_;
  std::unordered_map<pugi::xml_node, std::u16string, NodeHash> texts_;
  // Hyperlink, field and control facades: read each time, kept for the
  // references handed out.
  std::deque<std::u16string> uncachedTexts_;
};

}  // namespace marlune::convert
