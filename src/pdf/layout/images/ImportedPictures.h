#pragma once

#include <optional>
#include <vector>

#include "pdf/layout/lines/RichLine.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {

// Whether a segment carries an inline picture that may overflow its frame.
bool HasImportedOverflowPicture(const std::vector<RichSeg>& segments);

// Whether the line may stand taller than its page because of such a
// picture: never while running content is laid out.
bool CanOverflowImportedPictureLine(const LayoutContext& context, const RichLine& line);

// The clip of an inline picture that may overflow (or that asks for it) in
// an exact line: from the picture's bottom up to the line's top, within the
// frame's sides (0 and the available width). None in any other case.
std::optional<RichParagraphClip> GetImportedPictureClip(const PdfInlineElement& element,
                                                        const PdfLineSpacing* lineSpacing,
                                                        double availableWidth, double lineTop,
                                                        double baseline, double pictureX);

// Opens that clip (q, the rectangle, W n) when there is one; the caller
// restores the state after the picture.
bool BeginImportedPictureClip(ContentStreamBuilder& builder, const PdfInlineElement& element,
                              const PdfLineSpacing* lineSpacing, double availableWidth, double lineTop,
                              double baseline, double pictureX);

}  // namespace marlune::pdf
