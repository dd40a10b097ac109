#pragma once

#include <optional>

#include "core/office/OfficeLength.h"

namespace marlune::word {

class WordSection;

// The w:pgMar of a section; every attribute falls back on its own to the
// standard margins (1440 twips around, header and footer 720, gutter 0).
class WordMargins {
 public:
  explicit WordMargins(const WordSection& section) noexcept : section_(&section) {}
  std::optional<core::OfficeLength> Left() const;
  std::optional<core::OfficeLength> Right() const;
  std::optional<core::OfficeLength> Top() const;
  std::optional<core::OfficeLength> Bottom() const;
  std::optional<core::OfficeLength> HeaderDistance() const;
  std::optional<core::OfficeLength> FooterDistance() const;
  std::optional<core::OfficeLength> Gutter() const;

 private:
  std::optional<core::OfficeLength> Read(const char* attribute, bool isSigned, std::int64_t fallback) const;
  const WordSection* section_;
};

}  // namespace marlune::word
