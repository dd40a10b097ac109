#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlune::report {

// A regular expression over UTF-8 text, compiled (and JIT-compiled) once and
// shared read-only between threads. Invalid UTF-8 in a subject never matches
// instead of failing the search.
class Desen {
 public:
  Desen(std::string_view desen, std::uint32_t secenekler);
  ~Desen();
  Desen(const Desen&) = delete;
  Desen& operator=(const Desen&) = delete;

  const pcre2_code* Kod() const noexcept { return kod_; }

 private:
  pcre2_code* kod_;
};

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
