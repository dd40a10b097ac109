/*
 * Hashes and HMACs with a named digest and decrypts unpadded AES through OpenSSL, turning each
 * failed OpenSSL step into an exception. Create picks the algorithm and allocates the one context
 * that every Hash call restarts, so an object can run only one Hash at a time. Hmac leaves that
 * context alone, and AesDecrypt is a free function with a context of its own.
 */
#include "core/crypto/MessageDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <new>

#include "core/Errors.h"

namespace marlune::core::crypto {
namespace {

void Check(int status, const char* what) {
  if (status != 1) throw InvalidOperationError(what);
}

const EVP_MD* Algorithm(const void* algorithm) {
  return static_cast<const EVP_MD*>(algorithm);
}

}  // namespace

std::unique_ptr<MessageDigest> MessageDigest::Create(std::string_view name) {
  // Names match exactly, case included: "sha256" or "SHA-256" ends at nullptr, which the caller
  // gets back as an empty pointer instead of an exception.
  const EVP_MD* algorithm = name == "SHA1"     ? EVP_sha1()
                            : name == "SHA256" ? EVP_sha256()
                            : name == "SHA384" ? EVP_sha384()
                            : name == "SHA512" ? EVP_sha512()
                                               : nullptr;
  if (algorithm == nullptr) return nullptr;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  if (context == nullptr) throw std::bad_alloc();
  return std::unique_ptr<MessageDigest>(
      new MessageDigest(algorithm, context, static_cast<std::size_t>(EVP_MD_get_size(algorithm))));
}

MessageDigest::MessageDigest(const void* algorithm, void* context, std::size_t size)
    : algorithm_(algorithm), context_(context), size_(size) {}

MessageDigest::~MessageDigest() {
  EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(context_));
}

void MessageDigest::Hash(std::initializer_list<std::span<const std::uint8_t>> parts,
                         std::span<std::uint8_t> out) {
  EVP_MD_CTX* context = static_cast<EVP_MD_CTX*>(context_);
  // Starting afresh here drops whatever an earlier call left in the context, even one that threw
  // halfway.
  Check(EVP_DigestInit_ex(context, Algorithm(algorithm_), nullptr), "The digest failed.");
  for (std::span<const std::uint8_t> part : parts)
    if (!part.empty()) Check(EVP_DigestUpdate(context, part.data(), part.size()), "The digest failed.");
  unsigned int length = 0;
  if (out.size() < size_) throw InvalidOperationError("The digest buffer is too small.");
  // The parts have all been read by now, so out may be the same buffer as one of them, as in an
  // iterated hash. A longer buffer keeps its bytes past size_.
  Check(EVP_DigestFinal_ex(context, out.data(), &length), "The digest failed.");
}

std::vector<std::uint8_t> MessageDigest::Hash(std::initializer_list<std::span<const std::uint8_t>> parts) {
  std::vector<std::uint8_t> out(size_);
  Hash(parts, out);
  return out;
}

std::vector<std::uint8_t> MessageDigest::Hmac(std::span<const std::uint8_t> key,
                                              std::span<const std::uint8_t> data) const {
  std::vector<std::uint8_t> out(size_);
  unsigned int length = 0;
  if (HMAC(Algorithm(algorithm_), key.data(), static_cast<int>(key.size()), data.data(), data.size(),
           out.data(), &length) == nullptr)
    throw InvalidOperationError("The HMAC failed.");
  return out;
}

std::vector<std::uint8_t> AesDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                     std::span<const std::uint8_t> data) {
  // The IV alone picks the mode: a 32-byte key gives AES-256 in CBC with an IV and in ECB without.
  const bool ecb = iv.empty();
  const EVP_CIPHER* cipher = key.size() == 16   ? (ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc())
                             : key.size() == 24 ? (ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc())
                             : key.size() == 32 ? (ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc())
                                                : nullptr;
  if (cipher == nullptr) throw InvalidOperationError("AES needs a 16, 24 or 32-byte key.");
  if ((!ecb && iv.size() != 16) || data.size() % 16 != 0)
    throw InvalidOperationError("AES needs a 16-byte IV and whole blocks.");
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
  if (!context) throw std::bad_alloc();
  // With padding off the output is as long as the input: 48 bytes in, 48 out, any fill bytes
  // included for the caller to trim.
  std::vector<std::uint8_t> out(data.size());
  Check(EVP_DecryptInit_ex(context.get(), cipher, nullptr, key.data(), ecb ? nullptr : iv.data()),
        "The AES decryption failed.");
  // With padding left on, OpenSSL would hold back the last block and fail on data that does not
  // end in valid padding.
  Check(EVP_CIPHER_CTX_set_padding(context.get(), 0), "The AES decryption failed.");
  // OpenSSL counts in int; a package is decrypted in segments far below that.
  int written = 0;
  Check(EVP_DecryptUpdate(context.get(), out.data(), &written, data.data(), static_cast<int>(data.size())),
        "The AES decryption failed.");
  int tail = 0;
  // Whole blocks leave nothing buffered, so tail stays 0 and written already covers the output.
  Check(EVP_DecryptFinal_ex(context.get(), out.data() + written, &tail), "The AES decryption failed.");
  return out;
}

}  // namespace marlune::core::crypto
