/*
 * Packs a digest into four words, unpacks it again, and folds the words into a 32-bit hash for
 * table lookup; equality compares all the words, so hash collisions do no harm.
 */
#include "core/fonts/truetype/SubsetFontFingerprint.h"

#include "core/crypto/Sha256.h"

namespace marlune::core::fonts {

SubsetFontFingerprint SubsetFontFingerprint::Of(std::string_view fontData) {
  const auto digest = crypto::Sha256::Hash(fontData);
  SubsetFontFingerprint fingerprint;
  for (std::size_t w = 0; w < 4; ++w) {
    std::uint64_t word = 0;
    // Widened before shifting, because the last byte of a word moves by 56 bits.
    for (std::size_t b = 0; b < 8; ++b) word |= static_cast<std::uint64_t>(digest[8 * w + b]) << (8 * b);
    fingerprint.words_[w] = word;
  }
  return fingerprint;
}

std::array<std::uint8_t, 32> SubsetFontFingerprint::ToHashBytes() const noexcept {
  std::array<std::uint8_t, 32> bytes{};
  for (std::size_t w = 0; w < 4; ++w)
    for (std::size_t b = 0; b < 8; ++b) bytes[8 * w + b] = static_cast<std::uint8_t>(words_[w] >> (8 * b));
  return bytes;
}

std::int32_t SubsetFontFingerprint::Hash() const noexcept {
  // Numbers the 32-bit halves low first: half 3 is the upper part of word 1.
  auto half = [this](std::size_t i) {
    const std::uint64_t word = words_[i / 2];
    return static_cast<std::uint32_t>(i % 2 == 0 ? word : word >> 32);
  };
  // Unsigned, so the products wrap without undefined behaviour.
  std::uint32_t hash = (half(0) ^ half(1)) * 397u;
  hash = ((hash ^ half(2) ^ half(3)) * 397u ^ half(4) ^ half(5)) * 397u ^ half(6) ^ half(7);
  return static_cast<std::int32_t>(hash);
}

}  // namespace marlune::core::fonts
