#include "pdf/model/PdfDocument.h"

#include "pdf/model/PdfArgument.h"
#include "pdf/model/PdfPageBuilder.h"
#include "pdf/model/RichParagraphBlock.h"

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
  // Copy the sink: a sink may push or pop scopes while it runs.
  const BlockSink sink = sinks_.back();
  sink(block);
  return *this;
}

PdfDocument& PdfDocument::AddPageBlock(const std::shared_ptr<PageBlock>& pageBlock) {
  return AddBlock(PdfArgument::NotNull(pageBlock, "pageBlock"));
}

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
  AddBlock(std::make_shared<RichParagraphBlock>(paragraph, style));
  return paragraph;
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
    Scope scope = PushBlockScope([pageBlock](const PdfBlockPtr& block) { pageBlock->AddBlock(block); });
    const PdfCreateOptionsPtr saved = std::exchange(currentPageOptions_, pageOptions);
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
  if (layoutDepth_++ == 0) {
    layoutSectionSnapshot_ = sectionCounter_;
    layoutCounter_ = 0;
    layoutSecondCounter_ = 0;
  }
  return GeneratedSectionLayoutScope(this);
}

void PdfDocument::EndGeneratedSectionLayout() noexcept {
  if (layoutDepth_ == 0) return;
  if (--layoutDepth_ == 0) {
    layoutSectionSnapshot_ = 0;
    layoutCounter_ = 0;
    layoutSecondCounter_ = 0;
  }
}

}  // namespace marlune::pdf
