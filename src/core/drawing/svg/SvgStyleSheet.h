#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::drawing::svg {

struct SvgDeclaration {
  std::string Name;
  std::string Value;
};

// The declarations of a style attribute or rule body ("name: value; ..."),
// names lower-cased, "!important" dropped.
std::vector<SvgDeclaration> ParseSvgDeclarations(std::string_view text);

// The rules of the document's <style> sheets. Simple selectors only: a type,
// classes, an id or "*", alone or joined (rect.a.b), in comma lists; that is
// what SVG pictures written by office programs use.
class SvgStyleSheet {
 public:
  // False, naming what was met, for a sheet this reader cannot apply
  // faithfully: at-rules (imports and font faces included) and selectors
  // with combinators, attributes or pseudo-classes. Nothing is added then.
  bool Add(std::string_view css, std::string& refusal);
  // The declarations of the rules that match, in cascade order: lower
  // specificity first, equal ones in source order.
  std::vector<const SvgDeclaration*> Match(std::string_view tag, std::string_view id,
                                           std::string_view classes) const;
  bool Empty() const noexcept { return rules_.empty(); }

 private:
  struct Rule {
    std::string Tag;
    std::string Id;
    std::vector<std::string> Classes;
    int Specificity = 0;
    std::size_t Order = 0;
    std::size_t Body = 0;
  };
  std::vector<Rule> rules_;
  std::vector<std::vector<SvgDeclaration>> bodies_;
};

}  // namespace marlune::core::drawing::svg
