#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CancellationToken.h"
#include "core/io/Stream.h"
#include "pdf/model/blocks/IPdfBlock.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/blocks/PdfHorizontalRuleStyle.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/blocks/PdfMultiColumnOptions.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfImageRequest.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/saving/PdfPipelineReport.h"
#include "pdf/model/saving/PdfSaveResult.h"
#include "pdf/model/saving/PdfWriteOutcome.h"
#include "pdf/model/text/PdfHeadingStyle.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfParagraphStyle.h"
#include "pdf/model/text/PdfTextEncodingPreflightException.h"

namespace marlune::pdf {

class PdfFormFieldStyle;

class PdfFootnoteDefinition;
struct PdfFootnoteOptions;

class PdfPageCanvas;
class PdfPageBuilder;
class PdfContentBuilder;
class TableBlock;

// What adding a table to a document answers.
struct PdfTableRecord {
  std::size_t RowCount = 0;
  std::optional<std::u16string> Caption;
  std::int32_t ColumnCount = 0;
  // Held for the layout's use; always 0 when a table is added.
  std::int32_t Reserved = 0;
};

// The in-memory PDF: an options snapshot, the ordered top-level blocks and a
// stack of block sinks through which every nested builder adds its blocks.
class PdfDocument {
 public:
  using BlockSink = std::function<void(const PdfBlockPtr&)>;

  // Pops its sink once, also when the scope ends by an exception.
  class Scope {
   public:
    explicit Scope(PdfDocument* document) : document_(document) {}
    Scope(Scope&& other) noexcept : document_(std::exchange(other.document_, nullptr)) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { Dispose(); }
    void Dispose() noexcept {
      if (document_ != nullptr) std::exchange(document_, nullptr)->PopScope();
    }

   private:
    PdfDocument* document_;
  };

  class GeneratedSectionLayoutScope {
   public:
    explicit GeneratedSectionLayoutScope(PdfDocument* document) : document_(document) {}
    GeneratedSectionLayoutScope(GeneratedSectionLayoutScope&& other) noexcept
        : document_(std::exchange(other.document_, nullptr)) {}
    GeneratedSectionLayoutScope(const GeneratedSectionLayoutScope&) = delete;
    GeneratedSectionLayoutScope& operator=(const GeneratedSectionLayoutScope&) = delete;
    ~GeneratedSectionLayoutScope() {
      if (document_ != nullptr) std::exchange(document_, nullptr)->EndGeneratedSectionLayout();
    }

   private:
    PdfDocument* document_;
  };

  // No options: defaults with theme defaults off. The document keeps a
  // snapshot (CreateDocumentSnapshot) and never the caller's object.
  explicit PdfDocument(const PdfCreateOptionsPtr& options = nullptr, bool useThemeDefaults = false);
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  const PdfCreateOptionsPtr& Options() const noexcept { return options_; }
  const PdfBlockList& Blocks() const noexcept { return blocks_; }
  const std::optional<std::u16string>& Title() const noexcept { return title_; }
  const std::optional<std::u16string>& Author() const noexcept { return author_; }
  const std::optional<std::u16string>& Subject() const noexcept { return subject_; }
  const std::optional<std::u16string>& Keywords() const noexcept { return keywords_; }
  // The options of the page group being configured, while AddComposedPage runs.
  const PdfCreateOptionsPtr& CurrentPageOptions() const noexcept { return currentPageOptions_; }

  // None keeps a value, an empty text clears it, other text replaces it.
  PdfDocument& Meta(const std::optional<std::u16string>& title, const std::optional<std::u16string>& author,
                    const std::optional<std::u16string>& subject,
                    const std::optional<std::u16string>& keywords);

  // A table whose style has a border frame, no position and inline flow is
  // added as the container that draws the frame around a frameless copy.
  PdfDocument& AddBlock(const PdfBlockPtr& block);
  PdfDocument& AddPageBlock(const std::shared_ptr<PageBlock>& pageBlock);
  // One canvas block of the items build places on a top-level canvas
  // (coordinates on the page, not negative).
  PdfDocument& Canvas(const std::function<void(PdfPageCanvas&)>& build);
  [[nodiscard]] Scope PushBlockScope(BlockSink addBlock);
  // Pops the top sink unless it is the root.
  void PopScope() noexcept;
  // The blocks compose adds, collected apart from the enclosing sink.
  PdfBlockList BuildFlowBlocks(const std::function<void(PdfContentBuilder&)>& compose);

  std::shared_ptr<PdfParagraph> AddParagraph(const std::function<void(PdfParagraph&)>& build,
                                             const PdfParagraphStylePtr& style = nullptr,
                                             PdfAlign alignment = PdfAlign::Left,
                                             std::optional<core::OfficeColor> color = {});
  // A heading of the level (1 to 9) whose runs build fills; the heading
  // block checks the text, alignment and level.
  PdfDocument& Heading(int level, const std::optional<std::u16string>& text,
                       const std::function<void(PdfParagraph&)>& build, PdfAlign alignment = PdfAlign::Left,
                       std::optional<core::OfficeColor> color = {},
                       const PdfHeadingStylePtr& style = nullptr);
  // A Columns block of the blocks compose adds, with a copy of the options.
  PdfDocument& Columns(const std::function<void(PdfContentBuilder&)>& compose,
                       const PdfMultiColumnOptionsPtr& options);
  // A panel of the blocks compose adds, its last paragraph without spacing
  // after; without a style the panel takes the options' default one.
  PdfDocument& Panel(const std::function<void(PdfContentBuilder&)>& compose, const PdfPanelStylePtr& style);
  // The blocks with a last paragraph that sets no spacing after of its own
  // given spacing after 0; other lists unchanged.
  PdfBlockList CollapseTrailingPanelSpacing(const PdfBlockList& blocks) const;
  // Null when neither a base style nor any value is given; otherwise a copy
  // of the base (or a default style) with each given value set.
  static PdfHorizontalRuleStylePtr CreateHorizontalRuleStyle(const PdfHorizontalRuleStylePtr& style,
                                                             std::optional<core::OfficeLength> thickness,
                                                             std::optional<core::OfficeColor> color,
                                                             std::optional<core::OfficeLength> spacingBefore,
                                                             std::optional<core::OfficeLength> spacingAfter);
  // A table built by the caller, through AddBlock.
  PdfTableRecord AddTableBlock(const std::shared_ptr<TableBlock>& table);
  // A bulleted or numbered list built by the caller.
  PdfListRecord AddListBlock(const std::shared_ptr<PdfListBlock>& list);
  PdfDocument& BeginRunningContentSection(int sectionIndex, const PdfCreateOptionsPtr& continuationOptions);

  // A text field block; absent lengths take 180 pt wide, 22 pt high, 10 pt
  // text, no spacing before and 6 pt after.
  struct TextFieldLengths {
    std::optional<core::OfficeLength> Width, Height, FontSize, SpacingBefore, SpacingAfter;
  };
  PdfDocument& TextField(const std::u16string& name, const std::u16string& value, PdfAlign alignment,
                         const TextFieldLengths& lengths = {},
                         const std::shared_ptr<const PdfFormFieldStyle>& style = nullptr);

  // Footnotes. A definition's body and decoration stories are built through
  // private sinks and validated; paragraphs then cite it from their runs.
  // No options: no decorations, page-bottom placement.
  std::shared_ptr<const PdfFootnoteDefinition> DefineFootnote(
      const std::function<void(PdfContentBuilder&)>& build, const PdfFootnoteOptions* options = nullptr);
  // A story the layout cuts over pages at the cursor (endnotes after the
  // text): the body, the decorations above its first and its later
  // fragments and below each fragment another follows, each built through a
  // private sink and validated as note content (an absent decoration is
  // empty). The first switch reserves the closing decoration below every
  // fragment; the second lets a later fragment take up to its decoration's
  // height from the bottom margin on a page without notes, closing
  // decoration or running footer. ArgumentNullError without build.
  PdfDocument& ContinuedFlow(const std::function<void(PdfContentBuilder&)>& build,
                             const std::function<void(PdfContentBuilder&)>& firstDecoration,
                             const std::function<void(PdfContentBuilder&)>& continuedDecoration,
                             const std::function<void(PdfContentBuilder&)>& closingDecoration,
                             bool alwaysReserveClosingDecoration, bool continuedMayUseBottomMargin);
  // NotSupportedError at the first block the footnote layout cannot place.
  static void ValidateFootnoteBlocks(const PdfBlockList& blocks, const PdfCreateOptions* options,
                                     bool tablesAllowed);
  static void ValidateFootnoteTable(const TableBlock& table, const PdfCreateOptions* options);
  // ArgumentError for a cited note of another document; when any top-level
  // block cites a note: every top-level block through
  // ValidateFootnoteBodyProfile with the document's options.
  void ValidateFootnoteDocument() const;
  // NotSupportedError for body flow the page footnotes cannot follow in the
  // block or the blocks inside it (columns, rows, anchored canvases,
  // floating tables); a page block's own options govern its blocks.
  static void ValidateFootnoteBodyProfile(const IPdfBlock& block, const PdfCreateOptions* options);

  // Pictures: admitted from their bytes (cached per buffer and by content),
  // then added as image blocks of the box.
  PdfAddedImage AddImage(const core::images::ImageBytes& imageBytes, core::OfficeLength width,
                         core::OfficeLength height, const PdfImageRequest& request = {});
  PdfAddedImage AddImageCore(const core::images::ImageBytes& imageBytes, double width, double height,
                             const PdfImageRequest& request);
  // A picture admitted before (by TryPrepareImageKeepingSvg), not admitted again.
  PdfAddedImage AddImageCore(const PreparedImage& prepared, double width, double height,
                             const PdfImageRequest& request);
  PreparedImage PrepareImageBytes(const core::images::ImageBytes& data, const core::CancellationToken& token);
  PreparedImage PrepareImageKeepingSvg(const core::images::ImageBytes& data,
                                       const core::CancellationToken& token);
  // False with the refusal's message (not supported, argument or export
  // limit errors) instead of raising it.
  bool TryPrepareImageKeepingSvg(const core::images::ImageBytes& data, const core::CancellationToken& token,
                                 PreparedImage& prepared, std::string& error);
  const PdfPreparedImageCache& ImageCache() const noexcept { return imageCache_; }
  PdfDocument& AddComposedPage(const std::function<void(PdfPageBuilder&)>& configure);

  [[nodiscard]] GeneratedSectionLayoutScope BeginGeneratedSectionLayout();
  void EndGeneratedSectionLayout() noexcept;
  int GeneratedSectionLayoutDepth() const noexcept { return layoutDepth_; }
  // The section counter as the outermost layout scope found it (0 outside
  // one), and the scope's lookup table, created empty by that scope.
  std::int32_t GeneratedSectionLayoutSnapshot() const noexcept { return layoutSectionSnapshot_; }
  const std::optional<std::unordered_map<std::string, std::int32_t>>& GeneratedSectionLookup()
      const noexcept {
    return layoutLookup_;
  }
  // The two document counters, each starting at 1.
  std::int32_t SectionCounter() const noexcept { return sectionCounter_; }
  std::int32_t SecondCounter() const noexcept { return secondCounter_; }

  // The creation step only; every save starts its own report from it.
  const PdfPipelineReport& PipelineReport() const noexcept { return pipelineReport_; }
  // This document's report with one output step appended: succeeded exactly
  // when there is no error, input the report's current output, the given
  // artifact and duration, and the error's diagnostics.
  PdfPipelineReport AppendOutputStep(const std::string& name, const std::exception_ptr& error,
                                     std::chrono::nanoseconds elapsed,
                                     std::optional<PdfArtifactInfo> artifact) const;
  // Refuses text the PDF fonts cannot encode before any byte is written,
  // then runs write into the destination through a hashing stream (a
  // seekable destination is rewritten from its start and cut to the
  // output) and describes the save. A failure of write passes on; the
  // destination keeps what was written.
  PdfSaveResult SaveWithEvidence(core::Stream& destination, const core::CancellationToken& token,
                                 const PdfWriteStep& write);

  // Text-annotation icons are Comment 0 to Insert 6; another value is an
  // ArgumentOutOfRangeError for parameterName.
  static void ValidateTextAnnotationIcon(std::int32_t icon, const std::string& parameterName);

 private:
  // The notes a block cites belong to this document, and only ordinary
  // single-column flow cites any.
  void RequireFootnoteFlow(const IPdfBlock& block) const;
  // The findings of the text-encoding preflight, raised by SaveWithEvidence.
  std::optional<PdfTextEncodingPreflightException> FindTextEncodingPreflightFailure(
      const core::CancellationToken& token) const;

  PdfCreateOptionsPtr options_;
  PdfBlockList blocks_;
  PdfPreparedImageCache imageCache_;
  PdfPipelineReport pipelineReport_ = PdfPipelineReport::Created();
  std::vector<BlockSink> sinks_;
  std::optional<std::u16string> title_, author_, subject_, keywords_;
  PdfCreateOptionsPtr currentPageOptions_;
  std::int32_t sectionCounter_ = 1;
  std::int32_t secondCounter_ = 1;
  std::optional<std::unordered_map<std::string, std::int32_t>> layoutLookup_;
  int layoutDepth_ = 0;
  std::int32_t layoutSectionSnapshot_ = 0;
  std::int32_t layoutCounter_ = 0;
  std::int32_t layoutSecondCounter_ = 0;
};

}  // namespace marlune::pdf
