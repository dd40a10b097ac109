#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "convert/styles/NativeCharacterStyleDefaults.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "pdf/model/text/PdfLineSpacing.h"

namespace marlune::word {
class WordDocument;
}

namespace marlune::convert {

// The index of one document's style sheet by style id (ordinal keys), with
// the style chains and folded defaults resolved so far. One per document, kept
// by the document; chains and defaults are never invalidated because the
// converter does not change the style sheet. Bounded: 4096 indexed styles,
// 256 styles per chain, 8192 chain entries over the life of the cache.
class NativeStyleLookupCache {
 public:
  // Hashes std::string keys and std::string_view probes alike.
  struct StyleIdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const noexcept { return std::hash<std::string_view>{}(id); }
  };

  static constexpr std::int32_t kMaxIndexedStyles = 4096;
  static constexpr std::int32_t kMaxChainDepth = 256;
  static constexpr std::int32_t kMaxChainReferences = 8192;

  // Indexes the w:style children of a w:styles element (null: an empty cache).
  explicit NativeStyleLookupCache(pugi::xml_node styles);

  // Before a style enters an index: InvalidDataError beyond the count limit.
  void RecordIndexedStyle();
  // Before a style is appended to a chain, with the chain's length after the
  // append: InvalidDataError beyond the depth or the work limit.
  void RecordStyleChainReference(std::int32_t depth);

  std::unordered_map<std::string, pugi::xml_node> ParagraphStyles;
  std::unordered_map<std::string, pugi::xml_node> CharacterStyles;
  std::unordered_map<std::string, pugi::xml_node> TableStyles;
  std::unordered_map<std::string, std::vector<pugi::xml_node>> ParagraphStyleChains;
  std::unordered_map<std::string, std::vector<pugi::xml_node>> CharacterStyleChains;
  std::unordered_map<std::string, std::vector<pugi::xml_node>> TableStyleChains;
  // Looked up per paragraph and metric: probed with views of the style id.
  std::unordered_map<std::string, NativeParagraphStyleDefaults, StyleIdHash, std::equal_to<>>
      ParagraphStyleDefaults;
  std::unordered_map<std::string, NativeCharacterStyleDefaults> CharacterStyleDefaults;
  std::optional<std::string> DefaultParagraphStyleId;
  std::optional<std::string> DefaultTableStyleId;
  // w:vanish of w:rPrDefault, read once: every hidden-text question that no
  // run or style answers ends here.
  bool DefaultRunHidden = false;
  // w:bidi of w:pPrDefault, read once for the same reason.
  bool DefaultParagraphRightToLeft = false;
  // Whether w:pPrDefault holds a w:framePr, read once: every paragraph asks.
  bool DefaultParagraphFramed = false;
  std::int32_t IndexedStyleCount = 0;
  std::int32_t StyleChainReferenceCount = 0;
  // The line spacing handed out last (see ShareNativeLineSpacing).
  std::shared_ptr<const pdf::PdfLineSpacing> LastLineSpacing;
};

// The document's cache, made on first request from its styles part; null
// for a null document.
NativeStyleLookupCache* GetNativeStyleLookupCache(word::WordDocument* document);

// The line spacing of a paragraph of the document. Paragraphs in a row
// mostly come out with the same one, and a table's thousands of cell
// paragraphs would each keep a copy: the one handed out last is shared (it
// is immutable) when equal, else the new one is remembered.
std::shared_ptr<const pdf::PdfLineSpacing> ShareNativeLineSpacing(word::WordDocument& document,
                                                                  const pdf::PdfLineSpacing& spacing);

// The w:basedOn chain that starts at id in an index, root first: it ends at
// a blank id, an id outside the index or an id met before (a cycle); every
// appended style is recorded against the cache's limits.
std::vector<pugi::xml_node> BuildNativeStyleChain(
    NativeStyleLookupCache& cache, const std::unordered_map<std::string, pugi::xml_node>& index,
    std::string_view id);

}  // namespace marlune::convert
