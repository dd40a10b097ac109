#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pdf/layout/passes/PdfLayoutResult.h"
#include "pdf/layout/passes/StructureServices.h"

namespace marlune::pdf {

// Marked content around text that a structure element owns: a paragraph's,
// a heading's. Untagged output never marks text: its callers pass no
// marked-content id, and every operation here then writes nothing.

// Whether text under the tag with the id stands in a marked-content
// sequence: only with an id and a tag (AppendMarkedContentBegin opens
// none without a tag, so its end must not close one either).
bool IsMarkedText(std::u16string_view tag, const std::optional<std::int32_t>& id);

// The page's structure element of the tag that owns the marked-content id,
// by its position in the page's elements (from 0); none when not marked,
// without a page, or when no element owns the id.
std::optional<std::int32_t> FindStructElementIndex(const PdfWriter::Page* page, std::u16string_view tag,
                                                   bool marked, std::int32_t id);

// The marked text of one paint: its tag and id, the page element found for
// them, and whether text owned by that element stands outside its sequence
// (the sequence is not open yet, or was closed).
struct MarkedTextState {
  std::u16string_view Tag;
  std::int32_t MarkedContentId = 0;
  std::optional<std::int32_t> ElementIndex;
  bool Closed = false;
};

// Opens the marked text's sequence before a piece of text owned by an
// element of the page when it is not open; unmarked text (all of it while
// output is untagged) pays one test per piece.
inline void EnsureTextMarkedContentOpen(std::string& content, MarkedTextState& state) {
  if (!state.Closed) return;
  AppendMarkedContentBegin(content, state.Tag, true, state.MarkedContentId);
  state.Closed = false;
}

}  // namespace marlune::pdf
