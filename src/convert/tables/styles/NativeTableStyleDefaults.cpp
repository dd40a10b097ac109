/*
 * Keeps one shared, constant, empty instance of each table style record, built on the first call.
 */
#include "convert/tables/styles/NativeTableStyleDefaults.h"

namespace marlune::convert {

// Has to stay a static object: a default NativeSharedRecord points at it with a deleter that does
// nothing.
const NativeTableConditionalStyleDefaults& NativeTableConditionalStyleDefaults::Empty() {
  static const NativeTableConditionalStyleDefaults empty;
  return empty;
}

const NativeTableRunStyleDefaults& NativeTableRunStyleDefaults::Empty() {
  static const NativeTableRunStyleDefaults empty;
  return empty;
}

const std::shared_ptr<const NativeTableStyleDefaults>& NativeTableStyleDefaults::Empty() {
  static const std::shared_ptr<const NativeTableStyleDefaults> empty =
      std::make_shared<const NativeTableStyleDefaults>();
  return empty;
}

}  // namespace marlune::convert
