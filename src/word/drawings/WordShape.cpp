/*
 * Reads the look of a shape that is stored either as a VML element or as a DrawingML wps:wsp. The
 * constructor decides which element handles are set, and the getters work from those handles on
 * each call, so they follow later changes to the XML. Size, visibility, arc size and the stroked
 * flag come from VML alone. Colours prefer the DrawingML properties and fall back to VML
 * attributes, whereas the stroke weight tries VML first. Lengths are returned in points, and text
 * that cannot be parsed gives an empty optional or a default value.
 */
#include "word/drawings/WordShape.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/AsciiCase.h"
#include "core/text/WhiteSpace.h"
#include "word/drawings/VmlLengthUnits.h"
#include "word/drawings/VmlStyleDeclarations.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/runs/WordRunColor.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;

// An inch is 914,400 EMU and 72 points, so one point is 12,700 EMU.
constexpr double kEmuPerPoint = 12700.0;

// A number with white space around it, one leading sign, thousands
// separators in its whole part, a decimal point and an exponent.
std::optional<double> ParseNumber(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  std::string digits;
  digits.reserve(text.size());
  bool wholePart = true;
  for (const char c : text) {
    if (c == '.' || c == 'e' || c == 'E') wholePart = false;
    // Commas go only before the point or exponent: "1,234.5" is read as 1234.5, but in "1.5,0" the
    // comma stays and makes the parse fail.
    if (c == ',' && wholePart) continue;
    digits.push_back(c);
  }
  std::string_view value = digits;
  bool negative = false;
  // from_chars accepts no leading plus, so the sign is taken off by hand. The check below then
  // refuses a second sign, as in "+-5".
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  if (value.empty() || value.front() == '+' || value.front() == '-') return std::nullopt;
  double parsed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The end test refuses trailing text such as "12abc", and isfinite refuses "inf" and "nan",
  // which from_chars would accept.
  if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed))
    return std::nullopt;
  return negative ? -parsed : parsed;
}

// Points of a length: every "pt" dropped from a text in points or without
// a unit; in, cm, mm and px by their factors.
std::optional<double> ParsePoints(std::string_view text) {
  const std::string_view trimmed = core::text::TrimAsciiWhiteSpace(text);
  // Cutting two characters relies on each unit with a factor being two letters long. "2in" is cut
  // to "2" and gives 144 points; points fall through to the loop below.
  if (const auto factor = VmlLengthUnitFactor(trimmed);
      factor && !core::text::EqualsIgnoringAsciiCase(trimmed.substr(trimmed.size() - 2), "pt")) {
    const auto number = ParseNumber(trimmed.substr(0, trimmed.size() - 2));
    if (!number) return std::nullopt;
    return *number * *factor;
  }
  std::string points;
  points.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "pt") == 0) {
      ++i;
      continue;
    }
    points.push_back(text[i]);
  }
  return ParseNumber(points);
}

// Unknown or empty text gives none rather than false, so callers can tell it from an explicit "f".
std::optional<bool> ParseTrueFalse(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  for (const char* on : {"t", "true", "on", "1"}) {
    if (core::text::EqualsIgnoringAsciiCase(text, on)) return true;
  }
  for (const char* off : {"f", "false", "off", "0"}) {
    if (core::text::EqualsIgnoringAsciiCase(text, off)) return false;
  }
  return std::nullopt;
}

pugi::xml_node FirstOfKind(pugi::xml_node run, ox::QName kind) {
  return ox::FirstDescendant(run, kind);
}

pugi::xml_node FirstPlainVmlShape(pugi::xml_node run) {
  pugi::xml_node found;
  ox::WalkDescendantsUntil(run, [&](pugi::xml_node node) {
    // A v:shape with image data is a picture and one with a textbox is a text box, so both are
    // passed over. The walk still goes on into their children.
    if (ox::Is(node, dn::v::shape) && !ox::FirstDescendant(node, dn::v::imagedata) &&
        !ox::FirstDescendant(node, dn::v::textbox)) {
      found = node;
      return ox::WalkStep::Stop;
    }
    return ox::WalkStep::Descend;
  });
  return found;
}

}  // namespace

WordShape::WordShape(WordDocument& document, pugi::xml_node vmlElement, pugi::xml_node drawing,
                     pugi::xml_node run, pugi::xml_node paragraph)
    : WordElement(WordElementKind::Shape),
      document_(&document),
      run_(run),
      paragraph_(paragraph),
      drawing_(drawing) {
  // A given VML element sets the one handle of its kind, and a v:shape is then taken without the
  // picture and text box test. With neither element nor drawing, the run is searched for each
  // kind, so several handles may be set at once.
  if (vmlElement) {
    if (ox::Is(vmlElement, dn::v::rect)) rectangle_ = vmlElement;
    if (ox::Is(vmlElement, dn::v::roundrect)) roundRectangle_ = vmlElement;
    if (ox::Is(vmlElement, dn::v::oval)) oval_ = vmlElement;
    if (ox::Is(vmlElement, dn::v::line)) line_ = vmlElement;
    if (ox::Is(vmlElement, dn::v::polyline)) polyLine_ = vmlElement;
    if (ox::Is(vmlElement, dn::v::shape)) shape_ = vmlElement;
  } else if (!drawing) {
    rectangle_ = FirstOfKind(run, dn::v::rect);
    roundRectangle_ = FirstOfKind(run, dn::v::roundrect);
    oval_ = FirstOfKind(run, dn::v::oval);
    line_ = FirstOfKind(run, dn::v::line);
    polyLine_ = FirstOfKind(run, dn::v::polyline);
    shape_ = FirstPlainVmlShape(run);
  }
  if (drawing_) wordprocessingShape_ = ox::FirstDescendant(drawing_, dn::wps::wsp);
}

// The constructor picks the first wsp in the drawing, but a drawing can hold several, so the
// handle is replaced afterwards with the shape asked for. Run and paragraph stay null.
WordShape WordShape::ForDrawingShape(WordDocument& document, pugi::xml_node shape) {
  WordShape facade(document, {}, ox::NearestAncestor(shape, ox::names::w::drawing), {}, {});
  facade.wordprocessingShape_ = shape;
  return facade;
}

pugi::xml_node WordShape::VmlElement() const noexcept {
  for (pugi::xml_node element : {rectangle_, roundRectangle_, oval_, polyLine_, line_, shape_}) {
    if (element) return element;
  }
  return {};
}

// Takes the first element that carries the attribute, not the attribute of the first element, so
// with several handles set two attributes may come from different elements. The fill order leaves
// out the line, which has no interior.
std::optional<std::string_view> WordShape::FirstVmlAttribute(const char* name, bool fillOrder) const {
  const auto lookup = [&](std::initializer_list<pugi::xml_node> order) -> std::optional<std::string_view> {
    for (pugi::xml_node element : order) {
      if (auto value = ox::Attribute(element, ox::QName{name})) return value;
    }
    return std::nullopt;
  };
  if (fillOrder) return lookup({rectangle_, roundRectangle_, oval_, polyLine_, shape_});
  return lookup({rectangle_, roundRectangle_, oval_, polyLine_, line_, shape_});
}

// Null when there is no wsp; ReadShapeColor uses this to choose between DrawingML and VML.
pugi::xml_node WordShape::ShapeProperties() const {
  return ox::FirstChild(wordprocessingShape_, dn::wps::spPr);
}

std::optional<std::string_view> WordShape::GetStyle() const {
  return FirstVmlAttribute("style", false);
}

std::optional<std::string_view> WordShape::GetStyleValue(std::string_view name) const {
  const std::optional<std::string_view> style = GetStyle();
  if (!style || style->empty()) return std::nullopt;
  std::optional<std::string_view> found;
  ForEachVmlStyleDeclaration(*style, {.SingleColon = true},
                             [&](std::string_view pieceName, std::string_view value) {
                               // Returning true goes on to the next declaration; false stops, so
                               // the first match wins.
                               if (pieceName != name) return true;
                               found = value;
                               return false;
                             });
  return found;
}

std::optional<bool> WordShape::Hidden() const {
  const std::optional<std::string_view> value = GetStyleValue("visibility");
  if (!value || value->empty()) return std::nullopt;
  // With a visibility present, every value other than exactly "hidden" counts as shown; none is
  // returned only when it is missing or empty.
  return *value == "hidden";
}

// A missing, empty or unreadable length gives 0, so callers cannot tell these cases from a real
// zero.
double WordShape::StyleLengthPoints(std::string_view name) const {
  const std::optional<std::string_view> value = GetStyleValue(name);
  if (!value || value->empty()) return 0;
  return ParsePoints(*value).value_or(0);
}

double WordShape::WidthPoints() const {
  return StyleLengthPoints("width");
}

double WordShape::HeightPoints() const {
  return StyleLengthPoints("height");
}

// The value is a whole number of 65536ths with an optional "f" behind it: "16384f" gives 16384 /
// 65536 = 0.25. Text with a decimal point or percent sign gives none.
std::optional<double> WordShape::ArcSize() const {
  std::optional<std::string_view> value = ox::Attribute(roundRectangle_, ox::QName{"arcsize"});
  if (!value) return std::nullopt;
  std::string_view text = *value;
  while (!text.empty() && text.back() == 'f') text.remove_suffix(1);
  text = core::text::TrimAsciiWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return static_cast<double>(negative ? -number : number) / 65536.0;
}

std::optional<bool> WordShape::Stroked() const {
  const std::optional<std::string_view> value = FirstVmlAttribute("stroked", false);
  if (!value) return std::nullopt;
  return ParseTrueFalse(*value);
}

std::optional<double> WordShape::StrokeWeightPoints() const {
  const std::optional<std::string_view> weight = FirstVmlAttribute("strokeweight", false);
  // A VML weight that is present settles the answer: if it does not parse, the result is none and
  // the DrawingML outline is not tried.
  if (weight && !weight->empty()) return ParsePoints(*weight);
  const pugi::xml_node outline = ox::FirstChild(ShapeProperties(), dn::a::ln);
  const std::optional<std::string_view> width = ox::Attribute(outline, ox::QName{"w"});
  if (!width) return std::nullopt;
  std::int32_t emus = 0;
  const std::string_view text = core::text::TrimAsciiWhiteSpace(*width);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), emus);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A w of 9525 gives 0.75 points.
  return emus / kEmuPerPoint;
}

// Once DrawingML properties exist they decide alone: without a solidFill the result is the default
// colour, even if a VML attribute is present. Theme and role colours are resolved against the
// document.
core::OfficeColor WordShape::ReadShapeColor(bool stroke) const {
  if (const pugi::xml_node properties = ShapeProperties()) {
    const pugi::xml_node fill = stroke
                                    ? ox::FirstChild(ox::FirstChild(properties, dn::a::ln), dn::a::solidFill)
                                    : ox::FirstChild(properties, dn::a::solidFill);
    if (!fill) return {};
    const std::optional<core::OfficeColor> color =
        WordRunColor::ReadDrawingFill(fill, document_->ReadColorScheme());
    return color ? WordRunColor::Resolve(*color, *document_) : core::OfficeColor();
  }
  const std::optional<std::string_view> value =
      FirstVmlAttribute(stroke ? "strokecolor" : "fillcolor", !stroke);
  if (!value || value->empty()) return {};
  // Word writes a theme index after the colour ("#156082 [3204]").
  const std::string_view text = core::text::TrimAsciiWhiteSpace(*value);
  // Cut at the first space, "#156082 [3204]" becomes "156082"; without a space find gives npos and
  // substr keeps the whole text.
  const std::string normalized = NormalizeHexNoHash(text.substr(0, text.find(' ')));
  core::OfficeColor color;
  if (!core::OfficeColor::TryParse(normalized, color)) return {};
  return color.IsRoleColor() ? WordRunColor::Resolve(color, *document_) : color;
}

std::optional<std::string> WordShape::ReadLiteralShapeColor(bool stroke) const {
  const core::OfficeColor color = ReadShapeColor(stroke);
  // A default-constructed colour is how ReadShapeColor reports that it found none, so it must not
  // be turned into hex digits.
  if (color == core::OfficeColor()) return std::nullopt;
  return color.ToRgbHex();
}

std::string WordShape::FillColorValue() const {
  return ReadLiteralShapeColor(false).value_or(std::string());
}

// Drops one leading "#" and raises ASCII letters, so "#a1b2c3" gives "A1B2C3". The text is not
// checked to be hex: a name such as "red" comes out as "RED".
std::string WordShape::NormalizeHexNoHash(std::optional<std::string_view> value) {
  if (!value || value->empty()) return {};
  std::string_view text = core::text::TrimAsciiWhiteSpace(*value);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace marlune::word
