/*
 * Turns the bytes of an EncryptionInfo stream into settings that the decryption code can use
 * without checking them again. OfficeEncryptionInfo::Parse reads the version words and passes the
 * stream to ParseAgile, which walks an XML descriptor, or to ParseStandard, which reads fixed
 * binary offsets. Both rest on small readers that throw through Damaged as soon as a value is
 * missing or out of range. Input that is well formed but uses another scheme ends in a
 * NotSupportedError instead, so callers can tell the two cases apart.
 */
#include "core/package/OfficeEncryptionInfo.h"

#include <string_view>

#include "core/Errors.h"
#include "core/crypto/MessageDigest.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/XmlTree.h"
#include "core/text/Base64.h"
#include "core/text/ParseInteger.h"

namespace marlune::core {
namespace {

constexpr std::string_view kEncryptionNamespace = "http://schemas.microsoft.com/office/2006/encryption";
constexpr std::string_view kPasswordNamespace =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
// Bounds how many hash rounds a descriptor can demand, since each round costs time before the
// password can even be checked.
constexpr std::int32_t kMaxSpinCount = 10'000'000;
// Bits tested by ParseStandard: external must be clear and the other two set, so flags of 0x24
// pass and 0x34 are refused.
constexpr std::uint32_t kFlagCryptoApi = 0x04, kFlagExternal = 0x10, kFlagAes = 0x20;

[[noreturn]] void Damaged() {
  throw InvalidDataError("The encrypted package's EncryptionInfo stream is damaged.");
}

// Reads little-endian whatever the host's byte order: 04 00 02 00 gives 0x00020004. Reading past
// the end counts as damage.
std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 4 > bytes.size()) Damaged();
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::vector<std::uint8_t> Slice(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
  // Testing at first keeps the subtraction from wrapping, and comparing size with what remains
  // avoids a sum that could overflow.
  if (at > bytes.size() || size > bytes.size() - at) Damaged();
  return {bytes.begin() + at, bytes.begin() + at + size};
}

// Compares the namespace a prefix resolves to, not the prefix itself, so a descriptor may choose
// its own prefixes. A name without a colon is looked up with an empty prefix.
bool IsElement(pugi::xml_node node, std::string_view ns, std::string_view localName) {
  if (node.type() != pugi::node_element || ooxml::LocalName(node) != localName) return false;
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  const auto uri = ooxml::LookupNamespaceUri(
      node, colon == std::string_view::npos ? std::string_view() : name.substr(0, colon));
  return uri && *uri == ns;
}

// Looks at direct children only and returns the first match, or an empty node that tests false.
pugi::xml_node Child(pugi::xml_node parent, std::string_view ns, std::string_view localName) {
  for (pugi::xml_node child = ooxml::FirstElement(parent); child; child = ooxml::NextElement(child))
    if (IsElement(child, ns, localName)) return child;
  return {};
}

// The view points into the parsed tree, so it must not outlive it. An absent attribute is damage,
// while an empty one is returned as empty text.
std::string_view Text(pugi::xml_node element, const char* name) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) Damaged();
  return attribute.value();
}

std::int32_t Number(pugi::xml_node element, const char* name) {
  const auto value = text::ParseInt64(Text(element, name));
  // The upper bound makes the narrowing cast below lossless.
  if (!value || *value < 0 || *value > 0x7FFFFFFF) Damaged();
  return static_cast<std::int32_t>(*value);
}

std::vector<std::uint8_t> Bytes(pugi::xml_node element, const char* name) {
  const std::optional<std::string> decoded = text::DecodeBase64(Text(element, name));
  if (!decoded) Damaged();
  return {decoded->begin(), decoded->end()};
}

// AES in CBC mode with a hash this build knows: the only agile form Office
// writes, and the only one decrypted here.
OfficeAgileCipher ReadCipher(pugi::xml_node element) {
  if (Text(element, "cipherAlgorithm") != "AES" || Text(element, "cipherChaining") != "ChainingModeCBC")
    throw NotSupportedError("The encrypted package uses a cipher this build cannot decrypt.");
  OfficeAgileCipher cipher;
  cipher.HashAlgorithm = std::string(Text(element, "hashAlgorithm"));
  // Created only to learn whether the name is known and how long its output is. The null test has
  // to come before Size() is used further down.
  const std::unique_ptr<crypto::MessageDigest> digest = crypto::MessageDigest::Create(cipher.HashAlgorithm);
  if (!digest)
    throw NotSupportedError("The encrypted package uses a hash algorithm this build does not know.");
  cipher.KeyBits = Number(element, "keyBits");
  cipher.BlockSize = Number(element, "blockSize");
  cipher.HashSize = Number(element, "hashSize");
  cipher.Salt = Bytes(element, "saltValue");
  if (cipher.KeyBits != 128 && cipher.KeyBits != 192 && cipher.KeyBits != 256)
    throw NotSupportedError("The encrypted package uses a cipher this build cannot decrypt.");
  // Cross-checks the declared sizes against facts: AES blocks are 16 bytes, hashSize must equal
  // the digest's real length (64 for SHA-512), and saltSize must equal the decoded salt's length.
  // DecryptAgile relies on these without testing them again.
  if (cipher.BlockSize != 16 || static_cast<std::size_t>(cipher.HashSize) != digest->Size() ||
      cipher.Salt.empty() || static_cast<std::size_t>(Number(element, "saltSize")) != cipher.Salt.size())
    Damaged();
  return cipher;
}

// Expects only the XML, without the eight bytes in front of it. All views taken from the tree are
// copied into strings, vectors or numbers before the tree is released on return.
OfficeAgileEncryption ParseAgile(std::span<const std::uint8_t> xml) {
  std::unique_ptr<ooxml::XmlTree> tree;
  try {
    tree = ooxml::XmlTree::Parse({xml.begin(), xml.end()});
  } catch (const XmlError&) {
    // Malformed XML is reported like any other damage, so callers need not know that the
    // descriptor is XML.
    Damaged();
  }
  const pugi::xml_node root = tree->Root();
  if (!IsElement(root, kEncryptionNamespace, "encryption")) Damaged();
  const pugi::xml_node keyData = Child(root, kEncryptionNamespace, "keyData");
  pugi::xml_node passwordKey;
  for (pugi::xml_node encryptor :
       ooxml::ElementChildren(Child(root, kEncryptionNamespace, "keyEncryptors"))) {
    // The first encryptor with the password uri decides; those with other uris are passed over. If
    // it lacks an encryptedKey child, passwordKey stays empty and the search still ends.
    if (IsElement(encryptor, kEncryptionNamespace, "keyEncryptor") &&
        encryptor.attribute("uri").value() == kPasswordNamespace) {
      passwordKey = Child(encryptor, kPasswordNamespace, "encryptedKey");
      break;
    }
  }
  // A missing keyData is damage, because every agile descriptor needs it. A missing password key
  // only means that the package is opened some other way.
  if (!keyData) Damaged();
  if (!passwordKey) throw NotSupportedError("The encrypted package cannot be opened with a password.");
  OfficeAgileEncryption agile;
  agile.KeyData = ReadCipher(keyData);
  agile.PasswordKey = ReadCipher(passwordKey);
  agile.SpinCount = Number(passwordKey, "spinCount");
  // 10,000,000 rounds are still accepted, 10,000,001 are not.
  if (agile.SpinCount > kMaxSpinCount) Damaged();
  agile.EncryptedVerifierHashInput = Bytes(passwordKey, "encryptedVerifierHashInput");
  agile.EncryptedVerifierHashValue = Bytes(passwordKey, "encryptedVerifierHashValue");
  agile.EncryptedKeyValue = Bytes(passwordKey, "encryptedKeyValue");
  // The element is optional, but once present it must carry both attributes. When it is absent
  // both vectors stay empty, which DecryptAgile takes as no HMAC to check.
  if (const pugi::xml_node integrity = Child(root, kEncryptionNamespace, "dataIntegrity")) {
    agile.EncryptedHmacKey = Bytes(integrity, "encryptedHmacKey");
    agile.EncryptedHmacValue = Bytes(integrity, "encryptedHmacValue");
  }
  return agile;
}

// Takes the whole stream, since its offsets count from the version field. The header's size is at
// byte 8, the header itself starts at byte 12 and the verifier follows it.
OfficeStandardEncryption ParseStandard(std::span<const std::uint8_t> stream) {
  const std::uint32_t headerSize = U32(stream, 8);
  constexpr std::size_t kHeader = 12;
  // The read at offset 8 has already proved that 12 bytes exist, so the subtraction cannot wrap.
  // The minimum of 32 covers the header fields read below.
  if (headerSize < 32 || headerSize > stream.size() - kHeader) Damaged();
  const std::uint32_t flags = U32(stream, kHeader);
  const std::uint32_t algorithm = U32(stream, kHeader + 8);
  const std::uint32_t hash = U32(stream, kHeader + 12);
  const std::uint32_t keyBits = U32(stream, kHeader + 16);
  if ((flags & kFlagExternal) != 0 || (flags & kFlagCryptoApi) == 0 || (flags & kFlagAes) == 0)
    throw NotSupportedError("The encrypted package uses a cipher this build cannot decrypt.");
  // The algorithm id and the key length must agree: 0x6610 with 256 passes, 0x6610 with 128 does
  // not. An id of 0 is accepted with 128 bits only.
  const bool aes = (algorithm == 0 && keyBits == 128) || (algorithm == 0x660E && keyBits == 128) ||
                   (algorithm == 0x660F && keyBits == 192) || (algorithm == 0x6610 && keyBits == 256);
  if (!aes) throw NotSupportedError("The encrypted package uses a cipher this build cannot decrypt.");
  if (hash != 0 && hash != 0x8004)
    throw NotSupportedError("The encrypted package uses a hash algorithm this build does not know.");

  // The verifier begins where the declared header ends. With a headerSize of 100, at is 112: the
  // salt takes bytes 116 to 131, the verifier 132 to 147, the hash size 148 to 151 and the
  // encrypted hash 152 to 183.
  std::size_t at = kHeader + headerSize;
  OfficeStandardEncryption standard;
  standard.KeyBits = static_cast<std::int32_t>(keyBits);
  if (U32(stream, at) != 16) Damaged();
  standard.Salt = Slice(stream, at + 4, 16);
  standard.EncryptedVerifier = Slice(stream, at + 20, 16);
  standard.VerifierHashSize = U32(stream, at + 36);
  // A SHA-1 hash has 20 bytes, but its encrypted form fills two AES blocks, hence the 32 bytes
  // read next. DecryptStandard cuts the decrypted hash to this size.
  if (standard.VerifierHashSize != 20) Damaged();
  standard.EncryptedVerifierHash = Slice(stream, at + 40, 32);
  return standard;
}

}  // namespace

OfficeEncryptionInfo OfficeEncryptionInfo::Parse(std::span<const std::uint8_t> stream) {
  if (stream.size() < 8) Damaged();
  const std::uint32_t version = U32(stream, 0);
  // The major version is in the low half: 04 00 02 00 is version 4.2 and goes to ParseStandard,
  // while 04 00 04 00 is 4.4 and goes to ParseAgile.
  const std::uint16_t major = static_cast<std::uint16_t>(version & 0xFFFF);
  const std::uint16_t minor = static_cast<std::uint16_t>(version >> 16);
  OfficeEncryptionInfo info;
  if (major == 4 && minor == 4) {
    if (U32(stream, 4) != 0x40) Damaged();
    info.Agile = ParseAgile(stream.subspan(8));
  } else if (major >= 2 && major <= 4 && minor == 2) {
    info.Standard = ParseStandard(stream);
  } else {
    throw NotSupportedError("The encrypted package uses encryption version " + std::to_string(major) + "." +
                            std::to_string(minor) + ", which this build cannot decrypt.");
  }
  return info;
}

}  // namespace marlune::core
