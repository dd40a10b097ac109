/*
 * Keeps bookmark destinations that wait for the next placed block in step with that block. A
 * queued bookmark is at once a real destination on the current page, and a pending entry remembers
 * it by page index and position in that page's list. Placing a block sets the final height and
 * moves entries left on earlier pages; a page change takes the current page's entries along.
 * Because entries are positions, a removal from a list must not disturb entries still in use.
 */
#include "pdf/layout/passes/FloatingBookmarks.h"

#include <algorithm>
#include <functional>

#include "pdf/layout/graphics/canvas/CanvasPainting.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"

namespace marlune::pdf {

void QueueFloatingBookmark(LayoutContext& context, const std::u16string& name) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  PdfWriter::NamedDestination destination;
  destination.Name = name;
  destination.Y = context.y;
  destination.IsBookmark = true;
  std::vector<PdfWriter::NamedDestination>& destinations = context.currentPage->NamedDestinations;
  destinations.push_back(std::move(destination));
  // The index is taken after the push, so it names the destination just added; the page index is
  // the one the open page gets when it joins the finished pages.
  context.pendingFloatingBookmarks.push_back({context.pages.size(), destinations.size() - 1});
}

void ResolveFloatingBookmarks(LayoutContext& context, double y) {
  std::vector<PendingFloatingBookmark> pending = std::exchange(context.pendingFloatingBookmarks, {});
  if (pending.empty()) return;
  const std::size_t current = context.pages.size();
  // Records move from earlier pages after all are pinned; erasing from the
  // back keeps the indexes of the others valid.
  std::sort(pending.begin(), pending.end(),
            [](const PendingFloatingBookmark& a, const PendingFloatingBookmark& b) {
              return a.PageIndex != b.PageIndex ? a.PageIndex < b.PageIndex
                                                : a.DestinationIndex < b.DestinationIndex;
            });
  std::vector<PendingFloatingBookmark> moved;
  for (const PendingFloatingBookmark& entry : pending) {
    if (entry.PageIndex == current) {
      if (context.currentPage) context.currentPage->NamedDestinations[entry.DestinationIndex].Y = y;
      continue;
    }
    if (entry.PageIndex >= context.pages.size()) continue;
    // A copy is taken and the original stays in its list for now, so the positions of the entries
    // still to be visited hold.
    PdfWriter::NamedDestination destination =
        context.pages[entry.PageIndex].NamedDestinations[entry.DestinationIndex];
    destination.Y = y;
    if (!context.currentPage) StartPage(context, context.pageOptions);
    context.currentPage->NamedDestinations.push_back(std::move(destination));
    moved.push_back(entry);
  }
  // With positions 1 and 3 on one page, 3 goes first and then 1; the other way round, 3 would have
  // slipped to 2 and the wrong record would go.
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    auto& destinations = context.pages[it->PageIndex].NamedDestinations;
    destinations.erase(destinations.begin() + static_cast<std::ptrdiff_t>(it->DestinationIndex));
  }
}

void ChangePageWithFloatingBookmarks(LayoutContext& context, const std::function<void()>& change) {
  const std::size_t current = context.pages.size();
  std::vector<std::size_t> indexes;
  for (const PendingFloatingBookmark& entry : context.pendingFloatingBookmarks)
    if (entry.PageIndex == current) indexes.push_back(entry.DestinationIndex);
  if (indexes.empty() || !context.currentPage) {
    change();
    return;
  }
  // The entries go before the change runs, because the destinations they point to are about to be
  // removed from this page.
  std::erase_if(context.pendingFloatingBookmarks,
                [&](const PendingFloatingBookmark& entry) { return entry.PageIndex == current; });
  std::sort(indexes.begin(), indexes.end());
  std::vector<PdfWriter::NamedDestination>& destinations = context.currentPage->NamedDestinations;
  std::vector<PdfWriter::NamedDestination> carried;
  for (const std::size_t index : indexes) carried.push_back(destinations[index]);
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
    destinations.erase(destinations.begin() + static_cast<std::ptrdiff_t>(*it));
  change();
  // Only the name is carried over: queueing again takes the height from the new cursor and records
  // a fresh page index and position.
  for (const PdfWriter::NamedDestination& destination : carried)
    QueueFloatingBookmark(context, destination.Name);
}

void RecordFlowPlacement(LayoutContext& context, double y) {
  // Bookmarks queued before a waiting canvas land at its first item; the
  // others at the block.
  PaintPendingCanvases(context, y);
  ResolveFloatingBookmarks(context, y);
}

}  // namespace marlune::pdf
