/*
 * Reduces a warning to a 32-bit hash once, at construction, and compares two warnings field by
 * field through the stored pointers.
 */
#include "pdf/model/PdfConversionWarningIdentity.h"

#include <functional>
#include <string_view>

namespace marlune::pdf {

namespace {

// Where std::size_t is wider than 32 bits, the upper bits of the hash are dropped.
std::uint32_t OrdinalHash(const std::string& text) noexcept {
  return static_cast<std::uint32_t>(std::hash<std::string_view>()(text));
}

}  // namespace

PdfConversionWarningIdentity::PdfConversionWarningIdentity(const PdfConversionWarning& warning)
    : warning_(&warning) {
  // hash(Source)·31⁵ + hash(Code)·31⁴ + hash(Location)·31³ + hash(Message)·31²
  // + Severity·31 + LossKind, wrapping in 32 bits.
  std::uint32_t hash = OrdinalHash(warning.Source());
  hash = hash * 31u + OrdinalHash(warning.Code());
  hash = hash * 31u + OrdinalHash(warning.Location());
  hash = hash * 31u + OrdinalHash(warning.Message());
  // Unsigned arithmetic makes the wrap well defined: a source hash of 200 with all else zero ends
  // as 200·31⁵ = 5725830200, which wraps to 1430862904.
  hash = hash * 31u + static_cast<std::uint32_t>(warning.Severity());
  hash_ = hash * 31u + static_cast<std::uint32_t>(warning.LossKind());
}

bool operator==(const PdfConversionWarningIdentity& left, const PdfConversionWarningIdentity& right) {
  const PdfConversionWarning& a = *left.warning_;
  const PdfConversionWarning& b = *right.warning_;
  // Different hashes settle the matter at once; equal ones may collide, so every hashed field is
  // compared as well.
  return left.hash_ == right.hash_ && a.Severity() == b.Severity() && a.LossKind() == b.LossKind() &&
         a.Code() == b.Code() && a.Location() == b.Location() && a.Message() == b.Message() &&
         a.Source() == b.Source();
}

}  // namespace marlune::pdf
