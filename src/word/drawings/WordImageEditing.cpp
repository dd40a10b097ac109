// The editing operations of the picture facade.
#include "core/Errors.h"
#include "word/drawings/WordImage.h"
#include "word/package/WordOwnedParts.h"

namespace marlune::word {

void WordImage::Remove() {
  const pugi::xml_node anchor = AnchorElement();
  if (!anchor || !anchor.parent())
    throw core::InvalidOperationError("The image occurrence is no longer attached to the document.");
  // Its SVG, raster or linked target goes with the last picture naming it.
  WordOwnedParts::RemoveWithOwnedParts(*document_, anchor);
  drawing_ = vmlShape_ = imageData_ = pugi::xml_node();
  imagePart_ = nullptr;
  externalLinkId_.reset();
}

}  // namespace marlune::word
