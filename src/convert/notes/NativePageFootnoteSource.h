#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/notes/NativeNoteKey.h"
#include "core/office/OfficeValueHash.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
class WordSection;
}

namespace marlune::pdf {
class PdfFootnoteDefinition;
}

namespace marlune::convert {

// One footnote placed at the foot of its page: its key, the section it was
// defined for, its paragraphs (every w:p inside it) and the definition its
// references are tied to. The section and the definition compare by
// identity, the key and the paragraphs by value.
struct NativePageFootnoteSource {
  NativeNoteKey Key;
  const word::WordSection* Section = nullptr;
  std::vector<word::WordParagraph> Paragraphs;
  std::shared_ptr<const pdf::PdfFootnoteDefinition> Definition;

  std::int32_t GetHashCode() const;
  // "NativePageFootnoteSource { Key = NativeNoteKey { ... }, Section = ...,
  // Paragraphs = [text, ...], Definition = ... }": the paragraphs by their
  // text, the section and the definition by their kind (nothing when absent).
  std::string ToString() const;

  friend bool operator==(const NativePageFootnoteSource&, const NativePageFootnoteSource&) = default;
};

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativePageFootnoteSource> : marlune::core::GetHashCodeHasher {};
