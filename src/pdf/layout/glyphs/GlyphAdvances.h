#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The glyph id written as four hexadecimal digits (either case) from start.
std::int32_t GetGlyphPaintId(std::string_view hex, std::size_t start);

// The width in 1/1000 em of single-byte code i of a standard face: 600 for
// Courier, else the face's width of character i of the text, plus the
// command's kerning for the code.
double GetSimpleGlyphAdvance1000(const RichSeg& segment, std::u16string_view text, std::size_t index,
                                 const core::fonts::PdfTextShowCommand& command);

// A width in 1/1000 em as the painted text advances for code i: at the
// segment's effective size with the font's tracking after a boundary code,
// scaled horizontally, plus its character spacing and the command's
// justification for the code.
double ScaleRichGlyphAdvance(const RichSeg& segment, const core::fonts::PdfTextShowCommand& command,
                             double width1000, std::size_t index);

// Reads the advances of one command's codes in points; they sum to the
// advance of the painted text. The program of four-digit glyph codes is
// resolved once, on first need.
class RichGlyphAdvanceReader {
 public:
  RichGlyphAdvanceReader(const RichSeg& segment, std::u16string_view text,
                         const core::fonts::PdfTextShowCommand& command, PdfCreateOptions* options);

  // A glyph code without a program to measure it is an InvalidOperationError.
  double Get(std::size_t index);

 private:
  const RichSeg& segment_;
  std::u16string_view text_;
  const core::fonts::PdfTextShowCommand& command_;
  PdfCreateOptions* options_;
  PdfCreateOptions::TrueTypeProgramPtr program_;
};

}  // namespace marlune::pdf
