#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "pdf/layout/passes/LayoutContext.h"

namespace marlune::pdf {

// Where painted note units stand in the structure of a tagged page: the
// tag their text is registered with ("Note" in the footnote area and in
// continued stories, a paragraph in a table cell) and the element it goes
// under (none: the current structure element). Untagged pages register
// nothing.
struct FootnoteStructure {
  std::u16string_view Tag = u"P";
  std::shared_ptr<const PdfWriter::PageStructElement> Parent;
};
// The footnote area's and continued stories' units.
inline const FootnoteStructure kNoteAreaStructure{u"Note", nullptr};

// Paints units [start, start + count) of a note story into the current page
// from y down, x measured from the left margin of the current options;
// leaves y below the last unit. Paragraph and list lines are painted as
// slices of their paragraph or item, rules and pictures where their units
// stand, a cell's whole blocks by the body flow, bookmarks as named
// destinations at the top of what follows them, and panels around their
// units with the edges and paddings of the pieces they are cut into. On a
// tagged page each slice of text, each list marker ("Lbl") and each
// described picture ("Figure") registers its element, and a planned table
// stands under the structure parent, else in a "Note" of its own.
void PaintFootnoteUnits(LayoutContext& context, const FootnoteStory& story, std::size_t start,
                        std::size_t count, double& y, const FootnoteStructure& structure = {});

// Paints a planned fragment the same way, its tables as their plans cut
// them; trailing spacing the fragment's height left out is not painted.
void PaintFootnoteFragment(LayoutContext& context, const FootnoteStory& story,
                           const NoteFlowFragment& fragment, double& y,
                           const FootnoteStructure& structure = {});

}  // namespace marlune::pdf
