/*
 * Turns an SVG font-family value into one serialized list of face names. The parsed names pass
 * through one lambda that drops repeats by their lower-cased form, so a name keeps the first place
 * it takes. Only then are substitutes looked up and appended through the same lambda, and the
 * result is joined with commas.
 */
#include "core/drawing/svg/SvgTextFonts.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/fonts/discovery/OfficeDocumentFontSubstitutions.h"
#include "core/fonts/faces/OfficeFontFamilyParser.h"
#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"

namespace marlune::core::drawing::svg {
namespace {

constexpr int kMaximumFamilies = 16;
constexpr int kMaximumFamilyLength = 256;

constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 3> kGenericFamilies = {
    {{u"serif", u"Times New Roman"}, {u"sans-serif", u"Arial"}, {u"monospace", u"Courier New"}}};

}  // namespace

std::u16string ResolveSvgFontFamily(std::string_view fontFamily) {
  std::vector<std::u16string> names;
  std::vector<std::u16string> seen;  // lower-cased
  const auto add = [&](std::u16string name) {
    std::u16string key = text::ToLowerInvariant(name);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(std::move(key));
    names.push_back(std::move(name));
  };
  for (std::u16string& name : fonts::OfficeFontFamilyParser::Parse(
           text::Utf8ToUtf16(fontFamily), kMaximumFamilies, kMaximumFamilyLength, false, false)) {
    // A generic name is replaced before it is added, so "Arial, sans-serif" yields Arial once.
    for (const auto& [generic, face] : kGenericFamilies) {
      if (text::ToLowerInvariant(name) == generic) name = face;
    }
    add(std::move(name));
  }
  if (names.empty()) add(std::u16string(kGenericFamilies[0].second));
  // The PDF falls back to the installed stand-ins of the names, in this
  // order, when none of the names is installed; pixels only look through
  // the list, so the stand-ins follow the names.
  const std::size_t named = names.size();
  // The loop stops at the count taken before it and indexes instead of iterating, because add
  // appends to names: substitutes get no substitutes of their own, and growth cannot invalidate an
  // iterator.
  for (std::size_t i = 0; i < named; ++i) {
    for (const std::string& substitute :
         fonts::OfficeDocumentFontSubstitutions::Enumerate(text::Utf16ToUtf8(names[i]))) {
      add(text::Utf8ToUtf16(substitute));
    }
  }
  std::u16string list;
  for (const std::u16string& name : names) {
    if (!list.empty()) list += u", ";
    list += fonts::OfficeFontFamilyParser::SerializeLiteral(name);
  }
  return list;
}

}  // namespace marlune::core::drawing::svg
