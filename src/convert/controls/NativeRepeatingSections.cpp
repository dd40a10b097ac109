/*
 * Writes the items of repeating-section controls into the flow as plain paragraphs, one per item
 * in list order, all with the given alignment and colour.
 */
#include "convert/controls/NativeRepeatingSections.h"

#include <string>

#include "convert/document/INativePdfFlow.h"
#include "convert/runs/NativeContentControls.h"
#include "convert/runs/NativeDirectText.h"
#include "core/text/Utf.h"
#include "pdf/model/text/PdfParagraph.h"

namespace marlune::convert {

void RenderNativeRepeatingSections(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                                   pdf::PdfAlign alignment, const std::optional<core::OfficeColor>& color) {
  for (const pugi::xml_node control : controls) {
    // A control without items writes nothing, not even an empty paragraph.
    for (const std::string& item : GetNativeRepeatingSectionItems(control)) {
      // The text is normalized before the paragraph is built, so each item ends up as one single
      // run.
      const std::u16string text = NormalizeNativeDirectText(core::text::Utf8ToUtf16(item));
      flow.Paragraph([&](pdf::PdfParagraph& paragraph) { paragraph.AddRun(paragraph.CreateRun(text)); },
                     alignment, color, nullptr);
    }
  }
}

}  // namespace marlune::convert
