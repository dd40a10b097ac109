#include "word/drawings/WordTextBox.h"

#include <algorithm>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordDrawingNames.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

constexpr ox::QName kPositionH{"wp:positionH"};
constexpr ox::QName kAlign{"wp:align"};

std::string TrimmedLower(std::string_view text) {
  while (!text.empty() &&
         (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return result;
}

}  // namespace

pugi::xml_node WordTextBox::GetTextBoxContent() const {
  if (ox::Is(element_, ox::names::v::textbox)) return ox::FirstChild(element_, ox::names::w::txbxContent);
  pugi::xml_node content;
  ox::WalkDescendantsUntil(element_, [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::names::wps::txbx) || ox::NearestAncestor(node, ox::names::wpg::wgp))
      return ox::WalkStep::Descend;
    content = ox::FirstChild(node, ox::names::w::txbxContent);
    return ox::WalkStep::Stop;
  });
  return content;
}

WordTextBoxAlignment WordTextBox::HorizontalAlignment() const {
  const pugi::xml_node anchor = ox::Is(element_, ox::names::w::drawing)
                                    ? ox::FirstChild(element_, drawing_names::wp::anchor)
                                    : pugi::xml_node();
  const pugi::xml_node align = ox::FirstChild(ox::FirstChild(anchor, kPositionH), kAlign);
  if (!align) return WordTextBoxAlignment::Center;
  const std::string word = TrimmedLower(ox::Text(align));
  if (word == "left") return WordTextBoxAlignment::Left;
  if (word == "right") return WordTextBoxAlignment::Right;
  if (word == "outside") return WordTextBoxAlignment::Outside;
  if (word == "inside") return WordTextBoxAlignment::Inside;
  return WordTextBoxAlignment::Center;
}

}  // namespace marlune::word
