#include "word/drawings/WordTextBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "word/drawings/VmlStyleDeclarations.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordVmlImageGeometry.h"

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

constexpr ox::QName kSrgbClr{"a:srgbClr"};
constexpr ox::QName kSpAutoFit{"a:spAutoFit"};
constexpr std::int64_t kEmuPerPixel = 9525;

std::int64_t ReadExtent(pugi::xml_node extent, const char* name) {
  const std::optional<std::string_view> text = ox::Attribute(extent, ox::QName{name});
  if (!text) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

bool FitsVmlShapeToText(pugi::xml_node node) {
  bool fits = false;
  ForEachVmlStyleDeclaration(node.attribute("style").value(), VmlStyleSplit{true, false},
                             [&](std::string_view name, std::string_view value) {
                               if (!core::text::EqualsIgnoringAsciiCase(name, "mso-fit-shape-to-text"))
                                 return true;
                               fits = core::text::EqualsIgnoringAsciiCase(value, "t") ||
                                      core::text::EqualsIgnoringAsciiCase(value, "true");
                               return true;
                             });
  return fits;
}

}  // namespace

pugi::xml_node WordTextBox::Drawing() const noexcept {
  return ox::Is(element_, ox::names::w::drawing) ? element_ : pugi::xml_node();
}

pugi::xml_node WordTextBox::GraphicData() const {
  namespace dn = drawing_names;
  const pugi::xml_node drawing = Drawing();
  pugi::xml_node data = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(drawing, dn::wp::anchor), dn::a::graphic), dn::a::graphicData);
  if (data) return data;
  return ox::FirstChild(ox::FirstChild(ox::FirstChild(drawing, dn::wp::inline_), dn::a::graphic),
                        dn::a::graphicData);
}

pugi::xml_node WordTextBox::AnchorExtent() const {
  return ox::FirstChild(ox::FirstChild(Drawing(), drawing_names::wp::anchor), drawing_names::wp::extent);
}

pugi::xml_node WordTextBox::WordprocessingShape() const {
  const pugi::xml_node data = GraphicData();
  if (const pugi::xml_node shape = ox::FirstChild(data, drawing_names::wps::wsp)) return shape;
  const pugi::xml_node group = ox::FirstChild(data, ox::names::wpg::wgp);
  pugi::xml_node found;
  ox::WalkDescendantsUntil(group, [&](pugi::xml_node node) {
    if (!ox::Is(node, drawing_names::wps::wsp) || !ox::FirstChild(node, ox::names::wps::txbx))
      return ox::WalkStep::Descend;
    found = node;
    return ox::WalkStep::Stop;
  });
  return found;
}

pugi::xml_node WordTextBox::Extent() const {
  if (const pugi::xml_node extent = AnchorExtent()) return extent;
  return ox::FirstChild(ox::FirstChild(Drawing(), drawing_names::wp::inline_), drawing_names::wp::extent);
}

std::int64_t WordTextBox::Width() const {
  return ReadExtent(Extent(), "cx");
}

std::int64_t WordTextBox::Height() const {
  if (ox::Is(element_, ox::names::v::textbox)) {
    const std::optional<double> pixels =
        WordVmlImageGeometry::ReadDimension(element_.parent().attribute("style").value(), "height");
    return pixels ? std::llround(*pixels * kEmuPerPixel) : 0;
  }
  return ReadExtent(Extent(), "cy");
}

bool WordTextBox::GrowsWithText() const {
  if (ox::Is(element_, ox::names::v::textbox))
    return FitsVmlShapeToText(element_) || FitsVmlShapeToText(element_.parent());
  return static_cast<bool>(
      ox::FirstChild(ox::FirstChild(WordprocessingShape(), drawing_names::wps::bodyPr), kSpAutoFit));
}

std::optional<core::OfficeColor> WordTextBox::FillColor() const {
  const pugi::xml_node color =
      ox::FirstChild(ox::FirstChild(ox::FirstChild(WordprocessingShape(), drawing_names::wps::spPr),
                                    drawing_names::a::solidFill),
                     kSrgbClr);
  const std::optional<std::string_view> value = ox::Attribute(color, ox::QName{"val"});
  core::OfficeColor parsed;
  if (!value || !core::OfficeColor::TryParseHex(*value, parsed)) return std::nullopt;
  return parsed;
}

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
