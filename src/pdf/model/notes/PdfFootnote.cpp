/*
 * Keeps a process-wide flag that tells whether a footnote was ever defined, set by constructing a
 * definition and read through AnyDefined, and lets options take over an existing note's
 * decorations.
 */
#include "pdf/model/notes/PdfFootnote.h"

#include <atomic>
#include <utility>

namespace marlune::pdf {
namespace {

// Written once from false to true; conversions on other threads may read it.
std::atomic<bool> footnotesDefined{false};

}  // namespace

void PdfFootnoteOptions::ReuseDecorations(const PdfFootnoteDefinition& definition) {
  // The owner travels with the stories so that DefineFootnote can refuse them in another document.
  DecorationOwner = &definition.Document();
  Separator = definition.Separator();
  ContinuationSeparator = definition.ContinuationSeparator();
  ContinuationNotice = definition.ContinuationNotice();
}

PdfFootnoteDefinition::PdfFootnoteDefinition(const PdfDocument& document, PdfBlockList blocks,
                                             const PdfFootnoteOptions& options, PdfBlockList separator,
                                             PdfBlockList continuationSeparator,
                                             PdfBlockList continuationNotice)
    : document_(&document),
      blocks_(std::move(blocks)),
      separator_(std::move(separator)),
      continuationSeparator_(std::move(continuationSeparator)),
      continuationNotice_(std::move(continuationNotice)),
      placement_(options.Placement),
      alwaysReserveContinuationNotice_(options.AlwaysReserveContinuationNotice) {
  // Nothing resets the flag, so it stays set after the last definition is gone; the release store
  // pairs with the acquire load in AnyDefined.
  footnotesDefined.store(true, std::memory_order_release);
}

bool PdfFootnoteDefinition::AnyDefined() noexcept {
  return footnotesDefined.load(std::memory_order_acquire);
}

}  // namespace marlune::pdf
