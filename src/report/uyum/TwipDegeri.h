#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

namespace marlune::report {

// Twip arithmetic of the fix-ups: 64-bit, and an OverflowError rather than a
// wrapped value when a result does not fit.
std::int64_t Topla(std::int64_t a, std::int64_t b);
std::int64_t Cikar(std::int64_t a, std::int64_t b);
std::int64_t Mutlak(std::int64_t value);

// Writes value as decimal text into the w: attribute ad of element (added
// after the existing attributes when absent).
void TwipYaz(pugi::xml_node element, std::string_view w, std::string_view ad, std::int64_t value);

}  // namespace marlune::report
