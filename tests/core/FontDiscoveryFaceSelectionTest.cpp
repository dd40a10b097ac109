/*
 * Checks how installed font files are turned into a family with four face slots: 0 regular, 1
 * bold, 2 italic, 3 bold italic. A face's score adds a family match to a style bonus, and the best
 * score in a slot wins. The early tests check those parts on hand-made metadata, tables and file
 * names; the later ones run whole files and collections through the readers, including the fast
 * path and the reuse of kept programs. Family keys are passed in normalized form, such as
 * "liberationsans" for "Liberation Sans".
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontDiscoveryFixture.h"
#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/discovery/FontFamilyKey.h"
#include "core/fonts/discovery/InstalledFontPrograms.h"
#include "core/fonts/discovery/SystemFontFaceScoring.h"
#include "core/fonts/discovery/SystemFontFaceSelection.h"
#include "core/fonts/discovery/SystemFontMetadataIndex.h"

namespace marlune::core::fonts {
namespace {

namespace fs = std::filesystem;
using fonttest::TempFolder;
using fonttest::WriteFile;

std::optional<TrueTypeNameValue> Name(const char* text) {
  return TrueTypeNameValue{text, 50};
}

// Builds metadata with no typographic or PostScript name, so a test that needs one sets it itself
// and knows that nothing else supplied the match.
TrueTypeNameMetadata Face(const char* family, const char* subfamily) {
  TrueTypeNameMetadata metadata;
  metadata.familyName = Name(family);
  metadata.subfamilyName = Name(subfamily);
  metadata.familyNames = {family};
  metadata.aliases = {family};
  return metadata;
}

// Name IDs 1 and 2 are the family and subfamily records of an OpenType name table.
std::string BuildNameTableOf(std::u16string_view family) {
  return fonttest::BuildNameTable({fonttest::WindowsName(1, family), fonttest::WindowsName(2, u"Regular")});
}

// An empty slot becomes "none", so a comparison with a file name fails readably instead of
// dereferencing an empty optional.
std::string FileName(const std::optional<SystemFontFaceCandidate>& face) {
  return face ? face->path.filename().string() : std::string("none");
}

// The main family name scores 200 and a further family name 150. A match through the typographic
// family or a full face name scores 0, which is still a match; -1 is the value for no match, so
// callers must not treat 0 as a refusal.
TEST(SystemFontFaceSelectionTest, FamilyMatchScores) {
  TrueTypeNameMetadata arial = Face("Arial", "Regular");
  EXPECT_EQ(GetMetadataFamilyMatchScore(arial, "arial"), 200);
  arial.familyNames.push_back("Arial Local");
  EXPECT_EQ(GetMetadataFamilyMatchScore(arial, "ariallocal"), 150);
  arial.typographicFamilyName = Name("Arial Nova");
  EXPECT_EQ(GetMetadataFamilyMatchScore(arial, "arialnova"), 0);
  EXPECT_EQ(GetMetadataFamilyMatchScore(Face("Arial", "Bold"), "arialbold"), 0);  // a face name
  EXPECT_EQ(GetMetadataFamilyMatchScore(arial, "times"), -1);
}

TEST(SystemFontFaceSelectionTest, StyleFromWeightAndFlags) {
  const TrueTypeNameMetadata face = Face("Arial", "Whatever");
  const auto classify = [&](int weight, bool bold, bool italic) {
    const SystemFontStyleClass style = ClassifyMetadataFace(face, SystemFontStyleFlags{weight, bold, italic});
    return std::make_pair(style.slot, style.bonus);
  };
  // The bonuses fit 120 minus a tenth of the distance from the slot's ideal weight, 400 for slots
  // 0 and 2 and 700 for slots 1 and 3. Weight 900 in slot 1 gives 120 - 200/10 = 100, and weight
  // 400 in slot 3 gives 120 - 300/10 = 90. The slot follows the flags, not the weight: 1000
  // without the bold flag stays in slot 2 and drops to 60.
  EXPECT_EQ(classify(400, false, false), std::make_pair(0, 120));
  EXPECT_EQ(classify(700, true, false), std::make_pair(1, 120));
  EXPECT_EQ(classify(900, true, false), std::make_pair(1, 100));  // Black loses slot 1 to a 700
  EXPECT_EQ(classify(1000, false, true), std::make_pair(2, 60));
  EXPECT_EQ(classify(400, true, true), std::make_pair(3, 90));

  const auto flags = [](std::uint16_t weight, std::uint16_t selection, std::size_t length) {
    const std::string table = fonttest::BuildOs2Table(weight, selection, length);
    return TryReadSystemFontStyleFlags({reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
  };
  // A table cut to 60 bytes or a weight of 0 yields no flags at all, leaving the style to be found
  // by other means. Bold comes from a weight of 600 with no selection bit set, or from bit 0x20
  // even at weight 400.
  EXPECT_FALSE(flags(400, 0, 60));
  EXPECT_FALSE(flags(0, 0, 96));
  EXPECT_TRUE(flags(600, 0, 96)->bold);
  EXPECT_TRUE(flags(400, 0x20, 96)->bold);
  EXPECT_TRUE(flags(400, 0x01, 96)->italic);
  EXPECT_TRUE(flags(400, 0x200, 96)->italic);  // oblique bit, OS/2 version 4
}

TEST(SystemFontFaceSelectionTest, StyleFromNames) {
  // Semibold and Black share the bold slots but earn less than plain Bold, so a true bold face
  // wins when both exist. A subfamily with no style word, such as Condensed, lands in slot 0 with
  // 55 and loses to Regular at 105.
  const std::tuple<const char*, int, int> cases[] = {
      {"Bold Italic", 3, 120},
      {"Semibold Italic", 3, 100},
      {"Bold Oblique Narrow", 3, 105},
      {"Italic", 2, 105},
      {"Bold", 1, 105},
      {"Black", 1, 80},
      {"Regular", 0, 105},
      {"Book", 0, 105},
      {"Condensed", 0, 55},
  };
  for (const auto& [subfamily, slot, bonus] : cases) {
    const SystemFontStyleClass style = ClassifyMetadataStyle(Face("Arial", subfamily));
    EXPECT_EQ(style.slot, slot) << subfamily;
    EXPECT_EQ(style.bonus, bonus) << subfamily;
  }
  TrueTypeNameMetadata unnamed = Face("Arial", "");
  // With no subfamily name the style is read from the PostScript name, at a lower bonus: 85
  // against 120 for "Bold Italic".
  unnamed.subfamilyName.reset();
  unnamed.postScriptName = Name("Arial-BoldItalicMT");
  EXPECT_EQ(ClassifyMetadataStyle(unnamed).slot, 3);
  EXPECT_EQ(ClassifyMetadataStyle(unnamed).bonus, 85);
}

TEST(SystemFontFaceSelectionTest, StyleFromFileNames) {
  // The accepted prefixes of this family include the short form "times" besides the full key. What
  // follows the prefix decides the slot, and a bare prefix counts as regular with 60 instead of
  // 70.
  const std::vector<std::string> prefixes = BuildAcceptedFileNamePrefixes("timesnewroman");
  const auto classify = [&](const char* name) {
    const auto style = TryClassifyFileName(NormalizeFamilyKey(name), prefixes);
    return style ? std::make_pair(style->slot, style->score) : std::make_pair(-1, -1);
  };
  EXPECT_EQ(classify("TimesBI"), std::make_pair(3, 70));
  EXPECT_EQ(classify("times"), std::make_pair(0, 60));
  EXPECT_EQ(classify("timesbd"), std::make_pair(1, 70));
  EXPECT_EQ(classify("TimesNewRoman-Italic"), std::make_pair(2, 70));
  EXPECT_EQ(classify("arial"), std::make_pair(-1, -1));
  // Suffixes that name no bold or italic style, such as "mt" and "light", fall back to slot 0.
  EXPECT_EQ(ClassifySuffix("z"), 3);
  EXPECT_EQ(ClassifySuffix("mt"), 0);
  EXPECT_EQ(ClassifySuffix("light"), 0);
}

TEST(SystemFontFaceSelectionTest, InstalledFamiliesFillTheirFourSlots) {
  const SystemFontMetadataIndex& index = SystemFontMetadataIndex::Shared();
  const std::vector<fs::path> liberation = index.Find("liberationsans");
  if (liberation.empty()) GTEST_SKIP() << "Liberation Sans is not installed";
  const auto family = TryFromSystemFontFiles("Liberation Sans", liberation);
  ASSERT_TRUE(family);
  EXPECT_EQ(family->name, "Liberation Sans");
  EXPECT_EQ(FileName(family->faces[0]), "LiberationSans-Regular.ttf");
  EXPECT_EQ(FileName(family->faces[1]), "LiberationSans-Bold.ttf");
  EXPECT_EQ(FileName(family->faces[2]), "LiberationSans-Italic.ttf");
  EXPECT_EQ(FileName(family->faces[3]), "LiberationSans-BoldItalic.ttf");
  // 320 is the 200 for the main family name plus the full style bonus of 120.
  for (const auto& face : family->faces) EXPECT_EQ(face->score, 320);

  // The third argument replaces the family's name but not the key used for matching, so the DejaVu
  // faces are still found.
  const auto dejavu = TryFromSystemFontFiles("DejaVu Sans", index.Find("dejavusans"), "Body Font");
  ASSERT_TRUE(dejavu);
  EXPECT_EQ(dejavu->name, "Body Font");
  EXPECT_EQ(FileName(dejavu->faces[0]), "DejaVuSans.ttf");
  EXPECT_EQ(FileName(dejavu->faces[1]), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(FileName(dejavu->faces[2]), "DejaVuSans-Oblique.ttf");
  EXPECT_EQ(FileName(dejavu->faces[3]), "DejaVuSans-BoldOblique.ttf");
  // Faces named only through their typographic family score their style bonus alone.
  const auto scoreOf = [](const char* file) {
    const auto faces =
        TryReadSystemFontFaces(fs::path("/usr/share/fonts/truetype/dejavu") / file, "dejavusans");
    return faces.size() == 1 ? faces[0].score : -1;
  };
  EXPECT_EQ(scoreOf("DejaVuSansCondensed.ttf"), 120);
  EXPECT_EQ(scoreOf("DejaVuSans-ExtraLight.ttf"), 100);
}

// The list puts b.ttf before a.ttf although both hold the same font, which shows that ties follow
// list order and not file name order. The truncated file and the missing path are passed over
// without an exception and do not spoil the remaining files.
TEST(SystemFontFaceSelectionTest, EqualScoresKeepTheEarlierFileAndItalicsAloneAreNoFamily) {
  const auto regular = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  const auto italic = test::LoadInstalledFont("liberation2/LiberationSans-Italic.ttf");
  if (!regular || !italic) GTEST_SKIP() << "Liberation Sans is not installed";
  TempFolder temp;
  WriteFile(temp.Path() / "b.ttf", *regular);
  WriteFile(temp.Path() / "a.ttf", *regular);
  WriteFile(temp.Path() / "i.ttf", *italic);
  WriteFile(temp.Path() / "junk.ttf", regular->substr(0, 5000));

  const std::vector<fs::path> files{temp.Path() / "junk.ttf", temp.Path() / "b.ttf", temp.Path() / "a.ttf",
                                    temp.Path() / "i.ttf", temp.Path() / "missing.ttf"};
  const auto family = TryFromSystemFontFiles("Liberation Sans", files);
  ASSERT_TRUE(family);
  EXPECT_EQ(FileName(family->faces[0]), "b.ttf");
  EXPECT_EQ(FileName(family->faces[2]), "i.ttf");
  EXPECT_EQ(FileName(family->faces[1]), "none");

  // An italic face cannot stand in for the regular one, so without a face to fill slot 0 there is
  // no family. A name with nothing left to match, such as "---", also gives no family, while a
  // blank one throws.
  const std::vector<fs::path> italics{temp.Path() / "i.ttf"};
  EXPECT_FALSE(TryFromSystemFontFiles("Liberation Sans", italics));
  EXPECT_FALSE(TryFromSystemFontFiles("Liberation Serif", files));
  EXPECT_FALSE(TryFromSystemFontFiles("---", files));
  try {
    TryFromSystemFontFiles(" ", files);
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Parameter 'familyName' cannot be empty or whitespace.");
  }
}

TEST(SystemFontFaceSelectionTest, FastPathAgreesWithTheFullRead) {
  const auto bold = test::LoadInstalledFont("liberation2/LiberationSans-Bold.ttf");
  if (!bold) GTEST_SKIP() << "Liberation Sans is not installed";
  TempFolder temp;
  WriteFile(temp.Path() / "bold.ttf", *bold);
  // The fast path must give the same slot and score as the full read, or a file could be ranked
  // differently depending on the route taken. For a family that does not match, it returns a
  // result with accepted false, where the full read returns an empty list.
  const auto fast = TryScoreSingleSystemFontFace(temp.Path() / "bold.ttf", "liberationsans");
  ASSERT_TRUE(fast);
  EXPECT_TRUE(fast->accepted);
  const std::vector<SystemFontFaceCandidate> full =
      TryReadSystemFontFaces(temp.Path() / "bold.ttf", "liberationsans");
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].slot, fast->slot);
  EXPECT_EQ(full[0].score, fast->score);
  EXPECT_FALSE(TryScoreSingleSystemFontFace(temp.Path() / "bold.ttf", "arial")->accepted);
  EXPECT_TRUE(TryReadSystemFontFaces(temp.Path() / "bold.ttf", "arial").empty());
}

TEST(SystemFontFaceSelectionTest, CollectionFacesOfTheFamilyBecomeStandalonePrograms) {
  const auto sans = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  const auto serif = test::LoadInstalledFont("liberation2/LiberationSerif-Bold.ttf");
  if (!sans || !serif) GTEST_SKIP() << "Liberation fonts are not installed";
  TempFolder temp;
  WriteFile(temp.Path() / "pair.ttc", fonttest::BuildCollection({*sans, *serif}));
  const std::vector<SystemFontFaceCandidate> faces =
      TryReadSystemFontFaces(temp.Path() / "pair.ttc", "liberationserif");
  // Only the bold serif face matches, so the sans face in the same file is left out. The "ttcf"
  // tag marks a collection, and its absence shows that the face was rebuilt as a font of its own.
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].slot, 1);
  EXPECT_EQ(faces[0].score, 320);
  EXPECT_FALSE(faces[0].program->starts_with("ttcf"));
  EXPECT_TRUE(HasUsableProgram(faces[0].program));
  EXPECT_FALSE(TryScoreSingleSystemFontFace(temp.Path() / "pair.ttc",
                                            "liberationserif"));  // collections take the full read
  const std::vector<fs::path> files{temp.Path() / "pair.ttc"};
  const auto family = TryFromSystemFontFiles("Liberation Sans", files);
  ASSERT_TRUE(family);
  EXPECT_EQ(family->faces[0]->score, 320);
  EXPECT_TRUE(TryReadSystemFontFaces(temp.Path() / "pair.ttc", "dejavusans").empty());
}

TEST(SystemFontFaceSelectionTest, KeptProgramsServeLaterReadsOfUnchangedFiles) {
  const auto regular = test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  const auto bold = test::LoadInstalledFont("liberation2/LiberationSans-Bold.ttf");
  if (!regular || !bold) GTEST_SKIP() << "Liberation Sans is not installed";
  TempFolder temp;
  const fs::path file = temp.Path() / "sans.ttf";
  const fs::path collection = temp.Path() / "pair.ttc";
  WriteFile(file, *regular);
  WriteFile(collection, fonttest::BuildCollection({*regular, *bold}));
  // Reads the path again on each call, so the pointer comparisons below show whether a kept
  // program was served or a new buffer made.
  const auto faceOf = [](const fs::path& path, int slot) {
    for (SystemFontFaceCandidate& face : TryReadSystemFontFaces(path, "liberationsans"))
      if (face.slot == slot) return std::optional<SystemFontFaceCandidate>(std::move(face));
    return std::optional<SystemFontFaceCandidate>();
  };

  const auto first = faceOf(file, 0);
  ASSERT_TRUE(first);
  EXPECT_NE(faceOf(file, 0)->program, first->program);  // read, not yet held by a family
  InstalledFontPrograms::Keep(first->programKey, first->program);
  EXPECT_EQ(faceOf(file, 0)->program, first->program);  // one buffer, so one parse for the process

  const auto face = faceOf(collection, 1);
  ASSERT_TRUE(face);
  // The key identifies a face and not just its file: after slot 1 is kept, slot 0 of the same
  // collection must not receive the bold program.
  InstalledFontPrograms::Keep(face->programKey, face->program);
  EXPECT_EQ(faceOf(collection, 1)->program, face->program);
  EXPECT_NE(faceOf(collection, 0)->program, face->program);

  // Rewriting the file under the same path must make the kept program stop being served for it.
  // The file now holds a bold face alone, so slot 0 is no longer found.
  WriteFile(file, *bold);
  const auto rewritten = faceOf(file, 1);
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(*rewritten->program, *bold);
  EXPECT_EQ(*first->program, *regular);  // what a family already holds stays as it was read
  EXPECT_FALSE(faceOf(file, 0));
}

TEST(SystemFontFaceSelectionTest, CollectionsThatExpandBeyondTheInputLimitGiveNothing) {
  // Faces that share one table stand for far more bytes than the file holds.
  TempFolder temp;
  // The 2 MiB glyf table is stored once but counts for each face that refers to it: two faces
  // expand to about 4 MiB and are read, while 70 expand to about 140 MiB and are refused. The
  // refusal covers the whole collection, not just the faces past the limit.
  const std::vector<fonttest::Table> tables{{"glyf", std::string(2'097'152, '\0')},
                                            {"head", std::string(54, '\0')},
                                            {"name", BuildNameTableOf(u"Huge Sans")}};
  WriteFile(temp.Path() / "two.ttc", fonttest::BuildCollectionSharingTables(2, tables));
  WriteFile(temp.Path() / "many.ttc", fonttest::BuildCollectionSharingTables(70, tables));
  EXPECT_EQ(TryReadSystemFontFaces(temp.Path() / "two.ttc", "hugesans").size(), 2u);
  EXPECT_TRUE(TryReadSystemFontFaces(temp.Path() / "many.ttc", "hugesans").empty());
}

TEST(SystemFontFaceSelectionTest, TableDirectoryErrors) {
  std::string font = fonttest::BuildSfnt({{"name", "abcd"}, {"name", "xy"}});
  EXPECT_EQ(ReadFontTableDirectory(font).at("name").second, 2u);  // the last record wins
  // The header takes 12 bytes, and a record holds a tag, a checksum, an offset and a length of 4
  // bytes each, so this sets the top byte of the first record's offset and makes it at least 2^31.
  // The error shows that the offset is checked even in a record that a later duplicate replaces.
  font[12 + 8] = static_cast<char>(0x80);
  try {
    ReadFontTableDirectory(font);
    FAIL();
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "TrueType font table offsets are too large.");
  }
  // Twenty bytes end 8 bytes into the first 16-byte record, before the altered offset, so this
  // failure comes from the truncated directory alone.
  EXPECT_THROW(ReadFontTableDirectory(font.substr(0, 20)), NotSupportedError);
}

}  // namespace
}  // namespace marlune::core::fonts
