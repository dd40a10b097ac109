#pragma once

#include "core/Errors.h"
#include "word/package/WordDocument.h"

namespace marlune::word {

// Writing a part into a package opened for reading only is refused before
// anything is added.
inline void ThrowIfReadOnlyPackage(const WordDocument& document) {
  if (document.IsReadOnly()) throw core::ArgumentError("Document is read only!");
}

}  // namespace marlune::word
