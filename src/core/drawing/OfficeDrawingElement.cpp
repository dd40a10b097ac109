/*
 * Keeps the ids of source elements as a shared list: adding one swaps in a longer copy, so other
 * elements holding the same list see no change.
 */
#include "core/drawing/OfficeDrawingElement.h"

#include <algorithm>

namespace marlune::core::drawing {
namespace {

const OfficeDrawingElement::IdList& NoIds() {
  // Shared by new elements, so ids_ starts non-null and can be dereferenced at once.
  static const auto empty = std::make_shared<const std::vector<std::string>>();
  return empty;
}

}  // namespace

OfficeDrawingElement::OfficeDrawingElement(OfficeDrawingElementKind kind) : kind_(kind), ids_(NoIds()) {}

void OfficeDrawingElement::RetainSourceElementId(const std::string& id) {
  if (std::find(ids_->begin(), ids_->end(), id) != ids_->end()) return;
  auto longer = std::make_shared<std::vector<std::string>>();
  longer->reserve(ids_->size() + 1);
  longer->assign(ids_->begin(), ids_->end());
  longer->push_back(id);
  ids_ = std::move(longer);
}

}  // namespace marlune::core::drawing
