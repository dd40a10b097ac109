#pragma once

#include <functional>

#include "core/CancellationToken.h"
#include "pdf/layout/graphics/paintchecks/PaintContainment.h"
#include "pdf/model/images/PdfInlineImage.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

// Calls visit with the ink of an inline picture placed in the box (PDF page
// space, from its bottom-left corner): the whole box for an opaque picture,
// else one rectangle per run of visible samples of its soft mask, row by
// row from the top, until visit answers false. A 16-bit sample is visible
// when it is not 0, or, at the base file version that writes it as 8 bits,
// when it does not round to 0. A soft mask that is not a one-colour PNG
// predictor stream of at most 1,048,576 samples, alpha data that cannot be
// read, more than 65,536 runs and a picture of vectors are
// NotSupportedErrors.
void VisitInlinePicturePaint(const PdfInlineImage& picture, double x, double bottom, double width, double height,
                             PdfFileVersion version, const core::CancellationToken& token,
                             const std::function<bool(DiagnosticContours)>& visit);

}  // namespace marlune::pdf
