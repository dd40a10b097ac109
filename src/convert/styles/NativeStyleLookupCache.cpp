/*
 * Indexes a document's styles by id and walks their inheritance. The constructor reads the
 * document defaults and then sorts the w:style elements into three maps, while two counters bound
 * the work. The cache lives in a slot of the document that is filled on first request, so later
 * callers share its maps, counters and last line spacing. Chains are built by a free function that
 * charges each style to the cache it is handed.
 */
#include "convert/styles/NativeStyleLookupCache.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "convert/NativeOnOff.h"
#include "convert/styles/NativeStyleKinds.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/IsBlankUtf8.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordRunFormatting.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// An empty result compares unequal to true, so only a value that parses as on marks a default.
bool IsDefault(pugi::xml_node style) {
  return ParseNativeOnOff(ox::Attribute(style, ox::names::w::defaultAttr)) == true;
}

bool IsTableStyle(pugi::xml_node style) {
  const auto type = ox::Attribute(style, ox::names::w::type);
  return type && *type == "table";
}

}  // namespace

NativeStyleLookupCache::NativeStyleLookupCache(pugi::xml_node styles) {
  namespace w = ox::names::w;
  DefaultRunHidden =
      ReadNativeOnOff(
          ox::FirstChild(
              ox::FirstChild(ox::FirstChild(ox::FirstChild(styles, w::docDefaults), w::rPrDefault), w::rPr),
              w::vanish))
          .value_or(false);
  const pugi::xml_node defaultParagraph = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(styles, w::docDefaults), ox::QName{"w:pPrDefault"}), w::pPr);
  DefaultParagraphRightToLeft =
      ReadNativeOnOff(ox::FirstChild(defaultParagraph, ox::QName{"w:bidi"})).value_or(false);
  DefaultParagraphFramed = static_cast<bool>(ox::FirstChild(defaultParagraph, ox::QName{"w:framePr"}));
  for (pugi::xml_node style : ox::ElementChildren(styles, ox::names::w::style)) {
    const auto idText = ox::Attribute(style, ox::names::w::styleId);
    if (!idText || idText->empty()) continue;
    const std::string id(*idText);
    if (IsNativeParagraphStyle(style)) {
      // The first style with an id wins: a later duplicate is skipped before it is counted, and
      // its default flag is not looked at either.
      if (ParagraphStyles.contains(id)) continue;
      RecordIndexedStyle();
      ParagraphStyles.emplace(id, style);
      if (!DefaultParagraphStyleId && IsDefault(style)) DefaultParagraphStyleId = id;
    } else if (IsNativeCharacterStyle(style)) {
      if (CharacterStyles.contains(id)) continue;
      RecordIndexedStyle();
      CharacterStyles.emplace(id, style);
    } else if (IsTableStyle(style) && !TableStyles.contains(id)) {
      RecordIndexedStyle();
      TableStyles.emplace(id, style);
      if (!DefaultTableStyleId && IsDefault(style)) DefaultTableStyleId = id;
    }
  }
}

void NativeStyleLookupCache::RecordIndexedStyle() {
  // Tested before the increment: with 4095 styles counted the next one is accepted, with 4096 it
  // throws and the count stays.
  if (IndexedStyleCount >= kMaxIndexedStyles) {
    throw core::InvalidDataError("Word style count exceeds the native PDF limit of " +
                                 std::to_string(kMaxIndexedStyles) + ".");
  }
  ++IndexedStyleCount;
}

// A depth of 256 passes and 257 throws. The second limit adds up over all chains of the cache, so
// 32 chains of full depth (32 * 256 = 8192) use it up.
void NativeStyleLookupCache::RecordStyleChainReference(std::int32_t depth) {
  if (depth > kMaxChainDepth) {
    throw core::InvalidDataError("Word style inheritance depth exceeds the native PDF limit of " +
                                 std::to_string(kMaxChainDepth) + ".");
  }
  if (StyleChainReferenceCount >= kMaxChainReferences) {
    throw core::InvalidDataError("Word style inheritance work exceeds the native PDF limit of " +
                                 std::to_string(kMaxChainReferences) + " cached references.");
  }
  ++StyleChainReferenceCount;
}

NativeStyleLookupCache* GetNativeStyleLookupCache(word::WordDocument* document) {
  if (document == nullptr) return nullptr;
  // A reference, so that the assignment below fills the document's own slot. The slot has no type
  // of its own: the cast at the end holds only while nothing but this cache is stored there.
  std::shared_ptr<void>& slot = document->ConverterStyleIndex();
  if (!slot) {
    slot = std::make_shared<NativeStyleLookupCache>(word::WordRunFormatting::GetStylesRoot(*document));
  }
  return static_cast<NativeStyleLookupCache*>(slot.get());
}

std::shared_ptr<const pdf::PdfLineSpacing> ShareNativeLineSpacing(word::WordDocument& document,
                                                                  const pdf::PdfLineSpacing& spacing) {
  NativeStyleLookupCache* cache = GetNativeStyleLookupCache(&document);
  // Only the latest value is compared, so spacings that come as A, A, B, A give three objects: the
  // second A is shared, the last one is made anew.
  if (cache != nullptr && cache->LastLineSpacing && *cache->LastLineSpacing == spacing)
    return cache->LastLineSpacing;
  auto made = std::make_shared<const pdf::PdfLineSpacing>(spacing);
  if (cache != nullptr) cache->LastLineSpacing = made;
  return made;
}

std::vector<pugi::xml_node> BuildNativeStyleChain(
    NativeStyleLookupCache& cache, const std::unordered_map<std::string, pugi::xml_node>& index,
    std::string_view id) {
  std::vector<pugi::xml_node> chain;
  std::unordered_set<std::string> visited;
  std::string current(id);
  // The visited set ends a cycle: if A is based on B and B on A, a walk from A collects A and B,
  // stops at the second A and returns B, A.
  while (!current.empty() && !core::text::IsBlankUtf8(current) && !visited.contains(current)) {
    const auto found = index.find(current);
    if (found == index.end()) break;
    visited.insert(current);
    // Recorded before the append, so a style beyond a limit throws and no partial chain is
    // returned.
    cache.RecordStyleChainReference(static_cast<std::int32_t>(chain.size() + 1));
    chain.push_back(found->second);
    current = std::string(
        ox::Attribute(ox::FirstChild(found->second, ox::names::w::basedOn), ox::names::w::val).value_or(""));
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace marlune::convert
