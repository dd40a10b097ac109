/*
 * Builds the document as an ordered list of blocks and saves it with a record of the output. Every
 * block goes through AddBlock to the sink on top of a stack, whose bottom sink appends to the
 * document's own list. Nested content pushes a sink, lets a callback add blocks, pops the sink and
 * then adds one enclosing block to the sink below. Saving checks footnotes and text encoding
 * first, then writes through a hashing stream and appends a step to a copy of the pipeline report.
 */
#include "pdf/model/PdfDocument.h"

#include "core/Errors.h"
#include "core/io/OfficeStreamWriter.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/blocks/ContainerBlock.h"
#include "pdf/model/blocks/MultiColumnBlock.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfPageCanvas.h"
#include "pdf/model/notes/PdfFootnote.h"
#include "pdf/model/notes/PdfFootnoteTraversal.h"
#include "pdf/model/options/PdfArgument.h"
#include "pdf/model/report/PdfOutputDiagnostics.h"
#include "pdf/model/saving/PdfPipelineHashingStream.h"
#include "pdf/model/tables/TableBlock.h"
#include "pdf/model/text/HeadingBlock.h"
#include "pdf/model/text/PdfTextEncodingPreflight.h"
#include "pdf/model/text/RichParagraphBlock.h"

namespace marlune::pdf {

namespace {

void Apply(std::optional<std::u16string>& field, const std::optional<std::u16string>& value) {
  if (!value) return;
  if (value->empty()) {
    field.reset();
  } else {
    field = value;
  }
}

}  // namespace

PdfDocument::PdfDocument(const PdfCreateOptionsPtr& options, bool useThemeDefaults) {
  if (options) {
    options_ = options->CreateDocumentSnapshot(useThemeDefaults);
  } else {
    options_ = std::make_shared<PdfCreateOptions>();
    options_->UseThemeDefaults = false;
  }
  // This runs on the document's own options object, after the snapshot is taken, so the generated
  // metadata belongs to this document.
  options_->MaterializeAutomaticPdfXProductionMetadata();
  // The root sink holds this document's address, which stays valid because the document cannot be
  // copied or moved. PopScope keeps this entry, so AddBlock can rely on the stack not being empty.
  sinks_.push_back([this](const PdfBlockPtr& block) { blocks_.push_back(block); });
}

PdfDocument& PdfDocument::Meta(const std::optional<std::u16string>& title,
                               const std::optional<std::u16string>& author,
                               const std::optional<std::u16string>& subject,
                               const std::optional<std::u16string>& keywords) {
  Apply(title_, title);
  Apply(author_, author);
  Apply(subject_, subject);
  Apply(keywords_, keywords);
  return *this;
}

PdfDocument& PdfDocument::AddBlock(const PdfBlockPtr& block) {
  PdfArgument::NotNull(block, "block");
  // The check comes before any sink runs, so a refused block is not added anywhere.
  RequireFootnoteFlow(*block);
  // Copy the sink: a sink may push or pop scopes while it runs.
  const BlockSink sink = sinks_.back();
  if (const auto table = BlockAs<TableBlock>(block); table && table->Style()) {
    const PdfTableStyle& style = *table->Style();
    if (style.BorderFrame && !style.Position && style.InlineFlow) {
      // The container takes the place of the table, hence the return; falling through would add
      // the table a second time.
      sink(std::make_shared<ContainerBlock>(*table));
      return *this;
    }
  }
  sink(block);
  return *this;
}

PdfTableRecord PdfDocument::AddTableBlock(const std::shared_ptr<TableBlock>& table) {
  // AddBlock goes first because it checks for null before the table is read below. The record
  // describes the table passed in, even if a container was added in its place.
  AddBlock(table);
  return {table->Rows().size(), table->Style() ? table->Style()->Caption : std::nullopt, table->ColumnCount(),
          0};
}

PdfDocument& PdfDocument::AddPageBlock(const std::shared_ptr<PageBlock>& pageBlock) {
  // Checked here as well so that the error names this method's parameter.
  return AddBlock(PdfArgument::NotNull(pageBlock, "pageBlock"));
}

PdfDocument& PdfDocument::Canvas(const std::function<void(PdfPageCanvas&)>& build) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfPageCanvas canvas;
  build(canvas);
  // The block is made after build returns, so an exception from build adds no canvas block.
  return AddBlock(std::make_shared<PdfCanvasBlock>(canvas.Items()));
}

// Scopes have to end in the reverse order of their creation: ending one removes whichever sink is
// on top, without checking that it is its own.
PdfDocument::Scope PdfDocument::PushBlockScope(BlockSink addBlock) {
  if (!addBlock) PdfArgument::ThrowNull("addBlock");
  sinks_.push_back(std::move(addBlock));
  return Scope(this);
}

void PdfDocument::PopScope() noexcept {
  if (sinks_.size() > 1) sinks_.pop_back();
}

PdfBlockList PdfDocument::BuildFlowBlocks(const std::function<void(PdfContentBuilder&)>& compose) {
  if (!compose) PdfArgument::ThrowNull("compose");
  // Declared before the scope so that it outlives the sink, which refers to it. The scope also
  // removes the sink if compose throws, and the blocks collected until then are dropped.
  PdfBlockList collected;
  Scope scope = PushBlockScope([&collected](const PdfBlockPtr& block) { collected.push_back(block); });
  PdfContentBuilder builder(this);
  compose(builder);
  return collected;
}

std::shared_ptr<PdfParagraph> PdfDocument::AddParagraph(const std::function<void(PdfParagraph&)>& build,
                                                        const PdfParagraphStylePtr& style, PdfAlign alignment,
                                                        std::optional<core::OfficeColor> color) {
  if (!build) PdfArgument::ThrowNull("build");
  auto paragraph = std::make_shared<PdfParagraph>(alignment, this, std::move(color));
  build(*paragraph);
  // Adding the block after build lets the footnote check in AddBlock see the finished runs.
  AddBlock(std::make_shared<RichParagraphBlock>(paragraph, style));
  return paragraph;
}

PdfDocument& PdfDocument::Heading(int level, const std::optional<std::u16string>& text,
                                  const std::function<void(PdfParagraph&)>& build, PdfAlign alignment,
                                  std::optional<core::OfficeColor> color, const PdfHeadingStylePtr& style) {
  if (!build) PdfArgument::ThrowNull("build");
  PdfParagraph paragraph(alignment, this, std::move(color));
  build(paragraph);
  // Alignment and color are read back from the paragraph after build has run, not taken from the
  // arguments.
  return AddBlock(std::make_shared<HeadingBlock>(level, text, paragraph.Align(), paragraph.Color(),
                                                 std::nullopt, std::nullopt, std::nullopt, style,
                                                 paragraph.Runs().get()));
}

PdfDocument& PdfDocument::Columns(const std::function<void(PdfContentBuilder&)>& compose,
                                  const PdfMultiColumnOptionsPtr& options) {
  // The inner scope is closed when this returns, so the columns block goes to the sink that was
  // active before the call.
  const PdfBlockList blocks = BuildFlowBlocks(compose);
  return AddBlock(std::make_shared<MultiColumnBlock>(&blocks, options));
}

PdfDocument& PdfDocument::Panel(const std::function<void(PdfContentBuilder&)>& compose,
                                const PdfPanelStylePtr& style) {
  const PdfBlockList blocks = CollapseTrailingPanelSpacing(BuildFlowBlocks(compose));
  return AddBlock(std::make_shared<ContainerBlock>(&blocks, true, style));
}

PdfBlockList PdfDocument::CollapseTrailingPanelSpacing(const PdfBlockList& blocks) const {
  PdfBlockList collapsed = blocks;
  const auto last = collapsed.empty() ? nullptr : BlockAs<RichParagraphBlock>(collapsed.back());
  // Spacing set on the paragraph itself is kept; spacing that comes only from the default style is
  // not. A last paragraph without a style under a default of 8 pt after ends with 0, while one
  // that sets 12 pt keeps it.
  if (!last || (last->Style() && last->Style()->SpacingAfter())) return collapsed;
  const PdfParagraphStylePtr& base = last->Style() ? last->Style() : options_->DefaultParagraphStyle;
  // Styles are shared, so the change is made on a clone; otherwise other paragraphs with the same
  // style, or the default itself, would lose their spacing. The clone keeps the remaining
  // settings.
  PdfParagraphStylePtr style = base ? base->Clone() : std::make_shared<PdfParagraphStyle>();
  style->SetSpacingAfter(core::OfficeLength());
  // Only the copied list gets the new block; the caller's list and its paragraph stay as they
  // were.
  collapsed.back() = last->WithStyle(style);
  return collapsed;
}

PdfHorizontalRuleStylePtr PdfDocument::CreateHorizontalRuleStyle(
    const PdfHorizontalRuleStylePtr& style, std::optional<core::OfficeLength> thickness,
    std::optional<core::OfficeColor> color, std::optional<core::OfficeLength> spacingBefore,
    std::optional<core::OfficeLength> spacingAfter) {
  if (!style && !thickness && !color && !spacingBefore && !spacingAfter) return nullptr;
  // Cloning keeps the caller's style free of the values set below.
  PdfHorizontalRuleStylePtr rule = style ? style->Clone() : std::make_shared<PdfHorizontalRuleStyle>();
  if (thickness) rule->SetThickness(*thickness);
  if (color) rule->Color = *color;
  if (spacingBefore) rule->SetSpacingBefore(*spacingBefore);
  if (spacingAfter) rule->SetSpacingAfter(*spacingAfter);
  return rule;
}

PdfListRecord PdfDocument::AddListBlock(const std::shared_ptr<PdfListBlock>& list) {
  PdfArgument::NotNull(list, "list");
  AddBlock(list);
  return {list->Items().size(), list->IsNumbered()};
}

PdfDocument& PdfDocument::BeginRunningContentSection(int sectionIndex,
                                                     const PdfCreateOptionsPtr& continuationOptions) {
  return AddBlock(std::make_shared<RunningContentSectionBlock>(continuationOptions, sectionIndex));
}

PdfDocument& PdfDocument::AddComposedPage(const std::function<void(PdfPageBuilder&)>& configure) {
  if (!configure) PdfArgument::ThrowNull("configure");
  auto pageOptions = options_->Clone();
  // Only the first page group inherits an explicit page-number start.
  if (!blocks_.empty()) pageOptions->ClearExplicitPageNumberStart();
  auto pageBlock = std::make_shared<PageBlock>(pageOptions);
  {
    // The inner braces end this scope before AddPageBlock runs. With the sink still in place, the
    // page block would be added to itself.
    Scope scope = PushBlockScope([pageBlock](const PdfBlockPtr& block) { pageBlock->AddBlock(block); });
    const PdfCreateOptionsPtr saved = std::exchange(currentPageOptions_, pageOptions);
    // Puts the former page options back when configure returns or throws; for a nested call these
    // are the outer page's options.
    struct Restore {
      PdfCreateOptionsPtr& slot;
      PdfCreateOptionsPtr saved;
      ~Restore() { slot = std::move(saved); }
    } restore{currentPageOptions_, saved};
    PdfPageBuilder builder(this, pageOptions);
    configure(builder);
  }
  return AddPageBlock(pageBlock);
}

PdfDocument::GeneratedSectionLayoutScope PdfDocument::BeginGeneratedSectionLayout() {
  // Only the outermost scope takes the snapshot and creates the table. Nested scopes raise the
  // depth and share both.
  if (layoutDepth_++ == 0) {
    layoutSectionSnapshot_ = sectionCounter_;
    layoutLookup_.emplace();
    layoutCounter_ = 0;
    layoutSecondCounter_ = 0;
  }
  return GeneratedSectionLayoutScope(this);
}

void PdfDocument::EndGeneratedSectionLayout() noexcept {
  // Without this guard an unmatched call would make the depth negative, and the next outermost
  // scope would skip its setup.
  if (layoutDepth_ == 0) return;
  if (--layoutDepth_ == 0) {
    layoutSectionSnapshot_ = 0;
    layoutLookup_.reset();
    layoutCounter_ = 0;
    layoutSecondCounter_ = 0;
  }
}

PdfPipelineReport PdfDocument::AppendOutputStep(const std::string& name, const std::exception_ptr& error,
                                                std::chrono::nanoseconds elapsed,
                                                std::optional<PdfArtifactInfo> artifact) const {
  PdfPipelineStep step;
  step.Name = name;
  // The stored report is read and not changed: the step goes into the report that Append returns,
  // so repeated saves do not pile up steps.
  step.Input = pipelineReport_.Output();
  step.Output = std::move(artifact);
  step.Stage = PdfPipelineStage::Output;
  step.Succeeded = !error;
  step.Duration = elapsed;
  if (error) step.Diagnostics = PdfOutputDiagnostics::BuildExceptionDiagnostics(error);
  return pipelineReport_.Append(std::move(step));
}

// Encoding failures come back as a value, which is empty when the text can be written; a footnote
// failure is thrown from here directly.
std::optional<PdfTextEncodingPreflightException> PdfDocument::FindTextEncodingPreflightFailure(
    const core::CancellationToken& token) const {
  // An unsupported body profile stops the save before any text analysis.
  ValidateFootnoteDocument();
  return TryCreateTextEncodingPreflightException(*this, token);
}

PdfSaveResult PdfDocument::SaveWithEvidence(core::Stream& destination, const core::CancellationToken& token,
                                            const PdfWriteStep& write) {
  if (!write) PdfArgument::ThrowNull("write");
  token.ThrowIfCancellationRequested();
  // The clock starts before the preflight, so the reported duration covers the checks as well as
  // the writing.
  const auto started = std::chrono::steady_clock::now();
  if (auto failure = FindTextEncodingPreflightFailure(token)) throw std::move(*failure);

  PdfPipelineHashingStream hashing(destination);
  PdfWriteOutcome outcome;
  core::OfficeStreamWriter::Write(hashing,
                                  [&](core::Stream& stream) { outcome = write(stream, *this, token); });
  // Completed only after Write has returned, because the page count comes from the outcome and the
  // artifact has to describe all bytes written. If write throws, neither an artifact nor a step is
  // made here.
  PdfArtifactInfo artifact = hashing.Complete(outcome.PageCount);

  const auto elapsed = std::chrono::steady_clock::now() - started;
  return PdfSaveResult(outcome.BytesWritten, std::move(outcome.SerializationReport),
                       AppendOutputStep("Save", nullptr, elapsed, std::move(artifact)), nullptr, {}, nullptr,
                       {});
}

void PdfDocument::ValidateTextAnnotationIcon(std::int32_t icon, const std::string& parameterName) {
  // Both ends are allowed: 0 and 6 pass, -1 and 7 throw.
  if (icon < 0 || icon > 6) {
    throw core::ArgumentOutOfRangeError(
        parameterName,
        "PDF text annotation icon must be Comment, Key, Note, Help, NewParagraph, Paragraph, or Insert.");
  }
}

}  // namespace marlune::pdf
