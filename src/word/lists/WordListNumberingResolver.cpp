/*
 * Finds which numbering and level a paragraph belongs to. A StyleCatalog is filled once from the
 * style parts and the numbering part, and its three Resolve lookups share one walk up the
 * w:basedOn chain. TryResolve looks at the paragraph first and turns to the catalog when the
 * paragraph leaves the id or the level open. Catalogs come in two kinds: one with memos for a
 * single conversion, and one without, which the document caches behind a lock and replaces when
 * the stamps of its parts differ.
 */
#include "word/lists/WordListNumberingResolver.h"

#include <unordered_set>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/ValueReaders.h"
#include "core/text/IsBlankUtf8.h"
#include "word/lists/WordNumberingNames.h"
#include "word/package/WordDocument.h"
#include "word/package/WordStyleDefinitionsReader.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word::WordListNumberingResolver {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;
namespace n = numbering_names;

constexpr std::size_t kMaxStyleChainDepth = 256;
constexpr const char* kStyleDepthMessage = "Word style inheritance exceeds the supported depth.";
constexpr std::string_view kStylesWithEffects =
    "http://schemas.microsoft.com/office/2007/relationships/stylesWithEffects";

// Copies the text, so that catalog entries do not depend on the XML tree they were read from.
std::optional<std::string> AttributeText(pugi::xml_node element, ooxml::QName name) {
  const auto value = ooxml::Attribute(element, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

// A missing text counts as blank, so callers may dereference the optional after a false result.
bool IsBlank(std::optional<std::string_view> text) {
  return !text || core::text::IsBlankUtf8(*text);
}

// Unlike an on/off element without w:val, a missing attribute means off here.
bool ReadDefaultFlag(pugi::xml_node style) {
  const auto text = ooxml::Attribute(style, w::defaultAttr);
  return text && (*text == "1" || *text == "true" || *text == "on");
}

ooxml::Part* StylePart(WordDocument& document, std::string_view relationshipType) {
  ooxml::Part* main = document.Package().MainDocumentPart();
  return main != nullptr ? main->FirstPartOfType(relationshipType) : nullptr;
}

// The two style parts, looked up once for both stamps of a cache check.
struct StyleParts {
  // Either pointer may be null. The null is stamped like a part, so a style part added later makes
  // the stamps differ.
  ooxml::Part* Styles = nullptr;
  ooxml::Part* StylesWithEffects = nullptr;
};

StyleParts FindStyleParts(WordDocument& document) {
  return {StylePart(document, ooxml::RelationshipTypes::kStyles), StylePart(document, kStylesWithEffects)};
}

CatalogCache::Stamps TakeStamps(WordDocument& document, const StyleParts& parts) {
  CatalogCache::Stamps stamps;
  const auto stampPart = [](ooxml::Part* part, const void*& identity, pugi::xml_node& root, int& count) {
    identity = part;
    // A part whose tree is not loaded is not asked for its root, so a cache check does not cause a
    // load. Root and count then stay null and 0 beside the part's identity, and loading the tree
    // later makes the stamp differ.
    if (part == nullptr || !part->IsTreeLoaded()) return;
    root = part->Root();
    count = ooxml::ElementChildCount(root);
  };
  stampPart(parts.Styles, stamps.StylesPart, stamps.StylesRoot, stamps.StylesChildCount);
  stampPart(parts.StylesWithEffects, stamps.StylesWithEffectsPart, stamps.StylesWithEffectsRoot,
            stamps.StylesWithEffectsChildCount);
  stamps.NumberingRoot = WordDocumentTraversal::GetNumberingRoot(document);
  stamps.NumberingChildCount = ooxml::ElementChildCount(stamps.NumberingRoot);
  return stamps;
}

}  // namespace

// The order of the two style parts matters because the first entry of an id stays: a style found
// in both keeps its data from the plain styles part. Without a main part the catalog stays empty
// and its lookups find nothing.
StyleCatalog::StyleCatalog(WordDocument& document, bool withMemos) : memos_(withMemos) {
  if (document.Package().MainDocumentPart() == nullptr) return;
  AddParagraphStyles(document, ooxml::RelationshipTypes::kStyles);
  AddParagraphStyles(document, kStylesWithEffects);
  definitions_ = WordDocumentTraversal::BuildListNumberingDefinitions(document);
  AddLinks(document);
}

void StyleCatalog::AddParagraphStyles(WordDocument& document, std::string_view relationshipType) {
  ooxml::Part* part = StylePart(document, relationshipType);
  if (part == nullptr) return;
  const auto add = [&](const std::optional<std::string>& type, const std::optional<std::string>& id,
                       bool isDefault, ParagraphStyleEntry entry) {
    // Styles of other types or without a type are left out. So are those with a blank id, which no
    // lookup could reach, since a chain walk stops at a blank id.
    if (!type || *type != "paragraph" || IsBlank(id)) return;
    // An earlier part's entry stays, but a default mark counts wherever it
    // is first met.
    if (isDefault && !defaultStyleId_) defaultStyleId_ = id;
    styles_.try_emplace(*id, std::move(entry));
  };
  // There are two ways to the same entries: the reader's records when it delivers them, else the
  // part's XML tree. Both go through add, so the rules on type, id, default and duplicates hold
  // for both.
  if (const auto records = WordStyleDefinitionsReader::TryRead(part)) {
    for (const WordStyleDefinition& style : records->Styles)
      add(style.Type, style.StyleId, style.IsDefault,
          {style.BasedOn, style.NumberingId, style.NumberingLevel});
    return;
  }
  for (pugi::xml_node style : ooxml::ElementChildren(part->Root(), w::style)) {
    const pugi::xml_node numbering = ooxml::FirstChild(ooxml::FirstChild(style, w::pPr), n::numPr);
    add(AttributeText(style, w::type), AttributeText(style, w::styleId), ReadDefaultFlag(style),
        {AttributeText(ooxml::FirstChild(style, w::basedOn), w::val),
         ooxml::ReadLenientInt32(ooxml::FirstChild(numbering, n::numId), w::val),
         ooxml::ReadLenientInt32(ooxml::FirstChild(numbering, n::ilvl), w::val)});
  }
}

void StyleCatalog::AddLink(pugi::xml_node level, std::int32_t index, std::int32_t numberId) {
  const auto style = ooxml::Attribute(ooxml::FirstChild(level, n::pStyle), w::val);
  if (!style) return;
  const std::string id(*style);
  // The two maps settle repeats in opposite ways. If levels 0 and 2 of numbering 4 both name one
  // style, levelLinks_ ends with 2 for that style and numbering, while styleLinks_ keeps numbering
  // 4 with level 0, even if numbering 7 names the style later.
  levelLinks_.insert_or_assign({id, numberId}, index);
  styleLinks_.try_emplace(id, ListNumberingReference{numberId, index});
}

void StyleCatalog::AddLinks(WordDocument& document) {
  const pugi::xml_node numbering = WordDocumentTraversal::GetNumberingRoot(document);
  if (!numbering) return;
  const auto canonical = GetCanonicalAbstractDefinitions(numbering);
  for (pugi::xml_node number : ooxml::ElementChildren(numbering, n::num)) {
    const auto numberId = ooxml::ReadLenientInt32(number, n::numId);
    const auto abstractId = ooxml::ReadLenientInt32(ooxml::FirstChild(number, n::abstractNumId), w::val);
    if (!numberId || !abstractId) continue;
    const auto abstract = canonical.find(*abstractId);
    // A w:num without a known abstract definition links no styles, not even through its override
    // levels.
    if (abstract == canonical.end()) continue;
    std::map<std::int32_t, pugi::xml_node> overrides;
    for (pugi::xml_node override : ooxml::ElementChildren(number, n::lvlOverride)) {
      const auto index = ooxml::ReadLenientInt32(override, n::ilvl);
      const pugi::xml_node level = ooxml::FirstChild(override, n::lvl);
      // An override that holds just a start has no w:lvl and must not hide the abstract level's
      // w:pStyle.
      if (index && level) overrides.try_emplace(*index, level);
    }
    for (pugi::xml_node level : ooxml::ElementChildren(abstract->second, n::lvl)) {
      const auto index = ooxml::ReadLenientInt32(level, n::ilvl);
      if (!index) continue;
      const auto override = overrides.find(*index);
      AddLink(override != overrides.end() ? override->second : level, *index, *numberId);
    }
    // Adds the overrides whose level the abstract definition lacks and repeats those linked above.
    // The repeat has an effect: as the last link wins in levelLinks_, an override of level 0
    // prevails over an abstract level 2 that names the same style. styleLinks_ keeps whichever
    // link came first.
    for (const auto& [index, level] : overrides) AddLink(level, index, *numberId);
  }
}

// Nullopt means a blank style id in a document without a default paragraph style; the lookups then
// return before they walk or touch a memo.
std::optional<std::string> StyleCatalog::StartId(std::optional<std::string_view> styleId) const {
  if (!IsBlank(styleId)) return std::string(*styleId);
  return defaultStyleId_;
}

template <typename Step>
void StyleCatalog::WalkChain(const std::string& start, bool lookupFirst, const core::CancellationToken& token,
                             Step&& step) const {
  std::unordered_set<std::string> visited;
  std::optional<std::string> id = start;
  // The id is added to the visited set as part of the test, so a style based on itself is stepped
  // through once and the walk ends with what was found so far.
  while (id && !core::text::IsBlankUtf8(*id) && visited.insert(*id).second) {
    token.ThrowIfCancellationRequested();
    // The current id is already counted, so 256 styles pass and the 257th throws. The throw also
    // leaves the calling lookup before it stores a memo.
    if (visited.size() > kMaxStyleChainDepth) throw core::InvalidDataError(kStyleDepthMessage);
    const auto entry = styles_.find(*id);
    if (lookupFirst && entry == styles_.end()) return;
    // Without lookupFirst the step sees an id even when the catalog has no such style, because a
    // numbering level can still name it. The entry is null then, and the walk ends afterwards, as
    // there is no w:basedOn to follow.
    if (step(*id, entry == styles_.end() ? nullptr : &entry->second)) return;
    if (entry == styles_.end()) return;
    id = entry->second.BasedOn;
  }
}

std::optional<StyleNumbering> StyleCatalog::ResolveStyleNumbering(
    std::optional<std::string_view> styleId, const core::CancellationToken& token) const {
  const std::optional<std::string> start = StartId(styleId);
  if (!start) return std::nullopt;
  if (memos_) {
    if (const auto found = numberingMemo_.find(*start); found != numberingMemo_.end()) return found->second;
  }
  StyleNumbering numbering;
  WalkChain(*start, true, token, [&](const std::string&, const ParagraphStyleEntry* entry) {
    // The walk runs with lookupFirst, so the entry is not null here. Id and level fill
    // independently: a style with level 1 based on one with id 5 and level 0 gives 5 and 1. An id
    // of 0 counts as stated and keeps a base style's id from being taken.
    if (!numbering.NumberId) numbering.NumberId = entry->NumberId;
    if (!numbering.Level) numbering.Level = entry->Level;
    return numbering.NumberId && numbering.Level;
  });
  std::optional<StyleNumbering> result;
  if (numbering.NumberId || numbering.Level) result = numbering;
  // Nullopt is stored as well, so a chain without numbering is walked once per start style. This
  // write in a const method takes no lock, which is why a catalog with memos must stay on one
  // thread.
  if (memos_) numberingMemo_.emplace(*start, result);
  return result;
}

std::optional<ListNumberingReference> StyleCatalog::ResolveLinkedStyle(
    std::optional<std::string_view> styleId, const core::CancellationToken& token) const {
  const std::optional<std::string> start = StartId(styleId);
  if (!start) return std::nullopt;
  if (memos_) {
    if (const auto found = linkedStyleMemo_.find(*start); found != linkedStyleMemo_.end())
      return found->second;
  }
  std::optional<ListNumberingReference> result;
  WalkChain(*start, false, token, [&](const std::string& id, const ParagraphStyleEntry*) {
    // The nearest linked style ends the walk, so a link to the style itself beats one to its base
    // style.
    if (const auto link = styleLinks_.find(id); link != styleLinks_.end()) result = link->second;
    return result.has_value();
  });
  if (memos_) linkedStyleMemo_.emplace(*start, result);
  return result;
}

std::optional<std::int32_t> StyleCatalog::ResolveLinkedLevel(std::optional<std::string_view> styleId,
                                                             std::int32_t numberId,
                                                             const core::CancellationToken& token) const {
  const std::optional<std::string> start = StartId(styleId);
  if (!start) return std::nullopt;
  if (memos_) {
    if (const auto found = linkedLevelMemo_.find({*start, numberId}); found != linkedLevelMemo_.end())
      return found->second;
  }
  std::optional<std::int32_t> result;
  WalkChain(*start, false, token, [&](const std::string& id, const ParagraphStyleEntry*) {
    // The numbering is part of the key, so a link that another numbering makes to this style does
    // not stop the walk.
    if (const auto link = levelLinks_.find({id, numberId}); link != levelLinks_.end()) result = link->second;
    return result.has_value();
  });
  if (memos_) linkedLevelMemo_.emplace(std::pair{*start, numberId}, result);
  return result;
}

std::shared_ptr<const StyleCatalog> CreateStyleCatalog(WordDocument& document) {
  return std::make_shared<const StyleCatalog>(document, true);
}

std::shared_ptr<const StyleCatalog> GetCachedStyleCatalog(WordDocument& document) {
  if (document.Package().MainDocumentPart() == nullptr)
    return std::make_shared<const StyleCatalog>(document, false);
  // One lock covers the check, the build and the new stamps, so parallel callers wait for one
  // build instead of each making their own. The shared pointer keeps a catalog alive for its
  // holder after a later rebuild has replaced it in the cache.
  CatalogCache& cache = document.ListCatalogCache();
  const std::lock_guard<std::mutex> lock(cache.Lock);
  const StyleParts parts = FindStyleParts(document);
  const CatalogCache::Stamps stamps = TakeStamps(document, parts);
  if (cache.Catalog && cache.Stamped == stamps) return cache.Catalog;
  // If the build throws, the earlier catalog and stamps stay in place and the next call compares
  // again.
  cache.Catalog = std::make_shared<const StyleCatalog>(document, false);
  // The build may load a style part's tree (a part the strict reader
  // declines), which changes its stamp.
  cache.Stamped = TakeStamps(document, parts);
  return cache.Catalog;
}

std::optional<ListNumberingReference> TryResolve(const WordParagraph& paragraph,
                                                 const core::CancellationToken& token,
                                                 const StyleCatalog* catalog) {
  token.ThrowIfCancellationRequested();
  const pugi::xml_node element = paragraph.Paragraph();
  if (!element) return std::nullopt;
  const pugi::xml_node properties = ooxml::FirstChild(element, w::pPr);
  const pugi::xml_node numbering = ooxml::FirstChild(properties, n::numPr);
  const auto directId = ooxml::ReadLenientInt32(ooxml::FirstChild(numbering, n::numId), w::val);
  const auto directLevel = ooxml::ReadLenientInt32(ooxml::FirstChild(numbering, n::ilvl), w::val);
  if (directId && *directId == 0) return std::nullopt;
  // With id and level both on the paragraph no catalog is needed, which spares a possible build. A
  // level of -1 becomes 0.
  if (directId && *directId > 0 && directLevel)
    return ListNumberingReference{*directId, std::max(0, *directLevel)};

  // Declared outside the block so that the catalog behind the raw pointer lives until the function
  // returns.
  std::shared_ptr<const StyleCatalog> cached;
  if (catalog == nullptr) {
    cached = GetCachedStyleCatalog(paragraph.Document());
    catalog = cached.get();
  }
  const auto styleId = ooxml::Attribute(ooxml::FirstChild(properties, w::pStyle), w::val);
  const std::optional<StyleNumbering> styleNumbering = catalog->ResolveStyleNumbering(styleId, token);

  std::optional<std::int32_t> numberId = directId;
  std::optional<std::int32_t> linkedStyleLevel;
  // A chain may state just a level, which leaves the id empty and gives the links their turn. An
  // id of 0 from a style is a value, however: it skips the links and ends at the test for ids
  // above 0.
  if (!numberId && styleNumbering) numberId = styleNumbering->NumberId;
  if (!numberId) {
    if (const auto link = catalog->ResolveLinkedStyle(styleId, token)) {
      numberId = link->NumberId;
      if (!directLevel) linkedStyleLevel = link->Level;
    }
  }
  if (!numberId || *numberId <= 0) return std::nullopt;

  // Asked with the numbering finally chosen, so a level of some other numbering that names the
  // style has no say.
  const std::optional<std::int32_t> levelLink = catalog->ResolveLinkedLevel(styleId, *numberId, token);
  // The paragraph's own level comes first, then the level that names a style of the chain, then
  // the level stated in the chain's w:numPr, else 0. If a style states id 5 and level 0 while
  // level 2 of numbering 5 names that style, the result is 5 and 2.
  std::int32_t level = 0;
  if (directLevel) {
    level = *directLevel;
  } else if (!directId && levelLink) {
    level = *levelLink;
  } else if (linkedStyleLevel) {
    level = *linkedStyleLevel;
  } else if (levelLink) {
    level = *levelLink;
  } else if (styleNumbering && styleNumbering->Level) {
    level = *styleNumbering->Level;
  }
  // Levels inherited from styles or links can be negative too, so the lower bound is applied here
  // once more.
  return ListNumberingReference{*numberId, std::max(0, level)};
}

}  // namespace marlune::word::WordListNumberingResolver
