#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/reports/OfficeCompoundFileReader.h"
#include "core/package/OfficePackageDecryption.h"
#include "support/OfficeEncryptionWriter.h"

namespace marlune::core {
namespace {

using testsupport::EncryptedCompoundFile;
using testsupport::EncryptOfficePackage;
using testsupport::OfficeEncryptedStreams;
using testsupport::OfficeEncryptionSettings;

constexpr const char* kPassword = "Parola-ğüş";

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : bytes) text += {kDigits[b >> 4], kDigits[b & 15]};
  return text;
}

std::vector<std::uint8_t> Counting(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// A package that is no multiple of the block or the segment size.
std::string Package() {
  std::string package;
  for (int i = 0; package.size() < 9'000; ++i) package += "satır " + std::to_string(i) + "; ";
  return package;
}

std::vector<std::uint8_t> Decrypt(const std::string& file, std::string_view password = kPassword,
                                  std::int64_t cap = 1 << 20) {
  return OfficePackageDecryption::Decrypt(Bytes(file), crypto::SecretBytes::FromPassword(password), cap);
}

template <typename F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const Error& e) {
    return std::string(e.KindName()) + ": " + e.what();
  }
  return "no error";
}

// The expected values were computed apart from this code, with Python's
// hashlib following the documented derivation (and, for the segments,
// the openssl command line), so that they do not share a reading with
// either the decryptor or the test writer.
TEST(OfficePackageDecryption, KeyDerivationsMatchIndependentlyComputedValues) {
  const std::vector<std::uint8_t> salt = Counting(16, 0);
  const crypto::SecretBytes password = crypto::SecretBytes::FromPassword(kPassword);
  const std::unique_ptr<crypto::MessageDigest> sha512 = crypto::MessageDigest::Create("SHA512");
  const std::uint8_t keyValueBlock[] = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
  EXPECT_EQ(Hex(OfficePackageDecryption::DeriveAgileKey(*sha512, salt, password, 100'000, keyValueBlock, 32)
                    .View()),
            "d925726a9af06febd617d50090e3763e5a1fbe4b22d80df9a13772c0ce49000b");
  // A 20-byte hash under a 256-bit key is padded with 0x36.
  const std::unique_ptr<crypto::MessageDigest> sha1 = crypto::MessageDigest::Create("SHA1");
  const std::uint8_t verifierInputBlock[] = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
  EXPECT_EQ(Hex(OfficePackageDecryption::DeriveAgileKey(*sha1, salt, password, 1'000, verifierInputBlock, 32)
                    .View()),
            "150f1b10ec8dcfa99b5fe22e74055a46ed6b4518363636363636363636363636");
  EXPECT_EQ(Hex(OfficePackageDecryption::DeriveStandardKey(salt, password, 16).View()),
            "30f24564be3005e35d0b78f8fe5bc862");

  // The test writer's segment layout: the size, then each segment under its own IV.
  std::string plain;
  for (int i = 0; i < 4'100; ++i) plain.push_back(static_cast<char>((i * 7) & 0xFF));
  const std::vector<std::uint8_t> key = Counting(32, 0x20), keySalt = Counting(16, 0x10);
  const std::vector<std::uint8_t> stream = Bytes(testsupport::EncryptAgileSegments(
      plain, std::string(key.begin(), key.end()), std::string(keySalt.begin(), keySalt.end()), "SHA512"));
  ASSERT_EQ(stream.size(), 8u + 4'096u + 16u);
  EXPECT_EQ(Hex(std::span(stream).first(8)), "0410000000000000");
  EXPECT_EQ(Hex(std::span(stream).subspan(8, 16)), "a4beb2dad140823b794ddac9fa07e579");
  EXPECT_EQ(Hex(std::span(stream).subspan(8 + 4'096, 16)), "0e24f27c4d76031248d8ae984abc8a06");
}

TEST(OfficePackageDecryption, DecryptsEveryFormItWrites) {
  struct Case {
    const char* name;
    OfficeEncryptionSettings settings;
  };
  const Case cases[] = {
      {"agile SHA-512, as Office writes it", {true, kPassword, "SHA512", 100'000, true}},
      {"agile SHA-1 without integrity", {true, kPassword, "SHA1", 10, false}},
      {"agile SHA-256", {true, kPassword, "SHA256", 10, true}},
      {"agile SHA-384, empty password", {true, "", "SHA384", 10, true}},
      {"standard", {false, kPassword}},
  };
  const std::string package = Package();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = EncryptedCompoundFile(EncryptOfficePackage(package, c.settings));
    EXPECT_EQ(Decrypt(file, c.settings.Password), Bytes(package));
  }
  // A package shorter than one block.
  const std::string tiny =
      EncryptedCompoundFile(EncryptOfficePackage("PK", {true, kPassword, "SHA1", 1, true}));
  EXPECT_EQ(Decrypt(tiny), Bytes("PK"));
}

// Replaces the first character of a base64 attribute of the descriptor.
std::string Tamper(OfficeEncryptedStreams streams, const std::string& attribute) {
  const std::size_t at = streams.EncryptionInfo.find(attribute + "=\"") + attribute.size() + 2;
  streams.EncryptionInfo[at] = streams.EncryptionInfo[at] == 'A' ? 'B' : 'A';
  return EncryptedCompoundFile(streams);
}

TEST(OfficePackageDecryption, RefusesClearlyAndNeverHalfDecrypts) {
  const std::string package = Package();
  const OfficeEncryptedStreams agile = EncryptOfficePackage(package, {true, kPassword, "SHA512", 10, true});
  const OfficeEncryptedStreams standard = EncryptOfficePackage(package, {false, kPassword});
  auto with = [](OfficeEncryptedStreams streams, auto change) {
    change(streams);
    return EncryptedCompoundFile(streams);
  };
  auto setSize = [](std::uint64_t size) {
    return [size](OfficeEncryptedStreams& s) {
      for (int i = 0; i < 8; ++i) s.EncryptedPackage[i] = static_cast<char>(size >> (8 * i));
    };
  };
  const std::string wrong = "ArgumentError: The password does not open this encrypted package.";
  const std::string truncated = "InvalidDataError: The encrypted package is truncated.";
  const std::string unsupportedCipher =
      "NotSupportedError: The encrypted package uses a cipher this build cannot decrypt.";
  struct Case {
    const char* name;
    std::string file;
    std::string error;
    std::string password = kPassword;
  };
  const Case cases[] = {
      {"agile, wrong password", EncryptedCompoundFile(agile), wrong, "parola-ğüş"},
      {"standard, wrong password", EncryptedCompoundFile(standard), wrong, "Parola"},
      {"agile, tampered verifier", Tamper(agile, "encryptedVerifierHashValue"), wrong},
      {"standard, tampered verifier",
       with(standard, [](auto& s) { s.EncryptionInfo[s.EncryptionInfo.size() - 40] ^= 1; }), wrong},
      {"agile, tampered data", with(agile, [](auto& s) { s.EncryptedPackage[100] ^= 1; }),
       "InvalidDataError: The encrypted package failed its integrity check."},
      {"agile, truncated package",
       with(EncryptOfficePackage(package, {true, kPassword, "SHA512", 10, false}),
            [](auto& s) { s.EncryptedPackage.resize(s.EncryptedPackage.size() - 16); }),
       truncated},
      {"standard, truncated package", with(standard, [](auto& s) { s.EncryptedPackage.resize(6); }),
       truncated},
      {"standard, size beyond the data", with(standard, setSize(package.size() + 16)), truncated},
      {"standard, size far below the data", with(standard, setSize(16)),
       "InvalidDataError: The encrypted package's declared size does not match its data."},
      {"standard, size beyond the cap", with(standard, setSize(std::uint64_t{1} << 40)),
       "InvalidDataError: The decrypted package exceeds the configured maximum size (1048576 bytes)."},
      {"extensible encryption", with(standard, [](auto& s) { s.EncryptionInfo[2] = 3; }),
       "NotSupportedError: The encrypted package uses encryption version 3.3, which this build cannot "
       "decrypt."},
      {"RC4",
       with(standard, [](auto& s) { s.EncryptionInfo[12 + 8] = 0x01, s.EncryptionInfo[12 + 9] = 0x68; }),
       unsupportedCipher},
      {"agile DES",
       with(agile, [](auto& s) { s.EncryptionInfo.replace(s.EncryptionInfo.find("\"AES\""), 5, "\"DES\""); }),
       unsupportedCipher},
      {"agile MD5",
       with(agile,
            [](auto& s) { s.EncryptionInfo.replace(s.EncryptionInfo.find("\"SHA512\""), 8, "\"MD5\""); }),
       "NotSupportedError: The encrypted package uses a hash algorithm this build does not know."},
      {"agile, damaged descriptor",
       with(agile, [](auto& s) { s.EncryptionInfo.resize(s.EncryptionInfo.size() - 30); }),
       "InvalidDataError: The encrypted package's EncryptionInfo stream is damaged."},
      {"standard, short header", with(standard, [](auto& s) { s.EncryptionInfo.resize(40); }),
       "InvalidDataError: The encrypted package's EncryptionInfo stream is damaged."},
      {"no EncryptedPackage stream", testsupport::CompoundFileOf({{u"EncryptionInfo", agile.EncryptionInfo}}),
       "InvalidDataError: The input is not a password-encrypted Office Open XML package."},
      {"a ZIP package", package,
       "InvalidDataError: The input is not a password-encrypted Office Open XML package."},
      {"compound file cut short",
       [&] {
         const std::string file = EncryptedCompoundFile(standard);
         return file.substr(0, file.size() - 1'000);
       }(),
       "CompoundFileDamagedError: A compound file sector chain is broken."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf([&] { Decrypt(c.file, c.password); });
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(error.find(c.password), std::string::npos);
  }
}

TEST(OfficeCompoundFileReader, ReadsShortAndLongStreamsAndRefusesABrokenTree) {
  const std::string shortStream(100, 's'), longStream(5'000, 'l');
  const std::vector<std::pair<std::u16string, std::string>> streams{
      {u"Short", shortStream}, {u"Long", longStream}, {u"Empty", ""}};
  // Version 3 files have 512-byte sectors, version 4 files 4096-byte ones
  // after a header that fills the first sector.
  for (const unsigned shift : {9u, 12u}) {
    SCOPED_TRACE(shift);
    const std::vector<std::uint8_t> bytes = Bytes(testsupport::CompoundFileOf(streams, shift));
    const OfficeCompoundFileReader reader(bytes);
    EXPECT_EQ(reader.ReadRootStream(u"Short"), Bytes(shortStream));
    EXPECT_EQ(reader.ReadRootStream(u"Long"), Bytes(longStream));
    EXPECT_EQ(reader.ReadRootStream(u"Empty"), std::vector<std::uint8_t>{});
    EXPECT_FALSE(reader.ReadRootStream(u"Other"));
  }

  const std::string file = testsupport::CompoundFileOf(streams);
  // The last entry's right sibling points back at the first.
  std::string looped = file;
  const std::size_t directory = 512 + 512;  // after the header and the one FAT sector
  looped[directory + 3 * 128 + 0x48] = 1;
  looped[directory + 3 * 128 + 0x49] = looped[directory + 3 * 128 + 0x4A] =
      looped[directory + 3 * 128 + 0x4B] = 0;
  const std::vector<std::uint8_t> loopedBytes = Bytes(looped);
  EXPECT_EQ(ErrorOf([&] { OfficeCompoundFileReader(loopedBytes).ReadRootStream(u"Other"); }),
            "CompoundFileDamagedError: The compound file directory tree is broken.");
}

}  // namespace
}  // namespace marlune::core
