// Password-protected templates as Word saves them reach the conversion as
// compound files: they are refused with a text that tells the user what to
// do, which is not the legacy .doc advice (saving again as .docx keeps the
// password).
#include <gtest/gtest.h>

#include "OrdinaryDocuments.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "support/OfficeEncryptionWriter.h"

namespace marlune::report::testing {
namespace {

namespace ts = testsupport;
namespace fx = word::fixture;

std::string Cp1254(const std::string& utf8) {
  return core::text::EncodeWindows1254(core::text::Utf8ToUtf16(utf8));
}

TEST(OrdinaryEncryptedTemplates, AreRefusedWithTheirOwnText) {
  const std::string package = fx::Docx(fx::Document("<w:p><w:r><w:t>Fatura [No]</w:t></w:r></w:p>"));
  const std::string encrypted = Cp1254(
      "Şablon parola ile korunuyor (şifreli Word belgesi). Word'de parolayı kaldırıp yeniden kaydedin.");
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"agile",
       ts::EncryptedCompoundFile(ts::EncryptOfficePackage(package, {true, "parola", "SHA512", 1'000, true})),
       encrypted},
      {"standard", ts::EncryptedCompoundFile(ts::EncryptOfficePackage(package, {false, "parola"})),
       encrypted},
      {"legacy", ts::CompoundFileOf({{u"WordDocument", std::string(600, '\0')}}),
       Cp1254("Şablon eski Word biçiminde (.doc). Word'de 'Farklı Kaydet > Word Belgesi (.docx)' ile "
              "kaydedin.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OrdinaryPdf pdf = ConvertOrdinaryPackage(c.bytes, c.name);
    EXPECT_EQ(pdf.Status, -2);
    EXPECT_EQ(pdf.Error, c.error);
  }
}

}  // namespace
}  // namespace marlune::report::testing
