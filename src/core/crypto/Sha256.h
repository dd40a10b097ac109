#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace marlune::core::crypto {

// An incremental SHA-256 digest over OpenSSL's EVP interface. One object keeps
// its context for reuse: Reset starts a new digest without a new allocation.
class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(std::string_view bytes);
  // Ends the digest; Update after Final needs a Reset first.
  Digest Final();
  // The digest of the bytes so far; this one stays open for more.
  Digest Current() const;
  void Reset();

  static Digest Hash(std::string_view bytes);
  // Two lower-case hexadecimal digits per byte.
  static std::string ToLowerHex(const Digest& digest);

 private:
  void* context_;  // EVP_MD_CTX, kept out of the header
};

}  // namespace marlune::core::crypto
