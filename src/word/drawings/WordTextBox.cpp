/*
 * Answers questions about a text box by walking its XML on every call, so later edits to the
 * markup show up in the next answer. Drawing() decides the route: with a w:drawing, size,
 * stacking, alignment, shape and fill are looked up below it, while a VML box is read from its
 * text element and the shape around that. The lookups are chained without checks in between and
 * count on a null node yielding null, which is how a missing part ends in a getter's default.
 * GetWordElements turns the content found along either route into model elements.
 */
#include "word/drawings/WordTextBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "word/drawings/VmlStyleDeclarations.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordVmlImageGeometry.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"
#include "word/tables/WordTable.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

constexpr ox::QName kPositionH{"wp:positionH"};
constexpr ox::QName kAlign{"wp:align"};

// Narrows the view before copying it, then shifts only the bytes A to Z, so the result does not
// depend on the locale and UTF-8 bytes above 127 pass unchanged: " Center\n" becomes "center".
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
// 914,400 EMU to the inch at 96 pixels to the inch: 914,400 / 96 = 9,525.
constexpr std::int64_t kEmuPerPixel = 9525;

// Reads any integer attribute, not just an extent's. Missing, malformed and overflowing values all
// give 0, so a caller cannot tell them from a written 0; negative numbers are passed through.
std::int64_t ReadExtent(pugi::xml_node extent, const char* name) {
  const std::optional<std::string_view> text = ox::Attribute(extent, ox::QName{name});
  if (!text) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // from_chars stops at the first character that is not a digit without reporting an error, so the
  // end check is what turns "914400.5" or "12pt" into 0 instead of their leading digits.
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

// Each matching declaration overwrites the result, so with duplicates the last one counts: a "t"
// followed by an "f" gives false. pugixml returns an empty string for a null node or a missing
// style, so callers pass nodes unchecked.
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

// Keeps the document's address, so the document must outlive the box. madeFromVml_ is taken from
// the argument and not from vmlTextBox_, which the body may still fill.
WordTextBox::WordTextBox(WordDocument& document, pugi::xml_node drawing, pugi::xml_node vmlElement,
                         pugi::xml_node alternateContent, pugi::xml_node run, pugi::xml_node paragraph)
    : WordElement(WordElementKind::TextBox),
      document_(&document),
      hostRun_(run),
      hostParagraph_(paragraph),
      vmlTextBox_(vmlElement),
      alternateContent_(alternateContent),
      drawing_(drawing),
      madeFromVml_(static_cast<bool>(vmlElement)) {
  // A v:textbox found by this search leaves madeFromVml_ false. Such a box still looks into the
  // run's mc:AlternateContent, and a w:drawing there takes precedence over the v:textbox.
  if (!drawing && !vmlElement && !alternateContent)
    vmlTextBox_ = ox::FirstDescendant(run, ox::names::v::textbox);
}

pugi::xml_node WordTextBox::Element() const {
  if (const pugi::xml_node drawing = Drawing()) return drawing;
  return vmlTextBox_;
}

pugi::xml_node WordTextBox::AlternateContentChoice() const {
  // A VML element often sits in the mc:Fallback beside a choice describing the same box. Without
  // this exit the host run would lead back to that choice, and a box made from VML would answer
  // with DrawingML values.
  if (madeFromVml_) return {};
  const pugi::xml_node alternate =
      alternateContent_ ? alternateContent_ : ox::FirstChild(hostRun_, ox::names::mc::AlternateContent);
  return ox::FirstChild(alternate, ox::names::mc::Choice);
}

pugi::xml_node WordTextBox::Drawing() const {
  // A drawing given to the constructor is used even when a VML element came with it; madeFromVml_
  // closes only the search through the choice.
  if (drawing_) return drawing_;
  return ox::FirstChild(AlternateContentChoice(), ox::names::w::drawing);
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

std::int32_t WordTextBox::ZOrder() const {
  const std::int64_t value =
      ReadExtent(ox::FirstChild(Drawing(), drawing_names::wp::anchor), "relativeHeight");
  // Values outside the range become 0 instead of wrapping: 251659264 is returned as it is,
  // 3000000000 gives 0.
  return value >= INT32_MIN && value <= INT32_MAX ? static_cast<std::int32_t>(value) : 0;
}

pugi::xml_node WordTextBox::WordprocessingShape() const {
  const pugi::xml_node data = GraphicData();
  if (const pugi::xml_node shape = ox::FirstChild(data, drawing_names::wps::wsp)) return shape;
  const pugi::xml_node group = ox::FirstChild(data, ox::names::wpg::wgp);
  pugi::xml_node found;
  // Shapes without text are descended into like any other node, so nested groups are searched too.
  // A wps:wsp directly under the graphic data was already accepted above, with or without
  // wps:txbx.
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
  // Once there is a drawing the VML style is not consulted, even if the extent is missing. For
  // VML, a height of 100 pixels gives 100 * 9,525 = 952,500 EMU.
  if (Drawing()) return ReadExtent(Extent(), "cy");
  const std::optional<double> pixels =
      WordVmlImageGeometry::ReadDimension(VmlShape().attribute("style").value(), "height");
  return pixels ? std::llround(*pixels * kEmuPerPixel) : 0;
}

bool WordTextBox::GrowsWithText() const {
  if (const pugi::xml_node shape = WordprocessingShape())
    return static_cast<bool>(ox::FirstChild(ox::FirstChild(shape, drawing_names::wps::bodyPr), kSpAutoFit));
  // The declaration may stand on the v:textbox or on the shape around it, so either is enough. If
  // the stored element is no v:textbox, both calls read the same node.
  return FitsVmlShapeToText(vmlTextBox_) || FitsVmlShapeToText(VmlShape());
}

// The lookup starts at the DrawingML shape, so a VML box has no fill colour here.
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

pugi::xml_node WordTextBox::VmlShape() const {
  return ox::Is(vmlTextBox_, ox::names::v::textbox) ? vmlTextBox_.parent() : vmlTextBox_;
}

pugi::xml_node WordTextBox::GetTextBoxContent() const {
  if (const pugi::xml_node text = ox::FirstChild(WordprocessingShape(), ox::names::wps::txbx))
    return ox::FirstChild(text, ox::names::w::txbxContent);
  return ox::FirstDescendant(vmlTextBox_, ox::names::w::txbxContent);
}

std::vector<std::unique_ptr<WordElement>> WordTextBox::GetWordElements() const {
  std::vector<std::unique_ptr<WordElement>> elements;
  for (pugi::xml_node child : ox::ElementChildren(GetTextBoxContent())) {
    if (ox::Is(child, ox::names::w::p)) {
      // One w:p can yield several facades, so they are gathered in a local vector and each is
      // copied to the heap, because the vector dies with this iteration.
      std::vector<WordParagraph> paragraphs;
      WordSection::AppendParagraphToWordParagraphs(*document_, child, paragraphs);
      for (WordParagraph& paragraph : paragraphs)
        elements.push_back(std::make_unique<WordParagraph>(paragraph));
    } else if (ox::Is(child, ox::names::w::altChunk)) {
      elements.push_back(std::make_unique<WordEmbeddedDocument>(document_, child));
    } else if (ox::Is(child, ox::names::w::sdt)) {
      elements.push_back(WordSection::ConvertStdBlockToWordElements(*document_, child, false));
    } else if (ox::Is(child, ox::names::w::tbl)) {
      elements.push_back(std::make_unique<WordTable>(*document_, child, false, false));
    }
  }
  return elements;
}

WordTextBoxHorizontalAlignment WordTextBoxHorizontalAlignmentSerializer::FromString(
    std::optional<std::string_view> text) {
  if (!text) return WordTextBoxHorizontalAlignment::Center;
  // "center" has no branch of its own: it reaches the final return together with unknown words.
  const std::string word = TrimmedLower(*text);
  if (word == "left") return WordTextBoxHorizontalAlignment::Left;
  if (word == "right") return WordTextBoxHorizontalAlignment::Right;
  if (word == "outside") return WordTextBoxHorizontalAlignment::Outside;
  if (word == "inside") return WordTextBoxHorizontalAlignment::Inside;
  return WordTextBoxHorizontalAlignment::Center;
}

WordTextBoxHorizontalAlignment WordTextBox::HorizontalAlignment() const {
  const pugi::xml_node anchor = ox::FirstChild(Drawing(), drawing_names::wp::anchor);
  const pugi::xml_node align = ox::FirstChild(ox::FirstChild(anchor, kPositionH), kAlign);
  // A box placed by wp:posOffset has no wp:align and leaves here as Center, whatever its offset.
  if (!align) return WordTextBoxHorizontalAlignment::Center;
  return WordTextBoxHorizontalAlignmentSerializer::FromString(ox::Text(align));
}

}  // namespace marlune::word
