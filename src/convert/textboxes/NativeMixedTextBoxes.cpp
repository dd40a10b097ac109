#include "convert/textboxes/NativeMixedTextBoxes.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/charts/NativeChartPlacement.h"
#include "convert/charts/NativeRunCharts.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapeGroups.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/notes/NativeNoteKey.h"
#include "convert/notes/NativeNoteMarkers.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/pictures/NativeBodyImages.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/NativeMixedTextBoxRuns.h"
#include "convert/textboxes/NativeTextBoxPanels.h"
#include "convert/textboxes/NativeTextPieces.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/WordShape.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// The paragraph's runs walked element by element: text collects into the
// pending piece, every text box, picture, shape or shape group flushes it
// and becomes a block of its own.
class MixedParagraphWriter {
 public:
  MixedParagraphWriter(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                       const std::vector<word::WordParagraph>& runs,
                       const std::optional<NativeListMarker>& marker, WordPdfExportOptions* options,
                       const NativeDocumentDefaults& defaults, NativeFontMap* fontMap, int depth,
                       const NativeListMarkerLookup* listMarkers)
      : flow_(flow),
        paragraph_(paragraph),
        options_(options),
        defaults_(defaults),
        fontMap_(fontMap),
        depth_(depth),
        listMarkers_(listMarkers),
        token_(options != nullptr ? options->CancellationToken : core::CancellationToken()),
        imageLimit_(ResolveNativeImageLimit(options)),
        alignment_(ResolveNativeParagraphAlign(paragraph, false)),
        pieces_(paragraph, runs, marker, defaults, fontMap),
        markerPending_(marker && !marker->Text.empty()) {}

  const NativeTextPieceWriter& Pieces() const noexcept { return pieces_; }
  const core::CancellationToken& Token() const noexcept { return token_; }
  bool Emitted() const noexcept { return emitted_; }

  void Add(const word::WordParagraph& run) {
    token_.ThrowIfCancellationRequested();
    // Runs without drawings pass on whole; only runs holding one are cut
    // into views of their elements.
    if (!run.HasGraphicCandidate()) {
      AddText(run);
      return;
    }
    std::vector<pugi::xml_node> text;
    const auto flushText = [&] {
      if (text.empty()) return;
      AddText(run.CreateContentView(text));
      text.clear();
    };
    for (pugi::xml_node element : run.EnumerateEffectiveRunContent()) {
      if (ox::Is(element, ox::names::w::rPr)) continue;
      token_.ThrowIfCancellationRequested();
      const word::WordParagraph view = ElementView(run, element);
      if (!view.HasGraphicCandidate()) {
        text.push_back(element);
        continue;
      }
      flushText();
      AddObject(view);
    }
    flushText();
  }

  void Flush() {
    bool renderable = false;
    for (const word::WordParagraph& run : pending_)
      renderable = renderable || IsNativeRenderableTextRun(run, paragraph_);
    if (!renderable && !markerPending_) {
      pending_.clear();
      return;
    }
    std::u16string text;
    for (const word::WordParagraph& run : pending_) text += run.Text();
    pieces_.Write(flow_, pending_, text, markerPending_, alignment_, nullptr, true);
    markerPending_ = false;
    emitted_ = true;
    pending_.clear();
  }

 private:
  // Text joins the pending piece; a reference to a note this paragraph has
  // already shown is dropped, so the note's number stands with the first
  // piece only.
  void AddText(const word::WordParagraph& run) {
    std::vector<pugi::xml_node> kept = run.VisibleSourceRunChildren();
    const std::size_t count = kept.size();
    std::erase_if(kept, [&](pugi::xml_node element) {
      const std::optional<NativeNoteKey> note = FindNativeShownNoteReference(element);
      return note && !shownNotes_.insert(*note).second;
    });
    if (kept.size() == count) {
      pending_.push_back(run);
    } else if (!kept.empty()) {
      pending_.push_back(run.CreateContentView(kept));
    }
  }

  // A view of one element for the object tests, over one empty run kept
  // for all of them: no copy is made, and the view reads no text.
  word::WordParagraph ElementView(const word::WordParagraph& run, pugi::xml_node element) {
    if (!emptyRun_) emptyRun_ = ox::AppendElement(paragraph_.Document().Scratch(), ox::names::w::r);
    return run.CreateContentView(emptyRun_, {element});
  }

  void AddObject(const word::WordParagraph& view) {
    if (std::vector<word::WordTextBox> boxes = view.GetTextBoxes(); !boxes.empty()) {
      Flush();
      for (const word::WordTextBox& box : boxes)
        RenderNativeTextBox(flow_, box, depth_ + 1, GetNativeTextBoxPlainText(box), options_, defaults_,
                            fontMap_, listMarkers_);
      return;
    }
    if (std::vector<word::WordImage> images = view.EnumerateImages(); !images.empty()) {
      Flush();
      if (++images_ > imageLimit_) ThrowNativeImageLimitExceeded();
      RenderNativeImage(flow_, images.front(), "mixed text-box paragraph image", options_, alignment_,
                        nullptr);
      return;
    }
    const std::vector<word::WordParagraph> single{view};
    if (HasNativeParagraphShapeGroups(single)) {
      Flush();
      NativeVmlShapeTypeIndex localShapeTypes;
      // A group placed at its fixed position is bound to the block after
      // it: an empty line of the paragraph carries it here, and counts as
      // the paragraph's own content. A group drawn in the flow is a block
      // of its own.
      if (RenderNativeParagraphShapeGroups(flow_, single, alignment_, options_, nullptr, Themes(),
                                           ResolveNativeVmlShapeTypes(defaults_, localShapeTypes), images_)
              .Placed) {
        pieces_.WriteEmptyLine(flow_, alignment_);
        emitted_ = true;
      }
      return;
    }
    if (std::vector<word::WordShape> shapes = view.EnumerateShapes(); !shapes.empty()) {
      Flush();
      NativeVmlShapeTypeIndex localShapeTypes;
      // Its pieces are blocks of their own, so a shape placed against the
      // paragraph would stand against the next piece: it takes the flow.
      if (!RenderNativeShape(flow_, shapes.front(), 0, nullptr, Themes(),
                             ResolveNativeVmlShapeTypes(defaults_, localShapeTypes), nullptr, nullptr) &&
          options_ != nullptr) {
        AddNativeExportWarning(*options_, "native-mixed-drawable-unsupported", "mixed text-box paragraph",
                               "A sibling shape could not be mapped by the shared drawing renderer.");
      }
      return;
    }
    if (std::optional<word::WordChart> chart = view.Chart()) {
      Flush();
      if (const NativeChartDrawing drawing =
              PrepareNativeChart(chart, options_, "mixed text-box paragraph chart"))
        PlaceNativeChartDrawing(flow_, drawing, alignment_, std::nullopt, 0, nullptr);
      return;
    }
    pending_.push_back(view);
  }

  const NativeDrawingThemeColors& Themes() {
    return ResolveNativeDrawingThemeColors(defaults_, paragraph_.Document(), localThemes_);
  }

  INativePdfFlow& flow_;
  const word::WordParagraph& paragraph_;
  WordPdfExportOptions* options_;
  const NativeDocumentDefaults& defaults_;
  NativeFontMap* fontMap_;
  int depth_;
  const NativeListMarkerLookup* listMarkers_;
  core::CancellationToken token_;
  std::int32_t imageLimit_;
  std::int32_t images_ = 0;
  pdf::PdfAlign alignment_;
  NativeTextPieceWriter pieces_;
  NativeDrawingThemeColorCache localThemes_;
  std::vector<word::WordParagraph> pending_;
  std::unordered_set<NativeNoteKey> shownNotes_;
  pugi::xml_node emptyRun_;
  bool markerPending_;
  bool emitted_ = false;
};

}  // namespace

void RenderNativeMixedTextBoxes(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                const std::vector<word::WordParagraph>& runs,
                                const std::optional<NativeListMarker>& listMarker,
                                WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                                NativeFontMap* fontMap, const word::WordParagraph* next, int depth,
                                const NativeListMarkerLookup* listMarkers) {
  RecordNativeMixedTextBoxDiagnostic(
      paragraph, runs, options,
      defaults.RunningContentContext != nullptr ? "header/footer paragraph" : "body paragraph");
  MixedParagraphWriter writer(flow, paragraph, runs, listMarker, options, defaults, fontMap, depth,
                              listMarkers);
  writer.Token().ThrowIfCancellationRequested();
  const pdf::PdfParagraphStyle& style = writer.Pieces().Style();
  if (style.SpacingBefore().ToPoints() > 0) flow.ParagraphSpacingBefore(style.SpacingBefore().ToPoints());
  for (const word::WordParagraph& run : GetNativeMixedTextBoxContentRuns(paragraph, runs, &writer.Token())) {
    if (IsNativeHiddenTextRun(run, &paragraph)) continue;
    writer.Add(run);
  }
  writer.Flush();
  RecordNativeParagraphBarTabDiagnostics(paragraph, style.TabStops(), options, "mixed text-box paragraph",
                                         !writer.Emitted());
  if (ShouldSuppressNativeContextualSpacingAfter(paragraph, next)) return;
  if (style.SpacingAfter() && style.SpacingAfter()->ToPoints() > 0)
    flow.ParagraphSpacingAfter(style.SpacingAfter()->ToPoints());
}

void RecordNativeMixedTextBoxDiagnostic(const word::WordParagraph& paragraph,
                                        const std::vector<word::WordParagraph>& runs,
                                        WordPdfExportOptions* options, const std::string& source) {
  if (options == nullptr || GetNativeVisibleTextBoxes(paragraph, runs).empty()) return;
  AddNativeExportWarning(*options, "native-mixed-text-box-layout-approximated", source,
                         "Text-box content and surrounding text are retained in source order; anchored "
                         "positioning, shape geometry, wrapping and pagination are approximated by bounded "
                         "flow.");
}

}  // namespace marlune::convert
