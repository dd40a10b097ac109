#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/office/OfficeValueHash.h"

namespace marlune::convert {

enum class NativeNoteKind : std::int32_t { Footnote = 0, Endnote = 1 };

// One note of the document: its kind and the w:id its references cite.
struct NativeNoteKey {
  NativeNoteKind Kind = NativeNoteKind::Footnote;
  std::int64_t Id = 0;

  // Combines Kind and Id, in that order.
  std::int32_t GetHashCode() const noexcept {
    return core::CombineHash(
        core::CombineHash(core::HashRecordType("NativeNoteKey"), static_cast<std::int32_t>(Kind)),
        core::HashInteger(Id));
  }
  // "NativeNoteKey { Kind = Footnote, Id = 3 }".
  std::string ToString() const;

  friend bool operator==(const NativeNoteKey&, const NativeNoteKey&) = default;
};

}  // namespace marlune::convert

template <>
struct std::hash<marlune::convert::NativeNoteKey> : marlune::core::GetHashCodeHasher {};
