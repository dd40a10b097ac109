#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace marlune::core::crypto {

// Bytes of a secret (a password, a derived key): overwritten before their
// memory is released, never printed. Move-only, so that no stray copy is
// left behind.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::size_t size) : bytes_(size) {}
  explicit SecretBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}
  // Takes the bytes over, so that the only copy is the one wiped.
  explicit SecretBytes(std::vector<std::uint8_t>&& bytes) noexcept : bytes_(std::move(bytes)) {}
  ~SecretBytes() { Clear(); }
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }
  SecretBytes& operator=(SecretBytes&& other) noexcept;
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  // A password as the Office formats hash it: UTF-16LE without terminator.
  static SecretBytes FromPassword(std::string_view utf8);

  std::span<const std::uint8_t> View() const noexcept { return bytes_; }
  std::span<std::uint8_t> Mutable() noexcept { return bytes_; }
  std::size_t Size() const noexcept { return bytes_.size(); }
  // Overwrites and drops the bytes.
  void Clear() noexcept;
  // Overwrites a text that held a secret and empties it.
  static void Wipe(std::string& text) noexcept;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace marlune::core::crypto
