/*
 * Tries to hand a set of endnotes to the flow as one continued story and otherwise declines before
 * anything is written. The separator stories are resolved first, the whole set is tested next, and
 * only an accepted set records its diagnostics and is composed. The notes and their separators are
 * drawn through callbacks, each with a note flow of its own over the builder it is given.
 */
#include "convert/notes/NativeContinuedEndnotes.h"

#include <algorithm>
#include <optional>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteStories.h"
#include "convert/notes/NativePageFootnotes.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

constexpr const char* kDeclinedCode = "native-endnote-continuation-approximated";
constexpr const char* kDeclinedMessage =
    "Endnote content, decorations or its body frame are outside the supported single-column continuation "
    "profile; visible content remains in section flow.";

// It is all or nothing: one note that cannot be projected, or that has no node, declines the whole
// set. The cheap section tests run before the walks through each story and note. An absent column
// count reads as one column, and the continuation notice is tested only when there is one.
bool CanContinue(const std::vector<NativeCollectedNote>& endnotes, const word::WordSection& section,
                 const NativeNoteStories& stories, const NativeNoteRendering& rendering) {
  if (section.ColumnCount().value_or(1) != 1) return false;
  if (GetNativePageFootnoteElementProfileGap(section, rendering.Options)) return false;
  word::WordDocument& document = section.Document();
  for (const pugi::xml_node story : {stories.Separator, stories.ContinuationSeparator})
    if (!CanProjectNativePageNote(document, story, rendering)) return false;
  if (stories.ContinuationNotice &&
      !CanProjectNativePageNote(document, stories.ContinuationNotice, rendering))
    return false;
  return std::all_of(endnotes.begin(), endnotes.end(), [&](const NativeCollectedNote& note) {
    return note.Note && CanProjectNativePageNote(document, note.Note, rendering);
  });
}

}  // namespace

bool TryRenderNativeContinuedEndnotes(INativePdfFlow& flow, const std::vector<NativeCollectedNote>& endnotes,
                                      const word::WordSection& section, NativeNoteContext& context,
                                      const NativeNoteRendering& rendering) {
  if (endnotes.empty()) return true;
  word::WordDocument& document = section.Document();
  const NativeNoteStories stories = ResolveNativeEndnoteStories(document, context);
  // This must stay ahead of every call that writes to the flow, because on false the caller writes
  // the same endnotes again itself.
  if (!CanContinue(endnotes, section, stories, rendering)) {
    AddNativeExportWarning(rendering.Options, kDeclinedCode, "endnotes", kDeclinedMessage);
    return false;
  }
  for (const NativeCollectedNote& note : endnotes)
    RecordNativeNoteBarTabDiagnostics(document, note.Note, rendering.Options);
  for (const pugi::xml_node story :
       {stories.Separator, stories.ContinuationSeparator, stories.ContinuationNotice})
    if (story) RecordNativeNoteBarTabDiagnostics(document, story, rendering.Options);

  const pdf::PdfPageSize pageSize = flow.PageSize();
  // Makes the composer of one separator or notice story, or an empty one when the story is absent.
  // The note node is captured by value because it is a parameter of this lambda; everything else
  // is held by reference and is valid only until the enclosing function returns. These stories
  // pass no label.
  const auto story = [&](pugi::xml_node note) -> INativePdfFlow::ContentCompose {
    if (!note) return {};
    return [&, note](pdf::PdfContentBuilder& content) {
      RenderNativeNoteParagraphs(*CreateNativeNoteFlow(content, pageSize), document, note, std::nullopt,
                                 context, rendering);
    };
  };
  flow.ContinuedFlow(
      [&](pdf::PdfContentBuilder& content) {
        const auto notes = CreateNativeNoteFlow(content, pageSize);
        for (const NativeCollectedNote& note : endnotes) {
          // Checked before each note, so a long set can be left between two notes.
          rendering.Options.CancellationToken.ThrowIfCancellationRequested();
          // The destination is set before the note's paragraphs so that a link lands at the start
          // of the note.
          notes->Bookmark(GetNativePageNoteDestination(note.Key));
          RenderNativeNoteParagraphs(*notes, document, note.Note, note.Label, context, rendering);
        }
      },
      story(stories.Separator), story(stories.ContinuationSeparator), story(stories.ContinuationNotice),
      false, !stories.ContinuationNotice);
  return true;
}

}  // namespace marlune::convert
