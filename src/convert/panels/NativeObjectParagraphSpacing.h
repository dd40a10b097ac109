#pragma once

#include <functional>
#include <vector>

#include "convert/document/INativePdfFlow.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::convert {

// The objects of a paragraph without text, gathered while the paragraph is
// converted and written together as one borderless panel that carries the
// paragraph's spacing and keep-with-next and is at least one of its lines
// high, as Word gives such a paragraph its own space. Objects that stand
// in the paragraph's line sit on its bottom, as on a baseline; a panel of
// objects that are all placed out of line keeps them at its top.
class NativeObjectParagraphSpacing {
 public:
  using ObjectAction = std::function<void(INativePdfFlow&)>;

  // The line height in points; the flow is not owned.
  NativeObjectParagraphSpacing(double lineHeight, INativePdfFlow& flow, pdf::PdfParagraphStylePtr style);

  // Keeps an object to be written into the panel, after those added before;
  // placedOutOfLine tells whether it stands outside the paragraph's line.
  void Add(ObjectAction action, bool placedOutOfLine) {
    objects_.push_back({std::move(action), placedOutOfLine});
  }

  // Writes the panel of the gathered objects; false, writing nothing, when
  // none was gathered.
  bool Complete();

 private:
  double lineHeight_;
  INativePdfFlow& flow_;
  pdf::PdfParagraphStylePtr style_;
  struct DeferredObject {
    ObjectAction Action;
    bool PlacedOutOfLine;
  };
  std::vector<DeferredObject> objects_;
};

}  // namespace marlune::convert
