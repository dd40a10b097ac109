/*
 * Checks that password-encrypted Word packages open with the right password and are otherwise
 * refused with a known error text. The tests build a one-paragraph DOCX in memory, encrypt it,
 * wrap it in a compound file and pass the bytes to the loader, mostly through LoadWithPassword.
 * They share the password constant and no other state. Refusals are compared as text, error type
 * first and message after it, so a changed wording in the loader shows up here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "support/OfficeEncryptionWriter.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

using namespace fixture;
using testsupport::OfficeEncryptionSettings;

constexpr const char* kPassword = "Gizli şifre";

std::string Encrypted(const OfficeEncryptionSettings& settings) {
  const std::string package = Docx(Document("<w:p><w:r><w:t>Gizli rapor</w:t></w:r></w:p>"));
  return testsupport::EncryptedCompoundFile(testsupport::EncryptOfficePackage(package, settings));
}

std::unique_ptr<WordDocument> LoadWithPassword(const std::string& bytes, std::string password,
                                               WordLoadOptions options = {}) {
  // options is a copy, so the password does not reach the caller's object. The label test below
  // depends on this: it loads a plain package with the same options afterwards, and a password
  // left in them would get that load refused as not encrypted.
  options.Password = std::move(password);
  return LoadBytes(bytes, &options);
}

TEST(WordDocumentEncryptedLoad, OpensAgileAndStandardPackagesWithTheirPassword) {
  for (const bool agile : {true, false}) {
    SCOPED_TRACE(agile ? "agile" : "standard");
    const std::string file = Encrypted({agile, kPassword, "SHA512", 1'000, true});
    for (const core::DocumentAccessMode mode :
         {core::DocumentAccessMode::ReadWrite, core::DocumentAccessMode::ReadOnly}) {
      WordLoadOptions options;
      options.AccessMode = mode;
      auto document = LoadWithPassword(file, kPassword, options);
      EXPECT_TRUE(document->IsEncrypted());
      const std::vector<WordParagraph> paragraphs = document->EnumerateBodyParagraphs();
      ASSERT_EQ(paragraphs.size(), 1u);
      EXPECT_EQ(paragraphs[0].Text(), u"Gizli rapor");
    }
  }
  // The counter-check: without it, a flag that is true for every document would pass.
  EXPECT_FALSE(LoadBody("<w:p/>")->IsEncrypted());
}

TEST(WordDocumentEncryptedLoad, RefusesWithoutOrWithAWrongPassword) {
  const std::string file = Encrypted({true, kPassword, "SHA256", 1'000, true});
  struct Case {
    const char* name;
    std::function<void()> load;
    std::string error;
  };
  // The lambdas hold file by reference and run only in the loop below, so file has to outlive the
  // array. The wrong password differs from the right one just in the case of its first letter.
  const Case cases[] = {
      {"no password", [&] { LoadBytes(file); },
       "InvalidDataError: The input is a password-encrypted Office Open XML package. Use WordDocument.Load "
       "with "
       "WordLoadOptions.Password."},
      {"wrong password", [&] { LoadWithPassword(file, "gizli şifre"); },
       "ArgumentError: The password does not open this encrypted package."},
      {"plain package with a password", [&] { LoadWithPassword(Docx(Document("<w:p/>")), kPassword); },
       "InvalidDataError: The input is not a password-encrypted Office Open XML package."},
      {"no password to LoadEncrypted",
       [&] {
         // Calling LoadEncrypted directly skips the check for encrypted input in the ordinary
         // load, so the missing password is reported as a null argument and not as invalid data.
         core::MemoryStream stream(std::vector<std::uint8_t>(file.begin(), file.end()));
         WordDocument::LoadEncrypted(&stream, std::nullopt);
       },
       "ArgumentNullError: Value cannot be null."},
      {"over the input cap",
       [&] {
         WordLoadOptions options;
         // One byte below the size of the encrypted file, so the cap is measured against the
         // container as it arrives, before decryption.
         options.MaxInputBytes = static_cast<std::int64_t>(file.size()) - 1;
         LoadWithPassword(file, kPassword, options);
       },
       "InvalidDataError: Stream exceeds the configured maximum size (" + std::to_string(file.size() - 1) +
           " bytes)."},
      {"read-only with SaveOnDispose",
       [&] {
         WordLoadOptions options;
         options.AccessMode = core::DocumentAccessMode::ReadOnly;
         options.PersistenceMode = core::DocumentPersistenceMode::SaveOnDispose;
         LoadWithPassword(file, kPassword, options);
       },
       "ArgumentError: A read-only document cannot use SaveOnDispose persistence."},
      {"SaveOnDispose",
       [&] {
         WordLoadOptions options;
         options.PersistenceMode = core::DocumentPersistenceMode::SaveOnDispose;
         LoadWithPassword(file, kPassword, options);
       },
       "NotSupportedError: SaveOnDispose persistence is not supported by this build."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf(c.load);
    // Only the start is compared, which leaves room for details after the message.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    // Both passwords contain this word, so one search shows that neither the right nor the wrong
    // one leaks into an error.
    EXPECT_EQ(error.find("şifre"), std::string::npos);
  }
}

TEST(WordDocumentEncryptedLoad, InspectsTheDecryptedPackageUnderItsLabel) {
  const std::string file = Encrypted({false, kPassword});
  WordLoadOptions options;
  options.PackageSecurity.emplace();
  options.KeepSecurityReport = true;
  auto document = LoadWithPassword(file, kPassword, options);
  ASSERT_TRUE(document->SecurityReport());
  EXPECT_FALSE(document->SecurityReport()->HasErrors());
  EXPECT_EQ(document->SecurityReport()->Source, "encrypted-source-container");
  EXPECT_EQ(LoadBytes(Docx(Document("<w:p/>")), &options)->SecurityReport()->Source, "source-container");

  // The limit is exceeded by the parts inside the decrypted package, which shows that the
  // inspection looks past the encrypted container.
  options.PackageSecurity->MaxPartCount = 1;
  EXPECT_EQ(ErrorOf([&] { LoadWithPassword(file, kPassword, options); }),
            "OfficePackageSecurityException: The package holds more parts than allowed.");
}

}  // namespace
}  // namespace marlune::word
