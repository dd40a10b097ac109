/*
 * Fills, moves and wipes buffers that hold secrets, with OPENSSL_cleanse because a compiler may
 * drop a plain overwrite of memory about to be freed.
 */
#include "core/crypto/SecretBytes.h"

#include <openssl/crypto.h>

#include <string>

#include "core/text/Utf.h"

namespace marlune::core::crypto {

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
  if (this != &other) {
    // The old secret must be wiped before the move assignment releases its buffer.
    Clear();
    bytes_ = std::move(other.bytes_);
    other.bytes_.clear();
  }
  return *this;
}

SecretBytes SecretBytes::FromPassword(std::string_view utf8) {
  std::u16string units = text::Utf8ToUtf16(utf8);
  SecretBytes bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Low byte first: U+20AC is stored as AC 20.
    bytes.bytes_[2 * i] = static_cast<std::uint8_t>(units[i] & 0xFF);
    bytes.bytes_[2 * i + 1] = static_cast<std::uint8_t>(units[i] >> 8);
  }
  // The UTF-16 copy holds the password too.
  OPENSSL_cleanse(units.data(), units.size() * sizeof(char16_t));
  return bytes;
}

void SecretBytes::Clear() noexcept {
  if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
  bytes_.clear();
}

void SecretBytes::Wipe(std::string& text) noexcept {
  if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  text.clear();
}

}  // namespace marlune::core::crypto
