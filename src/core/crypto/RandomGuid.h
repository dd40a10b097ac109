#pragma once

#include <optional>
#include <string>

namespace marlune::core::crypto {

// A random (version 4) GUID as 32 lower-case hexadecimal digits; none when
// the system's random source fails.
std::optional<std::string> TryNewGuidHex();

}  // namespace marlune::core::crypto
