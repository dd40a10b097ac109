/*
 * Collects the text boxes a paragraph visibly shows and warns when a table cell flattens them into
 * its text. The collector walks the given runs in order and skips hidden ones; the diagnostic uses
 * it only to learn whether there is anything to report. A set in the options, keyed by paragraph
 * element, carries the state between calls.
 */
#include "convert/tables/cells/NativeCellTextBoxes.h"

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

std::vector<word::WordTextBox> GetNativeVisibleTextBoxes(const word::WordParagraph& paragraph,
                                                         const std::vector<word::WordParagraph>& runs) {
  std::vector<word::WordTextBox> boxes;
  // Headers and footers show the text boxes of drawing groups too.
  const bool inStory = static_cast<bool>(ox::NearestAncestor(paragraph.Paragraph(), {w::hdr, w::ftr}));
  for (const word::WordParagraph& run : runs) {
    // Most runs hold no box: their hidden state (a style look-up) is not asked.
    std::vector<word::WordTextBox> own = run.GetTextBoxes();
    if (inStory) {
      std::vector<word::WordTextBox> grouped = run.GetGroupTextBoxes();
      own.insert(own.end(), grouped.begin(), grouped.end());
    }
    // The hidden test covers the run as a whole, so a hidden run drops its direct and its grouped
    // boxes together.
    if (own.empty() || IsNativeHiddenTextRun(run, &paragraph)) continue;
    boxes.insert(boxes.end(), own.begin(), own.end());
  }
  return boxes;
}

void RecordNativeCellTextBoxDiagnostic(const word::WordParagraph& paragraph,
                                       const std::vector<word::WordParagraph>& runs,
                                       WordPdfExportOptions& options, const std::string& label) {
  const pugi::xml_node element = paragraph.Paragraph();
  if (!ox::NearestAncestor(element, w::tc)) return;
  if (ox::NearestAncestor(element, {ox::QName{"w:footnote"}, ox::QName{"w:endnote"}}) ||
      IsNativeBarInMergeContinuation(paragraph))
    return;
  // Tested before the paragraph is marked below: one without visible boxes leaves no mark behind.
  if (GetNativeVisibleTextBoxes(paragraph, runs).empty()) return;
  // The key is the address of the XML node, so separate WordParagraph wrappers of one paragraph
  // count as the same. A failed insert means the warning was already given.
  if (!options.TextBoxDiagnosticsDone.insert(element.internal_object()).second) return;
  AddNativeExportWarning(options, "native-mixed-text-box-layout-approximated", label + " text box",
                         "Table-cell text boxes use flattened inline text. Inner paragraph boundaries and "
                         "formatting, anchored positioning, shape geometry, wrapping and pagination are "
                         "approximated.");
}

}  // namespace marlune::convert
