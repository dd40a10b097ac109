/*
 * Stores a wrap kind, a side and four distances, with each distance passing the shared
 * non-negative check on its way into its member.
 */
#include "pdf/model/images/PdfImageTextExclusion.h"

#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {

// Members initialise in declaration order, so a left of -1 with a top of -2 is reported as
// distanceLeft.
PdfImageTextExclusion::PdfImageTextExclusion(PdfImageTextWrapKind kind, PdfImageTextWrapSide side,
                                             double distanceLeft, double distanceTop, double distanceRight,
                                             double distanceBottom)
    : kind_(kind),
      side_(side),
      left_(PdfArgument::NonNegative(distanceLeft, "distanceLeft")),
      top_(PdfArgument::NonNegative(distanceTop, "distanceTop")),
      right_(PdfArgument::NonNegative(distanceRight, "distanceRight")),
      bottom_(PdfArgument::NonNegative(distanceBottom, "distanceBottom")) {}

}  // namespace marlune::pdf
