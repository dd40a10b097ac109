/*
 * Checks a byte range from the cheapest test to the dearest: bounds and size, then UTF-8, then a
 * full XML parse and a look at the root. A failure at one of these steps gives false.
 */
#include "core/images/metadata/OfficeXmpPacketValidator.h"

#include "core/Errors.h"
#include "core/images/headers/ImageByteReader.h"
#include "core/text/Utf.h"
#include "core/xml/XmlPart.h"

namespace marlune::core::images::OfficeXmpPacketValidator {
namespace {

constexpr std::string_view kMetaNamespace = "adobe:ns:meta/";
constexpr std::string_view kRdfNamespace = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

}  // namespace

bool TryValidate(ByteSpan data, std::int64_t offset, std::int64_t length) {
  if (offset < 0 || length < 1 || length > kMaximumPacketBytes ||
      !ImageByteReader::Fits(data, offset, length))
    return false;
  // A view into data, not a copy; the bounds test above makes the subspan valid.
  const std::string_view packet =
      AsChars(data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
  if (!text::IsValidUtf8(packet)) return false;
  try {
    const xml::XmlPart part = xml::XmlPart::Parse(packet);
    if (!part.HasRoot()) return false;
    const pugi::xml_node root = part.Root();
    return xml::IsElement(root, kMetaNamespace, "xmpmeta") || xml::IsElement(root, kRdfNamespace, "RDF");
  } catch (const Error&) {
    return false;
  }
}

}  // namespace marlune::core::images::OfficeXmpPacketValidator
