/*
 * Drives the exported functions the way a host does: C strings in, a status code back, and texts
 * copied into a buffer the caller supplies. PdfOlustur leaves an error text and a list of missing
 * fields behind, which HataMetni and EksikAlanlariYaz hand out afterwards, so ErrorText and
 * MissingText describe the latest call and must be read before the next one. The codes seen here
 * are 0 for success, -1 for bad input, -2 for an unreadable template and -3 for a failed
 * conversion.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "report/QuvoDisa.h"
#include "support/PackageBuilder.h"

using marlune::report::QuvoDisa;

namespace {

// The buffer starts zeroed and its size is passed along, so the result ends at the terminator. A
// text beyond 511 bytes would come back cut.
std::string ErrorText() {
  std::array<char, 512> buffer{};
  QuvoDisa::HataMetni(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

// The host sees every text in Windows-1254.
std::string Cp1254(const char* utf8) {
  // Goes through UTF-16, the form the encoder takes, so that expectations can be written as
  // readable UTF-8 literals.
  return marlune::core::text::EncodeWindows1254(marlune::core::text::Utf8ToUtf16(utf8));
}

std::string MissingText() {
  std::array<char, 512> buffer{};
  QuvoDisa::EksikAlanlariYaz(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

}  // namespace

// The result is the full length of the encoded text, 4, whatever the size, so a caller can detect
// a cut text or ask for the length with a null buffer. Size 5 holds all four bytes and the
// terminator; size 4 keeps "abc", size 1 only the terminator, and sizes of 0 or less touch
// nothing.
TEST(QuvoDisaYaz, BufferSemantics) {
  const std::u16string text = u"abcş";  // 4 bytes in Windows-1254
  struct Case {
    int size;
    bool nullBuffer;
    std::string expected;  // buffer content after the call
  };
  const Case cases[] = {
      {100, true, "untouched"}, {0, false, "untouched"}, {-5, false, "untouched"}, {1, false, ""},
      {5, false, "abc\xFE"},    {4, false, "abc"},       {3, false, "ab"},
  };
  for (const auto& c : cases) {
    std::array<char, 16> buffer{};
    // Copies nine characters without a terminator; the zeroed rest of the buffer supplies it.
    std::string("untouched").copy(buffer.data(), 9);
    const int result = QuvoDisa::Yaz(text, c.nullBuffer ? nullptr : buffer.data(), c.size);
    EXPECT_EQ(result, 4) << "size " << c.size;
    EXPECT_EQ(std::string(buffer.data()), c.expected) << "size " << c.size;
  }
}

TEST(QuvoDisaYaz, EmptyTextWritesOnlyTheTerminator) {
  // Filled with a visible character, so that a write past the first byte would show.
  std::array<char, 4> buffer{'x', 'x', 'x', 'x'};
  EXPECT_EQ(QuvoDisa::Yaz(u"", buffer.data(), 1), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], 'x');
}

TEST(QuvoDisaBoundary, AsciiAndWindows1254Reading) {
  EXPECT_EQ(QuvoDisa::Ascii(nullptr), "");
  // A byte outside ASCII becomes a question mark rather than being dropped, so the length stays.
  // The literal is split because "c" would otherwise be read as part of the hex escape.
  EXPECT_EQ(QuvoDisa::Ascii("ab\xFE"
                            "c"),
            "ab?c");
  EXPECT_EQ(QuvoDisa::Metin(nullptr), u"");
  EXPECT_EQ(QuvoDisa::Metin("\xFE\xDD"), u"şİ");
}

TEST(QuvoDisaSurum, VersionText) {
  EXPECT_EQ(QuvoDisa::SurumMetni(), u"Marlune 1.0.31.0 (PDF: Vantrelox, Office gerekmez)");
  std::array<char, 64> buffer{};
  // The 50 characters leave room for the terminator in 64 bytes. The length changes with the
  // version text, and QuvoDisaConcurrency expects the same number.
  EXPECT_EQ(QuvoDisa::Surum(buffer.data(), static_cast<int>(buffer.size())), 50);
  EXPECT_STREQ(buffer.data(), "Marlune 1.0.31.0 (PDF: Vantrelox, Office gerekmez)");
}

TEST(QuvoDisaPdfOlustur, ReportsInputErrorsInOrder) {
  struct Case {
    const char* sablon;
    const char* veri;
    const char* yol;
    int kod;
    std::string hata;
  };
  const std::string empty = Cp1254("Word şablonu (base64) boş.");
  const std::string notBase64 = Cp1254("Word şablonu geçerli bir base64 metni değil.");
  // The first six rows pair a bad template with a valid path and valid data, so the template alone
  // decides. The last two carry broken JSON as well, and the path's message must still win.
  const Case cases[] = {
      {nullptr, "{}", "a.pdf", -1, empty},
      {"  \r\n ", "{}", "a.pdf", -1, empty},
      {"data:application/octet-stream;base64,", "{}", "a.pdf", -1, empty},
      {"data:QUJD", "{}", "a.pdf", -1, notBase64},
      {"QQ", "{}", "a.pdf", -1, notBase64},
      {"QUJD\xC3", "{}", "a.pdf", -1, notBase64},
      // Valid base64 of something that is no package: the blank path comes first.
      {"QUJD", "{ bozuk", "   ", -1, Cp1254("PDF dosya adı boş.")},
      // A path naming a folder is refused as the blank one is, before the data.
      {"QUJD", "{ bozuk", "outdir/", -1,
       Cp1254("PDF dosya adı bir klasörü gösteriyor (outdir/); dosyanın adı eksik.")},
  };
  for (const auto& c : cases) {
    // A null template is a row of its own, and streaming a null char pointer is undefined, hence
    // the replacement text.
    EXPECT_EQ(QuvoDisa::PdfOlustur(c.sablon, c.veri, c.yol), c.kod) << (c.sablon ? c.sablon : "null");
    EXPECT_EQ(ErrorText(), c.hata) << (c.sablon ? c.sablon : "null");
    EXPECT_EQ(MissingText(), "");
  }
}

TEST(QuvoDisaBilinmeyeniSil, AnyNonZeroSwitchesOn) {
  EXPECT_EQ(QuvoDisa::BilinmeyeniSil(2), 0);
  // The result is not the previous setting: this call follows one that passed 2 and still returns
  // 0. Ending on 0 also leaves the last request as "off".
  EXPECT_EQ(QuvoDisa::BilinmeyeniSil(-1), 0);
  EXPECT_EQ(QuvoDisa::BilinmeyeniSil(0), 0);
}

TEST(QuvoDisaPdfOlustur, BadTemplatesAndDataReturnTheirCodes) {
  namespace ts = marlune::testsupport;
  using marlune::core::text::EncodeBase64;
  const std::string docx = ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>[Ad]</w:t></w:r></w:p>"));
  // A zip keeps its directory at the end, so half of the file has lost it.
  const std::string truncated = EncodeBase64(docx.substr(0, docx.size() / 2));
  // The prefix q is never declared, which breaks the XML's namespace rules although the tags are
  // balanced.
  const std::string badXml =
      EncodeBase64(ts::MinimalDocx("<w:document xmlns:w=\"urn:x\"><w:body><q:p/></w:body></w:document>"));
  // The signature and some zeros are enough to be recognised; no real document is needed. Encoding
  // also turns the zero bytes into text that can pass as a C string.
  const std::string legacyDoc =
      EncodeBase64(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(64, '\0'));
  const std::string good = EncodeBase64(docx);
  // Mergeable, but no relationship names the main document: the Word model refuses it.
  const std::string noMainPart = EncodeBase64(
      ts::BuildPackage({{"[Content_Types].xml",
                         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
                        {"word/document.xml", ts::DocumentXml("<w:p/>")}}));
  // Two entries named word/document.xml: the Word model could open neither.
  auto entries = ts::ReadPackage(docx);
  // The package is built with a distinct name of the same length, which is changed afterwards to
  // make the duplicate.
  entries.emplace_back("word/document.xmZ", ts::DocumentXml("<w:p/>"));
  const std::string twoDocuments =
      EncodeBase64(ts::RenameEntries(ts::BuildPackage(entries), "word/document.xmZ", "word/document.xml"));
  // Every bracket is closed, so only the depth is wrong: the error is reported at position 65, the
  // first bracket beyond 64 levels.
  const std::string deepJson = std::string(10000, '[') + std::string(10000, ']');
  const std::string path = (std::filesystem::temp_directory_path() / "marlune-quvodisa.pdf").string();
  // A file left by an earlier run would make the check after the loop fail.
  std::filesystem::remove(path);
  struct Case {
    // Refers to the strings declared above, which outlive the table.
    const std::string& sablon;
    const char* veri;
    int kod;
    std::string hataBasi;
  };
  const Case cases[] = {
      {truncated, "{}", -2, Cp1254("Şablon .docx (zip) okunamadı: ")},
      {badXml, "{}", -2, Cp1254("Şablon XML'i bozuk: ")},
      {twoDocuments, "{}", -2,
       Cp1254("Şablon .docx (zip) okunamadı: The package holds two entries named 'word/document.xml'.")},
      {legacyDoc, "{}", -2, Cp1254("Şablon eski Word biçiminde (.doc).")},
      // The field data is read before the template is examined.
      {legacyDoc, "{ bozuk", -1, Cp1254("JSON okunamadı (satır 1, konum 3).")},
      {good, deepJson.c_str(), -1, Cp1254("JSON okunamadı (satır 1, konum 65).")},
      {good, "\"metin\"", -1, Cp1254("JSON kökü nesne")},
      {noMainPart, "{}", -3, Cp1254("PDF üretilemedi: InvalidOperationError: Document is missing.")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuvoDisa::PdfOlustur(c.sablon.c_str(), c.veri, path.c_str()), c.kod) << c.hataBasi;
    // Only the beginning is compared, as some messages go on with details of the failure.
    EXPECT_EQ(ErrorText().rfind(c.hataBasi, 0), 0u) << ErrorText();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// An entry whose local and central names are both empty is an odd but readable
// package entry: the template still converts (the name comparison once handed
// memcmp the null data pointer of the empty name).
TEST(QuvoDisaPdfOlustur, AnEntryWithAnEmptyNameIsReadSafely) {
  namespace ts = marlune::testsupport;
  auto entries = ts::ReadPackage(ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>[Ad]</w:t></w:r></w:p>")));
  // Placed second, so that readable entries stand on both sides of the nameless one.
  entries.insert(entries.begin() + 1, {"", "x"});
  const std::string sablon = marlune::core::text::EncodeBase64(ts::BuildPackage(entries));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "marlune-bos-ad.pdf";
  std::filesystem::remove(path);
  EXPECT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), "{\"Ad\":\"Deniz\"}", path.string().c_str()), 0)
      << ErrorText();
  EXPECT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
}

TEST(QuvoDisaPdfOlustur, AMergedTemplateBecomesAPdfFile) {
  namespace ts = marlune::testsupport;
  const std::string sablon = marlune::core::text::EncodeBase64(
      ts::MinimalDocx(ts::DocumentXml("<w:p><w:r><w:t>Fatura [Ad]</w:t></w:r></w:p>")));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "marlune-basari.pdf";
  std::filesystem::remove(path);
  // An assertion that stops the test, since the checks below mean nothing without a finished file.
  ASSERT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), "{\"Ad\":\"Deniz\"}", path.string().c_str()), 0)
      << ErrorText();
  EXPECT_EQ(ErrorText(), "");
  EXPECT_EQ(MissingText(), "");
  // Starts as five zero bytes, so a file that is absent or too short cannot match the signature.
  std::string head(5, '\0');
  std::ifstream(path, std::ios::binary).read(head.data(), 5);  // closed before the removal
  EXPECT_EQ(head, "%PDF-");
  std::filesystem::remove(path);
}

TEST(QuvoDisaPdfOlustur, MissingFieldsSurviveAConversionFailure) {
  namespace ts = marlune::testsupport;
  // Mergeable, but the Word model finds no main document, so the conversion fails.
  const std::string sablon = marlune::core::text::EncodeBase64(ts::BuildPackage(
      {{"[Content_Types].xml",
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
       {"word/document.xml", ts::DocumentXml("<w:p><w:r><w:t>[bTutar] [Adres] [Firma.KAŞE]</w:t></w:r></w:p>"
                                             "<w:p><w:r><w:t>[ADRES]</w:t></w:r></w:p>")}}));
  // Null data counts as no fields at all, so every placeholder goes unfilled. The merge records
  // them before the conversion fails with -3, and the failure must not discard them.
  EXPECT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), nullptr, "/tmp/marlune-eksik.pdf"), -3);
  // The list is sorted, not in document order, and [ADRES] joins [Adres] because case is ignored,
  // the first spelling staying. The dotted [Firma.KAŞE] is not listed.
  EXPECT_EQ(MissingText(), "Adres,bTutar");
  // The next call starts with an empty set.
  EXPECT_EQ(QuvoDisa::PdfOlustur("", nullptr, "x.pdf"), -1);
  EXPECT_EQ(MissingText(), "");
}

TEST(QuvoDisaPdfOlustur, MathNestedTooDeeplyIsAProductionFailure) {
  namespace ts = marlune::testsupport;
  std::string nested = "<m:r><m:t>x</m:t></m:r>";
  // Each pass wraps the whole text once more, giving 300 levels against a limit of 256.
  for (int i = 0; i < 300; ++i) nested = "<m:box>" + nested + "</m:box>";
  const std::string sablon = marlune::core::text::EncodeBase64(ts::MinimalDocx(ts::DocumentXml(
      "<w:p xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"><m:oMath>" + nested +
      "</m:oMath></w:p>")));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "marlune-derin-denklem.pdf";
  // The template itself is readable and merges, so the depth shows up only in the conversion: -3,
  // not the -2 of a broken template.
  EXPECT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), nullptr, path.string().c_str()), -3);
  EXPECT_NE(ErrorText().find("OMML equation nesting exceeds the configured 256-level projection limit."),
            std::string::npos)
      << ErrorText();
  EXPECT_FALSE(std::filesystem::exists(path));
}
