/*
 * Opens a password-encrypted Office package and returns its plain bytes. Decrypt pulls two streams
 * out of the compound file, has the first parsed into key settings and passes the second to
 * DecryptAgile or DecryptStandard. Both derive keys from an iterated password hash, prove the
 * password against the stored verifier and only then touch the payload. EncryptedPayload checks
 * the declared size for both before they reserve memory for the package. The order matters: a
 * wrong password must be told apart from damaged data, and that is only possible while the
 * verifier is tested first.
 */
#include "core/package/OfficePackageDecryption.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/Errors.h"
#include "core/office/reports/OfficeCompoundDocumentDetector.h"
#include "core/office/reports/OfficeCompoundFileReader.h"
#include "core/package/OfficeEncryptionInfo.h"

namespace marlune::core::OfficePackageDecryption {
namespace {

using Bytes = std::vector<std::uint8_t>;
using crypto::MessageDigest;
using crypto::SecretBytes;

// The first three are hashed with the iterated password hash, so one slow derivation yields three
// different keys. The last two are hashed with the KeyData salt to give the IVs of the HMAC key
// and value.
constexpr std::array<std::uint8_t, 8> kVerifierInputBlock{0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
constexpr std::array<std::uint8_t, 8> kVerifierValueBlock{0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
constexpr std::array<std::uint8_t, 8> kKeyValueBlock{0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
constexpr std::array<std::uint8_t, 8> kHmacKeyBlock{0x5f, 0xb2, 0xad, 0x01, 0x0c, 0xb9, 0xe1, 0xf6};
constexpr std::array<std::uint8_t, 8> kHmacValueBlock{0xa0, 0x67, 0x7f, 0x02, 0xb2, 0x2c, 0x84, 0x33};
// The agile form restarts its CBC chain every 4096 bytes, so this value is part of the format
// there. It also limits the descriptor's fields and the padding allowed after the payload.
constexpr std::size_t kSegmentSize = 4096;
constexpr std::int32_t kStandardSpinCount = 50'000;

// 258 becomes 02 01 00 00. The hashes take counters in this byte order, independent of the host.
std::array<std::uint8_t, 4> LittleEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// A hash cut to size, or padded with 0x36 when it is shorter.
Bytes Fit(Bytes bytes, std::size_t size) {
  // One resize does both jobs: a 20-byte hash cut to 16 loses its last four bytes, and a 12-byte
  // salt gains four bytes of 0x36.
  bytes.resize(size, 0x36);
  return bytes;
}

[[noreturn]] void WrongPassword() {
  throw ArgumentError("The password does not open this encrypted package.", "password");
}

// The salted password hash iterated spinCount times, left in hash.
void IteratedHash(MessageDigest& digest, std::span<const std::uint8_t> salt, const SecretBytes& password,
                  std::int32_t spinCount, SecretBytes& hash) {
  hash = SecretBytes(digest.Size());
  digest.Hash({salt, password.View()}, hash.Mutable());
  // The counter goes in front of the previous hash, and a spinCount of 3 uses 0, 1 and 2. The same
  // buffer is input and output, so Hash has to take in all its input before writing the result.
  // With a count of 0 only the salted hash remains.
  for (std::int32_t i = 0; i < spinCount; ++i) {
    const std::array<std::uint8_t, 4> iterator = LittleEndian(static_cast<std::uint32_t>(i));
    digest.Hash({iterator, hash.View()}, hash.Mutable());
  }
}

// The key for one block key from the iterated hash: hashed with the block
// key, then cut to keyBytes or padded with 0x36 up to it.
SecretBytes FinishAgileKey(MessageDigest& digest, const SecretBytes& hash,
                           std::span<const std::uint8_t> blockKey, std::size_t keyBytes) {
  // The buffer must hold a whole digest even when the key is shorter. For a 32-byte key, SHA-512
  // fills 64 bytes and the first 32 are kept; SHA-1 fills 20 and bytes 20 to 31 become 0x36.
  SecretBytes key(std::max(keyBytes, digest.Size()));
  digest.Hash({hash.View(), blockKey}, key.Mutable());
  std::span<std::uint8_t> bytes = key.Mutable();
  for (std::size_t i = digest.Size(); i < bytes.size(); ++i) bytes[i] = 0x36;
  return SecretBytes(key.View().first(keyBytes));
}

// For the descriptor's short fields only; payload segments call AesDecrypt directly. Empty data or
// a broken block is reported as damage before the cipher sees it.
Bytes Decrypted(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> data) {
  // Keys, verifiers and HMAC values are a few blocks long.
  if (data.empty() || data.size() % 16 != 0 || data.size() > kSegmentSize)
    throw InvalidDataError("The encrypted package's EncryptionInfo stream is damaged.");
  return crypto::AesDecrypt(key, iv, data);
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // The lengths are compared first because CRYPTO_memcmp takes a single length. Its running time
  // does not depend on where the bytes differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The declared package size and the encrypted bytes it needs (whole
// blocks), checked against the stream and the cap before anything is
// allocated.
std::span<const std::uint8_t> EncryptedPayload(std::span<const std::uint8_t> stream,
                                               std::int64_t maxPackageBytes, std::uint64_t& size) {
  if (stream.size() < 8) throw InvalidDataError("The encrypted package is truncated.");
  size = 0;
  // The size is stored little-endian, so it is built from byte 7 down to byte 0.
  for (int i = 7; i >= 0; --i) size = (size << 8) | stream[static_cast<std::size_t>(i)];
  if (size > static_cast<std::uint64_t>(maxPackageBytes)) {
    throw SizeLimitExceededError("The decrypted package exceeds the configured maximum size (" +
                                     std::to_string(maxPackageBytes) + " bytes).",
                                 maxPackageBytes);
  }
  const std::span<const std::uint8_t> payload = stream.subspan(8);
  // Rounds up to whole AES blocks: a size of 5000 needs 5008 bytes. The cap test above keeps size
  // small enough, for any nonnegative cap, that adding 15 cannot wrap.
  const std::uint64_t needed = (size + 15) / 16 * 16;
  if (payload.size() < needed) throw InvalidDataError("The encrypted package is truncated.");
  // Writers pad the last segment at most to a whole segment; more than that
  // means the declared size is not the package's.
  if (payload.size() - needed >= kSegmentSize)
    throw InvalidDataError("The encrypted package's declared size does not match its data.");
  // Drops the writer's padding but may keep up to 15 bytes beyond size, which the callers cut off
  // after decrypting.
  return payload.first(static_cast<std::size_t>(needed));
}

Bytes DecryptAgile(const OfficeAgileEncryption& agile, std::span<const std::uint8_t> stream,
                   const SecretBytes& password, std::int64_t maxPackageBytes) {
  const OfficeAgileCipher& passwordKey = agile.PasswordKey;
  // Not null here, because ReadCipher has already created a digest from the same name and refused
  // unknown ones.
  std::unique_ptr<MessageDigest> digest = MessageDigest::Create(passwordKey.HashAlgorithm);
  const std::size_t keyBytes = static_cast<std::size_t>(passwordKey.KeyBits / 8);
  const Bytes iv = Fit(passwordKey.Salt, 16);

  SecretBytes hash;
  // The slow step runs once; keyFor then adds a single hash for each of the three keys.
  IteratedHash(*digest, passwordKey.Salt, password, agile.SpinCount, hash);
  auto keyFor = [&](std::span<const std::uint8_t> blockKey) {
    return FinishAgileKey(*digest, hash, blockKey, keyBytes);
  };
  {
    const SecretBytes inputKey = keyFor(kVerifierInputBlock);
    const SecretBytes valueKey = keyFor(kVerifierValueBlock);
    Bytes input = Decrypted(inputKey.View(), iv, agile.EncryptedVerifierHashInput);
    // The decrypted input comes in whole blocks and may be longer than the salt, whose length is
    // the one that counts. The rest is cut before hashing, or the hash would not match.
    if (input.size() < passwordKey.Salt.size()) WrongPassword();
    input.resize(passwordKey.Salt.size());
    const Bytes expected = digest->Hash({input});
    const Bytes value = Decrypted(valueKey.View(), iv, agile.EncryptedVerifierHashValue);
    // The stored hash is padded to whole blocks, so a 20-byte hash arrives in 32 bytes and only
    // its first 20 count. The length test must come first, as first() may not reach past the end.
    if (value.size() < expected.size() || !SameBytes(expected, std::span(value).first(expected.size())))
      WrongPassword();
  }
  const OfficeAgileCipher& keyData = agile.KeyData;
  const std::size_t packageKeyBytes = static_cast<std::size_t>(keyData.KeyBits / 8);
  SecretBytes packageKey;
  {
    const SecretBytes keyKey = keyFor(kKeyValueBlock);
    SecretBytes wrapped(Decrypted(keyKey.View(), iv, agile.EncryptedKeyValue));
    // The wrapped key may carry padding as well: a 24-byte key comes in 32 bytes, and the first 24
    // are the key.
    if (wrapped.Size() < packageKeyBytes)
      throw InvalidDataError("The encrypted package's EncryptionInfo stream is damaged.");
    packageKey = SecretBytes(wrapped.View().first(packageKeyBytes));
  }
  // KeyData names its own hash, which may differ from the password key's. Everything from here on
  // uses this one.
  std::unique_ptr<MessageDigest> dataDigest = MessageDigest::Create(keyData.HashAlgorithm);

  if (!agile.EncryptedHmacKey.empty()) {
    const Bytes keyIv = Fit(dataDigest->Hash({keyData.Salt, kHmacKeyBlock}), 16);
    const Bytes valueIv = Fit(dataDigest->Hash({keyData.Salt, kHmacValueBlock}), 16);
    SecretBytes hmacKey(Decrypted(packageKey.View(), keyIv, agile.EncryptedHmacKey));
    const Bytes hmacValue = Decrypted(packageKey.View(), valueIv, agile.EncryptedHmacValue);
    const std::size_t size = dataDigest->Size();
    if (hmacKey.Size() < size || hmacValue.size() < size)
      throw InvalidDataError("The encrypted package's EncryptionInfo stream is damaged.");
    // The HMAC covers the stream as stored, including the eight size bytes and any trailing
    // padding, so it must be given stream and not the trimmed payload.
    const Bytes actual = dataDigest->Hmac(hmacKey.View().first(size), stream);
    if (!SameBytes(actual, std::span(hmacValue).first(size)))
      throw InvalidDataError("The encrypted package failed its integrity check.");
  }

  std::uint64_t size = 0;
  // Comes after the HMAC check, so that where an HMAC exists a changed size field is caught there
  // first.
  const std::span<const std::uint8_t> payload = EncryptedPayload(stream, maxPackageBytes, size);
  Bytes package;
  package.reserve(payload.size());
  // A payload of 10,000 bytes is decrypted as 4096, 4096 and 1808 bytes, numbered 0, 1 and 2. The
  // resize after the loop removes the block padding.
  for (std::size_t offset = 0, segment = 0; offset < payload.size(); offset += kSegmentSize, ++segment) {
    // Each segment's IV comes from the salt and the segment's number, so a segment does not depend
    // on the one before it, and a wrong number would garble its first block.
    const Bytes segmentIv =
        Fit(dataDigest->Hash({keyData.Salt, LittleEndian(static_cast<std::uint32_t>(segment))}), 16);
    const std::span<const std::uint8_t> part =
        payload.subspan(offset, std::min(kSegmentSize, payload.size() - offset));
    const Bytes plain = crypto::AesDecrypt(packageKey.View(), segmentIv, part);
    package.insert(package.end(), plain.begin(), plain.end());
  }
  package.resize(static_cast<std::size_t>(size));
  return package;
}

Bytes DecryptStandard(const OfficeStandardEncryption& standard, std::span<const std::uint8_t> stream,
                      const SecretBytes& password, std::int64_t maxPackageBytes) {
  const SecretBytes key =
      DeriveStandardKey(standard.Salt, password, static_cast<std::size_t>(standard.KeyBits / 8));
  // ECB takes no IV, hence the empty argument here and in the payload loop.
  const Bytes verifier = crypto::AesDecrypt(key.View(), {}, standard.EncryptedVerifier);
  const Bytes verifierHash = crypto::AesDecrypt(key.View(), {}, standard.EncryptedVerifierHash);
  const std::unique_ptr<MessageDigest> sha1 = MessageDigest::Create("SHA1");
  // ParseStandard admits only 20 as VerifierHashSize, which lies within the 32 decrypted bytes and
  // equals the length of the SHA-1 result it is compared with.
  if (!SameBytes(sha1->Hash({verifier}), std::span(verifierHash).first(standard.VerifierHashSize)))
    WrongPassword();

  std::uint64_t size = 0;
  const std::span<const std::uint8_t> payload = EncryptedPayload(stream, maxPackageBytes, size);
  Bytes package;
  package.reserve(payload.size());
  // ECB has no chaining, so the blocks are decrypted a segment at a time.
  for (std::size_t offset = 0; offset < payload.size(); offset += kSegmentSize) {
    const Bytes plain = crypto::AesDecrypt(
        key.View(), {}, payload.subspan(offset, std::min(kSegmentSize, payload.size() - offset)));
    package.insert(package.end(), plain.begin(), plain.end());
  }
  package.resize(static_cast<std::size_t>(size));
  return package;
}

}  // namespace

// Runs the full spinCount on every call. DecryptAgile uses the two steps separately, because it
// needs three keys from one iterated hash.
SecretBytes DeriveAgileKey(MessageDigest& digest, std::span<const std::uint8_t> salt,
                           const SecretBytes& password, std::int32_t spinCount,
                           std::span<const std::uint8_t> blockKey, std::size_t keyBytes) {
  SecretBytes hash;
  IteratedHash(digest, salt, password, spinCount, hash);
  return FinishAgileKey(digest, hash, blockKey, keyBytes);
}

SecretBytes DeriveStandardKey(std::span<const std::uint8_t> salt, const SecretBytes& password,
                              std::size_t keyBytes) {
  const std::unique_ptr<MessageDigest> sha1 = MessageDigest::Create("SHA1");
  SecretBytes hash;
  IteratedHash(*sha1, salt, password, kStandardSpinCount, hash);
  SecretBytes final(sha1->Size());
  // Four zero bytes, a block number of 0, follow the iterated hash; in the loop of IteratedHash
  // the counter comes first.
  sha1->Hash({hash.View(), LittleEndian(0)}, final.Mutable());
  // Two SHA-1 results give 40 bytes, the most that keyBytes may ask for.
  SecretBytes widened(2 * sha1->Size());
  for (const auto& [pad, at] : {std::pair<std::uint8_t, std::size_t>{0x36, 0}, {0x5C, sha1->Size()}}) {
    SecretBytes buffer(64);
    std::span<std::uint8_t> bytes = buffer.Mutable();
    // The hash is XORed into the first 20 of the 64 bytes and the other 44 hold the bare pad. A
    // hash byte of 0x01 becomes 0x37 in the first round and 0x5D in the second.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = pad ^ (i < final.Size() ? final.View()[i] : 0);
    sha1->Hash({buffer.View()}, widened.Mutable().subspan(at));
  }
  // A 16-byte key lies entirely in the 0x36 half, while a 32-byte key takes 20 bytes from it and
  // 12 from the 0x5C half.
  return SecretBytes(widened.View().first(keyBytes));
}

std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> compoundFile, const SecretBytes& password,
                                  std::int64_t maxPackageBytes) {
  if (!OfficeCompoundDocumentDetector::HasCompoundSignature(compoundFile))
    throw InvalidDataError("The input is not a password-encrypted Office Open XML package.");
  const OfficeCompoundFileReader reader(compoundFile);
  const std::optional<Bytes> info = reader.ReadRootStream(u"EncryptionInfo");
  const std::optional<Bytes> stream = reader.ReadRootStream(u"EncryptedPackage");
  // A compound file without both streams is some other kind of document, so it gets the same error
  // as input without the signature.
  if (!info || !stream)
    throw InvalidDataError("The input is not a password-encrypted Office Open XML package.");
  const OfficeEncryptionInfo parsed = OfficeEncryptionInfo::Parse(*info);
  if (parsed.Agile) return DecryptAgile(*parsed.Agile, *stream, password, maxPackageBytes);
  // Parse either throws or sets one of the two forms, so Standard holds a value whenever Agile
  // does not.
  return DecryptStandard(*parsed.Standard, *stream, password, maxPackageBytes);
}

}  // namespace marlune::core::OfficePackageDecryption
