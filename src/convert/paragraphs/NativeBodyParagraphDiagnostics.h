#pragma once

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

class WordPdfExportOptions;

// A picture control's content holds its picture (a w:drawing).
bool HasNativePictureControlPicture(pugi::xml_node sdt);

// The run (or any element) holds a SmartArt diagram.
bool HoldsNativeSmartArt(pugi::xml_node run);

// The kinds of inline content control the caller draws: check boxes and
// fields the line cannot hold as blocks below the paragraph, those it can
// hold as fields in the line.
struct NativeRenderedControls {
  bool CheckBoxes = false;
  bool FormFields = false;
  bool PictureControls = false;
  bool RepeatingSections = false;
  bool InlineFields = false;
  // Charts the paragraph draws itself (body paragraphs outside running
  // stories); elsewhere a chart is recorded as left out.
  bool Charts = false;
};

// The paragraph holds a content control the body does not map with what
// it renders: a check box, field, picture control (with its picture) or
// repeating section it does not draw, or a control that is none of these
// and no plain text control.
bool HasNativeUnsupportedBodyContentControl(const word::WordParagraph& paragraph,
                                            const NativeRenderedControls& rendered);

// Records what a body paragraph holds that the PDF leaves out: pictures,
// SmartArt, equations and content controls other than plain text ones and
// the kinds the caller draws (a picture control only with its picture, a
// repeating section only with items), one warning each, under the given
// source. A caller that draws the paragraph's SmartArt itself, and reports
// how, skips the SmartArt warning. Nothing without options.
void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source,
                                          const NativeRenderedControls& rendered, bool skipSmartArt);
// The same, for a caller that has already asked whether the paragraph holds
// equations.
void RecordNativeBodyParagraphDiagnostics(const word::WordParagraph& paragraph,
                                          const std::vector<word::WordParagraph>& runs,
                                          WordPdfExportOptions* options, const std::string& source,
                                          const NativeRenderedControls& rendered, bool skipSmartArt,
                                          bool hasEquations);

}  // namespace marlune::convert
