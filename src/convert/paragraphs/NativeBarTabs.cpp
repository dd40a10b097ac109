/*
 * Reports bar tabs that the PDF drops or approximates, and gives empty paragraphs with bar tabs a
 * line to draw them on. The public recording functions check for options, merged cells and bar
 * stops, then pass on to one helper that tests visibility and removes repeats. Repeats are tracked
 * in a set inside the export options, so the once-only rule holds for as long as the same options
 * are used. The paragraph implied after a final table is built outside the body and goes through
 * the same recording before it is drawn.
 */
#include "convert/paragraphs/NativeBarTabs.h"

#include <algorithm>
#include <memory>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/paragraphs/NativeParagraphPdfStyle.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/runs/NativeHiddenText.h"
#include "convert/spacing/NativeEmptyParagraphs.h"
#include "convert/spacing/NativeParagraphMarkStrut.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/text/PdfParagraph.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

// A merge element without a value continues the merge, as does any value other than "restart"; no
// merge element at all means the cell stands alone.
bool ContinuesMerge(pugi::xml_node cellProperties, ox::QName kind) {
  const pugi::xml_node merge = ox::FirstChild(cellProperties, kind);
  if (!merge) return false;
  const auto value = ox::Attribute(merge, w::val);
  return !value || *value != "restart";
}

bool HasRenderableText(const word::WordParagraph& paragraph) {
  for (const word::WordParagraph& run : CollectNativeContentRuns(paragraph))
    if (IsNativeRenderableTextRun(run, paragraph)) return true;
  return false;
}

// Reports the bar tabs of a paragraph known to have some.
void RecordBarTabDiagnostics(const word::WordParagraph& paragraph, WordPdfExportOptions* options,
                             const std::string& source, bool omitted, pugi::xml_node key) {
  // A paragraph that shows neither an empty line box nor renderable text draws no bar, so there is
  // nothing to report. Returning before the insert below also leaves its key unused.
  if (!ShouldRenderNativeEmptyParagraphLineBox(paragraph) && !HasRenderableText(paragraph)) return;
  const pugi::xml_node element = key ? key : paragraph.Paragraph();
  // The set holds pugixml's internal node pointer, so separate handles to one element count as the
  // same key. Both codes share the set: once a paragraph is recorded as omitted, a later
  // approximated record for it is dropped, and the other way round.
  if (!options->BarTabDiagnosticsDone.insert(element.internal_object()).second) return;
  if (omitted) {
    AddNativeExportWarning(*options, kNativeBarTabOmittedCode, source,
                           "Effective Word bar-tab rules cannot be retained by this PDF content projection.");
  } else {
    AddNativeExportWarning(*options, kNativeBarTabApproximatedCode, source,
                           "Word bar-tab rules retain their source position and per-line decoration; native "
                           "vertical endpoints and device rounding are approximated.");
  }
}

}  // namespace

// Climbs through every enclosing cell, so a paragraph in a nested table is also found when only an
// outer cell continues a merge.
bool IsNativeBarInMergeContinuation(const word::WordParagraph& paragraph) {
  for (pugi::xml_node cell = ox::NearestAncestor(paragraph.Paragraph(), w::tc); cell;
       cell = ox::NearestAncestor(cell, w::tc)) {
    const pugi::xml_node properties = ox::FirstChild(cell, w::tcPr);
    if (ContinuesMerge(properties, w::hMerge) || ContinuesMerge(properties, w::vMerge)) return true;
  }
  return false;
}

void RecordNativeParagraphBarTabDiagnostics(const word::WordParagraph& paragraph,
                                            WordPdfExportOptions* options, const std::string& source,
                                            bool omitted, pugi::xml_node key) {
  if (options == nullptr || IsNativeBarInMergeContinuation(paragraph) ||
      !HasNativeParagraphBarTabs(paragraph))
    return;
  RecordBarTabDiagnostics(paragraph, options, source, omitted, key);
}

void RecordNativeParagraphBarTabDiagnostics(const word::WordParagraph& paragraph,
                                            const std::vector<pdf::PdfTabStop>& stops,
                                            WordPdfExportOptions* options, const std::string& source,
                                            bool omitted) {
  // Reads the stops given by the caller, which must be the ones resolved for this paragraph.
  const bool bars = std::any_of(stops.begin(), stops.end(), [](const pdf::PdfTabStop& stop) {
    return stop.Alignment() == pdf::PdfTabAlignment::Bar;
  });
  if (options == nullptr || IsNativeBarInMergeContinuation(paragraph) || !bars) return;
  RecordBarTabDiagnostics(paragraph, options, source, omitted, {});
}

// The paragraph itself is recorded first, then each w:p found below it. The walk goes on after a
// match, so text boxes inside text boxes are reached too.
void RecordNativeCellBarTabDiagnostics(const word::WordParagraph& paragraph, WordPdfExportOptions* options,
                                       const std::string& source) {
  RecordNativeParagraphBarTabDiagnostics(paragraph, options, source, false);
  ox::WalkDescendants(paragraph.Paragraph(), [&](pugi::xml_node node) {
    if (ox::Is(node, w::p)) {
      RecordNativeParagraphBarTabDiagnostics(word::WordParagraph(paragraph.Document(), node), options,
                                             source + " text box", true);
    }
    return true;
  });
}

bool TryRenderNativeBarEmptyParagraph(INativePdfFlow& flow, const word::WordParagraph& paragraph,
                                      const pdf::PdfParagraphStyle& style,
                                      const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap) {
  bool bars = false;
  for (const pdf::PdfTabStop& stop : style.TabStops())
    bars = bars || stop.Alignment() == pdf::PdfTabAlignment::Bar;
  if (!bars) return false;
  // The cloned style brings the bar stops along, and the strut is the only run, so the paragraph
  // has a line without any visible text.
  flow.Paragraph(
      [&](pdf::PdfParagraph& target) {
        target.AddRun(CreateNativeParagraphMarkStrut(target, paragraph, defaults, fontMap));
      },
      pdf::PdfAlign::Left, std::nullopt, style.Clone());
  return true;
}

void RenderNativeImplicitTerminalBodyBarParagraph(INativePdfFlow& flow, const word::WordSection& section,
                                                  WordPdfExportOptions* options,
                                                  const NativeDocumentDefaults& defaults,
                                                  NativeFontMap* fontMap) {
  const pugi::xml_node properties = section.SectionProperties();
  const pugi::xml_node body = ox::ParentElement(properties);
  // Only the last section's properties are a direct child of the body; those of earlier sections
  // sit inside a paragraph and end here.
  if (!ox::Is(body, w::body)) return;
  // Steps back over the section properties to the last real content: for a body of paragraph,
  // table and w:sectPr this stops at the table.
  pugi::xml_node last = ox::LastElement(body);
  while (last && ox::Is(last, w::sectPr)) last = ox::PreviousElement(last);
  if (!ox::Is(last, w::tbl)) return;
  word::WordDocument& document = section.Document();
  // Created in the document's scratch area, so the body is not changed. It has no properties of
  // its own, which leaves its tab stops to come from the defaults.
  const word::WordParagraph paragraph(document, ox::AppendElement(document.Scratch(), w::p));
  if (!HasNativeParagraphBarTabs(paragraph) || !ShouldRenderNativeEmptyParagraphLineBox(paragraph)) return;
  // The body serves as the key because each call creates a new w:p, which would never match an
  // earlier one and would repeat the warning.
  RecordNativeParagraphBarTabDiagnostics(paragraph, options, "implicit body paragraph after table", false,
                                         body);
  const NativeParagraphPdfStyle style = CreateNativeParagraphPdfStyle(paragraph, defaults, fontMap);
  RenderNativeEmptyParagraph(flow, paragraph, *style.Style, defaults, style.Metrics, fontMap);
}

}  // namespace marlune::convert
