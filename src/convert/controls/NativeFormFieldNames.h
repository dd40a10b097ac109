#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace marlune::convert {

// The PDF field names given in one conversion. Templates repeat controls
// with their tags and ids (merged rows and paragraphs are deep copies), and a
// PDF needs every field name once: a name already given is made unique with
// "." and the next free number from 2 on.
class NativeFormFieldNames {
 public:
  std::u16string Claim(const std::u16string& name);

 private:
  std::unordered_set<std::u16string> given_;
  // Per repeated name, the number its next copy tries first.
  std::unordered_map<std::u16string, int> nextNumber_;
};

}  // namespace marlune::convert
