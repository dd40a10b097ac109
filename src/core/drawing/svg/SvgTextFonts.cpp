#include "core/drawing/svg/SvgTextFonts.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/fonts/OfficeFontFamilyParser.h"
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
  std::u16string list;
  std::vector<std::u16string> seen;  // lower-cased
  for (std::u16string& name : fonts::OfficeFontFamilyParser::Parse(
           text::Utf8ToUtf16(fontFamily), kMaximumFamilies, kMaximumFamilyLength, false, false)) {
    for (const auto& [generic, face] : kGenericFamilies) {
      if (text::ToLowerInvariant(name) == generic) name = face;
    }
    std::u16string key = text::ToLowerInvariant(name);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(std::move(key));
    if (!list.empty()) list += u", ";
    list += fonts::OfficeFontFamilyParser::SerializeLiteral(name);
  }
  return list.empty() ? std::u16string(kGenericFamilies[0].second) : list;
}

}  // namespace marlune::core::drawing::svg
