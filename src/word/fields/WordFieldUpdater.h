#pragma once

#include <cstddef>

namespace marlune::word {

class WordDocument;

// Which fields an update recomputes.
struct WordFieldUpdateSettings {
  // The document-information fields (TITLE, SUBJECT, AUTHOR, KEYWORDS) show
  // the package's core properties.
  bool UpdateDocumentProperties = true;
  // Locked fields are recomputed too.
  bool UpdateLockedFields = false;
  // Only fields marked dirty are recomputed.
  bool DirtyFieldsOnly = false;
};

namespace WordFieldUpdater {

// Recomputes, in place, the results of the selected fields whose value the
// document itself gives: a simple field's result becomes one run of the
// value in the formatting of its first run (an absent property shows
// nothing). Complex fields, and fields whose value needs a layout, a clock
// or outside data, keep their stored results. Returns how many fields were
// updated.
std::size_t Update(WordDocument& document, const WordFieldUpdateSettings& settings);

}  // namespace WordFieldUpdater

}  // namespace marlune::word
