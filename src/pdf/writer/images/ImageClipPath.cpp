/*
 * Writes the path and clipping operator of a rectangular or empty picture clip and throws for
 * other kinds.
 */
#include "pdf/writer/images/ImageClipPath.h"

#include "core/Errors.h"
#include "pdf/writer/ContentStreamBuilder.h"

namespace marlune::pdf::PdfWriter {

void AppendClipPath(std::string& content, const core::OfficeClipPath& clip, double x, double y,
                    double boxHeight) {
  ContentStreamBuilder builder(content);
  const double top = y + boxHeight;
  switch (clip.Kind) {
    case core::OfficeClipPathKind::Rectangle:
      // Page y grows upward: y 100, boxHeight 50 and clip height 20 span 130 to 150.
      builder.Rectangle(x, top - clip.Height, clip.Width, clip.Height).ClipPath();
      break;
    case core::OfficeClipPathKind::Empty:
      // A clip of no area, not a missing one, which would leave the picture unclipped.
      builder.Rectangle(x, top, 0, 0).ClipPath();
      break;
    default:
      throw core::NotSupportedError("Rounded and path clips of placed pictures are not drawn yet.");
  }
  content.append(" n\n");
}

}  // namespace marlune::pdf::PdfWriter
