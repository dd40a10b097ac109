/*
 * Ties a position to its table and rejects a null pointer up front, because Table() dereferences
 * it unchecked.
 */
#include "word/tables/WordTablePosition.h"

#include "core/Errors.h"

namespace marlune::word {

WordTablePosition::WordTablePosition(WordTable* table) : table_(table) {
  if (!table) throw core::ArgumentNullError("table");
}

}  // namespace marlune::word
