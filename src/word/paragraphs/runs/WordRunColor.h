#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/office/colors/OfficeColor.h"

namespace marlune::word {

class WordDocument;

// DrawingML fills of Word content read as colours: a plain scheme colour
// stays a role colour until it is resolved against the document.
class WordRunColor {
 public:
  // The role of accent1 to accent6, dk1/dark1, dk2/dark2 and lt1/light1
  // (exact case); none for any other token.
  static std::optional<core::OfficeColor> ReadRole(std::optional<std::string_view> token);
  // A fill's a:schemeClr without transforms whose val has a role gives that
  // role; otherwise the fill's colour element resolved against the scheme
  // (an a:prstClr naming a role, "accent1", resolved before its transforms).
  static std::optional<core::OfficeColor> ReadDrawingFill(pugi::xml_node fill, pugi::xml_node colorScheme);
  // A role colour through the document's colour scheme, else through the
  // default theme; a literal colour unchanged.
  static core::OfficeColor Resolve(const core::OfficeColor& color, WordDocument& document);
  // The same through the given a:clrScheme (none: the default theme alone).
  static core::OfficeColor Resolve(const core::OfficeColor& color, pugi::xml_node colorScheme);
};

}  // namespace marlune::word
