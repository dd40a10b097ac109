/*
 * Flattens the optional names of a face into plain lists and joins a family with its subfamily.
 * Absent names are skipped, but duplicates are kept.
 */
#include "core/fonts/discovery/TrueTypeNameMetadata.h"

#include <algorithm>

#include "core/text/IsBlankUtf8.h"

namespace marlune::core::fonts {
namespace {

void AddValue(std::vector<std::string>& names, const std::optional<TrueTypeNameValue>& name) {
  if (name) names.push_back(name->value);
}

void AddText(std::vector<std::string>& names, const std::optional<std::string>& text) {
  if (text) names.push_back(*text);
}

bool IsRegularAsciiCase(std::string_view text) {
  // Must stay lower case, since only the other side of the comparison is folded.
  constexpr std::string_view kRegular = "regular";
  // The sizes are compared first because std::equal reads as many characters of kRegular as the
  // text has.
  return text.size() == kRegular.size() &&
         std::equal(text.begin(), text.end(), kRegular.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 0x20) : a) == b;
         });
}

}  // namespace

std::vector<std::string> TrueTypeNameMetadata::GetFamilyNames() const {
  std::vector<std::string> names;
  AddValue(names, typographicFamilyName);
  AddValue(names, familyName);
  // Aliases gathered by the name table reader already contain both family names, so those appear
  // twice in the result.
  names.insert(names.end(), aliases.begin(), aliases.end());
  return names;
}

std::vector<std::string> TrueTypeNameMetadata::GetFaceNames() const {
  std::vector<std::string> names;
  AddValue(names, fullName);
  AddValue(names, postScriptName);
  AddText(names, CombineFamilyAndSubfamily(typographicFamilyName, typographicSubfamilyName));
  AddText(names, CombineFamilyAndSubfamily(familyName, subfamilyName));
  return names;
}

std::optional<std::string> CombineFamilyAndSubfamily(const std::optional<TrueTypeNameValue>& family,
                                                     const std::optional<TrueTypeNameValue>& subfamily) {
  if (!family || text::IsBlankUtf8(family->value)) return std::nullopt;
  // "Arial" with "Bold" gives "Arial Bold", while "Arial" with "REGULAR" or with no subfamily
  // gives "Arial".
  if (!subfamily || text::IsBlankUtf8(subfamily->value) || IsRegularAsciiCase(subfamily->value)) {
    return family->value;
  }
  return family->value + " " + subfamily->value;
}

}  // namespace marlune::core::fonts
