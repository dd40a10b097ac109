#pragma once

#include <string_view>

namespace marlune::core::xml {

// A name as written: the prefix before the first colon (empty when none) and
// the local name after it.
struct QualifiedName {
  std::string_view prefix;
  std::string_view local;

  static QualifiedName Of(const char* name) noexcept {
    const std::string_view text(name);
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return {{}, text};
    return {text.substr(0, colon), text.substr(colon + 1)};
  }
};

// xmlns="..." or xmlns:p="...". The prefix it binds is empty for the default
// namespace.
inline bool IsNamespaceDeclaration(const QualifiedName& name) noexcept {
  return name.prefix == "xmlns" || (name.prefix.empty() && name.local == "xmlns");
}

inline std::string_view DeclaredPrefix(const QualifiedName& declaration) noexcept {
  return declaration.prefix.empty() ? std::string_view() : declaration.local;
}

}  // namespace marlune::core::xml
