#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace marlune::convert {

enum class NativeNoteKind : std::int32_t { Footnote = 0, Endnote = 1 };

// One note of the document: its kind and the w:id its references cite.
struct NativeNoteKey {
  NativeNoteKind Kind = NativeNoteKind::Footnote;
  std::int64_t Id = 0;
  friend bool operator==(const NativeNoteKey&, const NativeNoteKey&) = default;
};

struct NativeNoteKeyHash {
  std::size_t operator()(const NativeNoteKey& key) const noexcept {
    return std::hash<std::int64_t>{}(key.Id) * 2 + static_cast<std::size_t>(key.Kind);
  }
};

}  // namespace marlune::convert
