#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeShape.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/canvas/DrawingBlock.h"
#include "pdf/model/canvas/PdfDrawingStyle.h"

namespace marlune::pdf::PdfDrawingValidation {

// The checks that admit a shape into a block or a scene: its size (a line
// may be 0 wide or high), stroke width, link, opacities, clip, and its
// geometry inside its box, by kind.
void ValidateShapeDescriptor(const core::drawing::OfficeShape& shape,
                             const std::optional<std::u16string>& linkUri);
// A set opacity is finite and from 0 to 1.
void ValidateOpacity(const std::string& parameter, const std::optional<double>& opacity);

// A copy of the base style (or a new one) with the options given, or none
// when neither is given; the subject ("Shape", "Drawing") starts the messages.
PdfDrawingStylePtr CreateDrawingStyle(const PdfDrawingStylePtr& base, const std::string& subject,
                                      std::optional<PdfAlign> align, std::optional<double> spacingBefore,
                                      std::optional<double> spacingAfter);
// Alignment, spacings, and that a decorative style carries no alternative text.
void ValidateDrawingStyle(const PdfDrawingStyle* style, const std::string& subject);

// A drawing block of a checked scene: a positive size, a link, at least one
// element, every shape admitted and (unless unchecked) inside the scene.
std::shared_ptr<DrawingBlock> CreateDrawingBlock(
    const core::drawing::OfficeDrawing& drawing, const PdfDrawingStylePtr& base,
    std::optional<PdfAlign> align, std::optional<double> spacingBefore, std::optional<double> spacingAfter,
    std::optional<std::u16string> linkUri, std::optional<std::u16string> linkContents, bool unchecked);

}  // namespace marlune::pdf::PdfDrawingValidation
