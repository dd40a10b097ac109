#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::fonts {

// The best value of one name id and the score it won with.
struct TrueTypeNameValue {
  std::string value;
  int score = 0;
};

// The names of one font face, read from its name table (UTF-8 texts).
struct TrueTypeNameMetadata {
  std::optional<TrueTypeNameValue> familyName;                // name id 1
  std::optional<TrueTypeNameValue> subfamilyName;             // name id 2
  std::optional<TrueTypeNameValue> fullName;                  // name id 4
  std::optional<TrueTypeNameValue> postScriptName;            // name id 6
  std::optional<TrueTypeNameValue> typographicFamilyName;     // name id 16
  std::optional<TrueTypeNameValue> typographicSubfamilyName;  // name id 17
  // Every distinct value of name ids 1, 4, 6 and 16, first seen first.
  std::vector<std::string> aliases;
  // Every value of name id 1 and of name id 16, without case duplicates.
  std::vector<std::string> familyNames;
  std::vector<std::string> typographicFamilyNames;

  // The typographic family, the family, then every alias (absent ones left out).
  std::vector<std::string> GetFamilyNames() const;
  // The full name, the PostScript name and the two family-with-subfamily names.
  std::vector<std::string> GetFaceNames() const;
};

// None for a blank family; the family alone when the subfamily is blank or
// "Regular" in any ASCII case; else family, a space and subfamily.
std::optional<std::string> CombineFamilyAndSubfamily(const std::optional<TrueTypeNameValue>& family,
                                                     const std::optional<TrueTypeNameValue>& subfamily);

}  // namespace marlune::core::fonts
