/*
 * Holds the checks on a parsed document's top level and the error reporting they share.
 * CheckDocumentLevel walks the top-level nodes once, and each violation goes to Fail, which turns
 * a byte offset into a line and position and throws.
 */
#include "core/xml/XmlChecks.h"

#include <algorithm>
#include <charconv>

#include "core/Errors.h"

namespace marlune::core::xml {
namespace {

std::string Decimal(std::ptrdiff_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool IsXmlWhiteSpace(std::string_view text) {
  // Empty text counts as white space too.
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

void CheckDocumentLevel(pugi::xml_document& document, std::string_view text) {
  int elements = 0;
  for (pugi::xml_node node = document.first_child(); node;) {
    // Taken before the switch, since white space nodes are removed there and a removed node has no
    // usable sibling link.
    const pugi::xml_node next = node.next_sibling();
    switch (node.type()) {
      case pugi::node_doctype:
        // No break is needed: Fail never returns.
        Fail("A DOCTYPE declaration is not allowed", text, node.offset_debug());
      case pugi::node_declaration:
        if (node != document.first_child()) Fail("Unexpected XML declaration", text, node.offset_debug());
        break;
      case pugi::node_element:
        if (++elements > 1) Fail("The document has more than one root element", text, node.offset_debug());
        break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        // CDATA is refused even when it holds only white space.
        if (node.type() == pugi::node_cdata || !IsXmlWhiteSpace(node.value())) {
          Fail("Text is not allowed outside the root element", text, node.offset_debug());
        }
        document.remove_child(node);
        break;
      default:
        break;
    }
    node = next;
  }
}

void Fail(std::string message, std::string_view text, std::ptrdiff_t offset) {
  // A negative offset or one past the end of the text leaves the message without a location.
  if (offset >= 0 && static_cast<std::size_t>(offset) <= text.size()) {
    const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const auto position = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    message += " (line " + Decimal(line) + ", position " + Decimal(position) + ")";
  }
  throw XmlError(message);
}

}  // namespace marlune::core::xml
