/*
 * Adds export warnings for content of a body paragraph that the PDF does not show in full. Field
 * results, frames and bar tabs go to their own recorders first; the runs are then searched for
 * graphics, and equations and content controls are judged for the paragraph as a whole. What
 * counts as unsupported depends on the flags for controls and charts passed in by the caller, so
 * these must match what that caller really draws. Nothing is recorded without options.
 */
#include "convert/paragraphs/NativeBodyParagraphDiagnostics.h"

#include <string_view>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/equations/NativeEquationText.h"
#include "convert/fields/NativeFieldResultDiagnostics.h"
#include "convert/paragraphs/NativeBarTabs.h"
#include "convert/paragraphs/NativeParagraphFrames.h"
#include "convert/pictures/NativePictureRuns.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeHiddenText.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace ox = core::ooxml;
namespace w = ox::names::w;

namespace {

constexpr std::string_view kDiagramUri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
constexpr std::string_view kChartUri = "http://schemas.openxmlformats.org/drawingml/2006/chart";

// The uri has to match exactly, which is how SmartArt and charts are told apart inside the same
// kind of drawing element.
bool HoldsGraphicData(pugi::xml_node element, std::string_view uri) {
  bool found = false;
  ox::WalkDescendants(element, [&](pugi::xml_node node) {
    if (found) return false;
    if (std::string_view(node.name()) == "a:graphicData" && node.attribute("uri").value() == uri)
      found = true;
    return !found;
  });
  return found;
}

// The order of the tests decides the result, since the first kind that fits settles it. Simple
// text is the last resort and needs no flag.
bool IsRenderedInlineControl(pugi::xml_node control, const NativeRenderedControls& rendered) {
  const bool checkBox = IsNativeCheckBoxControl(control);
  if (checkBox || IsNativeSupportedFormFieldContentControl(control)) {
    // For a control that can be projected inline, InlineFields alone decides: a check box of this
    // sort counts as not rendered when InlineFields is false, even if CheckBoxes is true.
    if (CanProjectNativeInlineContentControl(control)) return rendered.InlineFields;
    return checkBox ? rendered.CheckBoxes : rendered.FormFields;
  }
  // The flag is not enough on its own; a picture control without a drawing in its content still
  // counts as not rendered.
  if (IsNativePictureControl(control))
    return rendered.PictureControls && HasNativePictureControlPicture(control);
  if (IsNativeRepeatingSectionWithText(control) || IsNativeRepeatingSectionChildControl(control))
    return rendered.RepeatingSections;
  return IsNativeSimpleTextContentControl(control);
}

}  // namespace

// One control that is not rendered is enough, and a paragraph without controls gives false.
bool HasNativeUnsupportedBodyContentControl(const word::WordParagraph& paragraph,
                                            const NativeRenderedControls& rendered) {
  bool unsupported = false;
  ox::WalkDescendants(paragraph.Paragraph(), [&](pugi::xml_node node) {
    if (!ox::Is(node, w::sdt)) return true;
    unsupported = !IsRenderedInlineControl(node, rendered);
    return !unsupported;
  });
  return unsupported;
}

// Searches only the control's content, at any depth, so a drawing outside w:sdtContent does not
// count.
bool HasNativePictureControlPicture(pugi::xml_node sdt) {
  return static_cast<bool>(ox::FirstDescendant(ox::FirstChild(sdt, w::sdtContent), w::drawing));
}

bool HoldsNativeSmartArt(pugi::xml_node run) {
  return HoldsGraphicData(run, kDiagramUri);
}

void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source,
                                          const NativeRenderedControls& rendered, bool skipSmartArt) {
  // Returns before the call below, so the paragraph is not searched for equations when nothing
  // would be recorded.
  if (options == nullptr) return;
  RecordNativeBodyParagraphDiagnostics(paragraph, runs, options, source, rendered, skipSmartArt,
                                       HasNativeEquations(paragraph));
}

// For callers that already know whether the paragraph has equations. The flag is trusted as given:
// false suppresses the equation warning without a search.
void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source,
                                          const NativeRenderedControls& rendered, bool skipSmartArt,
                                          bool hasEquations) {
  if (options == nullptr) return;
  RecordNativeFieldResultDiagnostics(paragraph, options, false, source);
  RecordNativeParagraphFrameDiagnostics(paragraph, options, source);
  // Bar tabs are recorded here only for paragraphs in a table cell, at any depth of nesting.
  if (ox::NearestAncestor(paragraph.Paragraph(), w::tc))
    RecordNativeCellBarTabDiagnostics(paragraph, options, source);
  for (const word::WordParagraph& run : runs) {
    // Hidden runs are not drawn, so they lose nothing worth reporting. Runs without a possible
    // graphic are passed over before their descendants are searched.
    if (!run.Run() || !run.HasGraphicCandidate() || IsNativeHiddenTextRun(run, &paragraph)) continue;
    // SmartArt is tested before charts, so a run holding both is handled as SmartArt alone. With
    // skipSmartArt set such a run is left out entirely, its chart included.
    if (HoldsNativeSmartArt(run.Run())) {
      if (skipSmartArt) continue;
      AddNativeExportWarning(*options, "native-body-smart-art-unsupported", source,
                             "SmartArt in Word body content is not mapped by the Vantrelox PDF engine yet.");
    } else if (!rendered.Charts && HoldsGraphicData(run.Run(), kChartUri)) {
      AddNativeExportWarning(*options, "native-body-chart-unsupported", source,
                             "Word chart data is not mapped by the Vantrelox PDF engine yet.");
    }
  }
  // Equations show as their linear text; one that reads as nothing is lost.
  if (hasEquations && !GetNativeEquationText(paragraph)) {
    AddNativeExportWarning(*options, "native-body-equation-unsupported", source,
                           "Equations in Word body content are not mapped by the Vantrelox PDF engine yet.");
  }
  // Adds one warning for the paragraph, however many of its controls are not rendered.
  if (HasNativeUnsupportedBodyContentControl(paragraph, rendered)) {
    AddNativeExportWarning(
        *options, "native-body-content-control-unsupported", source,
        "Content controls in Word body content are not mapped by the Vantrelox PDF engine yet.");
  }
}

}  // namespace marlune::convert
