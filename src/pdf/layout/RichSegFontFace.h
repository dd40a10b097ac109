#pragma once

#include "core/fonts/PdfNamedFontFace.h"
#include "pdf/layout/RichSegShared.h"

namespace marlune::pdf {

// A segment's named face, shared by every segment made from it.
using RichSegFontFace = RichSegShared<core::fonts::PdfNamedFontFace>;

}  // namespace marlune::pdf
