#pragma once

#include <functional>
#include <string>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Adds the bookmark's destination at the cursor of the current page (started
// when none is open) and binds it to the next placed block.
void QueueFloatingBookmark(LayoutContext& context, const std::u16string& name);

// Pins the waiting destinations at y on the current page: those queued on an
// earlier page move to this one. Nothing waits afterwards.
void ResolveFloatingBookmarks(LayoutContext& context, double y);

// Runs a page change that moves the block the waiting bookmarks belong to.
// Those waiting on the current page go along to the new page, so that they
// never keep a page that holds nothing else.
void ChangePageWithFloatingBookmarks(LayoutContext& context, const std::function<void()>& change);

// A flow block landed with its top at y: the bookmarks and canvases waiting
// for it are bound to it.
void RecordFlowPlacement(LayoutContext& context, double y);

}  // namespace marlune::pdf
