#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pdf/model/IPdfBlock.h"

namespace marlune::pdf {

class PdfFootnoteDefinition;

// A note whose body was measured for one usable width.
struct PreparedFootnote {
  const PdfFootnoteDefinition* Footnote = nullptr;
  double Width = 0;
  double Height = 0;
};

// The footnote state of one layout pass. Definitions are keyed by the
// object the document holds; they outlive the pass.
struct FootnoteLayoutState {
  // Height reserved above the bottom margin on the current page: the
  // separator and the notes planned on it.
  double ReservedFootnoteHeight = 0;
  // Notes already planned on this or an earlier page.
  std::unordered_set<const PdfFootnoteDefinition*> ScheduledFootnotes;
  // The order in which each note's reference was first met.
  std::unordered_map<const PdfFootnoteDefinition*, std::int32_t> FootnoteSourceOrder;
  // The notes planned on the current page.
  std::vector<PreparedFootnote> PageFootnotes;
  // The separator painted above them (the first planned note's).
  const PdfBlockList* PageFootnoteSeparator = nullptr;
  double PageFootnoteSeparatorHeight = 0;
  // Set while the footnote area is painted: the body bottom is the margin.
  bool PaintingFootnotes = false;
  // Each note measured once per width.
  std::unordered_map<const PdfFootnoteDefinition*, PreparedFootnote> Prepared;
};

}  // namespace marlune::pdf
