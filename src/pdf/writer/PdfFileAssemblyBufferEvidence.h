#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace marlune::pdf {

// What the assembly tells the driver about the object buffer. Equal by
// value; the text form names the members in this order.
struct PdfFileAssemblyBufferEvidence {
  std::int64_t PeakBufferedObjectBytes = 0;
  bool UsedSpillStorage = false;
  bool UsedForwardOnlySerialization = false;
  std::int64_t LargestObjectBytes = 0;

  friend bool operator==(const PdfFileAssemblyBufferEvidence&,
                         const PdfFileAssemblyBufferEvidence&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PdfFileAssemblyBufferEvidence> {
  std::size_t operator()(const marlune::pdf::PdfFileAssemblyBufferEvidence& evidence) const noexcept {
    return evidence.Hash();
  }
};
