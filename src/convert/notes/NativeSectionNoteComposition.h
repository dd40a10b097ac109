#pragma once

#include "convert/document/NativeElementWalk.h"
#include "convert/notes/NativeNoteCollection.h"
#include "convert/notes/NativeNoteContent.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "pdf/model/PdfPageSize.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::convert {

class INativePdfFlow;
struct NativeComposition;
struct NativeNoteContext;

// A section's notes written into its flow after its body: the footnotes,
// then the endnotes (as continued endnotes where the section allows them),
// each kind after its separator story and each note after its named
// destination. Nothing, not even a separator, without notes.
void RenderNativeFootnotes(INativePdfFlow& flow, const word::WordSection& section,
                           const NativeSectionNotes& notes, NativeNoteContext& context,
                           const NativeNoteRendering& rendering);

// The notes of one section while the page composition writes it: made
// before the section's body (its notes numbered, its footnotes defined as
// page footnotes where they can stand at the page foot), rendered after it
// (the footnotes that could not and those its headers and footers cite, the
// section's endnotes and, after the last section, the document's endnotes). Does nothing without the
// conversion's note context.
class NativeSectionNoteComposition {
 public:
  // Page footnotes are defined through the section's flow.
  NativeSectionNoteComposition(const NativeComposition& composition, INativePdfFlow& flow,
                               const word::WordSection& section, const NativeElementList& elements,
                               const pdf::PdfPageSize& pageSize);
  void RenderAfterSection(INativePdfFlow& flow, bool lastSection);

 private:
  NativeNoteRendering Rendering() const;

  const NativeComposition& composition_;
  const word::WordSection& section_;
  NativeDocumentDefaults noteDefaults_;
  NativeNoteContext* context_;
  NativeSectionNotes notes_;
  std::vector<NativeCollectedNote> runningFootnotes_;
  bool pageFootnotes_ = true;
};

}  // namespace marlune::convert
