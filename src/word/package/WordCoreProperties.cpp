/*
 * Fills a plain struct of optional strings from the package's core properties part. Each child of
 * the root is identified by namespace URI and local name, so the prefixes used in the file make no
 * difference. Nothing is cached: every call walks the part again.
 */
#include "word/package/WordCoreProperties.h"

#include <string_view>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;

constexpr std::string_view kDublinCoreUri = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view kDublinCoreTermsUri = "http://purl.org/dc/terms/";
constexpr std::string_view kCorePropertiesUri =
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";

// The namespace URI of an element as its part declared it.
std::optional<std::string_view> NamespaceUriOf(pugi::xml_node element) {
  // A name such as "dc:title" has its colon at 2 and yields the prefix "dc"; a name without a
  // colon is looked up in the default namespace.
  const std::string_view name = element.name();
  const std::size_t colon = name.find(':');
  return ooxml::LookupNamespaceUri(element, colon == std::string_view::npos ? "" : name.substr(0, colon));
}

}  // namespace

WordCoreProperties WordCoreProperties::Read(const WordDocument& document) {
  WordCoreProperties properties;
  ooxml::Part* part = document.Package().FirstPackagePartOfType(ooxml::RelationshipTypes::kCoreProperties);
  if (part == nullptr) return properties;
  pugi::xml_node root;
  try {
    root = part->Root();
  } catch (const core::XmlError&) {
    return properties;
  }
  for (pugi::xml_node child : ooxml::ElementChildren(root)) {
    const std::string_view local = ooxml::LocalName(child);
    const auto uri = NamespaceUriOf(child);
    std::optional<std::u16string>* target = nullptr;
    // A prefix with no declaration gives none, which equals no URI below, so the element is
    // skipped.
    if (uri == kDublinCoreUri) {
      if (local == "title") target = &properties.Title;
      if (local == "creator") target = &properties.Creator;
      if (local == "subject") target = &properties.Subject;
    } else if (uri == kCorePropertiesUri && local == "keywords") {
      target = &properties.Keywords;
    } else if (uri == kDublinCoreTermsUri) {
      if (local == "created") target = &properties.Created;
      if (local == "modified") target = &properties.Modified;
    }
    // The first occurrence wins; a repeated element leaves the value as it is.
    if (target != nullptr && !*target) *target = core::text::Utf8ToUtf16(ooxml::Text(child));
  }
  return properties;
}

}  // namespace marlune::word
