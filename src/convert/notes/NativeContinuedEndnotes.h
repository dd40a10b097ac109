#pragma once

#include <vector>

#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteContent.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

// Hands the endnotes to the flow as one continued story that the layout
// cuts over pages: the endnote separator above its first part, the
// continuation separator above each later one, the continuation notice
// (when the notes part has one) below each part another follows; each note
// after its named destination. True when it did (or there were none);
// false, with one warning and nothing added, when the section has columns
// or floating content, or a note or story holds what the note flow cannot:
// the caller then writes them into the section flow.
bool TryRenderNativeContinuedEndnotes(INativePdfFlow& flow, const std::vector<NativeCollectedNote>& endnotes,
                                      const word::WordSection& section, NativeNoteContext& context,
                                      const NativeNoteRendering& rendering);

}  // namespace marlune::convert
