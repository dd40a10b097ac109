/*
 * Builds encrypted Office packages as test input: the bytes of a package go in, two encrypted
 * streams come out, and a compound file writer wraps them. Both schemes stretch the password with
 * the same spun hash. Agile uses it to wrap a separate package key and describes itself in XML,
 * while Standard derives the AES key from it directly and writes a binary header. Salts and keys
 * come from a fixed filler, so equal input gives equal bytes. The compound file is laid out by
 * first counting sectors, then chaining them, then appending them in that same order.
 */
#include "support/OfficeEncryptionWriter.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/text/Base64.h"
#include "core/text/Utf.h"

namespace marlune::testsupport {
namespace {

// An unknown name throws, so a misspelt HashAlgorithm in the settings stops the test instead of
// giving an odd file.
const EVP_MD* Md(std::string_view name) {
  if (name == "SHA1") return EVP_sha1();
  if (name == "SHA256") return EVP_sha256();
  if (name == "SHA384") return EVP_sha384();
  if (name == "SHA512") return EVP_sha512();
  throw std::invalid_argument("hash");
}

// Returns the raw digest bytes, not hex. Callers also hash an empty string just to learn the
// digest length.
std::string Hash(std::string_view name, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), out, &length, Md(name), nullptr);
  return std::string(reinterpret_cast<char*>(out), length);
}

std::string Le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

std::string Le64(std::uint64_t v) {
  return Le32(static_cast<std::uint32_t>(v)) + Le32(static_cast<std::uint32_t>(v >> 32));
}

// Adds neither a byte order mark nor a terminator; the provider name in Standard appends its own
// two zero bytes.
std::string Utf16Le(std::string_view utf8) {
  std::string s;
  for (char16_t c : core::text::Utf8ToUtf16(utf8))
    s += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return s;
}

// Deterministic filler for salts and keys: fixtures stay reproducible.
std::string Filler(std::size_t size, unsigned seed) {
  // Each caller passes its own seed, which keeps salts and keys different. Seed 1 starts 31, 48,
  // 65.
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>((seed * 31 + i * 17 + (i >> 3)) & 0xFF);
  return s;
}

// Pads with zeros up to a whole block: 20 bytes become 32, while 32 stay 32 and empty stays empty.
// The true length must therefore be stored elsewhere.
std::string PadTo16(std::string s) {
  s.resize((s.size() + 15) / 16 * 16, '\0');
  return s;
}

// AES with no padding (the data is whole blocks); ECB when iv is empty.
std::string Aes(std::string_view key, std::string_view iv, std::string_view data) {
  // A 16-byte key selects AES-128; any other length selects AES-256, so such a key must hold 32
  // bytes.
  const bool ecb = iv.empty();
  const EVP_CIPHER* cipher = key.size() == 16 ? (ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc())
                                              : (ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      &EVP_CIPHER_CTX_free);
  std::string out(data.size() + 16, '\0');
  int n = 0, tail = 0;
  EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                     ecb ? nullptr : reinterpret_cast<const unsigned char*>(iv.data()));
  // With padding left on, OpenSSL would add a whole block to data that already ends on a block
  // boundary, and the ciphertext would no longer match the input's length.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
  out.resize(static_cast<std::size_t>(n + tail));
  return out;
}

// H0 = H(salt + password), Hn = H(LE32(n - 1) + Hn-1).
std::string Spun(std::string_view hash, std::string_view salt, std::string_view password,
                 std::int32_t spins) {
  // The counter is hashed in front of the previous digest and starts at 0. Zero spins return the
  // salted password hash itself.
  std::string h = Hash(hash, std::string(salt) + std::string(password));
  for (std::int32_t i = 0; i < spins; ++i) h = Hash(hash, Le32(static_cast<std::uint32_t>(i)) + h);
  return h;
}

// Fits the digest to the key size: a 20-byte SHA1 digest gains 12 bytes of 0x36 for a 32-byte key,
// a 64-byte SHA512 digest is cut to its first 32.
std::string AgileKey(std::string_view hash, const std::string& spun, std::string_view blockKey,
                     std::size_t size) {
  std::string key = Hash(hash, spun + std::string(blockKey));
  key.resize(size, '\x36');
  return key;
}

// Takes two digits at a time, so 16 digits give 8 bytes; a last unpaired digit is dropped.
std::string Hex(std::string_view hex) {
  std::string s;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    s.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return s;
}

std::string B64(std::string_view s) {
  return core::text::EncodeBase64(s);
}

OfficeEncryptedStreams Agile(std::string_view package, const OfficeEncryptionSettings& settings) {
  const std::string& hash = settings.HashAlgorithm;
  const std::string hashSize = std::to_string(Hash(hash, "").size());
  const std::string keySalt = Filler(16, 1), passwordSalt = Filler(16, 2), packageKey = Filler(32, 3);
  const std::string verifierInput = Filler(16, 4);
  // The slow spin runs once; the three keys below differ by the block key hashed in after it.
  const std::string spun = Spun(hash, passwordSalt, Utf16Le(settings.Password), settings.SpinCount);
  // A reader checks a password by decrypting this input, hashing it and comparing the result with
  // the encrypted value that follows.
  const std::string encryptedInput =
      Aes(AgileKey(hash, spun, Hex("feb1ab5af7218e97"), 32), passwordSalt, verifierInput);
  const std::string encryptedValue = Aes(AgileKey(hash, spun, Hex("d74d2ced0fab6838"), 32), passwordSalt,
                                         PadTo16(Hash(hash, verifierInput)));
  // The package is encrypted with packageKey, and the password merely unlocks that key.
  const std::string encryptedKey =
      Aes(AgileKey(hash, spun, Hex("14bb1d44831772c7"), 32), passwordSalt, packageKey);

  OfficeEncryptedStreams streams;
  // Must come before the integrity part, because the HMAC covers the finished stream including its
  // 8-byte length prefix.
  streams.EncryptedPackage = EncryptAgileSegments(package, packageKey, keySalt, hash);
  // Shared by keyData and the password's encryptedKey, which works because both use 16-byte salts,
  // 32-byte keys and the same hash.
  const std::string cipher = "cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"" +
                             hash + "\" saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"" +
                             hashSize + "\"";
  // Stays empty when DataIntegrity is off, which leaves the whole element out of the XML.
  std::string integrity;
  if (settings.DataIntegrity) {
    const std::string hmacKey = Filler(Hash(hash, "").size(), 5);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(Md(hash), hmacKey.data(), static_cast<int>(hmacKey.size()),
         reinterpret_cast<const unsigned char*>(streams.EncryptedPackage.data()),
         streams.EncryptedPackage.size(), mac, &macLength);
    // Key and value are encrypted under the package key with separate IVs, each the first 16 bytes
    // of a digest over the key salt and its own block key.
    const std::string keyIv = Hash(hash, keySalt + Hex("5fb2ad010cb9e1f6")).substr(0, 16);
    const std::string valueIv = Hash(hash, keySalt + Hex("a0677f02b22c8433")).substr(0, 16);
    integrity = "<dataIntegrity encryptedHmacKey=\"" + B64(Aes(packageKey, keyIv, PadTo16(hmacKey))) +
                "\" encryptedHmacValue=\"" +
                B64(Aes(packageKey, valueIv, PadTo16(std::string(reinterpret_cast<char*>(mac), macLength)))) +
                "\"/>";
  }
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
      "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
      "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
      "<keyData " +
      cipher + " saltValue=\"" + B64(keySalt) + "\"/>" + integrity +
      "<keyEncryptors><keyEncryptor uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
      "<p:encryptedKey spinCount=\"" +
      std::to_string(settings.SpinCount) + "\" " + cipher + " saltValue=\"" + B64(passwordSalt) +
      "\" encryptedVerifierHashInput=\"" + B64(encryptedInput) + "\" encryptedVerifierHashValue=\"" +
      B64(encryptedValue) + "\" encryptedKeyValue=\"" + B64(encryptedKey) +
      "\"/></keyEncryptor></keyEncryptors></encryption>";
  // The explicit length 8 is needed because the prefix contains zero bytes, at which a plain C
  // string would end.
  streams.EncryptionInfo = std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) + xml;
  return streams;
}

// Uses SHA1, 50,000 spins and a 16-byte key whatever the settings say; the password is the one
// setting read here.
OfficeEncryptedStreams Standard(std::string_view package, const OfficeEncryptionSettings& settings) {
  const std::string salt = Filler(16, 6), verifier = Filler(16, 7);
  const std::string final = Hash("SHA1", Spun("SHA1", salt, Utf16Le(settings.Password), 50'000) + Le32(0));
  // The 20 digest bytes are XORed into the start of each 64-byte block; the other 44 bytes keep
  // the fill value.
  std::string inner(64, '\x36'), outer(64, '\x5c');
  for (std::size_t i = 0; i < final.size(); ++i) {
    inner[i] = static_cast<char>(inner[i] ^ final[i]);
    outer[i] = static_cast<char>(outer[i] ^ final[i]);
  }
  // The two digests make 40 bytes, of which the first 16 are kept, so this key size is served by
  // the inner digest alone.
  const std::string key = (Hash("SHA1", inner) + Hash("SHA1", outer)).substr(0, 16);

  // Eight 32-bit fields, then the zero-terminated provider name: 32 + 106 + 2 = 140 bytes, the
  // size written in front of the header.
  std::string header = Le32(0x24) + Le32(0) + Le32(0x660E) + Le32(0x8004) + Le32(128) + Le32(0x18) + Le32(0) +
                       Le32(0) + Utf16Le("Microsoft Enhanced RSA and AES Cryptographic Provider") +
                       std::string(2, '\0');
  OfficeEncryptedStreams streams;
  // The verifier hash is stored with its real size, 20, ahead of 32 encrypted bytes, so a reader
  // can drop the padding.
  streams.EncryptionInfo = std::string("\x03\x00\x02\x00\x24\x00\x00\x00", 8) +
                           Le32(static_cast<std::uint32_t>(header.size())) + header + Le32(16) + salt +
                           Aes(key, "", verifier) + Le32(20) + Aes(key, "", PadTo16(Hash("SHA1", verifier)));
  // The length prefix stays unencrypted and tells a reader where the package ends and the zero
  // padding begins.
  streams.EncryptedPackage = Le64(package.size()) + Aes(key, "", PadTo16(std::string(package)));
  return streams;
}

}  // namespace

OfficeEncryptedStreams EncryptOfficePackage(std::string_view package,
                                            const OfficeEncryptionSettings& settings) {
  return settings.Agile ? Agile(package, settings) : Standard(package, settings);
}

// Each 4096-byte segment is its own CBC run, with an IV from the salt and segment number, so
// segments can be decrypted independently. A package of 5000 bytes gives 8 + 4096 + 912 = 5016
// bytes, and an empty one just the 8-byte prefix.
std::string EncryptAgileSegments(std::string_view package, std::string_view key, std::string_view salt,
                                 std::string_view hashAlgorithm) {
  std::string stream = Le64(package.size());
  for (std::size_t offset = 0, segment = 0; offset < package.size(); offset += 4096, ++segment) {
    const std::string iv =
        Hash(hashAlgorithm, std::string(salt) + Le32(static_cast<std::uint32_t>(segment))).substr(0, 16);
    stream += Aes(key, iv, PadTo16(std::string(package.substr(offset, 4096))));
  }
  return stream;
}

// Lays the file out as header, FAT, directory, mini FAT, mini stream, then the long streams. The
// header is written for a sectorShift of 9 (512-byte sectors) or 12 (4096-byte sectors).
std::string CompoundFileOf(const std::vector<std::pair<std::u16string, std::string>>& streams,
                           unsigned sectorShift) {
  const std::size_t sector = std::size_t{1} << sectorShift;
  constexpr std::uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
  auto sectorsOf = [](std::size_t size, std::size_t unit) { return (size + unit - 1) / unit; };
  // The mini stream: every short stream in 64-byte sectors, one after another.
  std::string mini;
  std::vector<std::uint32_t> miniStart(streams.size(), kEnd), miniFat;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& data = streams[i].second;
    // The same 4096 limit is written to the header at 0x38 and applied again below; all of these
    // must agree, or a reader looks for a stream in the wrong place.
    if (data.size() >= 4096 || data.empty()) continue;
    // A first stream of 100 bytes takes mini sectors 0 and 1, adds the links 1 and kEnd, and pads
    // the mini stream to 128 bytes.
    const std::size_t first = mini.size() / 64, count = sectorsOf(data.size(), 64);
    miniStart[i] = static_cast<std::uint32_t>(first);
    for (std::size_t s = 0; s < count; ++s)
      miniFat.push_back(s + 1 < count ? static_cast<std::uint32_t>(first + s + 1) : kEnd);
    mini += data;
    mini.resize((first + count) * 64, '\0');
  }
  const std::size_t entries = streams.size() + 1;
  const std::size_t dirSectors = sectorsOf(entries * 128, sector);
  const std::size_t miniFatSectors = sectorsOf(miniFat.size() * 4, sector);
  const std::size_t miniSectors = sectorsOf(mini.size(), sector);
  std::size_t bigSectors = 0;
  for (const auto& [name, data] : streams)
    if (data.size() >= 4096) bigSectors += sectorsOf(data.size(), sector);
  // The FAT also lists its own sectors, so its size is found by growing it until it fits. With
  // 512-byte sectors one FAT sector has 128 entries: 127 other sectors fit, 128 need a second.
  std::size_t fatSectors = 1;
  while (fatSectors * (sector / 4) < fatSectors + dirSectors + miniFatSectors + miniSectors + bigSectors)
    ++fatSectors;
  // The header has room for 109 FAT sector numbers, and no further list of them is written.
  if (fatSectors > 109) throw std::length_error("compound fixture too large");

  std::vector<std::uint32_t> fat;
  // Reserves the next count sectors as one run, each linking to the following one, and returns the
  // first. A count of 0 reserves nothing and gives kEnd.
  auto chain = [&](std::size_t count) {
    const std::uint32_t first = count == 0 ? kEnd : static_cast<std::uint32_t>(fat.size());
    for (std::size_t s = 0; s < count; ++s)
      fat.push_back(s + 1 < count ? static_cast<std::uint32_t>(fat.size() + 1) : kEnd);
    return first;
  };
  // The FAT takes sectors 0 onwards, which the header's list of FAT sectors relies on. The order
  // of the chain calls from here on must match the order in which the parts are appended at the
  // end.
  for (std::size_t s = 0; s < fatSectors; ++s) fat.push_back(kFatSector);
  const std::uint32_t dirStart = chain(dirSectors);
  const std::uint32_t miniFatStart = chain(miniFatSectors);
  const std::uint32_t miniStreamStart = chain(miniSectors);
  std::vector<std::uint32_t> start(streams.size());
  std::string body;
  for (std::size_t i = 0; i < streams.size(); ++i) {
    const std::string& data = streams[i].second;
    if (data.size() < 4096) {
      // For short streams this is a mini sector number, counted in 64-byte units inside the mini
      // stream, not a file sector.
      start[i] = data.empty() ? kEnd : miniStart[i];
      continue;
    }
    start[i] = chain(sectorsOf(data.size(), sector));
    std::string padded = data;
    padded.resize(sectorsOf(data.size(), sector) * sector, '\0');
    // Appended in the same pass that reserves the sectors, so body order and sector numbers stay
    // in step.
    body += padded;
  }
  fat.resize(fatSectors * (sector / 4), kFree);

  auto put32 = [](std::string& s, std::size_t at, std::uint32_t v) {
    std::memcpy(&s[at], Le32(v).data(), 4);
  };
  std::string directory(dirSectors * sector, '\0');
  // Fills one 128-byte entry. The name field ends at 0x40, so a name may have at most 31 UTF-16
  // units plus its terminator.
  auto entry = [&](std::size_t index, std::u16string_view name, char type, std::uint32_t right,
                   std::uint32_t child, std::uint32_t first, std::uint64_t size) {
    const std::size_t at = index * 128;
    for (std::size_t c = 0; c < name.size(); ++c) {
      directory[at + 2 * c] = static_cast<char>(name[c] & 0xFF);
      directory[at + 2 * c + 1] = static_cast<char>(name[c] >> 8);
    }
    // The name length is in bytes and counts the terminator: 22 for the ten letters and space of
    // "Root Entry".
    directory[at + 0x40] = static_cast<char>((name.size() + 1) * 2);
    directory[at + 0x42] = type;
    directory[at + 0x43] = 1;  // black
    put32(directory, at + 0x44, kFree);
    put32(directory, at + 0x48, right);
    put32(directory, at + 0x4C, child);
    put32(directory, at + 0x74, first);
    put32(directory, at + 0x78, static_cast<std::uint32_t>(size));
  };
  // The root's children hang one after another on right-sibling links.
  entry(0, u"Root Entry", 5, kFree, streams.empty() ? kFree : 1, mini.empty() ? kEnd : miniStreamStart,
        mini.size());
  // Entry 0 is the root, so stream i sits at i + 1 and its right sibling at i + 2; the last one
  // has none.
  for (std::size_t i = 0; i < streams.size(); ++i)
    entry(i + 1, streams[i].first, 2, i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree,
          kFree, start[i], streams[i].second.size());
  // Unused entries in the last directory sector need free links, since a zero would point at the
  // root. Two streams in 512-byte sectors leave one such entry.
  for (std::size_t i = entries; i < dirSectors * (sector / 128); ++i) {
    put32(directory, i * 128 + 0x44, kFree);
    put32(directory, i * 128 + 0x48, kFree);
    put32(directory, i * 128 + 0x4C, kFree);
  }

  // The header takes the whole first sector.
  std::string file(sector, '\0');
  std::memcpy(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  file[0x18] = 0x3E;
  // The version goes with the sector size: 3 for 512 bytes, 4 for 4096.
  file[0x1A] = sectorShift == 9 ? 3 : 4;
  file[0x1C] = '\xFE';
  file[0x1D] = '\xFF';
  file[0x1E] = static_cast<char>(sectorShift);
  // The directory sector count is stored just for 4096-byte sectors; in version 3 the field must
  // stay zero.
  if (sectorShift == 12) put32(file, 0x28, static_cast<std::uint32_t>(dirSectors));
  // The mini sector size as a shift: 1 << 6 is the 64 bytes used above.
  file[0x20] = 6;
  put32(file, 0x2C, static_cast<std::uint32_t>(fatSectors));
  put32(file, 0x30, dirStart);
  put32(file, 0x38, 4096);
  put32(file, 0x3C, miniFatSectors == 0 ? kEnd : miniFatStart);
  put32(file, 0x40, static_cast<std::uint32_t>(miniFatSectors));
  // No chain of extra FAT sector lists follows, which the limit of 109 makes possible.
  put32(file, 0x44, kEnd);
  for (std::size_t i = 0; i < 109; ++i)
    put32(file, 0x4C + i * 4, i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);
  // Sector 0 begins right after the header, so the FAT must be the first part appended.
  for (std::uint32_t value : fat) file += Le32(value);
  file += directory;
  std::string miniFatBytes;
  for (std::uint32_t value : miniFat) miniFatBytes += Le32(value);
  // Filling with 0xFF bytes marks the leftover mini FAT entries as free, the same value as kFree.
  miniFatBytes.resize(miniFatSectors * sector, '\xFF');
  file += miniFatBytes;
  std::string miniBytes = mini;
  miniBytes.resize(miniSectors * sector, '\0');
  file += miniBytes;
  return file + body;
}

std::string EncryptedCompoundFile(const OfficeEncryptedStreams& streams) {
  return CompoundFileOf(
      {{u"EncryptionInfo", streams.EncryptionInfo}, {u"EncryptedPackage", streams.EncryptedPackage}});
}

}  // namespace marlune::testsupport
