#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marlune::core {

// The cipher settings of one key in the agile descriptor: the package key
// (keyData) or the password key encryptor.
struct OfficeAgileCipher {
  std::string HashAlgorithm;
  std::int32_t KeyBits = 0;
  std::int32_t BlockSize = 0;
  std::int32_t HashSize = 0;
  std::vector<std::uint8_t> Salt;
};

// Agile encryption (version 4.4): an XML descriptor with a password key
// encryptor that wraps the package key.
struct OfficeAgileEncryption {
  OfficeAgileCipher KeyData;
  OfficeAgileCipher PasswordKey;
  std::int32_t SpinCount = 0;
  std::vector<std::uint8_t> EncryptedVerifierHashInput;
  std::vector<std::uint8_t> EncryptedVerifierHashValue;
  std::vector<std::uint8_t> EncryptedKeyValue;
  // The HMAC of the encrypted stream, when the descriptor carries one.
  std::vector<std::uint8_t> EncryptedHmacKey;
  std::vector<std::uint8_t> EncryptedHmacValue;
};

// Standard encryption (versions 2.2, 3.2 and 4.2): AES in ECB mode under a
// SHA-1 key derived from the password.
struct OfficeStandardEncryption {
  std::int32_t KeyBits = 0;
  std::vector<std::uint8_t> Salt;
  std::vector<std::uint8_t> EncryptedVerifier;
  std::uint32_t VerifierHashSize = 0;
  std::vector<std::uint8_t> EncryptedVerifierHash;
};

// The EncryptionInfo stream of an encrypted Office Open XML package; exactly
// one of the two forms is set. Parse fails with an InvalidDataError on a
// damaged stream and a NotSupportedError on a version, cipher or hash this
// build does not decrypt.
struct OfficeEncryptionInfo {
  std::optional<OfficeAgileEncryption> Agile;
  std::optional<OfficeStandardEncryption> Standard;

  static OfficeEncryptionInfo Parse(std::span<const std::uint8_t> stream);
};

}  // namespace marlune::core
