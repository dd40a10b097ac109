#include "word/paragraphs/values/Helpers.h"

namespace marlune::word::Helpers {

std::optional<std::string> NormalizeOpenXmlColor(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string upper;
  for (char c : *text) {
    if (c == '#') continue;
    upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (upper == "AUTO") return "auto";
  return upper;
}

}  // namespace marlune::word::Helpers
