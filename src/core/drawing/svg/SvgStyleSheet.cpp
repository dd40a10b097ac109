/*
 * Reads CSS text into declarations and rules, and finds the declarations that apply to an element.
 * Add checks a whole sheet before storing any of it and gives each selector of a list its own
 * rule, tied by index to a body that the list shares. Match then tests every stored rule against
 * an element's tag, id and classes and returns the bodies' declarations, weakest first, so a
 * caller that applies them in order lets the strongest win.
 */
#include "core/drawing/svg/SvgStyleSheet.h"

#include <algorithm>

#include "core/drawing/svg/SvgValues.h"

namespace marlune::core::drawing::svg {
namespace {

// A comment becomes one space, so the words on either side of it do not join. One that is never
// closed swallows the rest of the text.
std::string StripComments(std::string_view css) {
  std::string result;
  result.reserve(css.size());
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      const std::size_t end = css.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 2;
      result.push_back(' ');
      continue;
    }
    result.push_back(css[i++]);
  }
  return result;
}

// Bytes from 0x80 up count as name characters, so UTF-8 names stay whole. The cast is needed where
// char is signed and such bytes are negative.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The views point into the argument, which has to outlive them.
std::vector<std::string_view> SplitClasses(std::string_view classes) {
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() &&
           (classes[i] == ' ' || classes[i] == '\t' || classes[i] == '\n' || classes[i] == '\r'))
      ++i;
    const std::size_t start = i;
    while (i < classes.size() && classes[i] != ' ' && classes[i] != '\t' && classes[i] != '\n' &&
           classes[i] != '\r')
      ++i;
    if (i > start) result.push_back(classes.substr(start, i - start));
  }
  return result;
}

}  // namespace

// Names and values are copied out because the views used here point into a local string. "Fill:
// Red !important; junk" gives the single declaration fill with the value "Red".
std::vector<SvgDeclaration> ParseSvgDeclarations(std::string_view text) {
  std::vector<SvgDeclaration> result;
  const std::string plain = StripComments(text);
  std::string_view rest = plain;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    std::string_view item = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Only the first colon divides, so a value may contain further ones. An item without a colon
    // is skipped, while one with an empty value is kept.
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(TrimSvg(item.substr(0, colon)));
    std::string_view value = TrimSvg(item.substr(colon + 1));
    if (const std::size_t important = value.find("!important"); important != std::string_view::npos)
      value = TrimSvg(value.substr(0, important));
    if (name.empty()) continue;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    result.push_back({std::move(name), std::string(value)});
  }
  return result;
}

bool SvgStyleSheet::Add(std::string_view css, std::string& refusal) {
  const std::string plain = StripComments(css);
  // Rules and bodies gather in local lists, so a refusal further down leaves the stored sheets as
  // they were.
  std::vector<Rule> rules;
  std::vector<std::vector<SvgDeclaration>> bodies;
  std::string_view rest = plain;
  while (true) {
    rest = TrimSvg(rest);
    if (rest.empty()) break;
    if (rest.front() == '@') {
      refusal = "the style sheet rule " + std::string(rest.substr(0, rest.find_first_of(" {;")));
      return false;
    }
    const std::size_t open = rest.find('{');
    const std::size_t close = rest.find('}');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
      refusal = "a malformed style sheet";
      return false;
    }
    const std::string_view selectors = rest.substr(0, open);
    bodies.push_back(ParseSvgDeclarations(rest.substr(open + 1, close - open - 1)));
    rest.remove_prefix(close + 1);
    std::string_view list = selectors;
    while (true) {
      const std::size_t comma = list.find(',');
      const std::string_view selector = TrimSvg(list.substr(0, comma));
      Rule rule;
      // The index the body will have once appended: with 3 bodies stored and this the second of
      // the sheet, 3 + 2 - 1 = 4. The appending below has to keep this order.
      rule.Body = bodies_.size() + bodies.size() - 1;
      std::size_t i = 0;
      bool valid = !selector.empty();
      while (valid && i < selector.size()) {
        const char c = selector[i];
        // A star adds no condition and no specificity, so a lone "*" makes a rule that matches
        // every element.
        if (c == '*' && i == 0) {
          ++i;
          continue;
        }
        const bool isClass = c == '.', isId = c == '#';
        const std::size_t start = isClass || isId ? i + 1 : i;
        std::size_t end = start;
        while (end < selector.size() && IsNameChar(selector[end])) ++end;
        // A space, ">", ":" or "[" ends up here, as it is neither a prefix nor a name character;
        // this is how combinators, attributes and pseudo-classes are refused.
        if (end == start) {
          valid = false;
          break;
        }
        const std::string name(selector.substr(start, end - start));
        if (isClass) {
          rule.Classes.push_back(name);
          // The weights 10000, 100 and 1 stand for id, class and type: "rect.a.b" scores 201. The
          // order holds while a selector has fewer than 100 classes.
          rule.Specificity += 100;
        } else if (isId) {
          rule.Id = name;
          rule.Specificity += 10000;
        } else if (i == 0) {
          rule.Tag = name;
          rule.Specificity += 1;
        } else {
          valid = false;
        }
        i = end;
      }
      // An empty selector is refused too, so "rect, {...}" fails the whole sheet.
      if (!valid) {
        refusal = "the style sheet selector \"" + std::string(selector) + "\"";
        return false;
      }
      rule.Order = rules_.size() + rules.size();
      rules.push_back(std::move(rule));
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
  }
  for (Rule& rule : rules) rules_.push_back(std::move(rule));
  for (auto& body : bodies) bodies_.push_back(std::move(body));
  return true;
}

// The pointers lead into the stored bodies, so they must not outlive the sheet. Names are compared
// with case.
std::vector<const SvgDeclaration*> SvgStyleSheet::Match(std::string_view tag, std::string_view id,
                                                        std::string_view classes) const {
  std::vector<const Rule*> matched;
  if (rules_.empty()) return {};
  const std::vector<std::string_view> own = SplitClasses(classes);
  for (const Rule& rule : rules_) {
    if (!rule.Tag.empty() && rule.Tag != tag) continue;
    if (!rule.Id.empty() && rule.Id != id) continue;
    const bool classesMatch =
        std::all_of(rule.Classes.begin(), rule.Classes.end(),
                    [&](const std::string& c) { return std::find(own.begin(), own.end(), c) != own.end(); });
    if (classesMatch) matched.push_back(&rule);
  }
  // The sort has to be stable: rules of equal specificity then keep the order in which they were
  // added, across sheets as well.
  std::stable_sort(matched.begin(), matched.end(),
                   [](const Rule* a, const Rule* b) { return a->Specificity < b->Specificity; });
  std::vector<const SvgDeclaration*> result;
  for (const Rule* rule : matched) {
    // If two selectors of one list match, the shared body appears twice, once at each specificity.
    for (const SvgDeclaration& declaration : bodies_[rule->Body]) result.push_back(&declaration);
  }
  return result;
}

}  // namespace marlune::core::drawing::svg
