#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pdf/layout/paragraphs/ParagraphPainting.h"
#include "pdf/layout/passes/PdfLayoutResult.h"

namespace marlune::pdf {

// A clip rectangle from its lower-left corner (PDF y upwards).
struct RichParagraphClip {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

// Cuts the annotations from the first index on to the rectangle (with
// picturesOnly, only the links of pictures); those left with no area inside
// it are removed.
void ClipLinkAnnotations(std::vector<PdfWriter::LinkAnnotation>& annotations, std::size_t first,
                         const RichParagraphClip& clip, bool picturesOnly = false);

// Writes the paragraph, inside the clip when one is given, with its links cut
// to the same rectangle. The paragraph's links never merge into a link
// written before it.
void WriteClippedRichParagraph(const RichParagraphPaintRequest& request,
                               const std::optional<RichParagraphClip>& clip);

}  // namespace marlune::pdf
