/*
 * Turns the charts held by a paragraph's runs into drawing blocks on a PDF flow. One function
 * finds the paragraph's own chart run, another prepares the drawings of the remaining runs, and
 * two more place drawings with their spacing. The found run is a pointer into the caller's vector,
 * so that vector must stay unchanged while the pointer is in use. A placement goes straight to the
 * flow or, when a collector is given, is handed to it as an action.
 */
#include "convert/charts/NativeRunCharts.h"

#include "convert/charts/NativeChartPlacement.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

constexpr double kChartSpacing = 2;

}  // namespace

NativeParagraphChartRun FindNativeParagraphChartRun(const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    // A run inside a nested paragraph, such as one in a text box, has a nearer w:p than the
    // paragraph it is listed under and is passed over.
    if (!run.Run() || ox::NearestAncestor(run.Run(), ox::names::w::p) != run.Paragraph()) continue;
    if (std::optional<word::WordChart> chart = run.Chart()) return {&run, std::move(chart)};
  }
  return {};
}

std::vector<NativeChartDrawing> PrepareNativeRunCharts(const std::vector<word::WordParagraph>& runs,
                                                       WordPdfExportOptions* options,
                                                       const word::WordParagraph* chartRun,
                                                       const std::string& source) {
  std::vector<NativeChartDrawing> drawings;
  for (const word::WordParagraph& run : runs) {
    // Compared by address, so chartRun has to point into this same vector; a copy of the run would
    // not be skipped.
    if (&run == chartRun) continue;
    // A null drawing is left out, so the result can be shorter than the list of runs.
    if (NativeChartDrawing drawing = PrepareNativeChart(run.Chart(), options, source))
      drawings.push_back(std::move(drawing));
  }
  return drawings;
}

void PlaceNativeChartDrawing(INativePdfFlow& flow, const NativeChartDrawing& drawing,
                             std::optional<pdf::PdfAlign> alignment, std::optional<double> spacingBefore,
                             double spacingAfter, NativeObjectParagraphSpacing* collector) {
  // Captures the shared pointer and the spacings by value, so the action stays valid if the
  // collector runs it after this call has returned.
  NativeObjectParagraphSpacing::ObjectAction action = [drawing, alignment, spacingBefore,
                                                       spacingAfter](INativePdfFlow& target) {
    target.Drawing(*drawing, alignment, spacingBefore, spacingAfter, NativeChartDrawingStyle(), std::nullopt,
                   std::nullopt);
  };
  if (collector != nullptr) {
    collector->Add(std::move(action), false);
  } else {
    action(flow);
  }
}

void RenderNativeRunCharts(INativePdfFlow& flow, const std::vector<NativeChartDrawing>& charts,
                           std::optional<pdf::PdfAlign> alignment, double firstSpacingBefore,
                           double lastSpacingAfter, NativeObjectParagraphSpacing* collector) {
  for (std::size_t i = 0; i < charts.size(); ++i) {
    // Three charts with 6 before and 8 after get 6/0, 2/0 and 2/8; a single chart takes both outer
    // values.
    PlaceNativeChartDrawing(flow, charts[i], alignment, i == 0 ? firstSpacingBefore : kChartSpacing,
                            i + 1 == charts.size() ? lastSpacingAfter : 0, collector);
  }
}

}  // namespace marlune::convert
