#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "pdf/model/blocks/IPdfBlock.h"

namespace marlune::pdf {

class PdfContentBuilder;
class PdfDocument;

// Where a note goes: at the foot of its reference's page, or right below
// the page's last body line.
enum class PdfFootnotePlacement : std::int32_t { PageBottom = 0, BeneathText = 1 };

class PdfFootnoteDefinition;

// What the document builder needs to make a footnote definition: prebuilt
// decoration stories (shared between the notes of one document) or the
// callbacks that build them.
struct PdfFootnoteOptions {
  using StoryBuilder = std::function<void(PdfContentBuilder&)>;

  const PdfDocument* DecorationOwner = nullptr;
  std::optional<PdfBlockList> Separator;
  std::optional<PdfBlockList> ContinuationSeparator;
  std::optional<PdfBlockList> ContinuationNotice;
  StoryBuilder BuildSeparator;
  StoryBuilder BuildContinuationSeparator;
  StoryBuilder BuildContinuationNotice;
  PdfFootnotePlacement Placement = PdfFootnotePlacement::PageBottom;
  bool AlwaysReserveContinuationNotice = false;

  // Takes over the definition's document and its three built stories, so
  // that later notes share them instead of building their own.
  void ReuseDecorations(const PdfFootnoteDefinition& definition);
};

// One note of a document: its body and the decorations drawn with it.
// Immutable; the document builder validates what goes in.
class PdfFootnoteDefinition {
 public:
  PdfFootnoteDefinition(const PdfDocument& document, PdfBlockList blocks, const PdfFootnoteOptions& options,
                        PdfBlockList separator, PdfBlockList continuationSeparator,
                        PdfBlockList continuationNotice);
  PdfFootnoteDefinition(const PdfFootnoteDefinition&) = delete;
  PdfFootnoteDefinition& operator=(const PdfFootnoteDefinition&) = delete;

  const PdfDocument& Document() const noexcept { return *document_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const PdfBlockList& Separator() const noexcept { return separator_; }
  const PdfBlockList& ContinuationSeparator() const noexcept { return continuationSeparator_; }
  const PdfBlockList& ContinuationNotice() const noexcept { return continuationNotice_; }
  PdfFootnotePlacement Placement() const noexcept { return placement_; }
  // A page that starts with continued notes reserves the notice before it
  // plans them (otherwise only when a note continues again).
  bool AlwaysReserveContinuationNotice() const noexcept { return alwaysReserveContinuationNotice_; }

  // Whether any definition was ever made in this process; until then no
  // block can hold a reference and the traversals skip their walks.
  static bool AnyDefined() noexcept;

 private:
  const PdfDocument* document_;
  PdfBlockList blocks_;
  PdfBlockList separator_;
  PdfBlockList continuationSeparator_;
  PdfBlockList continuationNotice_;
  PdfFootnotePlacement placement_;
  bool alwaysReserveContinuationNotice_;
};

using PdfFootnoteDefinitionPtr = std::shared_ptr<const PdfFootnoteDefinition>;

}  // namespace marlune::pdf
