/*
 * Draws 16 random bytes, stamps the GUID version and variant bits into them and writes them as
 * hex.
 */
#include "core/crypto/RandomGuid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

namespace marlune::core::crypto {

std::optional<std::string> TryNewGuidHex() {
  std::array<std::uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  // The masks keep the random low bits: 0xAB in byte 6 becomes 0x4B, 0xFF in byte 8 becomes 0xBF.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (const std::uint8_t byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

}  // namespace marlune::core::crypto
