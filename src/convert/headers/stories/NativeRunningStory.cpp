#include "convert/headers/stories/NativeRunningStory.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfConverter.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/columns/NativePdfColumnFlow.h"
#include "convert/document/NativeElementWalk.h"
#include "convert/fonts/NativeFontMap.h"
#include "convert/headers/NativePageNumberFields.h"
#include "convert/headers/stories/NativeImplicitRunningParagraph.h"
#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/headers/stories/NativeRunningStoryJoinDiagnostics.h"
#include "convert/notes/NativeNoteContext.h"
#include "convert/notes/NativeNoteNumbering.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/sections/NativePageSetup.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "convert/spacing/NativeSpacingCollapseFlow.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/NativeMixedTextBoxes.h"
#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"
#include "word/WordElement.h"
#include "word/package/WordDocument.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/sections/WordHeaderFooterResolutionSnapshot.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

constexpr const char* kDisposedMessage =
    "The source Word document was disposed before its PDF was written. Save or write the PDF before "
    "disposing the document.";

// Captured once per story; every page renders from it without changing it.
struct RunningStoryState {
  explicit RunningStoryState(const NativeRunningStoryInputs& inputs) : Inputs(inputs) {}

  std::weak_ptr<const void> DocumentLifetime;
  word::WordDocument* Document = nullptr;
  const word::WordSection* Section = nullptr;
  bool Empty = false;
  NativeRunningStoryInputs Inputs;
  NativeElementList Elements;
  WordPdfTrackedChangeView TrackedChanges = WordPdfTrackedChangeView::Markup;
  // The conversion's resolution of each section's stories, when it had one
  // to share: the pages are drawn after the conversion's own scope ended.
  std::shared_ptr<const word::WordHeaderFooterResolutionSnapshot> Resolution;
  bool PageNumber = false;
  // The story's root element, by which the conversion remembers that it
  // was made and drawn.
  const void* Story = nullptr;
  // A story without fields (and without the options' page number) draws
  // the same blocks on every page of one size: they are converted once per
  // page geometry and handed out again.
  bool PageIndependent = false;
  struct ConvertedPage {
    core::OfficeLength ContentWidth, PageWidth, PageHeight;
    pdf::PdfBlockList Blocks;
  };
  std::vector<ConvertedPage> Converted;
};

bool HasFields(const word::WordHeaderFooter& story) {
  bool found = false;
  ox::WalkDescendants(story.Root(), [&](pugi::xml_node node) {
    if (ox::Is(node, ox::names::w::instrText) || ox::Is(node, ox::names::w::fldSimple)) found = true;
    return !found;
  });
  return found;
}

// An empty part keeps one empty line of its default paragraph (and its
// spacing before) in its place; with bar tab stops the line is a paragraph
// holding the mark, so that the bars are drawn.
void RenderEmptyPart(INativePdfFlow& flow, NativeSpacingCollapseFlow& collapse,
                     const RunningStoryState& state, const NativeDocumentDefaults& defaults) {
  const word::WordParagraph paragraph = CreateNativeImplicitRunningParagraph(*state.Document);
  if (!ShouldRenderNativeEmptyParagraphLineBox(paragraph)) return;
  const NativeFontMap* fontMap = state.Inputs.FontMap.get();
  const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap);
  style.Style->SetSpacingAfter(core::OfficeLength());
  if (TryRenderNativeBarEmptyParagraph(collapse, paragraph, *style.Style, defaults, fontMap)) return;
  flow.Spacer(style.Style->SpacingBefore().ToPoints() +
              ResolveNativeParagraphLineBoxHeight(paragraph, defaults, style.Metrics));
  collapse.LeadingSpacer = false;
  collapse.PreviousSpacingAfter.reset();
}

// A paragraph whose text boxes cannot stand at their page positions shows
// their text with its own, said once per story when it is built.
void ReportMixedTextBoxes(const word::WordHeaderFooter& story, const word::WordSection& section,
                          const NativeRunningStoryInputs& inputs) {
  WordPdfExportOptions& options = *inputs.Options;
  NativeDocumentDefaults defaults = inputs.Defaults;
  defaults.RunningContentSection = &section;
  const pdf::PdfPageSize pageSize = GetNativePageSize(section, options);
  ox::WalkDescendants(story.Root(), [&](pugi::xml_node node) {
    if (ox::Is(node, ox::names::w::txbxContent)) return false;
    if (!ox::Is(node, ox::names::w::p)) return true;
    const word::WordParagraph paragraph(story.Document(), node);
    const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
    if (GetNativeVisibleTextBoxes(paragraph, runs).empty()) return true;
    const bool fields = ox::FirstDescendant(node, ox::names::w::fldSimple) ||
                        ox::FirstDescendant(node, ox::QName{"w:fldChar"});
    if (!fields && TryPrepareNativeAnchoredRunningTextBoxParagraph(paragraph, runs, pageSize, &options,
                                                                   defaults, inputs.FontMap.get()))
      return true;
    RecordNativeMixedTextBoxDiagnostic(paragraph, runs, &options, "header/footer paragraph");
    return true;
  });
}

void ConvertPage(pdf::PdfContentBuilder& target, const RunningStoryState& state,
                 const pdf::PdfRunningContentContext& context) {
  const NativeTrackedChangeViewScope trackedChanges(state.TrackedChanges);
  std::optional<word::WordHeaderFooterResolutionSnapshot::Scope> resolution;
  if (state.Resolution) resolution.emplace(state.Resolution->Use());
  WordPdfExportOptions& options = *state.Inputs.Options;

  const pdf::PdfPageSize pageSize(context.PageWidth, context.PageHeight);
  auto column = std::make_shared<NativePdfColumnFlow>(target, pageSize);
  NativeSpacingCollapseFlow flow(column, true);
  NativeDocumentDefaults defaults = state.Inputs.Defaults;
  defaults.RunningContentContext = &context;
  defaults.RunningContentSection = state.Section;
  if (state.Empty) RenderEmptyPart(*column, flow, state, defaults);
  // Each page reads the labels through its own snapshot, so drawing a story
  // never changes the conversion's numbering. The story's notes follow the
  // section, so its references tie to no page definition. A story made
  // without the conversion's labels reads a numbering of its own, begun
  // for its section.
  std::optional<NativeNoteNumbering> numbering;
  if (state.Inputs.NoteNumbering) {
    numbering.emplace(state.Inputs.NoteNumbering->CreateRunningReferenceSnapshot(*state.Section));
  } else {
    numbering.emplace(*state.Document, state.Inputs.Options.get());
    numbering->BeginSection(*state.Section);
  }
  NativeNoteContext notes(*numbering);
  const NativeNoteContextScope noteScope(&notes);
  WalkNativeBodyElements(flow, *state.Section, state.Elements, &options, context.ContentWidth.ToPoints(),
                         defaults, state.Inputs.FontMap.get(), &state.Inputs.ListMarkers, false);
  if (state.PageNumber) {
    const std::u16string text = FormatNativeRunningPageTokens(GetNativePageNumberFormat(&options), context);
    flow.Paragraph(
        [&](pdf::PdfParagraph& paragraph) {
          const std::vector<pdf::PdfTextRunPtr> runs{pdf::PdfTextRun::Normal(text)};
          paragraph.AddRuns(&runs);
        },
        pdf::PdfAlign::Right, std::nullopt, nullptr);
  }
}

void RenderPage(pdf::PdfContentBuilder& target, RunningStoryState& state,
                const pdf::PdfRunningContentContext& context) {
  if (state.DocumentLifetime.expired()) throw core::ObjectDisposedError(kDisposedMessage);
  state.Inputs.Options->CancellationToken.ThrowIfCancellationRequested();
  // Later pages, layout passes and sections draw the same content again.
  const NativeExportWarningsMuteScope mute(
      !state.Inputs.Options->RunningStoriesDrawn.insert(state.Story).second);
  if (!state.PageIndependent) {
    ConvertPage(target, state, context);
    return;
  }
  auto converted = std::ranges::find_if(state.Converted, [&](const RunningStoryState::ConvertedPage& page) {
    return page.ContentWidth == context.ContentWidth && page.PageWidth == context.PageWidth &&
           page.PageHeight == context.PageHeight;
  });
  if (converted == state.Converted.end()) {
    pdf::PdfBlockList blocks = target.Document().BuildFlowBlocks(
        [&](pdf::PdfContentBuilder& builder) { ConvertPage(builder, state, context); });
    converted = state.Converted.insert(state.Converted.end(), {context.ContentWidth, context.PageWidth,
                                                               context.PageHeight, std::move(blocks)});
  }
  for (const pdf::PdfBlockPtr& block : converted->Blocks) target.Document().AddBlock(block);
}

}  // namespace

pdf::PdfHeaderFooterBuilder::ContentFactory CreateNativeRunningStory(const word::WordHeaderFooter& story,
                                                                     const word::WordSection& section,
                                                                     const NativeRunningStoryInputs& inputs,
                                                                     bool pageNumber) {
  auto state = std::make_shared<RunningStoryState>(inputs);
  state->Document = &section.Document();
  state->DocumentLifetime = section.Document().LifetimeToken();
  state->Section = &section;
  state->Empty = !ox::FirstElement(story.Root());
  state->Inputs.Defaults.Links = nullptr;
  state->Inputs.Defaults.FormFieldNames = nullptr;
  state->Inputs.Defaults.RunningStoryHasDisallowedTextBoxPeers =
      HasNativeRunningStoryPeerConstraint(&story, inputs.Defaults);
  state->Elements = CollapseNativeParagraphElements(story.GetWordElements());
  state->TrackedChanges = CurrentNativeTrackedChangeView();
  if (const auto* resolution = word::WordHeaderFooterResolutionSnapshot::Current(section.Document()))
    state->Resolution = resolution->weak_from_this().lock();
  state->PageNumber = pageNumber;
  state->PageIndependent = !pageNumber && !HasFields(story);
  state->Story = story.Root().internal_object();
  if (inputs.Options->RunningStoriesMade.insert(state->Story).second) {
    RecordNativeRunningStoryJoinDiagnostics(state->Elements, &state->Inputs.ListMarkers,
                                            state->Inputs.Defaults, state->Inputs.FontMap.get(),
                                            state->Inputs.Options.get());
    ReportMixedTextBoxes(story, section, state->Inputs);
  }
  return [state](const pdf::PdfRunningContentContext& context) {
    return [state, context](pdf::PdfContentBuilder& target) { RenderPage(target, *state, context); };
  };
}

}  // namespace marlune::convert
