#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/crypto/MessageDigest.h"
#include "core/crypto/SecretBytes.h"

namespace marlune::core::OfficePackageDecryption {

// The package held by an encrypted Office Open XML file: a compound file
// whose EncryptionInfo stream describes the key and whose EncryptedPackage
// stream holds the encrypted ZIP. The password (UTF-16LE, SecretBytes::
// FromPassword) is checked against the stored verifier before anything is
// decrypted, and the agile form's HMAC, when present, before the package is
// decrypted. Errors: ArgumentError naming "password" for a wrong password;
// NotSupportedError for a version, cipher or hash this build cannot use;
// InvalidDataError for a damaged or truncated file, sizes that do not agree
// and a package larger than maxPackageBytes (SizeLimitExceededError); the
// compound reader's own errors pass through. Nothing is returned on failure.
std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> compoundFile,
                                  const crypto::SecretBytes& password, std::int64_t maxPackageBytes);

// The agile key for one block key: the salted password hash iterated
// spinCount times, hashed with the block key, cut or padded with 0x36 to
// keyBytes.
crypto::SecretBytes DeriveAgileKey(crypto::MessageDigest& digest, std::span<const std::uint8_t> salt,
                                   const crypto::SecretBytes& password, std::int32_t spinCount,
                                   std::span<const std::uint8_t> blockKey, std::size_t keyBytes);
// The standard encryption's AES key: SHA-1 of the salted password iterated
// 50,000 times, then widened through the 0x36 and 0x5C pads.
crypto::SecretBytes DeriveStandardKey(std::span<const std::uint8_t> salt, const crypto::SecretBytes& password,
                                      std::size_t keyBytes);

}  // namespace marlune::core::OfficePackageDecryption
