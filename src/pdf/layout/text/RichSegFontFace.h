#pragma once

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/layout/text/RichSegShared.h"

namespace marlune::pdf {

// A segment's named face, shared by every segment made from it.
using RichSegFontFace = RichSegShared<core::fonts::PdfNamedFontFace>;

}  // namespace marlune::pdf
