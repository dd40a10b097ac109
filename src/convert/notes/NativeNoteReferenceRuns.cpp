/*
 * Adds superscript labels at the end of a converted paragraph for cited notes that its content
 * left unmarked. The runs' numbered notes are gathered first, then filtered against the note
 * context in force and against the link destinations already in the target. It therefore has to
 * run after the paragraph's content was added and while that context is current.
 */
#include "convert/notes/NativeNoteReferenceRuns.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbers.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/runs/NativeCasedText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/runs/NativeRunProjection.h"
#include "convert/styles/NativeRunTextStyle.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

// Inclusive: exactly this many runs are still read, one more throws before any run is looked at.
constexpr std::size_t kRunScanLimit = 1'000'000;

// Owns nothing: Label points into the numbering, or is null, and Run into the caller's vector, so
// both must stay unchanged while the list is in use.
struct CitedNote {
  NativeNoteKey Key;
  const std::u16string* Label;
  const word::WordParagraph* Run;
};

// The numbered notes the runs cite, once each, in citing order.
std::vector<CitedNote> CitedNotes(const NativeNoteNumbering& numbering, const word::WordParagraph& paragraph,
                                  const std::vector<word::WordParagraph>& runs) {
  if (runs.size() > kRunScanLimit)
    throw core::InvalidDataError("The Word paragraph exceeds the native note-reference scan limit.");
  std::vector<CitedNote> cited;
  std::unordered_set<NativeNoteKey> seen;
  std::vector<std::pair<NativeNoteKey, std::int32_t>> ofRun;
  for (const word::WordParagraph& run : runs) {
    CollectNativeRunNoteOrdinals(run, paragraph, numbering, ofRun);
    // The first run to cite a note wins, and its formatting is what the label will take.
    for (const auto& [key, ordinal] : ofRun)
      if (seen.insert(key).second) cited.push_back({key, numbering.Label(ordinal), &run});
  }
  return cited;
}

}  // namespace

void CreateNativeNoteReferenceRuns(pdf::PdfParagraph& target, std::size_t firstContentRun,
                                   const word::WordParagraph& paragraph,
                                   const std::vector<word::WordParagraph>& runs,
                                   const std::vector<word::WordTabStop>& tabStops, int& tabCounter,
                                   const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                   NativeRunStyleCache* styles) {
  const NativeNoteContext* context = CurrentNativeNoteContext();
  if (context == nullptr || context->Numbering.Empty()) return;
  const std::vector<CitedNote> cited = CitedNotes(context->Numbering, paragraph, runs);
  if (cited.empty()) return;
  // A marker the content showed links to its note.
  std::unordered_set<std::u16string> shown;
  // Runs before firstContentRun are not looked at, so a link to the same note there does not
  // suppress the label.
  const auto& content = *target.Runs();
  for (std::size_t i = firstContentRun; i < content.size(); ++i)
    if (const auto& destination = content[i]->LinkDestinationName()) shown.insert(*destination);
  for (const CitedNote& note : cited) {
    // The destination is derived from the note's key, so a marker is recognised by the note it
    // links to and not by its text: two notes with equal labels are not confused.
    if (note.Label == nullptr || note.Label->empty() || context->PageFootnotes.contains(note.Key) ||
        shown.contains(GetNativePageNoteDestination(note.Key)))
      continue;
    // The baseline is set after resolving, so it overrides whatever baseline the citing run had
    // while the rest of its formatting stays.
    NativeResolvedTextStyle style = ResolveNativeSizedRunStyle(*note.Run, paragraph, defaults, fontMap, styles);
    style.Baseline = pdf::PdfTextBaseline::Superscript;
    AddNativeCasedText(target, *note.Label, style, tabStops, tabCounter);
    // Done after each label, so that its raised style does not carry over to text added to the
    // target later.
    ResetNativeTextStyle(target);
  }
}

}  // namespace marlune::convert
