#include "convert/headers/NativeHeaderFooterDiagnostics.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/drawings/NativeHeaderFooterShapes.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fields/NativeFieldResultDiagnostics.h"
#include "convert/headers/text/NativeHeaderFooterSupplementalText.h"
#include "convert/headers/text/NativeHeaderFooterText.h"
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "convert/paragraphs/NativeTextBoxParagraphs.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeContentRuns.h"
#include "convert/smartart/NativeSmartArt.h"
#include "convert/tables/cells/NativeCellElements.h"
#include "convert/tables/cells/NativeCellTextBoxes.h"
#include "convert/tables/layout/NativeTableLayout.h"
#include "convert/textboxes/NativeMixedTextBoxes.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/WordElement.h"
#include "word/drawings/WordTextBox.h"
#include "word/package/WordDocument.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"
#include "word/tables/WordTable.h"
#include "word/tables/WordTableCell.h"
#include "word/tables/WordTableRow.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace w = ox::names::w;

struct ParagraphHash {
  std::size_t operator()(pugi::xml_node node) const noexcept { return node.hash_value(); }
};
using VisitedParagraphs = std::unordered_set<pugi::xml_node, ParagraphHash>;

// Headers and footers keep every control as text: one shows something
// when it is a text control, a check box or field (its glyph or value), a
// picture control with its picture or a repeating section with items.
bool IsShownContentControl(pugi::xml_node control) {
  if (IsNativeCheckBoxControl(control) || IsNativeSupportedFormFieldContentControl(control)) return true;
  if (IsNativePictureControl(control)) return HasNativePictureControlPicture(control);
  return IsNativeRepeatingSectionWithText(control) || IsNativeRepeatingSectionChildControl(control) ||
         IsNativeSimpleTextContentControl(control);
}

struct StoryWalk {
  WordPdfExportOptions& Options;
  const NativeDocumentDefaults& Defaults;
  bool Running;
  VisitedParagraphs Visited;
};

void RecordParagraph(const word::WordParagraph& element, StoryWalk& walk, const std::string& label) {
  if (!element.Paragraph()) return;
  WordPdfExportOptions& options = walk.Options;
  const word::WordParagraph paragraph(element.Document(), element.Paragraph());
  const pugi::xml_node node = paragraph.Paragraph();
  if (HasNativeEquations(paragraph) && !GetNativeEquationText(paragraph)) {
    AddNativeExportWarning(
        options, "native-header-footer-equation-unsupported", label,
        "Equations in Word headers and footers are not mapped by the Vantrelox PDF engine yet.");
  }
  if (!walk.Visited.insert(node).second) return;
  // A paragraph is reached once per run facade: its shape is reported once.
  const NativeParagraphShapeAnswer shape = CreateNativeHeaderFooterParagraphShape(paragraph, walk.Defaults);
  if (shape.HasShape && !shape.Shape) {
    AddNativeExportWarning(options, "native-header-footer-shape-unsupported", label,
                           "Word header and footer shapes without supported geometry are not mapped by the "
                           "Vantrelox PDF engine yet.");
  }
  RecordNativeFieldResultDiagnostics(paragraph, &options, true, label);
  RecordNativeParagraphFrameDiagnostics(paragraph, &options, label);
  if (ox::NearestAncestor(node, w::tc)) {
    RecordNativeCellTextBoxDiagnostic(paragraph, CollectNativeContentRuns(paragraph), options, label);
  } else if (!walk.Running && ox::FirstDescendant(node, w::txbxContent)) {
    // A zone shows a box's text in its paragraph's line, not where Word
    // places the box; a running story reports its own when it is made.
    RecordNativeMixedTextBoxDiagnostic(paragraph, CollectNativeContentRuns(paragraph), &options,
                                       "header/footer paragraph");
  }
  if (HasNativeUnsupportedHeaderFooterTextBox(paragraph)) {
    AddNativeExportWarning(options, "native-header-footer-text-box-unsupported", label,
                           "Word header and footer text boxes without extractable text are not mapped by the "
                           "Vantrelox PDF engine yet.");
  }
  RecordNativeHeaderFooterSmartArtDiagnostics(paragraph, options, label);
  if (HasNativeUnsupportedHeaderFooterContentControl(paragraph)) {
    AddNativeExportWarning(options, "native-header-footer-content-control-unsupported", label,
                           "Content controls in Word headers and footers are not mapped by the Vantrelox PDF "
                           "engine yet.");
  }
}

void RecordElement(const word::WordElement& element, StoryWalk& walk, const std::string& label,
                   std::int32_t tableDepth);

// Nested tables recurse through their cells; the depth guard ends a
// document nested past the table limit before the call stack does.
void RecordTable(word::WordTable& table, StoryWalk& walk, const std::string& label, std::int32_t depth) {
  EnsureNativeTableDepth(depth);
  WordPdfExportOptions& options = walk.Options;
  for (word::WordTableRow* row : table.Rows()) {
    for (word::WordTableCell* cell : row->GetCells()) {
      const NativeElementList elements = EnumerateNativeTableCellElements(*cell, options.CancellationToken);
      const bool nested = std::any_of(elements.begin(), elements.end(), [](const auto& element) {
        return element && element->Kind() == word::WordElementKind::Table;
      });
      if (nested) {
        AddNativeExportWarning(options, "native-nested-table-layout-approximated", label,
                               "This nested table profile retains its text through flattened cell flow; its "
                               "inner grid and mixed-content placement are approximated.");
      }
      for (const auto& element : elements) {
        if (element) RecordElement(*element, walk, label, depth + 1);
      }
    }
  }
}

void RecordElement(const word::WordElement& element, StoryWalk& walk, const std::string& label,
                   std::int32_t tableDepth) {
  switch (element.Kind()) {
    case word::WordElementKind::Paragraph:
      RecordParagraph(static_cast<const word::WordParagraph&>(element), walk, label);
      return;
    case word::WordElementKind::Table:
      // The facade makes its row facades on first use.
      RecordTable(const_cast<word::WordTable&>(static_cast<const word::WordTable&>(element)), walk,
                  label + " table", tableDepth);
      return;
    case word::WordElementKind::EmbeddedDocument:
      AddNativeExportWarning(walk.Options, "native-header-footer-embedded-document-unsupported", label,
                             "Embedded documents in Word headers and footers are not mapped by the Vantrelox "
                             "PDF engine yet.");
      return;
    default:
      return;
  }
}

// A story made from a reference that reached no part of the package (a
// missing relationship, or a target outside the package or not among its
// parts) shows nothing: the warning names the relationship and its target.
void RecordMissingPart(const word::WordHeaderFooter& story, WordPdfExportOptions& options,
                       const std::string& label) {
  const std::string kind = story.IsHeader() ? "header" : "footer";
  const std::string id = story.RelationshipId().value_or("");
  const ox::Relationship* relationship =
      story.RelationshipId() ? story.Document().MainDocumentPartRoot().FindRelationship(id) : nullptr;
  const std::string message =
      relationship != nullptr
          ? "Word " + kind + " relationship '" + id + "' points at '" + relationship->target +
                "', which is no " + kind + " part of the package; the " + kind + " is left out."
          : "Word " + kind + " reference names no relationship of the main document ('" + id + "'); the " +
                kind + " is left out.";
  AddNativeExportWarning(options, "native-header-footer-part-missing", label, message);
}

}  // namespace

bool HasNativeUnsupportedHeaderFooterTextBox(const word::WordParagraph& paragraph) {
  const std::optional<word::WordTextBox> box = FindNativeParagraphTextBox(paragraph);
  return box && box->GetTextBoxContent() && !GetNativeTextBoxPlainText(box);
}

bool HasNativeUnsupportedHeaderFooterContentControl(const word::WordParagraph& paragraph) {
  bool found = false;
  ox::WalkDescendants(paragraph.Paragraph(), [&](pugi::xml_node node) {
    if (ox::Is(node, w::sdt) && !IsShownContentControl(node)) found = true;
    return !found;
  });
  return found;
}

void RecordNativeHeaderFooterDiagnostics(const word::WordHeaderFooter* story, WordPdfExportOptions* options,
                                         const std::string& label, const NativeDocumentDefaults& defaults,
                                         bool running) {
  if (story == nullptr || options == nullptr) return;
  if (!story->Root()) {
    RecordMissingPart(*story, *options, label);
    return;
  }
  StoryWalk walk{*options, defaults, running, {}};
  for (const auto& element : story->GetWordElements()) {
    if (element) RecordElement(*element, walk, label, 0);
  }
}

}  // namespace marlune::convert
