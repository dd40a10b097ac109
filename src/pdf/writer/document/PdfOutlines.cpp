#include "pdf/writer/document/PdfOutlines.h"

#include <algorithm>
#include <memory>

#include "core/text/WhiteSpace.h"
#include "pdf/writer/document/PdfOutlineDictionaryBuilder.h"
#include "pdf/writer/objects/PdfWriterObjects.h"

namespace marlune::pdf::PdfWriter {
namespace {

struct OutlineNode {
  const OutlineEntry* Entry = nullptr;
  std::int32_t Level = 0;
  std::int32_t PageIndex = 0;
  OutlineNode* Parent = nullptr;
  std::vector<OutlineNode*> Children;
  std::int32_t ObjectNumber = 0;
};

bool IsOutlineExpanded(const OutlineNode& node, std::int32_t expansionLevel) {
  if (node.Children.empty()) return false;
  const std::int32_t state = node.Entry->ExpansionState;
  return state == 1 || (state == 0 && node.Level <= expansionLevel);
}

// Both counts walk with an explicit stack: the depth follows outside input.
std::int32_t CountOutlines(const std::vector<OutlineNode*>& children) {
  std::int32_t count = 0;
  std::vector<const OutlineNode*> stack(children.begin(), children.end());
  while (!stack.empty()) {
    const OutlineNode* node = stack.back();
    stack.pop_back();
    ++count;
    stack.insert(stack.end(), node->Children.begin(), node->Children.end());
  }
  return count;
}

std::int32_t CountVisibleOutlines(const std::vector<OutlineNode*>& children, std::int32_t expansionLevel) {
  std::int32_t count = 0;
  std::vector<const OutlineNode*> stack(children.begin(), children.end());
  while (!stack.empty()) {
    const OutlineNode* node = stack.back();
    stack.pop_back();
    ++count;
    if (IsOutlineExpanded(*node, expansionLevel))
      stack.insert(stack.end(), node->Children.begin(), node->Children.end());
  }
  return count;
}

// Depth-first pre-order: each node before its children, children in order.
std::vector<OutlineNode*> EnumerateOutlines(const std::vector<OutlineNode*>& roots) {
  std::vector<OutlineNode*> order;
  std::vector<OutlineNode*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    OutlineNode* node = stack.back();
    stack.pop_back();
    order.push_back(node);
    stack.insert(stack.end(), node->Children.rbegin(), node->Children.rend());
  }
  return order;
}

}  // namespace

std::int32_t BuildOutlines(IPdfObjectStore& objects, const std::vector<Page>& pages,
                           std::int32_t expansionLevel, const std::vector<std::int32_t>& pageObjectIds) {
  struct Record {
    const OutlineEntry* Entry;
    std::int32_t PageIndex;
    std::size_t Sequence;
  };
  std::vector<Record> records;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const OutlineEntry& entry : pages[p].Outlines) {
      records.push_back({&entry, static_cast<std::int32_t>(p), records.size()});
    }
  }
  const bool allKeyed = !records.empty() && std::all_of(records.begin(), records.end(), [](const Record& r) {
    return r.Entry->OrderKey.has_value();
  });
  if (allKeyed) {
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
      if (*a.Entry->OrderKey != *b.Entry->OrderKey) return *a.Entry->OrderKey < *b.Entry->OrderKey;
      return a.Sequence < b.Sequence;
    });
  }

  std::vector<std::unique_ptr<OutlineNode>> nodes;
  OutlineNode root;
  std::vector<OutlineNode*> open = {&root};
  for (const Record& record : records) {
    if (core::text::IsBlank(record.Entry->Title)) continue;
    const std::int32_t level = std::max(record.Entry->Level, 1);
    while (open.size() > 1 && open.back()->Level >= level) open.pop_back();
    auto node = std::make_unique<OutlineNode>();
    node->Entry = record.Entry;
    node->Level = level;
    node->PageIndex = record.PageIndex;
    node->Parent = open.back();
    open.back()->Children.push_back(node.get());
    open.push_back(node.get());
    nodes.push_back(std::move(node));
  }
  if (root.Children.empty()) return 0;

  root.ObjectNumber = ReserveObject(objects);
  const std::vector<OutlineNode*> order = EnumerateOutlines(root.Children);
  for (OutlineNode* node : order) node->ObjectNumber = ReserveObject(objects);
  for (OutlineNode* node : order) {
    const std::vector<OutlineNode*>& siblings = node->Parent->Children;
    const auto at =
        static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
    const std::int32_t prev = at > 0 ? siblings[at - 1]->ObjectNumber : 0;
    const std::int32_t next = at + 1 < siblings.size() ? siblings[at + 1]->ObjectNumber : 0;
    const std::int32_t first = node->Children.empty() ? 0 : node->Children.front()->ObjectNumber;
    const std::int32_t last = node->Children.empty() ? 0 : node->Children.back()->ObjectNumber;
    const std::int32_t count = node->Children.empty() ? 0
                               : IsOutlineExpanded(*node, expansionLevel)
                                   ? CountVisibleOutlines(node->Children, expansionLevel)
                                   : -CountOutlines(node->Children);
    const OutlineEntry& entry = *node->Entry;
    ReplaceObject(objects, node->ObjectNumber,
                  PdfOutlineDictionaryBuilder::BuildOutlineItem(
                      entry.Title, node->Parent->ObjectNumber, prev, next, first, last, count,
                      pageObjectIds[static_cast<std::size_t>(node->PageIndex)], entry.Y, entry.X, entry.Uri));
  }
  ReplaceObject(objects, root.ObjectNumber,
                PdfOutlineDictionaryBuilder::BuildOutlineRoot(
                    root.Children.front()->ObjectNumber, root.Children.back()->ObjectNumber,
                    CountVisibleOutlines(root.Children, expansionLevel)));
  return root.ObjectNumber;
}

}  // namespace marlune::pdf::PdfWriter
