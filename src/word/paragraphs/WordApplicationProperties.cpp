/*
 * Reads single values from the extended properties part by looking up a named child of its root
 * element. Every accessor goes through ElementText, which keeps no result, so each call searches
 * the package again.
 */
#include "word/paragraphs/WordApplicationProperties.h"

#include <limits>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"

namespace marlune::word {

namespace ooxml = core::ooxml;

std::optional<std::string> WordApplicationProperties::ElementText(const char* name) const {
  ooxml::Part* part = package_->FirstPackagePartOfType(ooxml::RelationshipTypes::kExtendedProperties);
  if (part == nullptr) return std::nullopt;
  const pugi::xml_node root = part->Root();
  // A part whose root is some other element is treated like a missing part, not as an error.
  if (!ooxml::Is(root, ooxml::names::ap::Properties)) return std::nullopt;
  const pugi::xml_node element = ooxml::FirstChild(root, ooxml::QName{name});
  if (!element) return std::nullopt;
  return ooxml::Text(element);
}

std::string WordApplicationProperties::Company() const {
  // Missing and empty both come back as an empty string here, whereas Manager keeps the two apart.
  return ElementText("ap:Company").value_or("");
}

std::optional<std::string> WordApplicationProperties::Manager() const {
  return ElementText("ap:Manager");
}

std::string WordApplicationProperties::Characters() const {
  return ElementText("ap:Characters").value_or("");
}

std::optional<std::int32_t> WordApplicationProperties::Words() const {
  const auto text = ElementText("ap:Words");
  if (!text) return std::nullopt;
  // Parsing to 64 bits first lets the range check reject values instead of wrapping them:
  // "3000000000" parses but exceeds 2147483647, so the result is none.
  const auto value = core::text::ParseInt64(*text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

bool WordApplicationProperties::HasDigitalSignatureMetadata() const {
  // Only the element's presence counts; its content is not examined.
  return ElementText("ap:DigitalSignature").has_value();
}

}  // namespace marlune::word
