/*
 * Reads the properties of a watermark that sits in a content control: its text, rotation, font,
 * colour, opacity, lengths and picture. The getters start from Shape(), which searches the tree
 * anew, so a change to the tree shows at the next call. Style values pass through StyleComponent
 * and then, where a number is wanted, through one of the parsers, which answer unreadable text
 * with an empty optional. TryGetImageBytes goes on from the relationship id to the package part
 * and reports failure by its result and a message.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/WhiteSpace.h"
#include "word/BlockContentControls.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/package/WordDocument.h"
#include "word/package/WordPartOwnership.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;
namespace dn = drawing_names;

constexpr ox::QName kTextPath{"v:textpath"};
constexpr ox::QName kFill{"v:fill"};
constexpr ox::QName kStyle{"style"};
constexpr ox::QName kString{"string"};
constexpr ox::QName kOpacity{"opacity"};
constexpr ox::QName kFillColor{"fillcolor"};
constexpr ox::QName kHeaderRoot{"w:hdr"};
constexpr ox::QName kFooterRoot{"w:ftr"};

// A finite number as written in the invariant culture: white space around
// it, one leading sign, a decimal point and an exponent allowed.
std::optional<double> ParsePlainNumber(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars reads a minus by itself, so without this test "--5" would pass as 5 and "+-5" as
  // -5.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the number fails the whole value, so "12abc" is not 12.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

// A number, tried again with every "," read as "." (so "1,5" is 1.5).
std::optional<double> ParseNumber(std::string_view text) {
  // The text as written comes first. A comma is a decimal sign, not a thousands separator: "1,234"
  // becomes 1.234, and "1,234.5" turns into "1.234.5" and fails.
  if (const std::optional<double> value = ParsePlainNumber(text)) return value;
  std::string dotted(text);
  for (char& c : dotted) c = c == ',' ? '.' : c;
  return ParsePlainNumber(dotted);
}

// The first declaration with this name decides. The name must stand right at the start of the
// piece and in the same case, and the value is returned untrimmed.
std::optional<std::string> StyleComponent(pugi::xml_node element, std::string_view name) {
  const std::optional<std::string_view> style = ox::Attribute(element, kStyle);
  if (!style) return std::nullopt;
  std::string_view rest = *style;
  while (true) {
    const std::size_t end = rest.find(';');
    const std::string_view piece = rest.substr(0, end);
    // The colon test keeps "width" from matching "width-percent:50". The size test comes first so
    // that the index stays inside the piece.
    if (piece.size() > name.size() && piece.substr(0, name.size()) == name && piece[name.size()] == ':')
      return std::string(piece.substr(piece.rfind(':') + 1));
    if (end == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(end + 1);
  }
}

// The image part the id names from the part, when it is one.
ox::Part* ImagePartOf(ox::Part* owner, const std::string& id) {
  // The resolved owner of a shape is put in the list untested, so a null owner has to be accepted
  // here.
  if (owner == nullptr) return nullptr;
  const ox::Relationship* relationship = owner->FindRelationship(id);
  // Relationship ids are unique only within one part, so the same id may name something other than
  // an image in another part.
  if (relationship == nullptr || relationship->type != dn::kImageRelationship) return nullptr;
  return owner->TargetPart(*relationship);
}

}  // namespace

// The content and its paragraph must be direct children, while the run, the picture and the shape
// are found at any depth. With several of a kind, the first one counts.
pugi::xml_node WordWatermark::Shape() const {
  const pugi::xml_node paragraph = ox::FirstChild(ox::FirstChild(Element(), w::sdtContent), w::p);
  const pugi::xml_node run = ox::FirstDescendant(paragraph, w::r);
  return ox::FirstDescendant(ox::FirstDescendant(run, w::pict), dn::v::shape);
}

// A missing string attribute and an empty one both give an empty string.
std::string WordWatermark::Text() const {
  const std::optional<std::string_view> text = ox::Attribute(ox::FirstChild(Shape(), kTextPath), kString);
  return text ? std::string(*text) : std::string();
}

// The number must stand alone: a unit behind it or a decimal comma gives none, unlike in the
// length values.
std::optional<double> WordWatermark::Rotation() const {
  const std::optional<std::string> component = GetShapeStyleComponent("rotation");
  return component ? ParsePlainNumber(*component) : std::nullopt;
}

std::optional<std::string> WordWatermark::FontFamily() const {
  std::optional<std::string> family = GetTextPathStyleComponent("font-family");
  // A quote at either end is enough to start the stripping. The empty test must come before
  // front() and back(), which need at least one character.
  if (!family || family->empty() || (family->front() != '"' && family->back() != '"')) return family;
  const std::size_t first = family->find_first_not_of('"');
  // A value made only of quotes has no first other character and becomes an empty string.
  if (first == std::string::npos) return std::string();
  return family->substr(first, family->find_last_not_of('"') - first + 1);
}

std::optional<double> WordWatermark::NativeFontSizePoints() const {
  const std::optional<std::string> size = GetTextPathStyleComponent("font-size");
  return size ? ParseWatermarkStylePoint(*size) : std::nullopt;
}

std::optional<double> WordWatermark::Opacity() const {
  const pugi::xml_node fill = ox::FirstChild(Shape(), kFill);
  if (!fill) return std::nullopt;
  return ParseOpacity(ox::Attribute(fill, kOpacity));
}

// One leading "#" is dropped, so "#C0C0C0" gives "C0C0C0"; a colour written without it is returned
// unchanged.
std::string WordWatermark::ColorValue() const {
  const std::optional<std::string_view> color = ox::Attribute(Shape(), kFillColor);
  if (!color) return {};
  std::string_view value = *color;
  if (!value.empty() && value.front() == '#') value.remove_prefix(1);
  return std::string(value);
}

std::optional<std::string> WordWatermark::GetImageRelationshipId() const {
  const std::optional<std::string_view> id =
      ox::Attribute(ox::FirstChild(Shape(), dn::v::imagedata), dn::r::id);
  return id ? std::optional<std::string>(*id) : std::nullopt;
}

bool WordWatermark::TryGetImageBytes(const core::CancellationToken& cancellation,
                                     core::images::ImageBytes& bytes, std::string& error) const {
  // Both results are reset before the cancellation check, which can throw, so the values of an
  // earlier call do not linger.
  bytes = core::images::MakeImageBytes(std::vector<std::uint8_t>());
  error.clear();
  cancellation.ThrowIfCancellationRequested();
  const std::optional<std::string> id = GetImageRelationshipId();
  if (!id || core::text::TrimAsciiWhiteSpace(*id).empty()) {
    error = "Watermark image relationship is missing.";
    return false;
  }
  // Its own header or footer first, then the main part, then every header
  // and footer of the document.
  WordDocument& document = Document();
  const pugi::xml_node shape = Shape();
  std::vector<ox::Part*> owners;
  // The owning part is looked up only for a shape under a header or footer root; for other shapes
  // the main part is the first candidate.
  if (ox::NearestAncestor(shape, kHeaderRoot) || ox::NearestAncestor(shape, kFooterRoot))
    owners.push_back(WordPartOwnership::TryResolve(document, shape));
  ox::Part& main = document.MainDocumentPartRoot();
  owners.push_back(&main);
  // The shape's own header or footer can come up a second time here. That costs one more lookup
  // after the first has failed and changes no result.
  for (ox::Part* part : main.PartsOfType(ox::RelationshipTypes::kHeader)) owners.push_back(part);
  for (ox::Part* part : main.PartsOfType(ox::RelationshipTypes::kFooter)) owners.push_back(part);
  ox::Part* image = nullptr;
  // The order decides when several parts use the same id: "rId1" can name one picture in this
  // header and a different one in the next.
  for (ox::Part* owner : owners) {
    if ((image = ImagePartOf(owner, *id)) != nullptr) break;
  }
  if (image == nullptr) {
    error = "Watermark image relationship '" + *id + "' could not be resolved.";
    return false;
  }
  // Checked again so that a cancelled call does not go on to read the picture.
  cancellation.ThrowIfCancellationRequested();
  core::images::ImageBytes read = document.ReadImagePartBytes(*image);
  if (!read || read->empty()) {
    error = "Watermark image part is empty.";
    return false;
  }
  bytes = std::move(read);
  return true;
}

// The length in EMU: "1in" is 72 points, and 72 * 12700 gives 914400.
std::optional<std::int64_t> WordWatermark::GetShapeLengthComponent(std::string_view name) const {
  const std::optional<std::string> component = GetShapeStyleComponent(name);
  if (!component) return std::nullopt;
  const std::optional<double> points = ParseWatermarkStylePoint(*component);
  if (!points) return std::nullopt;
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), *points).Emu();
}

std::optional<std::string> WordWatermark::GetShapeStyleComponent(std::string_view name) const {
  return StyleComponent(Shape(), name);
}

std::optional<std::string> WordWatermark::GetTextPathStyleComponent(std::string_view name) const {
  return StyleComponent(ox::FirstChild(Shape(), kTextPath), name);
}

// The length in points: "1,5cm" is 1.5 * 28.3464566929, about 42.52.
std::optional<double> WordWatermark::ParseWatermarkStylePoint(std::string_view text) {
  text = core::text::TrimAsciiWhiteSpace(text);
  if (text.size() > 1) {
    // The known units all have two letters, so the last two characters are enough to tell them
    // apart.
    std::string unit(text.substr(text.size() - 2));
    for (char& c : unit) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    static constexpr std::pair<std::string_view, double> kUnits[] = {
        {"pt", 1}, {"in", 72}, {"cm", 28.3464566929}, {"mm", 2.83464566929}, {"px", 0.75}};
    for (const auto& [name, factor] : kUnits) {
      if (unit != name) continue;
      const std::optional<double> number = ParseNumber(text.substr(0, text.size() - 2));
      // Once the unit is known the answer is final; a bad number before it is not tried again as a
      // bare one.
      return number ? std::optional<double>(*number * factor) : std::nullopt;
    }
  }
  // A bare number counts as points. An unknown unit stays in the text, so "12em" gives none.
  return ParseNumber(text);
}

// Takes a percentage, a count of 1/65536 with a trailing f, or a plain fraction: "50%", "32768f"
// and "0.5" all give 0.5.
std::optional<double> WordWatermark::ParseOpacity(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const std::string_view trimmed = core::text::TrimAsciiWhiteSpace(*text);
  if (trimmed.empty()) return std::nullopt;
  std::optional<double> value;
  if (trimmed.back() == '%') {
    value = ParseNumber(trimmed.substr(0, trimmed.size() - 1));
    if (value) *value /= 100;
  } else if (trimmed.back() == 'f' || trimmed.back() == 'F') {
    value = ParseNumber(trimmed.substr(0, trimmed.size() - 1));
    if (value) {
      *value /= 65536;
    } else {
      value = ParseNumber(trimmed);
    }
  } else {
    value = ParseNumber(trimmed);
  }
  if (!value) return std::nullopt;
  // The result is held to 0 to 1, so "150%" gives 1 and a negative value 0. Testing <= also turns
  // a minus zero into a plain one.
  if (*value > 1) return 1.0;
  if (*value <= 0) return 0.0;
  return value;
}

}  // namespace marlune::word
