/*
 * Reads and writes text elements under the ap:Properties root of the package's extended properties
 * part. The getters go through ElementText, which looks the part up on each call and keeps no
 * copy, so they see what a setter wrote at once. The setters start from GetProperties, which makes
 * sure that the part and its root exist, while the getters add nothing.
 */
#include "word/paragraphs/properties/WordApplicationProperties.h"

#include <limits>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/text/ParseInteger.h"

namespace marlune::word {

namespace ooxml = core::ooxml;
namespace {

// Used only when the part is added; an existing one is found by its relationship type, whatever
// its name.
constexpr const char* kPartName = "docProps/app.xml";
constexpr const char* kPartContentType = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
constexpr ooxml::QName kManager{"ap:Manager"};

}  // namespace

// A missing part, another root or a missing element gives no value, but an element that is there
// without text gives an empty text. Manager passes this difference on; Company and Characters drop
// it.
std::optional<std::string> WordApplicationProperties::ElementText(const char* name) const {
  ooxml::Part* part = package_->FirstPackagePartOfType(ooxml::RelationshipTypes::kExtendedProperties);
  if (part == nullptr) return std::nullopt;
  const pugi::xml_node root = part->Root();
  if (!ooxml::Is(root, ooxml::names::ap::Properties)) return std::nullopt;
  const pugi::xml_node element = ooxml::FirstChild(root, ooxml::QName{name});
  if (!element) return std::nullopt;
  return ooxml::Text(element);
}

std::string WordApplicationProperties::Company() const {
  return ElementText("ap:Company").value_or("");
}

std::optional<std::string> WordApplicationProperties::Manager() const {
  return ElementText("ap:Manager");
}

std::string WordApplicationProperties::Characters() const {
  return ElementText("ap:Characters").value_or("");
}

// Text that is not an integer gives no value, and neither does one outside 32 bits: "2147483648"
// parses as 64 bits but is one above the maximum.
std::optional<std::int32_t> WordApplicationProperties::Words() const {
  const auto text = ElementText("ap:Words");
  if (!text) return std::nullopt;
  const auto value = core::text::ParseInt64(*text);
  if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
      *value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

// Presence alone counts, so an empty ap:DigitalSignature gives true as well.
bool WordApplicationProperties::HasDigitalSignatureMetadata() const {
  return ElementText("ap:DigitalSignature").has_value();
}

void WordApplicationProperties::CreateExtendedFileProperties() {
  ooxml::Part* part = package_->FirstPackagePartOfType(ooxml::RelationshipTypes::kExtendedProperties);
  if (part == nullptr)
    part = &package_->AddPart(nullptr, ooxml::RelationshipTypes::kExtendedProperties, kPartName, kPartContentType);
  part->EnsureRoot(ooxml::names::ap::Properties);
}

pugi::xml_node WordApplicationProperties::GetProperties() {
  CreateExtendedFileProperties();
  return package_->FirstPackagePartOfType(ooxml::RelationshipTypes::kExtendedProperties)->Root();
}

void WordApplicationProperties::SetCompany(std::string_view company) {
  const pugi::xml_node root = GetProperties();
  pugi::xml_node element = ooxml::FirstChild(root, ooxml::names::ap::Company);
  if (!element) element = ooxml::AppendElement(root, ooxml::names::ap::Company);
  element.text().set(std::string(company).c_str());
}

void WordApplicationProperties::SetManager(const std::optional<std::string>& manager) {
  const pugi::xml_node root = GetProperties();
  // Repeated ap:Manager elements all go first, so at most one is left, as the last child of the
  // root.
  ooxml::RemoveChildren(root, kManager);
  if (manager) ooxml::AppendElement(root, kManager).text().set(manager->c_str());
}

}  // namespace marlune::word
