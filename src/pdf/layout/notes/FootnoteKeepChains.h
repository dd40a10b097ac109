#pragma once

#include <cstddef>
#include <functional>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Before a block that keeps with the next: when the chain it starts cites
// notes not planned yet (in its kept blocks, or in the first lines of the
// block that ends it, the header rows and first body row of a table), those
// notes are reserved on the first frame where they start below the whole
// chain, the chain moving on to the next frame together until they do,
// instead of leaving its first blocks behind when the citing line moves
// on. A chain that is still kept at the end of its blocks ends with them.
// A chain no frame holds, or one kept past 256 visual blocks, stays
// unreserved; its lines then place their notes as they come.
// ArgumentError (kKeptGroupFootnoteMessage) when not even a page without
// body content holds the notes below the chain.
void ReserveFootnoteKeepChain(LayoutContext& context, const PdfBlockList& blocks, std::size_t start);

inline constexpr const char* kKeptGroupFootnoteMessage =
    "The kept body group and first footnote fragments exceed the available page body height.";

// Before a group kept whole (a kept panel or list) is placed: the notes it
// cites start on the page below it, so the group advances (and is admitted
// again) until they do, and they are reserved there. ArgumentError when
// not even a page without body content holds them below the group.
void ReserveAtomicFootnoteGroup(LayoutContext& context, const IPdfBlock& group,
                                const std::function<void()>& advance, const std::function<double()>& height);

}  // namespace marlune::pdf
