#pragma once

#include <memory>

#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// The segment's prepared glyphs, ready to be shown in the options: the usage
// their program's record still waits with is taken now (once). Null when the
// segment has none, or when the line breaker shaped them in another program
// than the one the options paint the segment's face in: the text is then
// encoded again in that program.
std::shared_ptr<const core::fonts::PdfTextShowCommand> ShowablePreparedGlyphs(const RichSeg& segment,
                                                                              PdfCreateOptions& options);
// The same with the program the options paint the segment's face in
// (SegmentPaintingProgram), for a caller that keeps it per face.
std::shared_ptr<const core::fonts::PdfTextShowCommand> ShowablePreparedGlyphs(
    const RichSeg& segment, core::fonts::PdfTrueTypeFontProgram* program);

// The program encoding shows the segment's text in: its named face's, else
// the one the options bind to its standard face; null for WinAnsi text.
PdfCreateOptions::TrueTypeProgramPtr SegmentPaintingProgram(const RichSeg& segment,
                                                            PdfCreateOptions& options);

}  // namespace marlune::pdf
