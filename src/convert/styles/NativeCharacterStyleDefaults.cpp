/*
 * Folds the styles a character style is based on into one record of run settings, and keeps both
 * the chain and the folded record in the document's style cache under the style id. A lookup takes
 * the id from w:rStyle, tries the stored records, and otherwise gets the chain and applies its
 * styles in order.
 */
#include "convert/styles/NativeCharacterStyleDefaults.h"

#include "convert/styles/NativeStyleLookupCache.h"
#include "convert/styles/NativeStyleRunProperties.h"
#include "convert/styles/NativeStyleRunText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {

namespace ox = core::ooxml;

NativeCharacterStyleDefaults NativeCharacterStyleDefaults::Apply(word::WordDocument& document,
                                                                 pugi::xml_node runProperties) const {
  NativeCharacterStyleDefaults result = *this;
  ApplyNativeStyleRunProperties(result, document, runProperties);
  return result;
}

std::vector<pugi::xml_node> GetNativeCharacterStyleChain(word::WordDocument& document,
                                                         std::string_view styleId) {
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&document);
  if (cache == nullptr || core::text::IsBlankUtf8(styleId)) return {};
  const std::string id(styleId);
  if (auto stored = cache->CharacterStyleChains.find(id); stored != cache->CharacterStyleChains.end()) {
    return stored->second;
  }
  std::vector<pugi::xml_node> chain = BuildNativeStyleChain(*cache, cache->CharacterStyles, id);
  // The chain is stored even when it is empty, so an undefined style is not searched for again.
  cache->CharacterStyleChains.insert_or_assign(id, chain);
  return chain;
}

const NativeCharacterStyleDefaults& GetNativeCharacterStyleDefaults(word::WordDocument& document,
                                                                    pugi::xml_node runProperties) {
  // Static because the function returns a reference, which must outlive the call.
  static const NativeCharacterStyleDefaults kEmpty;
  const std::string id(
      ox::Attribute(ox::FirstChild(runProperties, ox::names::w::rStyle), ox::names::w::val).value_or(""));
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&document);
  const bool keyed = cache != nullptr && !core::text::IsBlankUtf8(id);
  // Without a cache or a usable id there is nothing to look up, and the empty chain below then
  // leads to the shared record.
  if (keyed) {
    if (auto stored = cache->CharacterStyleDefaults.find(id); stored != cache->CharacterStyleDefaults.end()) {
      // The reference points into the cache, so the caller must not hold it longer than the cache
      // entry lives.
      return stored->second;
    }
  }
  const std::vector<pugi::xml_node> chain = GetNativeCharacterStyleChain(document, id);
  if (chain.empty()) return kEmpty;
  NativeCharacterStyleDefaults result;
  // The root comes first, so a style nearer to the run overrides what it inherits: bold from the
  // root is lost if a later style switches it off. A style without w:rPr changes nothing.
  for (pugi::xml_node style : chain)
    result = result.Apply(document, ox::FirstChild(style, ox::names::w::rPr));
  // A chain exists only for a non-blank id of a cache, which is the key.
  return cache->CharacterStyleDefaults.insert_or_assign(id, std::move(result)).first->second;
}

std::string NativeCharacterStyleDefaults::ToString() const {
  core::text::RecordText text("NativeCharacterStyleDefaults");
  return AddNativeStyleRunText(text, *this)
      .Add("SmallCaps", SmallCaps)
      .Add("FontFamilies", FontFamilies.ToString())
      .Add("ComplexScript", ComplexScript.ToString())
      .Add("TextSpacing", TextSpacing.ToString())
      .Finish();
}

}  // namespace marlune::convert
