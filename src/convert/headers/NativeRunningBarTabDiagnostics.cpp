/*
 * Collects bar-tab diagnostics from the header and footer stories of one section. The entry point
 * pairs each story with a label, Record finds its paragraphs, and the projection check decides
 * whether a paragraph's rules are flagged as omitted. That check is consulted only for a side that
 * runs. Everything found is written into the export options, so the calls leave no other result.
 */
#include "convert/headers/NativeRunningBarTabDiagnostics.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "convert/headers/stories/NativeImplicitRunningParagraph.h"
#include "convert/panels/NativeHorizontalRules.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/runs/NativeDirectText.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/textboxes/NativeMixedTextBoxContent.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordChart.h"
#include "word/drawings/WordImage.h"
#include "word/drawings/WordShape.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

void Record(const word::WordHeaderFooter* story, WordPdfExportOptions& options, const std::string& label,
            bool running, const pdf::PdfPageSize& page) {
  if (story == nullptr || !story->Root()) return;
  if (!story->Root().find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; })) {
    // The one empty line Word shows for an empty story.
    RecordNativeParagraphBarTabDiagnostics(CreateNativeImplicitRunningParagraph(story->Document()), &options,
                                           label, false, story->Root());
    return;
  }
  ox::WalkDescendants(story->Root(), [&](pugi::xml_node node) {
    if (!ox::Is(node, ox::names::w::p)) return true;
    const word::WordParagraph paragraph(story->Document(), node);
    if (HasNativeParagraphBarTabs(paragraph)) {
      // A side that isn't running short-circuits here, so the paragraph's content is not examined
      // at all.
      const bool omitted = !running || NativeBarParagraphProjectionOmitsRule(paragraph, page, &options);
      RecordNativeParagraphBarTabDiagnostics(paragraph, &options, label, omitted);
    }
    return true;
  });
}

}  // namespace

bool NativeBarParagraphProjectionOmitsRule(const word::WordParagraph& paragraph, const pdf::PdfPageSize& page,
                                           const WordPdfExportOptions* options) {
  const pugi::xml_node element = paragraph.Paragraph();
  const bool inTextBox = static_cast<bool>(ox::NearestAncestor(element, ox::names::w::txbxContent));
  // Inside a table cell the content doesn't matter: the rules are lost exactly when some ancestor
  // is a text box, whichever of the two encloses the other.
  if (ox::NearestAncestor(element, ox::names::w::tc)) return inTextBox;
  if (word::WordParagraph::IsSectionMarkOnly(element)) return true;
  const std::vector<word::WordParagraph> runs = CollectNativeContentRuns(paragraph);
  // Visible text boxes settle the answer alone; the text and picture checks below are then not
  // reached.
  if (!GetNativeVisibleTextBoxes(paragraph, runs).empty())
    return !HasNativeMixedTextBoxOwnContent(paragraph, runs, page, options);
  std::u16string text;
  for (const word::WordParagraph& run : runs) text += run.Text();
  // A rule paragraph draws its border, not its tab rules.
  if (IsNativeHorizontalRuleParagraph(paragraph, runs, text)) return true;
  // One renderable text run is enough to keep the rules, even beside pictures.
  for (const word::WordParagraph& run : runs) {
    if (IsNativeRenderableTextRun(run, paragraph)) return false;
  }
  // Without runs this is false, so an empty paragraph keeps its rules.
  return std::any_of(runs.begin(), runs.end(), [](const word::WordParagraph& run) {
    return !run.EnumerateImages().empty() || !run.EnumerateShapes().empty() || run.Chart().has_value() ||
           !run.GetTextBoxes().empty();
  });
}

void RecordNativeRunningBarTabDiagnostics(const NativeSectionStories& headers,
                                          const NativeSectionStories& footers, WordPdfExportOptions* options,
                                          bool headerRunning, bool footerRunning,
                                          const pdf::PdfPageSize& page) {
  if (options == nullptr) return;
  const std::array<const char*, 3> variants{"default", "first", "even"};
  const std::array<const word::WordHeaderFooter*, 3> headerStories{headers.Default, headers.First,
                                                                   headers.Even};
  const std::array<const word::WordHeaderFooter*, 3> footerStories{footers.Default, footers.First,
                                                                   footers.Even};
  // The three arrays share one index: 1 gives "first header" and then "first footer".
  for (std::size_t i = 0; i < variants.size(); ++i) {
    Record(headerStories[i], *options, std::string(variants[i]) + " header", headerRunning, page);
    Record(footerStories[i], *options, std::string(variants[i]) + " footer", footerRunning, page);
  }
}

}  // namespace marlune::convert
