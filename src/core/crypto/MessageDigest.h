#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace marlune::core::crypto {

// A message digest chosen by name over OpenSSL's EVP interface. One object
// keeps its context, so that a hash iterated many thousand times allocates
// nothing per round.
class MessageDigest {
 public:
  // "SHA1", "SHA256", "SHA384" or "SHA512"; none for any other name.
  static std::unique_ptr<MessageDigest> Create(std::string_view name);
  ~MessageDigest();
  MessageDigest(const MessageDigest&) = delete;
  MessageDigest& operator=(const MessageDigest&) = delete;

  std::size_t Size() const noexcept { return size_; }
  // The digest of the parts joined, written to out (Size() bytes).
  void Hash(std::initializer_list<std::span<const std::uint8_t>> parts, std::span<std::uint8_t> out);
  std::vector<std::uint8_t> Hash(std::initializer_list<std::span<const std::uint8_t>> parts);
  // HMAC of data under key with this digest.
  std::vector<std::uint8_t> Hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) const;

 private:
  MessageDigest(const void* algorithm, void* context, std::size_t size);
  const void* algorithm_;  // EVP_MD and EVP_MD_CTX, kept out of the header
  void* context_;
  std::size_t size_;
};

// AES decryption without padding under a 16, 24 or 32-byte key: CBC with
// the given 16-byte IV, ECB when the IV is empty. The data must be whole
// blocks.
std::vector<std::uint8_t> AesDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> data);

}  // namespace marlune::core::crypto
