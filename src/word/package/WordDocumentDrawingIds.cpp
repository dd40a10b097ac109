// Ids for new drawings, clear of those the document's parts already use.
#include <charconv>
#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "word/package/WordDocument.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;

constexpr std::string_view kWordXmlSuffix = "+xml";

// Matches on the local name, so the namespace prefix does not matter. An id counts only when its
// whole text parses as an unsigned number: "12" does, while "12a", "-3", an empty or a missing id
// are passed over.
std::uint32_t LargestDrawingId(pugi::xml_node root) {
  std::uint32_t largest = 0;
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    const std::string_view local = ox::LocalName(node);
    if (local == "docPr" || local == "cNvPr") {
      const std::string_view text = node.attribute("id").value();
      std::uint32_t id = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
      if (error == std::errc() && end == text.data() + text.size() && id > largest) largest = id;
    }
    return true;
  });
  return largest;
}

}  // namespace

// The parts are scanned on the first call only; later calls just count on. With ids 3 and 7 in use
// the first call returns 8 and the next 9; without any drawing the first is 1.
std::uint32_t WordDocument::ReserveDrawingId() {
  if (!nextDrawingId_) {
    std::uint32_t largest = 0;
    for (const auto& part : Package().Parts()) {
      const std::string& type = part->ContentType();
      if (type.find("wordprocessingml") == std::string::npos || !type.ends_with(kWordXmlSuffix)) continue;
      if (const pugi::xml_node root = part->Root()) {
        const std::uint32_t found = LargestDrawingId(root);
        if (found > largest) largest = found;
      }
    }
    nextDrawingId_ = largest + 1;
  }
  return (*nextDrawingId_)++;
}

}  // namespace marlune::word
