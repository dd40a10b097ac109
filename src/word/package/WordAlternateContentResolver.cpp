/*
 * Decides which branch of an mc:AlternateContent applies and lists a parent's children as if each
 * such wrapper were replaced by its branch's content. EnumerateEffectiveChildren asks SelectBranch
 * for the branch, which in turn tests each choice's required prefixes against a fixed table of
 * namespaces.
 */
#include "word/package/WordAlternateContentResolver.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word::WordAlternateContentResolver {
namespace {

namespace ooxml = core::ooxml;
namespace mc = ooxml::names::mc;

constexpr std::string_view kHost = "http://schemas.microsoft.com";
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPrefixes{{
    {"wpc", "/office/word/2010/wordprocessingCanvas"},
    {"wp14", "/office/word/2010/wordprocessingDrawing"},
    {"wpg", "/office/word/2010/wordprocessingGroup"},
    {"wpi", "/office/word/2010/wordprocessingInk"},
    {"wps", "/office/word/2010/wordprocessingShape"},
    {"w14", "/office/word/2010/wordml"},
    {"w15", "/office/word/2012/wordml"},
    {"w16se", "/office/word/2015/wordml/symex"},
    {"w16cid", "/office/word/2016/wordml/cid"},
    {"w16", "/office/word/2018/wordml"},
    {"w16cex", "/office/word/2018/wordml/cex"},
    {"w16sdtdh", "/office/word/2020/wordml/sdtdatahash"},
}};

bool IsSupported(std::string_view uri) {
  // The table holds paths only, so the host is cut off first and the remainder must match a whole
  // entry, not just its beginning.
  if (!uri.starts_with(kHost)) return false;
  const std::string_view path = uri.substr(kHost.size());
  for (const auto& [prefix, candidate] : kPrefixes) {
    if (candidate == path) return true;
  }
  return false;
}

bool PrefixSupported(pugi::xml_node choice, std::string_view prefix) {
  // A declaration in scope decides alone: "wps" bound to an unlisted namespace is unsupported. The
  // prefix name counts only when no declaration is found.
  if (const auto declared = ooxml::LookupNamespaceUri(choice, prefix)) return IsSupported(*declared);
  for (const auto& [known, path] : kPrefixes) {
    if (known == prefix) return true;
  }
  return false;
}

}  // namespace

bool AreRequiredNamespacesSupported(pugi::xml_node choice) {
  const pugi::xml_attribute required = choice.attribute("Requires");
  if (!required) return false;
  const std::string_view text = required.value();
  bool any = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
    if (begin == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r\n", begin);
    if (end == std::string_view::npos) end = text.size();
    // One unsupported prefix rejects the whole choice, so "wps w14" needs both.
    if (!PrefixSupported(choice, text.substr(begin, end - begin))) return false;
    any = true;
    at = end;
  }
  // A blank Requires names no prefix and so counts as unsupported, just like a missing one.
  return any;
}

// Document order decides between several supported choices; the fallback is used only when none
// qualifies, and without one the result is an empty node.
pugi::xml_node SelectBranch(pugi::xml_node alternateContent) {
  for (pugi::xml_node choice : ooxml::ElementChildren(alternateContent, mc::Choice)) {
    if (AreRequiredNamespacesSupported(choice)) return choice;
  }
  return ooxml::FirstChild(alternateContent, mc::Fallback);
}

// Walks with an explicit stack instead of recursion, so nested wrappers are flattened too. For
// children A, a wrapper whose branch holds B and C, then D, the result is A, B, C, D.
std::vector<pugi::xml_node> EnumerateEffectiveChildren(pugi::xml_node parent) {
  std::vector<pugi::xml_node> result;
  std::vector<pugi::xml_node> pending;  // the next sibling to go on with, innermost last
  pugi::xml_node node = ooxml::FirstElement(parent);
  while (node || !pending.empty()) {
    if (!node) {
      // The current level is used up, so the walk resumes after the wrapper that led into it. The
      // popped node may itself be empty, in which case the loop pops again.
      node = pending.back();
      pending.pop_back();
      continue;
    }
    if (ooxml::Is(node, mc::AlternateContent)) {
      // The sibling is saved before node is overwritten, otherwise everything after the wrapper
      // would be lost.
      pending.push_back(ooxml::NextElement(node));
      node = ooxml::FirstElement(SelectBranch(node));
      continue;
    }
    result.push_back(node);
    node = ooxml::NextElement(node);
  }
  return result;
}

}  // namespace marlune::word::WordAlternateContentResolver
