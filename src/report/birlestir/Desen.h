#pragma once

#include <cstddef>
#include <string_view>

#include "core/text/CompiledPattern.h"

namespace marlune::report {

// A pattern of the report service, compiled once.
using Desen = core::text::CompiledPattern;

// The match data of one search call: not shared, so every call makes its own.
class DesenEslesmesi {
 public:
  explicit DesenEslesmesi(const Desen& desen);
  ~DesenEslesmesi();
  DesenEslesmesi(const DesenEslesmesi&) = delete;
  DesenEslesmesi& operator=(const DesenEslesmesi&) = delete;

  // Searches from byte offset baslangic; true when a match was found.
  bool Ara(std::string_view konu, std::size_t baslangic);

  // Byte offsets of group i of the last match; an unset group is empty at npos.
  std::size_t Bas(int grup) const noexcept;
  std::size_t Son(int grup) const noexcept;
  bool Var(int grup) const noexcept { return Bas(grup) != kYok; }

  static constexpr std::size_t kYok = static_cast<std::size_t>(-1);

 private:
  const Desen& desen_;
  pcre2_match_data* veri_;
  int grupSayisi_ = 0;
};

}  // namespace marlune::report
