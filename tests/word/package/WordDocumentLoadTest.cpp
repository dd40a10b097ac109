/*
 * Pins down what the loader does with the bytes it is given: which inputs it takes, how it refuses
 * the others, and what the opened document keeps from its options. The tests build their input in
 * memory and load it mostly through the fixture; CompoundFile supplies the legacy containers. Two
 * openers stand behind a load, and a null OwnPackage marks a document that came through the
 * tolerant one. Several tests change one options object step by step, so the order of their lines
 * matters: a later load still sees the earlier settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>

#include "../WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/package/WordZipPackage.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

using namespace fixture;
namespace w = core::ooxml::names::w;

// A minimal OLE compound file whose directory holds the given stream names.
std::string CompoundFile(const std::vector<std::u16string>& streams) {
  // Three blocks of 512 bytes: the header, sector 0 with the sector allocation table, and sector 1
  // with the directory. Sector numbers do not count the header, so sector n starts at 512 * (n +
  // 1), which puts the table at 512 and the directory at 1024.
  std::string file(512 * 3, '\0');
  // Numbers are stored low byte first whatever the host's byte order: 0xFFFE becomes FE FF.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (8 * i));
  };
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    file[at] = static_cast<char>(v);
    file[at + 1] = static_cast<char>(v >> 8);
  };
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(file.data(), signature, 8);
  put16(0x18, 0x3E);
  put16(0x1A, 3);
  put16(0x1C, 0xFFFE);
  // Sector sizes are given as powers of two: 9 means 512 bytes, which has to agree with the
  // offsets used below, and 6 means mini sectors of 64 bytes.
  put16(0x1E, 9);
  put16(0x20, 6);
  put32(0x2C, 1);
  put32(0x30, 1);
  put32(0x38, 4096);
  // 0xFFFFFFFE ends a chain. Here it says that there is no mini sector table, and at 0x44 that the
  // list of table sectors does not continue outside the header.
  put32(0x3C, 0xFFFFFFFE);
  put32(0x44, 0xFFFFFFFE);
  // The header has 109 slots that name the sectors of the table. Slot 0 names sector 0 and the
  // others are marked free; 0x4C + 109 * 4 is 512, so the slots end exactly where the header does.
  put32(0x4C, 0);
  for (int i = 1; i < 109; ++i) put32(0x4C + i * 4, 0xFFFFFFFF);
  // Marks all 128 table entries free, so it has to run before the two real entries are written.
  // Entry 0 then marks sector 0 as belonging to the table itself, and entry 1, at byte 516, ends
  // the directory after one sector.
  for (int i = 0; i < 128; ++i) put32(512 + i * 4, 0xFFFFFFFF);
  put32(512, 0xFFFFFFFD);
  put32(516, 0xFFFFFFFE);
  std::vector<std::u16string> names{u"Root Entry"};
  names.insert(names.end(), streams.begin(), streams.end());
  // One sector holds four directory entries of 128 bytes. The root takes the first, so at most
  // three stream names are written.
  for (std::size_t e = 0; e < names.size() && e < 4; ++e) {
    const std::size_t at = 1024 + e * 128;
    for (std::size_t i = 0; i < names[e].size(); ++i) put16(at + i * 2, names[e][i]);
    // The length is in bytes and counts the closing zero: the 12 letters of WordDocument give (12
    // + 1) * 2 = 26.
    put16(at + 0x40, static_cast<std::uint16_t>((names[e].size() + 1) * 2));
    // Type 5 is the root storage, type 2 a stream.
    file[at + 0x42] = e == 0 ? 5 : 2;
  }
  return file;
}

TEST(WordDocumentLoad, RoutesInputByItsFirstBytes) {
  struct Case {
    std::string bytes;
    std::string error;
  };
  // The first three inputs lack the compound file signature and end in the same error, even the
  // bare PK and the empty input. For the others the stream names in the directory choose the
  // message. The last one is cut at byte 600, inside the sector table: the header is whole, but
  // the directory at 1024 is gone.
  const Case cases[] = {
      {"PK", "InvalidDataError: File contains corrupted data."},
      {"", "InvalidDataError: File contains corrupted data."},
      {"plain text", "InvalidDataError: File contains corrupted data."},
      {CompoundFile({u"WordDocument"}),
       "NotSupportedError: This load profile accepts Open XML documents only; binary DOC projection is "
       "disabled."},
      {CompoundFile({u"Workbook"}),
       "InvalidDataError: The input contains a legacy Excel workbook, not a Word document. Load it with "
       "Vantrelox.Excel.ExcelDocument."},
      {CompoundFile({u"PowerPoint Document"}),
       "InvalidDataError: The input contains a legacy PowerPoint presentation, not a Word document. Load it "
       "with "
       "Vantrelox.PowerPoint.PowerPointDocument."},
      {CompoundFile({u"EncryptionInfo", u"EncryptedPackage"}),
       "InvalidDataError: The input is a password-encrypted Office Open XML package. Use WordDocument.Load "
       "with "
       "WordLoadOptions.Password."},
      {CompoundFile({u"WordDocument", u"Workbook"}),
       "InvalidDataError: The OLE compound file contains more than one root Office document stream and "
       "cannot be "
       "routed safely."},
      {CompoundFile({u"Other"}),
       "InvalidDataError: The OLE compound file does not contain a recognizable Word document stream."},
      {CompoundFile({u"WordDocument"}).substr(0, 600),
       "InvalidDataError: The OLE compound file could not be identified safely. A compound file sector chain "
       "is "
       "broken."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ErrorOf([&] { LoadBytes(c.bytes); }), c.error);
  }
}

TEST(WordDocumentLoad, LoopingCompoundChainsAreRefusedNotFollowed) {
  std::string file = CompoundFile({u"WordDocument"});
  // All four bytes of entry 1 have to change: 0xFFFFFFFE becomes 1. A reader that just followed
  // the chain would go from sector 1 to sector 1 without end.
  file[516] = 1;  // the directory sector points at itself
  file[517] = file[518] = file[519] = 0;
  EXPECT_EQ(
      ErrorOf([&] { LoadBytes(file); }),
      "InvalidDataError: The OLE compound file could not be identified safely. A compound file sector chain "
      "loops.");
}

TEST(WordDocumentLoad, ReadsTheWholeStreamUnderItsCapAndKeepsThePosition) {
  WordLoadOptions options;
  // The input has 11 characters. A cap of 10 refuses it for its size; a cap of 11 lets it through
  // to the format check, whose different error proves that the cap is inclusive. A cap of 0 is
  // refused as an argument and does not mean unlimited.
  options.MaxInputBytes = 10;
  const std::string tooLong = ErrorOf([&] { LoadBytes("12345678901", &options); });
  EXPECT_NE(tooLong.find("Error: Stream exceeds the configured maximum size (10 bytes)."), std::string::npos)
      << tooLong;
  options.MaxInputBytes = 11;
  EXPECT_EQ(ErrorOf([&] { LoadBytes("12345678901", &options); }),
            "InvalidDataError: File contains corrupted data.");
  options.MaxInputBytes = 0;
  EXPECT_EQ(ErrorOf([&] { LoadBytes("x", &options); }).rfind("ArgumentOutOfRangeError", 0), 0u);

  const std::string bytes = Docx(Document("<w:p/>"));
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  // Reading from position 100 would miss the start of the package, so a successful load shows that
  // the stream is read from its beginning and then put back where the caller had it.
  stream.Seek(100);
  auto document = WordDocument::Load(&stream);
  EXPECT_EQ(stream.Position(), 100);
  EXPECT_EQ(document->Sections().size(), 1u);
  EXPECT_EQ(ErrorOf([] { WordDocument::Load(nullptr); }), "ArgumentNullError: Value cannot be null.");
}

TEST(WordDocumentLoad, MissingDocumentOrBody) {
  EXPECT_EQ(ErrorOf([] { LoadBytes(Docx("")); }), "InvalidOperationError: Document is missing.");
  // The part is there, but its root is w:body where w:document is expected, which counts as no
  // document at all. With the right root and no body inside, the error changes.
  EXPECT_EQ(ErrorOf([] { LoadBytes(Docx("<w:body xmlns:w=\"" + kW + "\"/>")); }),
            "InvalidOperationError: Document is missing.");
  EXPECT_EQ(ErrorOf([] { LoadBytes(Docx("<w:document xmlns:w=\"" + kW + "\"/>")); }),
            "InvalidOperationError: Document body is missing.");
  // This package holds nothing but its content types, so no relationship leads to a main part.
  EXPECT_EQ(ErrorOf([] {
              LoadBytes(testsupport::BuildPackage({{"[Content_Types].xml",
                                                    "<Types xmlns=\"http://schemas.openxmlformats.org/"
                                                    "package/2006/content-types\"/>"}}));
            }),
            "InvalidOperationError: Document is missing.");
}

TEST(WordDocumentLoad, InitializesStyleDefinitionsOnlyWhenAskedAndWritable) {
  const std::string bytes = Docx(Document("<w:p/>"));
  // Asks for both the part and a w:styles root in it, since a part alone would not prove that the
  // definitions were set up. The documents passed in below are temporaries that live until the end
  // of their statement, long enough for this call.
  auto stylesRoot = [](WordDocument& document) {
    core::ooxml::Part* part =
        document.MainDocumentPartRoot().FirstPartOfType(core::ooxml::RelationshipTypes::kStyles);
    return part != nullptr && core::ooxml::Is(part->Root(), w::styles);
  };
  EXPECT_FALSE(stylesRoot(*LoadBytes(bytes)));
  WordLoadOptions options;
  options.InitializeStyleDefinitions = true;
  EXPECT_TRUE(stylesRoot(*LoadBytes(bytes, &options)));
  // The request is still set, but read-only access wins over it and nothing is added to the
  // package.
  options.AccessMode = core::DocumentAccessMode::ReadOnly;
  EXPECT_FALSE(stylesRoot(*LoadBytes(bytes, &options)));
}

TEST(WordDocumentLoad, SecurityInspectionRefusesOrKeepsItsReport) {
  const std::string bytes = Docx(Document("<w:p/>"));
  WordLoadOptions options;
  EXPECT_FALSE(LoadBytes(bytes, &options)->SecurityReport());
  options.PackageSecurity.emplace();
  options.PackageSecurity->MaxPartCount = 1;
  // rfind with position 0 can match only at the start, so comparing it with 0 is a starts-with
  // test.
  EXPECT_EQ(ErrorOf([&] { LoadBytes(bytes, &options); }).rfind("OfficePackageSecurityException", 0), 0u);

  // With room for the parts the inspection passes, yet its report is dropped until
  // KeepSecurityReport asks for it.
  options.PackageSecurity->MaxPartCount = 100;
  EXPECT_FALSE(LoadBytes(bytes, &options)->SecurityReport());
  options.KeepSecurityReport = true;
  auto kept = LoadBytes(bytes, &options);
  ASSERT_TRUE(kept->SecurityReport());
  EXPECT_FALSE(kept->SecurityReport()->HasErrors());
}

TEST(WordDocumentLoad, LoadReportOfAPackageHoldsNoErrorAndCountsSections) {
  WordLoadOptions options;
  options.FailOnLoadReport = true;
  auto document =
      LoadBytes(Docx(Document("<w:p><w:pPr><w:sectPr/></w:pPr></w:p><w:p/><w:sectPr/>")), &options);
  const auto report = document->CreateLoadReport();
  EXPECT_EQ(report->SourceFormat(), "Word");
  EXPECT_TRUE(report->Diagnostics().empty());
  // The section properties inside the first paragraph close one section and those at the end of
  // the body close the second, which gives 2.
  EXPECT_EQ(report->ItemsWritten(), 2);

  std::future<void> disposed = document->DisposeAsync();
  // A zero wait returns ready only if the work is already done; a deferred future would answer
  // deferred and fail here.
  EXPECT_EQ(disposed.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  disposed.get();
  EXPECT_TRUE(document->IsDisposed());
  // Disposing a second time has to be harmless.
  document->DisposeAsync().get();
}

TEST(WordDocumentLoad, LegacyImportLimitsFollowTheInputCap) {
  WordLoadOptions options;
  EXPECT_EQ(options.EffectiveLegacyImportLimits().MaxInputBytes, 67'108'864);
  options.MaxInputBytes = 1'000;
  // The limits are worked out at the call, so they have to be fetched again after MaxInputBytes
  // changes. Only the byte limit follows the cap; the text and nesting limits keep their own
  // values.
  const WordLegacyImportLimits limits = options.EffectiveLegacyImportLimits();
  EXPECT_EQ(limits.MaxInputBytes, 1'000);
  EXPECT_EQ(limits.MaxTextCharacters, 16'777'216);
  EXPECT_EQ(limits.MaxNestingDepth, 256);
}

TEST(WordDocumentLoad, FallsBackToTheTolerantOpenerWhenTheStrictPackageDeclines) {
  auto strict = LoadBytes(Docx(Document("<w:p/>")));
  EXPECT_NE(strict->OwnPackage(), nullptr);
  // The space in the part name is what makes the strict package decline. The document opens all
  // the same, with a body to work on.
  auto tolerant = LoadBytes(Docx(Document("<w:p/>"), {{"word/media/my picture.png", "png", "", ""}}));
  EXPECT_EQ(tolerant->OwnPackage(), nullptr);
  EXPECT_TRUE(tolerant->BodyRoot());
  tolerant->Dispose();
  tolerant->Dispose();
  EXPECT_TRUE(tolerant->IsDisposed());
}

TEST(WordDocumentLoad, KeepsTheSourceBytesOnlyOfAPackageThatCarriesItsSource) {
  EXPECT_FALSE(LoadBytes(Docx(Document("<w:p/>")))->SourceBytes());
  // Metadata without a payload is not enough; both entries have to be present before the source
  // bytes are kept.
  const std::string onlyMetadata =
      Docx(Document("<w:p/>"), {{"VantreloxCompatibility/SourceMetadata", "{}", "", ""}});
  EXPECT_FALSE(LoadBytes(onlyMetadata)->SourceBytes());
  const std::string carrier =
      Docx(Document("<w:p/>"), {{"VantreloxCompatibility/SourceMetadata", "{}", "", ""},
                                {"VantreloxCompatibility/SourcePayload", "doc", "", ""}});
  for (const auto mode : {core::DocumentAccessMode::ReadWrite, core::DocumentAccessMode::ReadOnly}) {
    WordLoadOptions options;
    options.AccessMode = mode;
    auto document = LoadBytes(carrier, &options);
    ASSERT_TRUE(document->SourceBytes());
    // The kept bytes are the whole input package, byte for byte, and not just the payload inside
    // it.
    EXPECT_EQ(*document->SourceBytes(), std::vector<std::uint8_t>(carrier.begin(), carrier.end()));
  }
}

TEST(WordDocumentLoad, ThePackageKeepsTheContractsOpenSettings) {
  WordLoadOptions options;
  options.Contract.emplace();
  options.Contract->MaxCharactersInPart = 4096;
  options.Contract->MarkupCompatibilityMode = 2;
  options.Contract->TargetFileFormatVersion = 6;
  auto document = LoadBytes(Docx(Document("<w:p/>")), &options);
  const core::ooxml::OpenXmlOpenSettings& settings = document->Package().OpenSettings();
  EXPECT_EQ(settings.MaxCharactersInPart, 4096);
  EXPECT_EQ(settings.MarkupCompatibilityMode, 2);
  // The version number is turned into a flag: 6 comes out as the single bit 1 << 30.
  EXPECT_EQ(settings.TargetFileFormatFlags, 0x40000000u);
  EXPECT_EQ(LoadBytes(Docx(Document("<w:p/>")))->Package().OpenSettings().MarkupCompatibilityMode, 0);
  options.Contract->MaxCharactersInPart = 50;  // the main part is longer
  EXPECT_EQ(ErrorOf([&] { LoadBytes(Docx(Document("<w:p/>")), &options); }).rfind("XmlError: The part", 0),
            0u);
  // The limit of 50 characters is still set and would fail the load too, so this error shows that
  // the mode is checked before the main part is read.
  options.Contract->MarkupCompatibilityMode = 3;
  EXPECT_EQ(ErrorOf([&] { LoadBytes(Docx(Document("<w:p/>")), &options); }),
            "ArgumentOutOfRangeError: Unsupported markup-compatibility mode.");
}

TEST(WordDocumentLoad, SourceBytesAreReadUnderTheTighterBudget) {
  const std::string bytes = Docx(Document("<w:p/>"));
  WordLoadOptions options;
  options.PackageSecurity.emplace();
  // Two budgets limit the same read, and the smaller one decides. Here it is the package budget;
  // further down that is raised to 1'000'000 so that MaxInputBytes, at 100, becomes the tighter
  // one and gives the same message.
  options.PackageSecurity->MaxPackageBytes = 100;
  EXPECT_NE(ErrorOf([&] {
              LoadBytes(bytes, &options);
            }).find("Stream exceeds the configured maximum size (100 bytes)."),
            std::string::npos);
  options.PackageSecurity->MaxPackageBytes = 0;
  EXPECT_EQ(ErrorOf([&] { LoadBytes(bytes, &options); }).rfind("ArgumentOutOfRangeError", 0), 0u);
  options.PackageSecurity->MaxPackageBytes = 1'000'000;
  options.MaxInputBytes = 100;
  EXPECT_NE(ErrorOf([&] {
              LoadBytes(bytes, &options);
            }).find("Stream exceeds the configured maximum size (100 bytes)."),
            std::string::npos);
}

TEST(WordDocumentLoad, SaveOnDisposeIsRefusedRatherThanDroppedAtDispose) {
  const std::string bytes = Docx(Document("<w:p/>"));
  WordLoadOptions options;
  options.PersistenceMode = core::DocumentPersistenceMode::SaveOnDispose;
  EXPECT_EQ(ErrorOf([&] { LoadBytes(bytes, &options); }),
            "NotSupportedError: SaveOnDispose persistence is not supported by this build.");
  // Both refusals now apply, and the contradiction between the two options is reported ahead of
  // the missing support.
  options.AccessMode = core::DocumentAccessMode::ReadOnly;
  EXPECT_EQ(ErrorOf([&] { LoadBytes(bytes, &options); }),
            "ArgumentError: A read-only document cannot use SaveOnDispose persistence.");
}

TEST(WordDocumentLoad, DisposeKeepsTheThemeColourSchemeWithinThePartLimit) {
  // The padding has a purpose: the character limit applies to the main part as well, so a limit
  // one below the theme's length must still let the shorter main part load. The text is plain
  // ASCII, so its byte size equals its character count.
  const std::string theme =
      "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
      "<a:clrScheme name=\"Kept\"><a:dk1><a:srgbClr val=\"112233\"/></a:dk1></a:clrScheme>"
      "</a:themeElements><!--" +
      std::string(300, 'x') + "--></a:theme>";  // longer than the main part
  const std::string bytes = Docx(Document("<w:p/>"), {{"word/theme/theme1.xml", theme, "theme", "rIdT"}});
  struct Case {
    int markupCompatibility;
    std::int64_t maxCharacters;
    bool kept;
  };
  // Streamed, read through the part's tree, and over the part limit.
  for (const Case& c :
       {Case{0, 0, true}, Case{1, 0, true}, Case{0, static_cast<std::int64_t>(theme.size()) - 1, false}}) {
    WordLoadOptions options;
    options.Contract.emplace();
    options.Contract->MarkupCompatibilityMode = c.markupCompatibility;
    options.Contract->MaxCharactersInPart = c.maxCharacters;
    auto document = LoadBytes(bytes, &options);
    document->Dispose();
    // Read after Dispose, so the answer has to come from what was kept at that moment. If nothing
    // was kept the node is empty and converts to false.
    const pugi::xml_node scheme = document->ReadColorScheme();
    EXPECT_EQ(static_cast<bool>(scheme), c.kept) << c.markupCompatibility << " " << c.maxCharacters;
    if (c.kept) {
      EXPECT_STREQ(scheme.attribute("name").value(), "Kept");
    }
  }
  // A theme whose tree was loaded and changed keeps the change, not the
  // part's original bytes.
  auto edited = LoadBytes(bytes, nullptr);
  edited->ReadColorScheme().attribute("name").set_value("Edited");
  edited->Dispose();
  EXPECT_STREQ(edited->ReadColorScheme().attribute("name").value(), "Edited");
}

TEST(WordDocumentLoad, StrictRelationshipsAreOpenedByTheTolerantOpener) {
  const std::string bytes = testsupport::BuildPackage({
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Override PartName=\"/word/document.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
       "</Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" "
       "Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\"><w:body><w:p/></w:body>"
       "</w:document>"},
  });
  auto document = LoadBytes(bytes);
  EXPECT_EQ(document->OwnPackage(), nullptr);
  // The name matches although the file uses the purl.oclc.org namespace, so code written against
  // the w names works on such documents too.
  EXPECT_TRUE(core::ooxml::Is(core::ooxml::FirstElement(document->BodyRoot()), w::p));
  EXPECT_NE(LoadBytes(Docx(Document("<w:p/>")))->OwnPackage(), nullptr);
}

TEST(WordDocumentLoad, SdtIdsContinueAfterTheExistingOnes) {
  auto document = LoadBody(
      "<w:sdt><w:sdtPr><w:id w:val=\"5\"/></w:sdtPr></w:sdt>"
      "<w:sdt><w:sdtPr><w:id w:val=\"2147483646\"/></w:sdtPr></w:sdt>"
      "<w:sdt><w:sdtPr><w:id w:val=\"junk\"/></w:sdtPr></w:sdt>"
      "<w:sdt><w:sdtPr><w:id w:val=\"99999999999\"/></w:sdtPr></w:sdt>");
  // The body already uses 5 and 2147483646, the latter one below the largest signed 32-bit value.
  // Numbering still begins at 1 and not at 6, and neither the unreadable id nor the one beyond 32
  // bits gets in the way.
  EXPECT_EQ(document->GenerateSdtId(), 1);
  EXPECT_EQ(document->GenerateSdtId(), 2);
}

TEST(WordDocumentLoad, FinalSectionPropertiesStayLast) {
  auto document = LoadBody("<w:sectPr/><w:p/>");
  pugi::xml_node body = document->BodyRoot();
  // This call does more than look up: the section properties stand first in the body, and after it
  // they are last and are themselves the boundary returned.
  pugi::xml_node boundary = document->GetFinalSectionPropertiesInsertionBoundary(body);
  EXPECT_TRUE(core::ooxml::Is(core::ooxml::LastElement(body), w::sectPr));
  EXPECT_EQ(boundary, core::ooxml::LastElement(body));
  // Blocks go in before the section properties. The body runs from p, sectPr to p, tbl, sectPr,
  // and after the next call to tbl, p, sectPr.
  document->AppendBlockToBody(body, core::ooxml::AppendElement(document->Scratch(), w::tbl));
  document->AppendBlockToBody(body, core::ooxml::FirstElement(body));  // the paragraph moves to the end
  EXPECT_TRUE(core::ooxml::Is(core::ooxml::LastElement(body), w::sectPr));
  pugi::xml_node moved = core::ooxml::PreviousElement(core::ooxml::LastElement(body));
  EXPECT_TRUE(core::ooxml::Is(moved, w::p));
  EXPECT_TRUE(core::ooxml::Is(core::ooxml::PreviousElement(moved), w::tbl));
  // Three elements and not four: the paragraph was moved, not copied.
  EXPECT_EQ(core::ooxml::ElementChildCount(body), 3);
}

}  // namespace
}  // namespace marlune::word
