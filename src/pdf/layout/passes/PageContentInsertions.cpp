/*
 * Collects text that belongs beneath page content already written, then merges it into that
 * content in a single pass, so offsets taken earlier stay valid until the splice.
 */
#include "pdf/layout/passes/PageContentInsertions.h"

#include <algorithm>
#include <numeric>

namespace marlune::pdf {

void InsertUnderPageContent(LayoutContext& context, std::size_t offset, std::string text) {
  if (text.empty()) return;
  // An offset past the end is pulled back to the end, because the splice copies content up to it.
  context.contentInsertions.push_back({std::min(offset, context.content.size()), std::move(text)});
}

std::string SplicePageContent(std::string content, std::vector<PageContentInsertion>& insertions) {
  if (insertions.empty()) return content;
  std::vector<std::size_t> order(insertions.size());
  std::iota(order.begin(), order.end(), 0);
  // By offset; at one offset the later insertion first.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return insertions[a].Offset != insertions[b].Offset ? insertions[a].Offset < insertions[b].Offset : a > b;
  });
  std::size_t total = content.size();
  for (const PageContentInsertion& insertion : insertions) total += insertion.Text.size();
  std::string spliced;
  spliced.reserve(total);
  std::size_t copied = 0;
  for (const std::size_t index : order) {
    const PageContentInsertion& insertion = insertions[index];
    // With "abcdef" and X then Y queued at offset 2, this copies "ab", adds Y, copies nothing,
    // adds X; the tail gives "abYXcdef".
    spliced.append(content, copied, insertion.Offset - copied);
    copied = insertion.Offset;
    spliced.append(insertion.Text);
  }
  spliced.append(content, copied, std::string::npos);
  insertions.clear();
  return spliced;
}

}  // namespace marlune::pdf
