#pragma once

#include <string>

#include "pdf/layout/LayoutContext.h"

namespace marlune::pdf {

// Adds the bookmark's destination at the cursor of the current page (started
// when none is open) and binds it to the next placed block.
void QueueFloatingBookmark(LayoutContext& context, const std::u16string& name);

// Pins the waiting destinations at y on the current page: those queued on an
// earlier page move to this one. Nothing waits afterwards.
void ResolveFloatingBookmarks(LayoutContext& context, double y);

// A flow block landed with its top at y.
void RecordFlowPlacement(LayoutContext& context, double y);

}  // namespace marlune::pdf
