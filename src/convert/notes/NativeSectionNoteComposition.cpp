/*
 * Turns the notes of one section into output in two steps around the section's body. The
 * constructor collects and numbers the notes and tries to place the footnotes at the page foot;
 * the later rendering step writes what is still owed into the flow. Between the two, the object
 * holds the collected notes and whether the page foot took them. Endnotes meant for the end of the
 * document gather in the shared note context, across sections, until the last one writes them.
 */
#include "convert/notes/NativeSectionNoteComposition.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/notes/NativeContinuedEndnotes.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/notes/NativeNoteWidth.h"
#include "convert/notes/NativePageFootnotes.h"
#include "convert/sections/NativePageComposition.h"

namespace marlune::convert {
namespace {

// The document defaults that the section's note content renders with.
NativeDocumentDefaults NoteDefaults(const NativeComposition& composition, const word::WordSection& section) {
  NativeDocumentDefaults defaults = composition.Defaults;
  // Keeps the address of the section, not a copy, so the section must outlive these defaults.
  defaults.NoteContentSection = &section;
  return defaults;
}

// A reference to a note that no notes part holds shows nothing: the reader
// is told which note is missing.
void ReportMissingNotes(const std::vector<NativeNoteKey>& missing, WordPdfExportOptions& options) {
  for (const NativeNoteKey& key : missing) {
    const bool footnote = key.Kind == NativeNoteKind::Footnote;
    const std::string kind = footnote ? "footnote" : "endnote";
    AddNativeExportWarning(options, "native-note-missing", kind,
                           std::string(footnote ? "Footnote" : "Endnote") + " reference " +
                               std::to_string(key.Id) + " names no " + kind +
                               " of the document; the reference is left out.");
  }
}

}  // namespace

// Built anew for each call from the stored references and defaults; the result points into this
// object, so it must not outlive it.
NativeNoteRendering NativeSectionNoteComposition::Rendering() const {
  return {section_, composition_.Options, noteDefaults_, &composition_.FontMap,
          GetNativeNoteWidth(section_, composition_.Options)};
}

// The initializers must have set the section, composition and note defaults before the body runs,
// because the body calls Rendering(), which reads all three.
NativeSectionNoteComposition::NativeSectionNoteComposition(const NativeComposition& composition,
                                                           INativePdfFlow& flow,
                                                           const word::WordSection& section,
                                                           const NativeElementList& elements,
                                                           const pdf::PdfPageSize& pageSize)
    : composition_(composition),
      section_(section),
      noteDefaults_(NoteDefaults(composition, section)),
      context_(CurrentNativeNoteContext()) {
  // Without a context nothing is collected, and RenderAfterSection makes the same test before it
  // touches the notes.
  if (context_ == nullptr) return;
  notes_ = CollectNativeSectionNotes(section, elements, context_->Numbering, context_->DocumentEndnotes);
  ReportMissingNotes(notes_.Missing, composition.Options);
  // On false the footnotes stay in notes_ and are written after the section; on true they must not
  // be written again.
  pageFootnotes_ = TryPrepareNativePageFootnotes(flow, section, notes_, pageSize, *context_, Rendering());
  // Running content holds no page notes: what only it cites follows the section.
  runningFootnotes_ = CollectNativeRunningFootnotes(section, context_->Numbering);
  // Reported once for the section, however many footnotes only the headers and footers cite.
  if (!runningFootnotes_.empty()) context_->Numbering.ReportPlacementFallback(std::nullopt);
}

void RenderNativeFootnotes(INativePdfFlow& flow, const word::WordSection& section,
                           const NativeSectionNotes& notes, NativeNoteContext& context,
                           const NativeNoteRendering& rendering) {
  RenderNativeNotesAfterSection(flow, section, notes.Footnotes, context, rendering);
  // The continued form is tried first; only when it declines are the endnotes written the plain
  // way, so they appear once.
  if (!TryRenderNativeContinuedEndnotes(flow, notes.Endnotes, section, context, rendering))
    RenderNativeNotesAfterSection(flow, section, notes.Endnotes, context, rendering);
}

void NativeSectionNoteComposition::RenderAfterSection(INativePdfFlow& flow, bool lastSection) {
  if (context_ == nullptr) return;
  // What follows the section: the footnotes that could not stand at the
  // page foot and those only its headers and footers cite; its endnotes
  // and, after the last section, the document's.
  NativeSectionNotes after;
  // With page footnotes in place the list starts empty and gets only the running ones, which are
  // appended in either case.
  if (!pageFootnotes_) after.Footnotes = std::move(notes_.Footnotes);
  after.Footnotes.insert(after.Footnotes.end(), std::make_move_iterator(runningFootnotes_.begin()),
                         std::make_move_iterator(runningFootnotes_.end()));
  // The notes are moved out of the members, so this method can serve a section only once.
  after.Endnotes = std::move(notes_.Endnotes);
  if (lastSection) {
    std::vector<NativeCollectedNote>& document = context_->DocumentEndnotes;
    after.Endnotes.insert(after.Endnotes.end(), std::make_move_iterator(document.begin()),
                          std::make_move_iterator(document.end()));
    // Moving the elements leaves emptied entries behind in the shared list; clearing it keeps a
    // later use of the context from writing them.
    document.clear();
  }
  RenderNativeFootnotes(flow, section_, after, *context_, Rendering());
}

}  // namespace marlune::convert
