/*
 * Lists the rows of a table or the cells of a row in document order, including those wrapped in
 * content controls or custom XML. Both run the same walk with a different wanted element. A match
 * is not entered, so rows and cells of nested tables stay out.
 */
#include "word/tables/WordTableContent.h"

#include <string>
#include <utility>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"

namespace marlune::word::WordTableContent {
namespace {

namespace ox = core::ooxml;
namespace names = core::ooxml::names;

// Walks the containers with an explicit stack of (next child, depth).
std::vector<pugi::xml_node> Collect(pugi::xml_node container, int depth, ox::QName wanted) {
  std::vector<pugi::xml_node> found;
  found.reserve(static_cast<std::size_t>(ox::ElementChildCount(container)));
  std::vector<std::pair<pugi::xml_node, int>> pending{{ox::FirstElement(container), depth}};
  while (!pending.empty()) {
    auto& [child, level] = pending.back();
    if (!child) {
      pending.pop_back();
      continue;
    }
    // Copied before anything is pushed: emplace_back may reallocate the vector and leave the
    // references child and level dangling.
    pugi::xml_node node = child;
    int current = level;
    // Advanced first, so the walk resumes after this node once a container pushed above it is used
    // up.
    child = ox::NextElement(node);
    if (ox::Is(node, wanted)) {
      found.push_back(node);
    } else if (ox::Is(node, names::w::sdt)) {
      EnsureContainerDepth(current);
      if (pugi::xml_node content = ox::FirstChild(node, names::w::sdtContent)) {
        pending.emplace_back(ox::FirstElement(content), current + 1);
      }
    } else if (ox::Is(node, names::w::customXml)) {
      EnsureContainerDepth(current);
      pending.emplace_back(ox::FirstElement(node), current + 1);
    }
  }
  return found;
}

}  // namespace

std::vector<pugi::xml_node> Rows(pugi::xml_node container, int depth) {
  return Collect(container, depth, names::w::tr);
}

std::vector<pugi::xml_node> Cells(pugi::xml_node container, int depth) {
  return Collect(container, depth, names::w::tc);
}

// Counted from 0, so 128 nested containers pass and the 129th throws. A caller already inside
// containers passes its own depth to continue the count.
void EnsureContainerDepth(int depth) {
  if (depth >= kMaximumContainerDepth) {
    throw core::InvalidDataError("Table row or cell containers exceed the supported limit of " +
                                 std::to_string(kMaximumContainerDepth) + " levels.");
  }
}

}  // namespace marlune::word::WordTableContent
