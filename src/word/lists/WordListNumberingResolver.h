#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/CancellationToken.h"
#include "word/lists/WordListNumberingDefinitions.h"

namespace marlune::word {

class WordDocument;
class WordParagraph;

namespace WordListNumberingResolver {

// What list resolution needs of one paragraph style.
struct ParagraphStyleEntry {
  std::optional<std::string> BasedOn;
  std::optional<std::int32_t> NumberId;
  std::optional<std::int32_t> Level;
};

// The numbering a style chain states: the first id and the first level met
// (possibly from different styles).
struct StyleNumbering {
  std::optional<std::int32_t> NumberId;
  std::optional<std::int32_t> Level;
};

struct ListNumberingReference {
  std::int32_t NumberId = 0;
  std::int32_t Level = 0;
};

// The paragraph styles, the links that numbering levels make to styles
// (w:lvl/w:pStyle) and the numbering definitions of one document. A catalog
// built with memos remembers every chain walk by its start style; it serves
// one conversion on one thread.
class StyleCatalog {
 public:
  StyleCatalog(WordDocument& document, bool withMemos);
  StyleCatalog(const StyleCatalog&) = delete;
  StyleCatalog& operator=(const StyleCatalog&) = delete;

  const ListNumberingDefinitions& Definitions() const noexcept { return definitions_; }
  const std::optional<std::string>& DefaultParagraphStyleId() const noexcept { return defaultStyleId_; }

  // The walks start at the style (the default paragraph style when blank)
  // and follow w:basedOn; a loop ends at the first repeated id, more than
  // 256 distinct styles are an InvalidDataError.
  std::optional<StyleNumbering> ResolveStyleNumbering(std::optional<std::string_view> styleId,
                                                      const core::CancellationToken& token) const;
  // The first style of the chain that a numbering level names, with that
  // numbering and level.
  std::optional<ListNumberingReference> ResolveLinkedStyle(std::optional<std::string_view> styleId,
                                                           const core::CancellationToken& token) const;
  // The level of the numbering that names the first style of the chain it names.
  std::optional<std::int32_t> ResolveLinkedLevel(std::optional<std::string_view> styleId,
                                                 std::int32_t numberId,
                                                 const core::CancellationToken& token) const;

 private:
  void AddParagraphStyles(WordDocument& document, std::string_view relationshipType);
  void AddLinks(WordDocument& document);
  void AddLink(pugi::xml_node level, std::int32_t index, std::int32_t numberId);
  std::optional<std::string> StartId(std::optional<std::string_view> styleId) const;
  // Calls step(id) for each style of the chain until it returns true;
  // lookupFirst ends the walk at a style the catalog lacks before step sees it.
  template <typename Step>
  void WalkChain(const std::string& start, bool lookupFirst, const core::CancellationToken& token,
                 Step&& step) const;

  std::unordered_map<std::string, ParagraphStyleEntry> styles_;
  std::optional<std::string> defaultStyleId_;
  std::map<std::pair<std::string, std::int32_t>, std::int32_t> levelLinks_;
  std::unordered_map<std::string, ListNumberingReference> styleLinks_;
  ListNumberingDefinitions definitions_;
  bool memos_;
  mutable std::unordered_map<std::string, std::optional<StyleNumbering>> numberingMemo_;
  mutable std::unordered_map<std::string, std::optional<ListNumberingReference>> linkedStyleMemo_;
  mutable std::map<std::pair<std::string, std::int32_t>, std::optional<std::int32_t>> linkedLevelMemo_;
};

// The document's cached catalog, with the stamps of the parts it was built
// from. Held by the document; its lock guards the check and the rebuild.
struct CatalogCache {
  struct Stamps {
    const void* StylesPart = nullptr;
    const void* StylesWithEffectsPart = nullptr;
    pugi::xml_node StylesRoot;
    int StylesChildCount = 0;
    pugi::xml_node StylesWithEffectsRoot;
    int StylesWithEffectsChildCount = 0;
    pugi::xml_node NumberingRoot;
    int NumberingChildCount = 0;
    friend bool operator==(const Stamps&, const Stamps&) = default;
  };
  std::mutex Lock;
  std::optional<Stamps> Stamped;
  std::shared_ptr<const StyleCatalog> Catalog;
};

// A new catalog with memos for the document's main part.
std::shared_ptr<const StyleCatalog> CreateStyleCatalog(WordDocument& document);

// The document's cached catalog (without memos), rebuilt when the styles or
// numbering parts changed since it was built.
std::shared_ptr<const StyleCatalog> GetCachedStyleCatalog(WordDocument& document);

// The numbering id (above 0) and level (at least 0) of a list paragraph:
// stated on the paragraph, inherited through its style chain, or found
// through a numbering level that names its style. None for a paragraph that
// is no list item, w:numId 0 on the paragraph switching numbering off. The
// cached catalog serves when none is given and one is needed.
std::optional<ListNumberingReference> TryResolve(const WordParagraph& paragraph,
                                                 const core::CancellationToken& token = {},
                                                 const StyleCatalog* catalog = nullptr);

}  // namespace WordListNumberingResolver
}  // namespace marlune::word
