#pragma once

#include <cstdint>

namespace marlune::pdf {

// A number unique to each object made in this process that a copy does not
// keep: layout caches key on it rather than on an address, which a later
// object can take once the first one is freed.
class PdfInstanceId {
 public:
  PdfInstanceId() noexcept : value_(Next()) {}
  PdfInstanceId(const PdfInstanceId&) noexcept : value_(Next()) {}
  PdfInstanceId& operator=(const PdfInstanceId&) noexcept {
    value_ = Next();
    return *this;
  }
  std::uint64_t Value() const noexcept { return value_; }

 private:
  static std::uint64_t Next() noexcept;

  std::uint64_t value_;
};

}  // namespace marlune::pdf
