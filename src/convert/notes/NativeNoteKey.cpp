/*
 * Writes a note key as record text; a kind other than Footnote is shown as Endnote.
 */
#include "convert/notes/NativeNoteKey.h"

#include "core/text/RecordText.h"

namespace marlune::convert {

std::string NativeNoteKey::ToString() const {
  return core::text::RecordText("NativeNoteKey")
      .Add("Kind", Kind == NativeNoteKind::Footnote ? "Footnote" : "Endnote")
      .Add("Id", Id)
      .Finish();
}

}  // namespace marlune::convert
