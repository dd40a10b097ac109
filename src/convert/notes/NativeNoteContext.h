#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteKey.h"
#include "convert/notes/NativePageFootnoteSource.h"

namespace marlune::pdf {
class PdfCreateOptions;
class PdfFootnoteDefinition;
}  // namespace marlune::pdf

namespace marlune::convert {

class NativeNoteNumbering;

// The note state the paragraph conversion reads while one conversion runs:
// the numbering, the footnote definitions of the section being converted
// (their references are tied to them) and, while a note's own paragraphs
// are rendered, the label its mark shows.
struct NativeNoteContext {
  explicit NativeNoteContext(NativeNoteNumbering& numbering) : Numbering(numbering) {}

  NativeNoteNumbering& Numbering;
  // The options of the PDF document being built: separator rules are
  // measured in their fonts. Null: no rule is drawn.
  pdf::PdfCreateOptions* PdfOptions = nullptr;
  // The footnotes of the section being converted that stand at the foot of
  // their pages.
  std::unordered_map<NativeNoteKey, NativePageFootnoteSource> PageFootnotes;
  std::optional<std::u16string> BodyLabel;
  // Why no section can hold page footnotes (for example a multi-column
  // section anywhere in the body); read once per conversion.
  std::optional<std::optional<std::string>> BodyGap;
  // Endnotes that follow the last section.
  std::vector<NativeCollectedNote> DocumentEndnotes;
  // The separator stories that stand in for those a notes part lacks.
  pugi::xml_document DefaultStories;
};

// The context of the conversion running on this thread, or null.
NativeNoteContext* CurrentNativeNoteContext() noexcept;

// Puts a context in force and the previous one back on every exit.
class NativeNoteContextScope {
 public:
  explicit NativeNoteContextScope(NativeNoteContext* context) noexcept;
  ~NativeNoteContextScope();
  NativeNoteContextScope(const NativeNoteContextScope&) = delete;
  NativeNoteContextScope& operator=(const NativeNoteContextScope&) = delete;

 private:
  NativeNoteContext* saved_;
};

// The named destinations a note's label links to: at the note text.
std::u16string GetNativePageNoteDestination(const NativeNoteKey& key);

}  // namespace marlune::convert
