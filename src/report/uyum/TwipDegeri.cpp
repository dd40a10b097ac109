/*
 * Checked 64-bit arithmetic on twips, with a single exit for overflow, and the writing of a value
 * as an attribute.
 */
#include "report/uyum/TwipDegeri.h"

#include <charconv>
#include <limits>

#include "core/Errors.h"
#include "core/xml/XmlPart.h"

namespace marlune::report {
namespace {

[[noreturn]] void Tasma() {
  throw core::OverflowError("Arithmetic operation resulted in an overflow.");
}

}  // namespace

std::int64_t Topla(std::int64_t a, std::int64_t b) {
  std::int64_t sonuc = 0;
  if (__builtin_add_overflow(a, b, &sonuc)) Tasma();
  return sonuc;
}

std::int64_t Cikar(std::int64_t a, std::int64_t b) {
  std::int64_t sonuc = 0;
  if (__builtin_sub_overflow(a, b, &sonuc)) Tasma();
  return sonuc;
}

std::int64_t Mutlak(std::int64_t value) {
  // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
  if (value == std::numeric_limits<std::int64_t>::min()) Tasma();
  return value < 0 ? -value : value;
}

void TwipYaz(pugi::xml_node element, std::string_view w, std::string_view ad, std::int64_t value) {
  // The longest value, the minimum, takes 20 characters with its sign, so to_chars cannot run out
  // of room. It writes no terminator, hence the explicit length below.
  char metin[24];
  const auto sonuc = std::to_chars(metin, metin + sizeof metin, value);
  core::xml::SetAttribute(element, w, ad,
                          std::string_view(metin, static_cast<std::size_t>(sonuc.ptr - metin)));
}

}  // namespace marlune::report
