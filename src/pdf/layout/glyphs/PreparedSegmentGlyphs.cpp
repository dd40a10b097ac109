/*
 * Chooses the font program a segment is painted in and hands out its prepared glyphs only if that
 * same program shaped them.
 */
#include "pdf/layout/glyphs/PreparedSegmentGlyphs.h"

#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"

namespace marlune::pdf {

PdfCreateOptions::TrueTypeProgramPtr SegmentPaintingProgram(const RichSeg& segment,
                                                            PdfCreateOptions& options) {
  const RichSegFields& f = segment.Fields();
  if (f.NamedFont)
    if (auto program = options.TryGetNamedFontProgramForGeneration(*f.NamedFont)) return program;
  return options.TryGetEmbeddedStandardFontProgramForGeneration(f.Font);
}

std::shared_ptr<const core::fonts::PdfTextShowCommand> ShowablePreparedGlyphs(
    const RichSeg& segment, core::fonts::PdfTrueTypeFontProgram* program) {
  // Without a waiting usage record there is nothing to book, so the glyphs, or null, go back
  // without any program check.
  if (!segment.PreparedGlyphs || !segment.PreparedShow) return segment.PreparedGlyphs;
  // Pins belong to one program and live while a command holds them, so they
  // tell the program that shaped the glyphs.
  if (!program || program->TextPins() != segment.PreparedGlyphs->TextPins()) return nullptr;
  // Comes after the pin check, so usage is never booked in a program that did not shape these
  // glyphs.
  program->RecordWaitingUsage(*segment.PreparedShow);
  return segment.PreparedGlyphs;
}

std::shared_ptr<const core::fonts::PdfTextShowCommand> ShowablePreparedGlyphs(const RichSeg& segment,
                                                                              PdfCreateOptions& options) {
  // The same early exit as in the other overload, repeated here to spare the program lookup.
  if (!segment.PreparedGlyphs || !segment.PreparedShow) return segment.PreparedGlyphs;
  return ShowablePreparedGlyphs(segment, SegmentPaintingProgram(segment, options).get());
}

}  // namespace marlune::pdf
