#pragma once

#include <pugixml.hpp>
#include <vector>

#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::convert {

class INativePdfFlow;
class NativeFormFieldNames;
struct NativeInlineControlLists;

// The check boxes and form fields of the lists that the paragraph's line
// cannot hold (those the inline projection refuses); the others stay.
void KeepNativeFieldBlockControls(NativeInlineControlLists& lists);

// One block per control below its paragraph, in the object alignment:
// date pickers as 150 x 20 pt text fields showing the yyyy-MM-dd value,
// lists as 150 x 20 pt combo boxes (none for a list without options or
// with a blank value), each in 10 pt text, 2 pt before all but the first
// of the list and 4 pt after. Names come from the controls and are made
// unique through the registry when one is given.
void RenderNativeFormFields(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                            pdf::PdfAlign alignment, NativeFormFieldNames* names);
// One 12 pt check box block per control, spaced as the form fields, whose
// checked state is named "Yes".
void RenderNativeCheckBoxes(INativePdfFlow& flow, const std::vector<pugi::xml_node>& controls,
                            pdf::PdfAlign alignment, NativeFormFieldNames* names);

}  // namespace marlune::convert
