#pragma once

#include <string>

#include "core/office/OfficeClipPath.h"

namespace marlune::pdf::PdfWriter {

// The clip region of a placed picture in page space, from the bottom-left
// corner (x, y) of its box and the box height (the clip's origin is the
// box's top left), followed by its clip operator and " n\n". The caller
// brackets it with save and restore. Rounded and path clips belong to the
// page-graphics painter and are refused here until it draws pictures.
void AppendClipPath(std::string& content, const core::OfficeClipPath& clip, double x, double y,
                    double boxHeight);

}  // namespace marlune::pdf::PdfWriter
