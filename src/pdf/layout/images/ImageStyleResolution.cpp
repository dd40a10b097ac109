/*
 * Picks the style by precedence and returns it by reference.
 */
#include "pdf/layout/images/ImageStyleResolution.h"

namespace marlune::pdf {

const PdfImageStyle& ResolveImageStyle(const ImageBlock& block, const PdfCreateOptions& options) {
  // Static, so that the returned reference stays valid after the call.
  static const PdfImageStyle kDefault;
  if (block.Style()) return *block.Style();
  if (options.DefaultImageStyle()) return *options.DefaultImageStyle();
  return kDefault;
}

}  // namespace marlune::pdf
