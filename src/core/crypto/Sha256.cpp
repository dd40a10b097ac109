/*
 * Computes SHA-256 over one OpenSSL context, in pieces or in one call. The constructor already
 * runs Reset, so a new object takes Update at once; Final closes the digest, and Current gets an
 * interim value by closing a copy instead.
 */
#include "core/crypto/Sha256.h"

#include <openssl/evp.h>

#include <new>

#include "core/Errors.h"

namespace marlune::core::crypto {

namespace {

EVP_MD_CTX* Context(void* context) {
  return static_cast<EVP_MD_CTX*>(context);
}

void Check(int status) {
  if (status != 1) throw InvalidOperationError("The SHA-256 digest failed.");
}

}  // namespace

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (context_ == nullptr) throw std::bad_alloc();
  Reset();
}

Sha256::~Sha256() {
  EVP_MD_CTX_free(Context(context_));
}

void Sha256::Reset() {
  Check(EVP_DigestInit_ex(Context(context_), EVP_sha256(), nullptr));
}

void Sha256::Update(std::string_view bytes) {
  // An empty view may carry a null pointer, so it never reaches OpenSSL.
  if (!bytes.empty()) Check(EVP_DigestUpdate(Context(context_), bytes.data(), bytes.size()));
}

Sha256::Digest Sha256::Final() {
  Digest digest{};
  unsigned int length = 0;
  Check(EVP_DigestFinal_ex(Context(context_), digest.data(), &length));
  return digest;
}

Sha256::Digest Sha256::Current() const {
  Sha256 copy;
  // The copy takes over the whole running state, which replaces the fresh digest its constructor
  // began.
  Check(EVP_MD_CTX_copy_ex(Context(copy.context_), Context(context_)));
  return copy.Final();
}

Sha256::Digest Sha256::Hash(std::string_view bytes) {
  Sha256 sha;
  sha.Update(bytes);
  return sha.Final();
}

std::string Sha256::ToLowerHex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    // High nibble first: 0x3F gives "3f".
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

}  // namespace marlune::core::crypto
