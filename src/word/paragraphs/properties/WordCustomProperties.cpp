/*
 * Moves custom document properties between the op:property elements of their part and an ordered
 * table of typed values. Loading turns the value child of each element into a variant through
 * FromElement and raises on a malformed one. Set changes the table alone; CreateCustomProperty
 * later builds an element for each entry in the document's scratch tree and copies it under the
 * part's root. A vector entry holds a node of the part's tree instead of a value of its own, which
 * is why the order of copying and removing matters during saving.
 */
#include "word/paragraphs/properties/WordCustomProperties.h"

#include <charconv>
#include <limits>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Namespaces.h"
#include "core/ooxml/Package.h"
#include "core/text/Base64.h"
#include "core/text/ParseInteger.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/properties/WordCustomPropertyValues.h"
#include "word/paragraphs/properties/WordReadOnlyPackage.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace vt = ooxml::names::vt;

constexpr const char* kPartName = "docProps/custom.xml";
constexpr const char* kPartContentType = "application/vnd.openxmlformats-officedocument.custom-properties+xml";
// Written as fmtid on the properties built here; loading does not look at it and goes by name.
constexpr const char* kFormatId = "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}";

// Strips spaces and the control characters from tab to carriage return at both ends. The result is
// a view into the argument, so it must not outlive that text.
std::string_view TrimAscii(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r')))
    text.remove_suffix(1);
  return text;
}

// Keeps an element without content, such as an empty vt:i4, apart from one with bad text: the
// first raises ArgumentNullError here, the second is left to the parser.
std::string RequiredText(pugi::xml_node element) {
  if (!element.first_child()) throw core::ArgumentNullError("s");
  return ooxml::Text(element);
}

// The second look at the text only picks the error. For a 32-bit range "3000000000" is all digits
// but too large, so it raises OverflowError, while "12a" raises FormatError. Blank text has no
// digits and counts as a format error too.
std::int64_t ParseInteger(const std::string& text, std::int64_t min, std::int64_t max) {
  const auto value = core::text::ParseInt64(text);
  if (value && *value >= min && *value <= max) return *value;
  std::string_view digits = TrimAscii(text);
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
  if (allDigits) throw core::OverflowError("Value was either too large or too small for an integer.");
  throw core::FormatError("The input string '" + text + "' was not in a correct format.");
}

double ParseDouble(const std::string& text) {
  const std::string_view trimmed = TrimAscii(text);
  std::string_view body = trimmed;
  // std::from_chars takes a minus sign but no plus, so "+1.5" is read as "1.5".
  if (!body.empty() && body.front() == '+') body.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole text must be used up: "1,5" stops at the comma and is refused. A number beyond the
  // range of double also ends here, as a FormatError.
  if (body.empty() || ec != std::errc() || end != body.data() + body.size()) {
    throw core::FormatError("The input string '" + text + "' was not in a correct format.");
  }
  return value;
}

// ISO 8601 "yyyy-mm-ddThh:mm:ss[.fff][Z|±hh:mm]", read invariantly; a time
// without zone is taken as UTC.
std::chrono::sys_seconds ParseDateTime(const std::string& text) {
  const std::string_view t = TrimAscii(text);
  auto bad = [&]() -> std::chrono::sys_seconds {
    throw core::FormatError("String '" + text + "' was not recognized as a valid DateTime.");
  };
  // Reads exactly length characters at a position. The bounds test comes first, so callers may ask
  // past the end, and stopping early, as "1:" would, counts as failure.
  auto number = [&](std::size_t at, std::size_t length, int& out) {
    if (at + length > t.size()) return false;
    const auto [end, ec] = std::from_chars(t.data() + at, t.data() + at + length, out);
    return ec == std::errc() && end == t.data() + at + length;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The checks run from left to right: the size test has to stand before t[4] and t[7] are read.
  if (!number(0, 4, year) || t.size() < 10 || t[4] != '-' || !number(5, 2, month) || t[7] != '-' ||
      !number(8, 2, day)) {
    return bad();
  }
  std::size_t at = 10;
  // The time is optional, and a date of ten characters alone means midnight UTC. Hours and minutes
  // go together, while the seconds may be left out.
  if (at < t.size() && (t[at] == 'T' || t[at] == ' ')) {
    if (!number(at + 1, 2, hour) || at + 3 >= t.size() || t[at + 3] != ':' || !number(at + 4, 2, minute))
      return bad();
    at += 6;
    if (at < t.size() && t[at] == ':') {
      if (!number(at + 1, 2, second)) return bad();
      at += 3;
    }
    // Fraction digits are passed over without rounding, since the result holds whole seconds:
    // "10:00:05.9" gives 10:00:05.
    if (at < t.size() && t[at] == '.') {
      ++at;
      while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
    }
  }
  int offsetMinutes = 0;
  if (at < t.size()) {
    if (t[at] == 'Z' && at + 1 == t.size()) {
      // The zone must end the text, so anything after it falls through to the error.
      ++at;
    } else if ((t[at] == '+' || t[at] == '-') && at + 6 == t.size() && t[at + 3] == ':') {
      int oh = 0, om = 0;
      if (!number(at + 1, 2, oh) || !number(at + 4, 2, om)) return bad();
      offsetMinutes = (t[at] == '-' ? -1 : 1) * (oh * 60 + om);
      at = t.size();
    } else {
      return bad();
    }
  }
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Catches well-formed but impossible dates such as 2023-02-30. A leap second written as 60 is
  // refused as well.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return bad();
  // Subtracting the offset turns local time into UTC: 10:00 with "+02:00" has an offset of 120
  // minutes, and 10 hours plus 0 - 120 minutes is 08:00.
  return std::chrono::sys_days(date) + std::chrono::hours(hour) +
         std::chrono::minutes(minute - offsetMinutes) + std::chrono::seconds(second);
}

}  // namespace

// Tries the value kinds in a fixed order, so with several children the order of these tests
// decides, not that of the elements. An element with none of the listed kinds gives an empty text
// of type None.
WordCustomProperty WordCustomProperty::FromElement(pugi::xml_node property) {
  using T = WordCustomPropertyType;
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::i4)) {
    // The variant keeps the width: vt:i4 is held as 32 bits and vt:i8 below as 64, which later
    // decides the element that is written.
    return {static_cast<std::int32_t>(ParseInteger(RequiredText(e), std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max())),
            T::Integer};
  }
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::filetime))
    return {ParseDateTime(RequiredText(e)), T::DateTime};
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::r4))
    return {ParseDouble(RequiredText(e)), T::Number};
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::lpwstr)) return {ooxml::Text(e), T::Text};
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::boolean)) {
    const std::string text = RequiredText(e);
    std::string lower(TrimAscii(text));
    // Only the words true and false are taken, in either letter case and with blanks around them;
    // "1" raises FormatError.
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "true") return {true, T::Boolean};
    if (lower == "false") return {false, T::Boolean};
    throw core::FormatError("String '" + text + "' was not recognized as a valid Boolean.");
  }
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::r8))
    return {ParseDouble(RequiredText(e)), T::Number};
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::i8)) {
    return {ParseInteger(RequiredText(e), std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max()),
            T::Integer};
  }
  for (ooxml::QName blob : {vt::blob, vt::oblob}) {
    if (pugi::xml_node e = ooxml::FirstChild(property, blob)) return {ParseBinaryProperty(ooxml::Text(e)), T::Binary};
  }
  // This is the live element, not a copy, so it is valid only as long as its op:property stays in
  // the tree.
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::vector)) return {e, T::Text};
  if (ooxml::FirstChild(property, vt::empty)) return {std::string(), T::Text};
  if (pugi::xml_node e = ooxml::FirstChild(property, vt::date))
    return {ParseDateTime(RequiredText(e)), T::DateTime};
  return {std::string(), T::None};
}

std::optional<std::chrono::sys_seconds> WordCustomProperty::Date() const {
  if (const auto* date = std::get_if<std::chrono::sys_seconds>(&value)) return *date;
  return std::nullopt;
}

std::vector<std::uint8_t> WordCustomProperty::ParseBinaryProperty(std::string_view text) {
  if (text.empty()) return {};
  const auto bytes = core::text::DecodeBase64(text);
  if (!bytes) throw core::FormatError("The input is not a valid Base-64 string.");
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

void WordCustomProperties::LoadCustomProperties() {
  // Cleared before anything is read, so a load without a part leaves an empty table. If a property
  // raises, the ones read before it stay in the table.
  table_.clear();
  ooxml::Part* part =
      document_->Package().FirstPackagePartOfType(ooxml::RelationshipTypes::kCustomProperties);
  if (part == nullptr) return;
  const pugi::xml_node root = part->Root();
  if (!ooxml::Is(root, ooxml::names::op::Properties)) return;
  for (pugi::xml_node property : ooxml::ElementChildren(root, ooxml::names::op::property)) {
    const pugi::xml_attribute name = property.attribute("name");
    if (!name) throw core::InvalidOperationError("A custom property has no name.");
    for (const auto& [existing, value] : table_) {
      // Names are compared exactly, so "Client" and "client" are two properties.
      if (existing == name.value()) {
        throw core::InvalidOperationError("An item with the same key has already been added. Key: " +
                                          std::string(name.value()));
      }
    }
    table_.emplace_back(name.value(), WordCustomProperty::FromElement(property));
  }
}

void WordCustomProperties::Set(std::string_view name, WordCustomProperty property) {
  for (auto& [existing, value] : table_) {
    if (existing == name) {
      value = std::move(property);
      return;
    }
  }
  table_.emplace_back(std::string(name), std::move(property));
}

// Looks only and adds nothing. The null node stands both for a missing part and for a part with
// another root.
pugi::xml_node WordCustomProperties::Root() const {
  ooxml::Part* part =
      document_->Package().FirstPackagePartOfType(ooxml::RelationshipTypes::kCustomProperties);
  if (part == nullptr) return {};
  const pugi::xml_node root = part->Root();
  return ooxml::Is(root, ooxml::names::op::Properties) ? root : pugi::xml_node();
}

pugi::xml_node WordCustomProperties::CreateCustomProperties() {
  ooxml::Package& package = document_->Package();
  // Returns before the read-only check, so that check concerns only the adding of a part.
  if (package.FirstPackagePartOfType(ooxml::RelationshipTypes::kCustomProperties) != nullptr) return Root();
  ThrowIfReadOnlyPackage(*document_);
  ooxml::Part& part = package.AddPart(nullptr, ooxml::RelationshipTypes::kCustomProperties, kPartName,
                                      kPartContentType);
  pugi::xml_node root = part.EnsureRoot(ooxml::names::op::Properties);
  // The values are written with the variant-type prefix.
  root.append_attribute("xmlns:vt") = ooxml::NamespaceUri(ooxml::Ns::VariantTypes).data();
  return root;
}

void WordCustomProperties::CreateCustomProperty() {
  // Leaves the part untouched, so properties already in it are not removed by an empty table.
  if (table_.empty()) return;
  CreateCustomProperties();
  for (auto& [name, property] : table_) {
    // The inner Add has to finish first: it copies a vector out of the part into the scratch tree
    // before the outer Add removes the property that holds it.
    const pugi::xml_node written = Add(name, Add(name, property.type, property.value));
    // The element a vector value pointed at went with the property it replaced.
    if (written && std::holds_alternative<pugi::xml_node>(property.value))
      property.value = ooxml::FirstChild(written, vt::vector);
  }
}

// The element has no pid yet; the other Add gives it one once it sits among its siblings.
pugi::xml_node WordCustomProperties::Add(std::string_view name, WordCustomPropertyType type,
                                         const WordCustomProperty::Value& value) {
  pugi::xml_node property = ooxml::AppendElement(document_->Scratch(), ooxml::names::op::property);
  property.append_attribute("fmtid") = kFormatId;
  property.append_attribute("name") = std::string(name).c_str();
  WriteCustomPropertyValue(property, type, value);
  return property;
}

pugi::xml_node WordCustomProperties::Add(std::string_view name, pugi::xml_node property) {
  const pugi::xml_node root = Root();
  if (!root) return {};
  for (pugi::xml_node existing : ooxml::ElementChildren(root, ooxml::names::op::property)) {
    if (existing.attribute("name").value() == name) {
      ooxml::RemoveElement(existing);
      break;
    }
  }
  // The copy goes to the end, not to the old place. Saving the table A, B, C over a part with the
  // same three gives B, C, A, then C, A, B, then A, B, C, so a full save ends in table order.
  const pugi::xml_node added = ooxml::AppendCopy(root, property);
  int pid = 2;
  // All properties are renumbered on each call, so the ids stay unique and without gaps after a
  // removal: three properties get 2, 3 and 4.
  for (pugi::xml_node each : ooxml::ElementChildren(root, ooxml::names::op::property)) {
    pugi::xml_attribute attribute = each.attribute("pid");
    if (!attribute) attribute = each.append_attribute("pid");
    attribute = pid++;
  }
  return added;
}

std::vector<std::uint8_t> WordCustomProperties::GetBinaryValue(const WordCustomProperty::Value& value) {
  if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) return *bytes;
  // The text "AQI=" gives the bytes 1 and 2. Text that is not Base64 raises FormatError, and a
  // vector value is read through its element's text.
  return WordCustomProperty::ParseBinaryProperty(CustomPropertyValueText(value));
}

}  // namespace marlune::word
