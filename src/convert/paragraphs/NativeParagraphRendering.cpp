#include "convert/paragraphs/NativeParagraphRendering.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/charts/NativeChartPlacement.h"
#include "convert/charts/NativeRunCharts.h"
#include "convert/controls/NativeFormFieldBlocks.h"
#include "convert/controls/NativeInlineControlProjection.h"
#include "convert/controls/NativeRepeatingSections.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapeGroups.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headers/stories/NativeRunningContentRuns.h"
#include "convert/headings/NativeHeadingLevel.h"
#include "convert/headings/NativeHeadingRendering.h"
#include "convert/headings/NativeHeadingText.h"
#include "convert/links/NativeParagraphBookmarks.h"
#include "convert/lists/NativeInlineListMarker.h"
#include "convert/lists/NativeListIndents.h"
#include "convert/lists/NativeListMarkers.h"
#include "convert/panels/NativeHorizontalRules.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/paragraphs/NativeDisplayMathAlign.h"
#include "convert/paragraphs/NativePaintedPanel.h"
#include "convert/paragraphs/NativeParagraphContent.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/pictures/NativeParagraphPictures.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/sections/NativeFlowBreaks.h"
#include "convert/smartart/NativeSmartArt.h"
#include "convert/spacing/NativeDocumentStartSpacing.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "convert/spacing/NativeParagraphFontSizes.h"
#include "convert/styles/NativeParagraphStyle.h"
#include "convert/styles/NativeParagraphStyleDefaults.h"
#include "convert/styles/NativeRunStyleCache.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/NativeMixedTextBoxes.h"
#include "convert/textboxes/running/NativeAnchoredRunningTextBoxes.h"
#include "core/office/OfficeLength.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {

// A heading without a colour of its own is drawn black.
const core::OfficeColor kHeadingDefaultColor{0, 0, 0, 255};

void WriteRule(INativePdfFlow& flow, const pdf::PdfHorizontalRuleStylePtr& rule) {
  flow.HR(rule, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

// The paragraph's text inside its panel: its indents lose the panel's
// insets, and automatic text colours read the panel's fill.
void WritePanelParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                         const INativePdfFlow::ParagraphBuild& build, pdf::PdfPanelStylePtr panel,
                         pdf::PdfParagraphStylePtr render, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& color,
                         const NativeDocumentDefaults& defaults, const word::WordParagraph* next) {
  render = JoinNativeAdjacentParagraphShading(next, render, *panel, defaults);
  auto inner = render->Clone();
  inner->SetLeftIndent(
      core::OfficeLength::Add(render->LeftIndent(), core::OfficeLength(-panel->LeftIndent().Emu())));
  inner->SetRightIndent(
      core::OfficeLength::Add(render->RightIndent(), core::OfficeLength(-panel->RightIndent().Emu())));
  const std::optional<core::OfficeColor> fill = panel->Background;
  flow.PanelParagraph(
      [&](pdf::PdfParagraph& target) {
        const NativePaintedPanelScope painted = EnterNativePaintedPanel(paragraph, fill);
        build(target);
      },
      panel, alignment, color, inner);
}

}  // namespace

void RenderNativeParagraph(INativePdfFlow& flow, const word::WordParagraph& element,
                           WordPdfExportOptions* options, const NativeDocumentDefaults& defaults,
                           NativeFontMap* fontMap, const word::WordParagraph* next,
                           const std::optional<NativeListMarker>& listMarker,
                           const NativeListMarkerLookup* listMarkers) {
  if (!element.Paragraph()) return;
  // The element list gives one facade per w:p, bound to its first item;
  // the paragraph itself is the whole w:p.
  const word::WordParagraph paragraph(element.Document(), element.Paragraph());
  const NativeParagraphStyleScope styleScope(paragraph.Paragraph());
  if (word::WordParagraph::IsSectionMarkOnly(paragraph.Paragraph())) {
    RenderNativeParagraphBookmarks(flow, paragraph, defaults.Links);
    RecordNativeParagraphBarTabDiagnostics(paragraph, options, "section terminator", true);
    return;
  }
  const std::vector<word::WordParagraph> runs = GetNativeRunningContentRuns(paragraph, defaults);
  if (TryRenderNativeParagraphFlowBreaks(flow, paragraph, runs, options, defaults, fontMap, next)) return;
  if (HasNativePageBreakBefore(paragraph)) flow.PageBreak(false);
  const bool drawsCharts = defaults.RunningContentContext == nullptr;
  // Asked once: the diagnostics, the text and the content all follow it.
  const bool hasEquations = HasNativeEquations(paragraph);
  RecordNativeBodyParagraphDiagnostics(paragraph, runs, options, "body paragraph",
                                       {true, true, true, true, true, drawsCharts}, true, hasEquations);
  // Controls the line cannot hold become field blocks below the paragraph
  // (running stories keep them as text), and repeating sections show their
  // items as paragraphs below it.
  NativeInlineControlLists controls = GetNativeInlineControlLists(paragraph.Paragraph());
  if (defaults.RunningContentContext != nullptr) {
    controls.CheckBoxes.clear();
    controls.FormFields.clear();
  } else {
    KeepNativeFieldBlockControls(controls);
  }
  // Found once: the text, the objects and the controls all stand by it.
  const NativeParagraphAlignments alignments = ResolveNativeParagraphAlignments(paragraph);
  const auto renderControls = [&] {
    if (!controls.FormFields.empty() || !controls.CheckBoxes.empty()) {
      RenderNativeFormFields(flow, controls.FormFields, alignments.Objects, defaults.FormFieldNames);
      RenderNativeCheckBoxes(flow, controls.CheckBoxes, alignments.Objects, defaults.FormFieldNames);
    }
    RenderNativeRepeatingSections(flow, controls.RepeatingSections, alignments.Text,
                                  ResolveNativeParagraphDefaultColor(paragraph));
  };
  // Written before anything can end the call, so that every destination a
  // link or a contents entry was promised exists.
  RenderNativeParagraphBookmarks(flow, paragraph, defaults.Links);
  // Body paragraphs say how faithful each diagram is; a running story's
  // diagrams are reported once per story by its own checks.
  const bool runningStory = defaults.RunningContentContext != nullptr;
  // A header or footer line with text boxes standing at their page
  // positions.
  if (runningStory &&
      TryRenderNativeAnchoredRunningTextBoxParagraph(flow, paragraph, runs, options, defaults, fontMap, next))
    return;
  const NativeSmartArtDrawings smartArt = PrepareNativeRunSmartArt(
      paragraph, runs, options, runningStory ? "header/footer SmartArt" : "body paragraph SmartArt",
      runningStory, !runningStory);
  // Text boxes of body paragraphs are panels in the flow, in source order
  // with the text and objects around them; headers and footers show their
  // boxes' text with the running content.
  if (!runningStory && !GetNativeVisibleTextBoxes(paragraph, runs).empty()) {
    RenderNativeSmartArt(flow, smartArt, alignments.Objects, nullptr);
    RenderNativeMixedTextBoxes(flow, paragraph, runs, listMarker, options, defaults, fontMap, next, 0,
                               listMarkers);
    return;
  }

  NativeRunStyleCache styles(paragraph, defaults, fontMap);
  const NativeParagraphFontMetrics metrics =
      ResolveNativeParagraphFontMetrics(paragraph, runs, defaults, fontMap, styles);
  const std::shared_ptr<pdf::PdfParagraphStyle> style =
      CreateNativeParagraphStyle(paragraph, metrics, defaults);
  // Gathered once for the PDF stops and for the tabs of the text.
  const std::vector<word::WordTabStop> effectiveTabStops = GetNativeParagraphEffectiveTabStops(paragraph);
  style->TabStops() = ResolveNativeParagraphTabStops(
      paragraph, effectiveTabStops, style->FirstLineIndent().ToPoints(), style->LeftIndent().ToPoints());
  const bool inlineMarker = listMarker && !listMarker->Text.empty();
  std::optional<NativeListMarkerMetrics> markerMetrics;
  if (listMarker && !inlineMarker) ApplyNativeMarkerlessListIndent(paragraph, *style);
  if (inlineMarker) {
    markerMetrics = ResolveNativeListMarkerMetrics(paragraph, listMarker->Text, defaults, fontMap);
    ApplyNativeInlineListIndent(paragraph, *style);
    if (markerMetrics)
      ApplyNativeInlineListMarkerAlignment(paragraph, *markerMetrics, defaults, fontMap, *style);
  }

  bool renderableRuns = false;
  for (const word::WordParagraph& run : runs)
    renderableRuns = renderableRuns || IsNativeRenderableTextRun(run, paragraph, &styles);
  // A paragraph with equations reads as its pieces with the equations'
  // text; when they show anything the paragraph has text, whatever runs
  // beside them hold no text of their own.
  const std::u16string equationText = hasEquations ? JoinNativeEquationContent(paragraph) : std::u16string();
  const std::u16string text = equationText.empty() ? paragraph.Text() : equationText;
  const std::u16string directText =
      renderableRuns || !equationText.empty() || ShouldRenderNativeDirectText(paragraph, runs, text)
          ? text
          : std::u16string();

  if (ShouldSuppressNativeContextualSpacingAfter(element, next)) {
    style->SetSpacingAfter(core::OfficeLength());
  }
  if (ShouldSuppressNativeContextualSpacingBefore(element)) style->SetSpacingBefore(core::OfficeLength());

  // Pictures: those drawn in line go into the text; the others, and the
  // paragraph's first shape, are blocks before it, or, in a paragraph
  // without text, one panel of the paragraph's spacing and line. A
  // paragraph with an equation draws no picture in line.
  const NativeParagraphPictures pictures = CollectNativeParagraphPictures(paragraph, runs);
  const NativeInlineImages inlineImages =
      CreateNativeFlowInlineImages(paragraph, runs, pictures, !hasEquations, options);
  const bool textContent = renderableRuns || !directText.empty() || inlineMarker;
  // Running headers and footers draw their shapes and groups as the body
  // does, on each page the story is laid out for.
  const bool bodyDrawings = pictures.AnyGraphicCandidate;
  const std::optional<word::WordShape> firstShape =
      bodyDrawings ? FindNativeParagraphFirstShape(paragraph, runs) : std::nullopt;
  const bool groups = bodyDrawings && HasNativeParagraphShapeGroups(runs);
  // Charts: the first chart run's drawing comes before the paragraph's
  // other objects, those of further chart runs after its pictures.
  const NativeParagraphChartRun chartRun =
      drawsCharts && bodyDrawings ? FindNativeParagraphChartRun(runs) : NativeParagraphChartRun();
  const NativeChartDrawing paragraphChart =
      PrepareNativeChart(chartRun.Chart, options, "body paragraph chart");
  const std::vector<NativeChartDrawing> runCharts =
      drawsCharts && bodyDrawings
          ? PrepareNativeRunCharts(runs, options, chartRun.Run, "body paragraph chart run")
          : std::vector<NativeChartDrawing>();
  const bool hasChart = paragraphChart || !runCharts.empty();
  const double chartSpacingBefore = textContent ? 2 : 0;
  std::optional<NativeObjectParagraphSpacing> collector;
  if (!textContent && (pictures.Any || firstShape || groups || hasChart || !smartArt.empty()))
    collector.emplace(ResolveNativeParagraphLineBoxHeight(paragraph, defaults, metrics), flow, style);
  if (paragraphChart)
    PlaceNativeChartDrawing(flow, paragraphChart, alignments.Objects, chartSpacingBefore, 0,
                            collector ? &*collector : nullptr);
  // Shape groups, SmartArt and the first shape, in that order.
  const auto renderSmartArt = [&] {
    RenderNativeSmartArt(flow, smartArt, alignments.Objects, collector ? &*collector : nullptr);
  };
  if (groups || firstShape) {
    NativeDrawingThemeColorCache localThemes;
    const NativeDrawingThemeColors& themes =
        ResolveNativeDrawingThemeColors(defaults, paragraph.Document(), localThemes);
    NativeVmlShapeTypeIndex localShapeTypes;
    NativeVmlShapeTypeIndex& shapeTypes = ResolveNativeVmlShapeTypes(defaults, localShapeTypes);
    if (groups) {
      // The pictures of the groups count on from the paragraph's others.
      std::int32_t imageCount = static_cast<std::int32_t>(pictures.Controls.size());
      for (const std::vector<word::WordImage>& run : pictures.ByRun)
        imageCount += static_cast<std::int32_t>(run.size());
      RenderNativeParagraphShapeGroups(flow, runs, alignments.Objects, options,
                                       collector ? &*collector : nullptr, themes, shapeTypes, imageCount,
                                       &defaults, fontMap);
    }
    renderSmartArt();
    if (firstShape)
      RenderNativeParagraphShape(flow, *firstShape, textContent, collector ? &*collector : nullptr, themes,
                                 shapeTypes, options, defaults.RunningContentSection);
  } else {
    renderSmartArt();
  }
  RenderNativeParagraphImages(flow, pictures, alignments.Objects, options, inlineImages,
                              collector ? &*collector : nullptr, defaults.RunningContentSection);
  RenderNativeRunCharts(flow, runCharts, alignments.Objects, chartSpacingBefore, 0,
                        collector ? &*collector : nullptr);
  const bool objectsWritten = collector && collector->Complete();
  // Controls below a paragraph without text are all it shows: it writes
  // no line of its own above them.
  const bool writesText = textContent || !inlineImages.empty();
  const bool hasControls =
      !controls.CheckBoxes.empty() || !controls.FormFields.empty() || !controls.RepeatingSections.empty();

  if (!writesText) {
    // A paragraph of pictures only is its pictures.
    if (objectsWritten || hasChart) {
      // The pictures stand in a panel of their own: no line carries the bar.
      if (!hasControls)
        RecordNativeParagraphBarTabDiagnostics(paragraph, style->TabStops(), options, "object-only paragraph",
                                               true);
      renderControls();
      return;
    }
    if (IsNativeHorizontalRuleParagraph(paragraph, runs, directText)) {
      if (const auto rule = CreateNativeHorizontalRuleStyle(paragraph, *style)) {
        RecordNativeParagraphBarTabDiagnostics(paragraph, style->TabStops(), options,
                                               "horizontal-rule paragraph", true);
        WriteRule(flow, rule);
        return;
      }
    }
    if (!hasControls) {
      RecordNativeParagraphBarTabDiagnostics(paragraph, style->TabStops(), options, "empty paragraph", false);
      RenderNativeEmptyParagraph(flow, paragraph, *style, defaults, metrics, fontMap);
      return;
    }
  }
  RecordNativeParagraphBarTabDiagnostics(paragraph, style->TabStops(), options, "body paragraph", false);

  const pdf::PdfAlign alignment = ResolveNativeDisplayMathAlign(paragraph).value_or(alignments.Text);
  const std::optional<core::OfficeColor> defaultColor = ResolveNativeParagraphDefaultColor(paragraph);
  // The marker stands in its column up to the body, as Word lays it out.
  NativeInlineListMarker marker;
  if (inlineMarker) {
    marker.Marker = *listMarker;
    marker.Metrics = markerMetrics ? &*markerMetrics : nullptr;
    marker.ColumnWidth =
        ResolveNativeInlineListMarkerColumnWidth(paragraph, marker.Metrics, defaults, *style);
    marker.AlignMarker = true;
  }
  const bool projectRuns = renderableRuns || !inlineImages.empty();
  const std::vector<word::WordTabStop> textTabStops = SelectNativeRenderableTabStops(effectiveTabStops);
  NativeInlineControlProjection projection(paragraph, false);
  const auto build = [&](pdf::PdfParagraph& target) {
    AddNativeParagraphContent(target, paragraph, runs, textTabStops, projectRuns, directText, defaults,
                              fontMap, false, &styles, inlineMarker ? &marker : nullptr, &inlineImages,
                              &projection, !hasEquations);
  };

  // A note's paragraphs are never headings, whatever their style.
  const int headingLevel =
      listMarker || defaults.NoteContentSection ? 0 : GetNativeTableOfContentsHeadingLevel(paragraph);
  const std::u16string headingText =
      headingLevel > 0 ? GetNativeHeadingText(directText, runs, paragraph, styles, hasEquations)
                       : std::u16string();
  const bool heading = headingLevel > 0 && !core::text::IsBlank(headingText);
  // Word keeps a heading's spacing before even at the top of the first
  // page; the start spacing carries it there.
  if (heading && RenderNativeDocumentStartSpacing(flow, paragraph, style->SpacingBefore().ToPoints())) {
    style->SetSpacingBefore(core::OfficeLength());
  }
  pdf::PdfParagraphStylePtr render = style;
  // Read once for the rules above and below and for the panel.
  const NativeParagraphBorders borders = GetNativeEffectiveParagraphBorders(paragraph);
  if (const auto top = CreateNativeTopBorderRuleStyle(paragraph, borders, *style)) {
    render = style->Clone();
    render->SetSpacingBefore(core::OfficeLength());
    WriteRule(flow, top);
  }
  if (heading) {
    const pdf::PdfAlign headingAlignment =
        render->UseWordJustificationSpacing() ? alignment : alignments.Objects;
    RenderNativeHeading(flow, headingLevel, headingText, build, headingAlignment,
                        defaultColor.value_or(kHeadingDefaultColor), paragraph, *render, defaults, fontMap,
                        metrics);
    if (const auto bottom = CreateNativeBottomBorderRuleStyle(paragraph, borders, *render))
      WriteRule(flow, bottom);
    renderControls();
    return;
  }
  if (const auto panel = CreateNativeParagraphPanelStyle(paragraph, borders, *render)) {
    WritePanelParagraph(flow, paragraph, build, panel, render, alignment, defaultColor, defaults, next);
    renderControls();
    return;
  }
  const auto bottom = CreateNativeBottomBorderRuleStyle(paragraph, borders, *render);
  if (bottom) {
    if (render == style) render = style->Clone();
    render->SetSpacingAfter(core::OfficeLength());
  }
  if (writesText) flow.Paragraph(build, alignment, defaultColor, render);
  if (bottom) WriteRule(flow, bottom);
  renderControls();
}

}  // namespace marlune::convert
