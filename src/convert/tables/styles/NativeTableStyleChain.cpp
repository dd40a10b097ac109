/*
 * Finds a table's style id and turns an id into its list of style elements, root first. Chains are
 * built by following w:basedOn upwards and are kept in the document's lookup cache, so later calls
 * for the same id only do a lookup.
 */
#include "convert/tables/styles/NativeTableStyleChain.h"

#include <algorithm>
#include <unordered_set>

#include "convert/styles/NativeStyleLookupCache.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::optional<std::string> GetNativeTableStyleId(pugi::xml_node table) {
  const auto value = ox::Attribute(ox::FirstChild(ox::FirstChild(table, w::tblPr), w::tblStyle), w::val);
  if (!value) return std::nullopt;
  return std::string(*value);
}

bool IsNativeNormalTableStyleId(std::optional<std::string_view> id) {
  return id && (*id == "TableNormal" || *id == "NormalTable");
}

const std::vector<pugi::xml_node>& GetNativeTableStyleChain(word::WordDocument* document,
                                                            std::optional<std::string_view> styleId) {
  // The result is a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<pugi::xml_node> kNone;
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(document);
  if (cache == nullptr) return kNone;
  std::string id(styleId.value_or(""));
  if (core::text::IsBlankUtf8(id)) {
    id = cache->DefaultTableStyleId.value_or("");
    if (core::text::IsBlankUtf8(id)) return kNone;
  }
  if (const auto cached = cache->TableStyleChains.find(id); cached != cache->TableStyleChains.end()) {
    return cached->second;
  }
  std::vector<pugi::xml_node> chain;
  std::unordered_set<std::string> visited;
  std::string current = id;
  // The failed insert of an id already visited is what ends a cycle.
  while (!core::text::IsBlankUtf8(current) && visited.insert(current).second) {
    const auto found = cache->TableStyles.find(current);
    if (found == cache->TableStyles.end() || IsNativeNormalTableStyleId(current)) break;
    // Passes the depth this style will have: 1 for the requested style, 2 for its base.
    cache->RecordStyleChainReference(static_cast<std::int32_t>(chain.size() + 1));
    chain.push_back(found->second);
    current = std::string(ox::Attribute(ox::FirstChild(found->second, w::basedOn), w::val).value_or(""));
  }
  // Collected from the requested style upwards: C based on B based on A gives C, B, A, turned here
  // into A, B, C.
  std::reverse(chain.begin(), chain.end());
  return cache->TableStyleChains.insert_or_assign(id, std::move(chain)).first->second;
}

}  // namespace marlune::convert
