#pragma once

#include <string>
#include <vector>

namespace marlune::word {
class WordTableOfContent;
}

namespace marlune::convert {

class INativePdfFlow;

// A heading a table of contents can list: its display text, its
// destination and its level (1 to 9), in document order.
struct NativeTableOfContentsEntry {
  std::u16string Text;
  std::u16string Destination;
  int Level = 1;
};

// The table of contents rebuilt from the entries, never copied from what
// Word stored: a generated title line when asked (the control's own title
// text unless that is an entry Word made, else "Table of Contents"), the
// entries within the control's levels linked to their headings, or a
// placeholder line when none qualifies.
void RenderNativeTableOfContents(INativePdfFlow& flow, const word::WordTableOfContent& contents,
                                 bool generateTitle, const std::vector<NativeTableOfContentsEntry>& entries);

}  // namespace marlune::convert
