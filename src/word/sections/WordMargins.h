#pragma once

#include <optional>
#include <pugixml.hpp>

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

  // Off the conversion road: the attribute in twips (none removes it), in
  // a w:pgMar that starts as the standard margins when the section has
  // none. Left and right are unsigned 32-bit twips, top and bottom signed.
  void SetLeft(std::optional<core::OfficeLength> value);
  void SetRight(std::optional<core::OfficeLength> value);
  void SetTop(std::optional<core::OfficeLength> value);
  void SetBottom(std::optional<core::OfficeLength> value);

  // A new w:pgMar of the standard margins appended to parent.
  static pugi::xml_node Normal(pugi::xml_node parent);

 private:
  std::optional<core::OfficeLength> Read(const char* attribute, bool isSigned, std::int64_t fallback) const;
  void Write(const char* attribute, bool isSigned, std::optional<core::OfficeLength> value);
  const WordSection* section_;
};

}  // namespace marlune::word
