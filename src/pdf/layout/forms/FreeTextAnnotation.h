#pragma once

#include <optional>
#include <string>

#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"

namespace marlune::pdf::PdfWriter {

// A box of text a reader shows as the annotation's appearance: its
// rectangle, the inset of the text from it, the text's size (and line
// height, when not 1.2 times the size), colour and alignment. Nothing in
// the conversion makes one.
struct FreeTextAnnotation {
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  double Inset = 0;
  double FontSize = 0;
  std::optional<double> LineHeight;
  std::u16string Text;
  core::OfficeColor Color{0, 0, 0, 255};
  PdfAlign Alignment = PdfAlign::Left;
};

}  // namespace marlune::pdf::PdfWriter
