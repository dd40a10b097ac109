#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::testsupport {

// Writes password-encrypted Office Open XML files as the documented format
// lays them out, for the decryption tests. It is written from the format's
// description on its own, sharing no code with the decryptor, so that a
// misreading on one side shows as a failed round trip.
struct OfficeEncryptionSettings {
  bool Agile = true;  // false: standard encryption (version 3.2, AES-128, SHA-1)
  std::string Password;
  std::string HashAlgorithm = "SHA512";  // agile only: SHA1, SHA256, SHA384 or SHA512
  std::int32_t SpinCount = 100'000;      // agile only; the standard form always iterates 50,000 times
  bool DataIntegrity = true;             // agile only: write the HMAC of the encrypted stream
};

struct OfficeEncryptedStreams {
  std::string EncryptionInfo;
  std::string EncryptedPackage;
};

OfficeEncryptedStreams EncryptOfficePackage(std::string_view package,
                                            const OfficeEncryptionSettings& settings);

// The agile EncryptedPackage stream: the size, then 4096-byte segments under
// AES-256-CBC, segment i's IV the first 16 bytes of the hash of the salt and
// i (32-bit little-endian).
std::string EncryptAgileSegments(std::string_view package, std::string_view key, std::string_view salt,
                                 std::string_view hashAlgorithm);

// A compound file holding the streams under its root storage: version 3
// with 512-byte sectors (shift 9) or version 4 with 4096-byte ones (shift
// 12). Streams shorter than 4096 bytes go to the mini stream, as Office
// writes EncryptionInfo.
std::string CompoundFileOf(const std::vector<std::pair<std::u16string, std::string>>& streams,
                           unsigned sectorShift = 9);

// The two streams of an encrypted package in one compound file.
std::string EncryptedCompoundFile(const OfficeEncryptedStreams& streams);

}  // namespace marlune::testsupport
